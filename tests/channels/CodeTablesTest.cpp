/*
 * Checks the functions that turn the digit codes of a record into the texts for screen and print.
 * Most tests are tables of input and expected output, with codes outside the tables beside
 * ordinary ones, because stored records are not validated. Mode and step codes fall back to a
 * first entry, whereas tone, DCS and shift codes give an empty text. The numeric conversions
 * depend on the decimal reader tested last.
 */
#include <gtest/gtest.h>

#include "channels/CodeTables.h"

namespace {

struct TextCase {
    std::string_view In;
    std::string_view Out;
};

TEST(CodeTablesTest, ModeTexts) {
    // The first character decides, so "45" is FM. A missing or unknown digit, including the unused
    // 8, reads as LSB. Screen and print texts differ just for the two reversed modes.
    const struct {
        std::string_view Digit, Screen, Print;
    } cases[] = {
        {"1", "LSB", "LSB"}, {"2", "USB", "USB"}, {"3", "CW", "CW"},    {"4", "FM", "FM"},
        {"5", "AM", "AM"},   {"6", "FSK", "FSK"}, {"7", "CW-R", "CWR"}, {"9", "FSK-R", "FSR"},
        {"8", "LSB", "LSB"}, {"0", "LSB", "LSB"}, {"", "LSB", "LSB"},   {"45", "FM", "FM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModeText(c.Digit), c.Screen) << c.Digit;
        EXPECT_EQ(ModePrintText(c.Digit), c.Print) << c.Digit;
    }
}

TEST(CodeTablesTest, ModeTableIsInListOrder) {
    std::string digits;
    // The position in this table is the item number in a mode list, so reordering it would change
    // which mode a selection means. Digit 8 is skipped, which puts digit 9 at item 7.
    for (const TModeEntry& mode : ModeTable)
        digits += mode.Digit;
    EXPECT_EQ(digits, "12345679");
}

TEST(CodeTablesTest, StepTexts) {
    // The mode picks the list before the code picks the entry: code 03 is 12.5 kHz in FM or AM but
    // 10 kHz in USB. Code 05 is past the end of the four USB steps and gives the first one, 1 kHz.
    const struct {
        std::string_view Mode, Code, Text;
    } cases[] = {
        {"4", "03", "12.5kHz"}, {"5", "03", "12.5kHz"}, {"2", "03", "10kHz"},   {"2", "05", "1kHz"},
        {"4", "00", "5kHz"},    {"4", "09", "100kHz"},  {"5", "01", "6.25kHz"}, {"1", "01", "2.5kHz"},
        {"3", "02", "5kHz"},    {"4", "0x", "5kHz"},    {"4", "", "5kHz"},      {"", "03", "10kHz"},
        {"4", "13", "12.5kHz"}, // only the second character counts
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepText(c.Mode, c.Code), c.Text) << c.Mode << " " << c.Code;
}

using TConversion = std::string (*)(std::string_view);

// Takes a plain function pointer, so the converters with one text argument share this loop. Quotes
// in the message make empty input and leading spaces visible.
void ExpectConversions(TConversion Convert, std::initializer_list<TextCase> Cases) {
    for (const TextCase& c : Cases)
        EXPECT_EQ(Convert(c.In), c.Out) << "'" << c.In << "'";
}

TEST(CodeTablesTest, ShiftSymbols) {
    ExpectConversions(ShiftSymbol, {{"0", ""}, {"1", "+"}, {"2", "-"}, {"3", "="}, {"4", ""}, {"", ""}});
}

TEST(CodeTablesTest, ToneAndDcsTextsInsideAndOutsideTheTables) {
    // Indexes count from 0 here. Empty text reads as 0 and gives the first tone, while the
    // twenty-digit number is capped by the reader and so stays past the table instead of wrapping
    // into it.
    ExpectConversions(ToneText, {{"0", "67.0Hz"},
                                 {"7", "88.5Hz"},
                                 {"37", "250.3Hz"},
                                 {"38", "1750Hz"},
                                 {"39", ""},
                                 {"-1", ""},
                                 {"", "67.0Hz"},
                                 {" 07", "88.5Hz"},
                                 {"99999999999999999999", ""}});
    ExpectConversions(DcsText, {{"000", "023"}, {"050", "274"}, {"103", "754"}, {"104", ""}, {"-1", ""}});
    // A record's 1-based tone numbers: "00" and numbers past the table give no tone.
    ExpectConversions(
        ToneNumberText,
        {{"01", "67.0Hz"}, {"08", "88.5Hz"}, {"39", "1750Hz"}, {"00", ""}, {"40", ""}, {"", ""}});
}

TEST(CodeTablesTest, ToneSettingByToneType) {
    struct TCase {
        const char* ToneType;
        const char* Kind;
        const char* Tone;
    };
    // The tone type chooses which of the three numbers is used: "08" for T, "12" for CT and "050"
    // for DCS. Passing different values reveals a mix-up, and types 0, 4 and "" use none.
    const TCase cases[] = {{"1", "T", "88.5Hz"}, {"2", "CT", "100.0Hz"}, {"3", "DCS", "274"},
                           {"0", "", ""},        {"4", "", ""},          {"", "", ""}};
    for (const TCase& c : cases) {
        const TToneSetting tone = ToneSetting(c.ToneType, "08", "12", "050");
        EXPECT_EQ(tone.Kind, c.Kind) << c.ToneType;
        EXPECT_EQ(tone.Tone, c.Tone) << c.ToneType;
    }
    EXPECT_EQ(ToneSetting("1", "00", "12", "050").Tone, ""); // a number outside the table: no text
}

TEST(CodeTablesTest, FrequencyTexts) {
    // The split comes after the fifth digit, counted from the left, and leading zeros of the MHz
    // part go away except for the last. The short "0014" therefore becomes "14." with nothing
    // behind the point.
    ExpectConversions(FormatMhz, {{"00014000000", "14.000000"},
                                  {"00000000000", "0.000000"},
                                  {"01999999999", "1999.999999"},
                                  {"00000030000", "0.030000"},
                                  {"01240000000", "1240.000000"},
                                  {"00145525000", "145.525000"},
                                  {"", ""},
                                  {"0014", "14."}});
    // The remainder below 1 kHz is dropped, not rounded.
    ExpectConversions(
        FormatKhz,
        {{"000600000", "600"}, {"000000000", "0"}, {"999", "0"}, {"59950999", "59950"}, {"", "0"}});
}

TEST(CodeTablesTest, ReadDecimalSaturates) {
    // Leading spaces and a sign are accepted, reading stops at the first character that is no
    // digit, and text without a number gives 0.
    EXPECT_EQ(ReadDecimal("  -42x"), -42);
    EXPECT_EQ(ReadDecimal("+7"), 7);
    EXPECT_EQ(ReadDecimal("abc"), 0);
    // The cap is the largest eleven-digit number, so a full frequency field still reads exactly.
    // It does not fit in 32 bits, so callers need a wider type.
    EXPECT_EQ(ReadDecimal("99999999999"), 99'999'999'999);
    EXPECT_EQ(ReadDecimal("123456789012345678901234567890"), 99'999'999'999);
}

} // namespace
