#pragma once
// The type code's option bits and destination, and the band plan by which channel frequencies are
// parsed, clamped, rounded and checked.
//
// Frequencies are read from their decimal digit texts into 64-bit integers (ReadDecimal), so a text
// above 2,147,483,647 Hz is simply above every band and is clamped like any other.

#include <string>
#include <string_view>

struct TMainData;

int TypeFlags(const TMainData& Main); // first character of the type code as a hex digit, else 0
bool IsTypeFlag8Clear(const TMainData& Main);
bool IsTypeFlag2Clear(const TMainData& Main);
std::string GetDestination(const TMainData& Main); // "K", "K2", "M", "X", "E" ... "E5", "J"
bool WideCoverage(const TMainData& Main);
int GetBandIndex(const TMainData& Main, std::string_view Hz);

// Mode indexes of the channel dialog's mode lists that the band plan tells apart.
constexpr int FmModeIndex = 3;
constexpr int AmModeIndex = 4;
// FM and AM form the class with the ten steps of StepTable, to which its frequencies are rounded.
bool IsFmAmMode(int ModeIndex);

// Turns a frequency in MHz as typed into the record's 11 digits of Hz. False, and the text left as
// it was, when it holds more than one '.'. A whole number above 1299 without a point, or a whole
// part of more than five digits before a point, becomes "01999999999".
bool ParseMhzText(std::string& Text);
// Brings a typed offset in kHz to a multiple of 50 below 60000: "" -> "0", "620" -> "600",
// "60000" -> "59950"; a multiple of 50 is left as typed.
void NormalizeOffsetKhz(std::string& Text);

// Menu 05 (9 kHz steps in the AM broadcast band) of the bank that the Menu page's "Menu A/B"
// selector shows: 0 Menu A, any other value Menu B. The caller passes it to the clamps.
bool AmBroadcastStepOn(const TMainData& Main, int ShownBank);

// Moves the frequency `Hz` into the receive (or transmit) bounds of `Band` for the type code, then
// rounds it down to the step of the FM/AM class. `StepIndex` is the step code 0-9 of the FM/AM
// steps (another value rounds nothing), `ModeIndex` the mode list position, `AmBroadcastStep` what
// AmBroadcastStepOn gives for the bank that the Menu page shows at the moment of the call. `Hz` comes back as
// 11 digits; the result is true when a bound or the rounding changed the frequency.
bool ClampRxFrequency(const TMainData& Main, std::string& Hz, int Band, int StepIndex, int ModeIndex,
                      bool AmBroadcastStep);
bool ClampTxFrequency(const TMainData& Main, std::string& Hz, int Band, int StepIndex, int ModeIndex,
                      bool AmBroadcastStep);

// Whether the channel's receive frequency lies outside every receive-only range (an empty channel
// reads as 0 Hz and so can transmit).
bool IsTransmitFrequency(const TMainData& Main, int Channel);
bool IsReceiveOnlyFrequency(std::string_view Hz);

// The channel dialog's shift controls as they stand when the reverse is checked.
struct TShiftState {
    bool Simplex = false;
    bool PlusShift = false;
    bool MinusShift = false;
    bool FixedMinusShift = false; // the band's fixed minus shift (7.6 MHz in band 5, 6 MHz in band 6)
    bool Reverse = false;
    std::string OffsetKhz; // the offset box's text
};
// False when an FM channel with Reverse ticked has its shifted frequency outside the band's range.
bool CheckReverseFrequency(const TMainData& Main, std::string_view Hz, int Band, int ModeIndex,
                           const TShiftState& Shift);
