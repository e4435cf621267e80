#pragma once
// The factory values of both menu banks.

struct TMainData;

// Writes the factory value of every slot into Menu A and Menu B: the catalogue's defaults, two of them
// by the destination of the current type code, the DTMF memories cleared over their whole width.
// Nothing but the two banks changes.
void SetMenuDefaults(TMainData& Main);
