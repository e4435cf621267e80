/*
 * Turns the codes in channel records into display text by way of fixed tables, and supplies the
 * decimal reading and zero padding used for record fields. Modes are found by their digit, while
 * tones, DCS codes and steps are found by position. Text that cannot be matched gives a default
 * entry or an empty text instead of an error. The number reader accepts any text, so the table
 * lookups do their own range checks.
 */
#include "channels/CodeTables.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

// The digits skip '8', so an entry's position cannot be computed from its digit. The first entry
// is also the fallback for unknown digits.
const std::array<TModeEntry, 8> ModeTable{{
    {'1', "LSB", "LSB"},
    {'2', "USB", "USB"},
    {'3', "CW", "CW"},
    {'4', "FM", "FM"},
    {'5', "AM", "AM"},
    {'6', "FSK", "FSK"},
    {'7', "CW-R", "CWR"},
    {'9', "FSK-R", "FSR"},
}};

// Positions count from 0, but the tone numbers in a record count from 1: number 8 is position 7,
// "88.5Hz".
const std::array<std::string_view, 39> ToneTable{
    "67.0Hz",  "71.9Hz",  "74.4Hz",  "77.0Hz",  "79.7Hz",  "82.5Hz",  "85.4Hz",  "88.5Hz",
    "91.5Hz",  "94.8Hz",  "97.4Hz",  "100.0Hz", "103.5Hz", "107.2Hz", "110.9Hz", "114.8Hz",
    "118.8Hz", "123.0Hz", "127.3Hz", "131.8Hz", "136.5Hz", "141.3Hz", "146.2Hz", "151.4Hz",
    "156.7Hz", "162.2Hz", "167.9Hz", "173.8Hz", "179.9Hz", "186.2Hz", "192.8Hz", "203.5Hz",
    "210.7Hz", "218.1Hz", "225.7Hz", "233.6Hz", "241.8Hz", "250.3Hz", "1750Hz",
};

// Looked up by position, not by the code itself: position 0 is "023". The codes are text, which
// keeps their leading zeros.
const std::array<std::string_view, 104> DcsCodeTable{
    "023", "025", "026", "031", "032", "036", "043", "047", "051", "053", "054", "065", "071", "072", "073",
    "074", "114", "115", "116", "122", "125", "131", "132", "134", "143", "145", "152", "155", "156", "162",
    "165", "172", "174", "205", "212", "223", "225", "226", "243", "244", "245", "246", "251", "252", "255",
    "261", "263", "265", "266", "271", "274", "306", "311", "315", "325", "331", "332", "343", "346", "351",
    "356", "364", "365", "371", "411", "412", "413", "423", "431", "432", "445", "446", "452", "454", "455",
    "462", "464", "465", "466", "503", "506", "516", "523", "526", "532", "546", "565", "606", "612", "624",
    "627", "631", "632", "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754",
};

// Steps in Hz, in the same order as the FM and AM texts below; a change to one table needs the
// same change in the other.
const std::array<int, 10> StepTable{5000, 6250, 10000, 12500, 15000, 20000, 25000, 30000, 50000, 100000};
const std::array<std::string_view, 10> FmAmStepTextTable{
    "5kHz", "6.25kHz", "10kHz", "12.5kHz", "15kHz", "20kHz", "25kHz", "30kHz", "50kHz", "100kHz",
};
const std::array<std::string_view, 4> NarrowStepTextTable{"1kHz", "2.5kHz", "5kHz", "10kHz"};

namespace {

// The largest 11-digit number, the width of a frequency field.
constexpr std::int64_t DecimalCeiling = 99'999'999'999;

// The '\0' for an empty text matches no mode digit or shift code, so callers need no separate test
// for it.
char FirstChar(std::string_view Text) {
    return Text.empty() ? '\0' : Text.front();
}

const TModeEntry& ModeOf(std::string_view ModeDigit) {
    const char digit = FirstChar(ModeDigit);
    const auto it = std::find_if(ModeTable.begin(), ModeTable.end(),
                                 [digit](const TModeEntry& mode) { return mode.Digit == digit; });
    return it == ModeTable.end() ? ModeTable.front() : *it;
}

// The entry at the text's decimal position, or the empty text outside the table.
template <std::size_t N>
std::string TableEntry(const std::array<std::string_view, N>& Table, std::string_view Position) {
    // Text without digits reads as 0 and so selects the first entry. Negative positions are
    // rejected before the cast to an unsigned index.
    const std::int64_t index = ReadDecimal(Position);
    if (index < 0 || index >= static_cast<std::int64_t>(N))
        return {};
    return std::string(Table[static_cast<std::size_t>(index)]);
}

} // namespace

