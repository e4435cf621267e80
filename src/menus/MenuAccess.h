#pragma once
// Access to the menu banks by the radio's menu number, sub-item and DTMF entry.

#include <string>
#include <string_view>

struct TMainData;

// Copies the addressed slot's text into `Out`. `Bank` 0 is Menu A, any other value Menu B. When the
// arguments address no slot, `Out` is left as it was and the result is false.
bool GetMenuValue(const TMainData& Main, int Bank, int MenuNumber, int SubItem, int DtmfEntry,
                  std::string& Out);
// Stores `Text`, cut to the slot, in the addressed slot; stores nothing (false) when there is none.
bool SetMenuValue(TMainData& Main, int Bank, int MenuNumber, int SubItem, int DtmfEntry,
                  std::string_view Text);
