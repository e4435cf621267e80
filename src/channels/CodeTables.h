#pragma once
// The tables behind a record's digit codes, and the texts that the views, the dialogs and the
// listing show for them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One mode of the channel dialog's mode lists, in list order (the mode index): the record's digit,
// the screen text and the print text.
struct TModeEntry {
    char Digit;
    std::string_view ScreenText;
    std::string_view PrintText;
};
extern const std::array<TModeEntry, 8> ModeTable;

// 39 tone texts "67.0Hz" ... "250.3Hz", "1750Hz"; 0-based (a record's tone numbers are 1-based).
extern const std::array<std::string_view, 39> ToneTable;
// 104 DCS codes "023" ... "754", 0-based by a record's DcsIndex.
extern const std::array<std::string_view, 104> DcsCodeTable;
// The ten FM/AM channel steps in Hz, by step code 00-09, and their texts.
extern const std::array<int, 10> StepTable;
extern const std::array<std::string_view, 10> FmAmStepTextTable;
// The four steps of every other mode, by step code 00-03: "1kHz", "2.5kHz", "5kHz", "10kHz".
extern const std::array<std::string_view, 4> NarrowStepTextTable;

// Reads a decimal integer the way the record texts are read: leading blanks skipped, an optional
// sign, then digits up to the first other character (none give 0). The magnitude saturates at
// 99,999,999,999, the largest value an 11-digit frequency field holds, so that no text overflows.
std::int64_t ReadDecimal(std::string_view Text);
// The number in decimal, zero-padded to `Width` digits ("%0*d": 7, 2 gives "07").
std::string ZeroPadded(std::int64_t Value, int Width);

// Each conversion reads the code from the start of its text and gives the text shown for it.
std::string ModeText(std::string_view ModeDigit);      // "LSB" ... "FSK-R"; "LSB" for any other
std::string ModePrintText(std::string_view ModeDigit); // "LSB" ... "FSR"; "LSB" for any other
// By the first character of the mode digit (FM, AM or another mode) and the second of the step code.
std::string StepText(std::string_view ModeDigit, std::string_view StepCode);
std::string ShiftSymbol(std::string_view ShiftCode); // "+", "-", "=" or ""
std::string ToneText(std::string_view Position);     // 0-based; "" outside the table
std::string DcsText(std::string_view Position);      // 0-based; "" outside the table
std::string FormatMhz(std::string_view Hz11);        // "00014000000" -> "14.000000"; "" stays ""
std::string FormatKhz(std::string_view Hz);          // "000600000" -> "600"
// The tone text of a record's 1-based ToneNumber or CtcssNumber (or of a bank's 1-based tone value):
// ToneTable entry n - 1; "" outside the table.
std::string ToneNumberText(std::string_view Number);

// A channel's tone as the status bar and the listing name it: by the record's ToneType, "T" and the
// tone of ToneNumber (1), "CT" and the tone of CtcssNumber (2), "DCS" and the code of DcsIndex (3).
// An empty Kind for any other tone type: the channel sends no tone.
struct TToneSetting {
    std::string Kind;
    std::string Tone;
};
TToneSetting ToneSetting(std::string_view ToneType, std::string_view ToneNumber, std::string_view CtcssNumber,
                         std::string_view DcsIndex);