// Skips leading space, takes one optional sign and stops at the first character that is not a
// digit: " -12x" gives -12, and text without digits gives 0.
std::int64_t ReadDecimal(std::string_view Text) {
    std::size_t i = 0;
    while (i < Text.size() && std::isspace(static_cast<unsigned char>(Text[i])))
        ++i;
    bool negative = false;
    if (i < Text.size() && (Text[i] == '+' || Text[i] == '-'))
        negative = Text[i++] == '-';
    std::int64_t value = 0;
    // Limiting the value after each digit keeps the next multiplication far inside 64 bits,
    // however long the text is. "123456789012" ends as 99999999999.
    for (; i < Text.size() && std::isdigit(static_cast<unsigned char>(Text[i])); ++i)
        value = std::min(value * 10 + (Text[i] - '0'), DecimalCeiling);
    return negative ? -value : value;
}

// Width is a minimum: with 3, 7 becomes "007" but 1234 stays "1234". A minus sign counts towards
// the width.
std::string ZeroPadded(std::int64_t Value, int Width) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld", Width, static_cast<long long>(Value));
    return text;
}

std::string ModeText(std::string_view ModeDigit) {
    return std::string(ModeOf(ModeDigit).ScreenText);
}

std::string ModePrintText(std::string_view ModeDigit) {
    return std::string(ModeOf(ModeDigit).PrintText);
}

std::string StepText(std::string_view ModeDigit, std::string_view StepCode) {
    const char mode = FirstChar(ModeDigit);
    // Only the second character of the code selects the step, and a missing or non-digit one
    // counts as 0. Code "03" is "12.5kHz" in FM or AM and "10kHz" in the other modes.
    const char code = StepCode.size() > 1 ? StepCode[1] : '\0';
    const std::size_t index = code >= '0' && code <= '9' ? static_cast<std::size_t>(code - '0') : 0;
    if (mode == '4' || mode == '5')
        return std::string(FmAmStepTextTable[index]);
    // A digit can exceed the four narrow steps, so 4 to 9 fall back to "1kHz".
    return std::string(index < NarrowStepTextTable.size() ? NarrowStepTextTable[index]
                                                          : NarrowStepTextTable[0]);
}

std::string ShiftSymbol(std::string_view ShiftCode) {
    switch (FirstChar(ShiftCode)) {
    case '1':
        return "+";
    case '2':
        return "-";
    case '3':
        return "=";
    default:
        return {};
    }
}

std::string ToneText(std::string_view Position) {
    return TableEntry(ToneTable, Position);
}

std::string DcsText(std::string_view Position) {
    return TableEntry(DcsCodeTable, Position);
}

// Changes a number counted from 1 into a table position. "08" gives "88.5Hz"; "00" or an empty
// text becomes -1, which gives an empty text.
std::string ToneNumberText(std::string_view Number) {
    return ToneText(std::to_string(ReadDecimal(Number) - 1));
}

// The type decides which one of the three values is read; the others are ignored. Tone and CTCSS
// numbers share one table and count from 1, while the DCS index counts from 0. Any other type
// gives two empty texts.
TToneSetting ToneSetting(std::string_view ToneType, std::string_view ToneNumber, std::string_view CtcssNumber,
                         std::string_view DcsIndex) {
    if (ToneType == "1")
        return {"T", ToneNumberText(ToneNumber)};
    if (ToneType == "2")
        return {"CT", ToneNumberText(CtcssNumber)};
    if (ToneType == "3")
        return {"DCS", DcsText(DcsIndex)};
    return {};
}

std::string FormatMhz(std::string_view Hz11) {
    if (Hz11.empty())
        return {};
    std::string_view whole = Hz11.substr(0, 5);
    const std::string_view fraction = Hz11.substr(whole.size());
    // At most four of the five MHz digits are dropped, so one always stands before the point:
    // "00014000000" gives "14.000000" and "00000500000" gives "0.500000".
    for (int dropped = 0; dropped < 4 && whole.size() > 1 && whole.front() == '0'; ++dropped)
        whole.remove_prefix(1);
    return std::string(whole) + "." + std::string(fraction);
}

std::string FormatKhz(std::string_view Hz) {
    // The division drops any part below 1 kHz: "000612500" gives "612".
    return std::to_string(ReadDecimal(Hz) / 1000);
}
