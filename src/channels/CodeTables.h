#pragma once
// The tables behind a record's digit codes, and the texts that the views, the dialogs and the
// listing show for them.

#include <array>
#include <string>
#include <string_view>

// 39 tone texts "67.0Hz" ... "250.3Hz", "1750Hz"; 0-based (a record's tone numbers are 1-based).
extern const std::array<std::string_view, 39> ToneTable;
// 104 DCS codes "023" ... "754", 0-based by a record's DcsIndex.
extern const std::array<std::string_view, 104> DcsCodeTable;
// The ten FM/AM channel steps in Hz, by step code 00-09.
extern const std::array<int, 10> StepTable;

// Each conversion reads the code from the start of its text and gives the text shown for it.
std::string ModeText(std::string_view ModeDigit);      // "LSB" ... "FSK-R"
std::string ModePrintText(std::string_view ModeDigit); // "LSB" ... "FSR"
std::string StepText(std::string_view ModeDigit, std::string_view StepCode);
std::string ShiftSymbol(std::string_view ShiftCode); // "+", "-", "=" or ""
std::string ToneText(std::string_view Position);     // 0-based; "" outside the table
std::string DcsText(std::string_view Position);      // 0-based; "" outside the table
std::string FormatMhz(std::string_view Hz11);        // "00014000000" -> "14.000000"
std::string FormatKhz(std::string_view Hz);          // "000600000" -> "600"
