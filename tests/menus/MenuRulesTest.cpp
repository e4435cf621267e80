// The rules of the Menu page's editors, as tables against the core functions: no widget, no Qt.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "channels/ChannelDialogRules.h"
#include "channels/ChannelStore.h"
#include "document/MainData.h"
#include "document/TextSlot.h"
#include "menus/MenuCatalogue.h"
#include "menus/MenuRules.h"

namespace {

// Starts from a default TMainData and stores nothing but the type code, so a result that differs
// between two of these objects comes from the type alone.
TMainData WithType(std::string_view Type) {
    TMainData main;
    StoreTypeCode(main, Type);
    return main;
}

// The count-and-character constructor makes byte 0 a string of length one, where a conversion from
// a C string would give an empty one.
std::string Byte(unsigned char C) {
    return std::string(1, static_cast<char>(C));
}

// Each row puts one byte to three predicates. Only the memory name rule takes the main data,
// because its answer depends on the type: 233, 192, 138 and 159 pass for E20 and fail for 600. The
// code and call sign rules look at the byte alone.
TEST(MenuRulesTest, BoxCharacters) {
    const TMainData k = WithType("600");
    const TMainData e = WithType("E20");
    struct TCase {
        unsigned char C;
        bool NameK, NameE, Code, CallSign;
    };
    // The rows sit on the edges of the sets: D is a code character and E is not, and a space fits
    // a name or a code but not a call sign. 215, 222, 247 and 254 fail even for E20 although 192
    // and 233 pass, so a plain range test for high bytes would break these rows.
    const TCase cases[] = {
        {'a', true, true, false, false},    {'A', true, true, true, true},
        {'D', true, true, true, true},      {'E', true, true, false, true},
        {'Z', true, true, false, true},     {'0', true, true, true, true},
        {'*', true, true, true, false},     {'#', true, true, true, false},
        {' ', true, true, true, false},     {'-', true, true, false, true},
        {'~', true, true, false, false},    {';', false, false, false, false},
        {'\t', false, false, false, false}, {'\r', false, false, false, false},
        {127, false, false, false, false},  {233, false, true, false, false},
        {192, false, true, false, false},   {138, false, true, false, false},
        {159, false, true, false, false},   {215, false, false, false, false},
        {222, false, false, false, false},  {247, false, false, false, false},
        {254, false, false, false, false},  {128, false, false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.C));
        EXPECT_EQ(IsMemoryNameCharacter(k, c.C), c.NameK);
        EXPECT_EQ(IsMemoryNameCharacter(e, c.C), c.NameE);
        EXPECT_EQ(IsDtmfCodeCharacter(c.C), c.Code);
        EXPECT_EQ(IsCallSignCharacter(c.C), c.CallSign);
    }
    // Whatever a box takes can stand inside a radio command.
    for (int c = 0; c < 256; ++c) {
        // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop
        // would never end.
        const auto byte = static_cast<unsigned char>(c);
        // E20 stands for both types here, since each byte in the table that 600 takes in a name is
        // also taken by E20. The check runs one way: a byte that the boxes refuse may still be
        // command safe.
        if (IsMemoryNameCharacter(e, byte) || IsDtmfCodeCharacter(byte) || IsCallSignCharacter(byte)) {
            EXPECT_TRUE(IsCommandSafeText(Byte(byte))) << c;
        }
    }
}

// Only a to z change. Bytes above 127 come back as they were, even 233, which E20 accepts in a
// name.
TEST(MenuRulesTest, Capitals) {
    EXPECT_EQ(Capitals("az AZ 09 *#;\xe9\xff"), "AZ AZ 09 *#;\xe9\xff");
    EXPECT_EQ(Capital('d'), 'D');
    EXPECT_EQ(Capital(233), 233);
}

TEST(MenuRulesTest, DtmfBoxesRefuseOnlyWhatAnEditAdds) {
    const TMainData k = WithType("600");
    struct TCase {
        bool Name;
        const char* Text;
        const char* Before;
        // No value means that the edit is refused, while an empty string is an accepted edit that
        // clears the box.
        std::optional<std::string> Checked;
    };
    // A character outside the allowed set passes only as often as the old text held it, and case
    // doesn't count in that comparison. After "1xy", "1X" uses up the one x and passes; "1XX"
    // needs a second and is refused.
    const TCase cases[] = {
        {true, "HOME 1", "", "HOME 1"},
        {true, "A;B", "AB", std::nullopt},
        {true, "caf\xe9", "caf", std::nullopt}, // an accented letter outside the European destinations
        {true, "A;", "A;B", "A;"},              // the ";" that a data file brought may stay ...
        {true, "AB", "A;B", "AB"},              // ... or be deleted
        {true, "A;;", "A;B", std::nullopt},     // but not be doubled
        {true, "X\tY", "X\tYZ", "X\tY"},
        {false, "*12#AB", "", "*12#AB"},
        {false, "12E", "12", std::nullopt},
        {false, "12;", "12", std::nullopt},
        {false, "1X", "1xy", "1X"},
        {false, "1XX", "1xy", std::nullopt},
        {false, "1E", "1e", "1E"},
        {false, "", "abc", ""},
        {false, "1e2", "1E", "1e2"}, // Undo gives back the small letters that a data file brought
        {false, "1ex", "1E", std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.Name ? "name " : "number ") << c.Text << " after " << c.Before);
        EXPECT_EQ(c.Name ? CheckedMemoryName(k, c.Text, c.Before) : CheckedDtmfCode(c.Text, c.Before),
                  c.Checked);
    }
    // With an empty box before the edit nothing can be carried over, so the accented letter passes
    // here on the strength of the type.
    EXPECT_EQ(CheckedMemoryName(WithType("E20"), "caf\xe9", ""), "caf\xe9");
}

// A call sign has up to six characters, then optionally a dash and a number from 1 to 15 without a
// leading zero. A dash with nothing after it is dropped, so "ABC-" yields "ABC", while "-12"
// passes with nothing before the dash.
TEST(MenuRulesTest, CallSignRule) {
    struct TCase {
        const char* Text;
        const char* Before;
        std::optional<std::string> CallSign;
    };
    const TCase cases[] = {
        {"N0CALL", "", "N0CALL"},
        {"AB1CD-15", "", "AB1CD-15"},
        {"ABC-", "", "ABC"},
        {"", "NOCALL", ""},
        {"ABC-1", "", "ABC-1"},
        {"A-9", "", "A-9"},
        {"ABCDEF", "", "ABCDEF"},
        {"ABCDEFG", "", std::nullopt},
        {"ABC-16", "", std::nullopt},
        {"ABC-0", "", std::nullopt},
        {"ABC-01", "", std::nullopt},
        {"ABC-1-2", "", std::nullopt},
        {"ABC-X", "", std::nullopt},
        {"ABC-123", "", std::nullopt},
        {"abc", "", std::nullopt},
        {"AB/", "", std::nullopt},
        {"AB;", "", std::nullopt},
        {"-12", "", "-12"},
        // A character that the box already held counts as a letter; another one is refused.
        {"abcD", "abc", "abcD"},
        {"ab", "abc", "ab"},
        {"abd", "abc", std::nullopt},
        {"abc-1", "abc", "abc-1"},
        {"ab-c", "abc", std::nullopt},
        {"abcdefg", "abcdefg", std::nullopt},
    };
    // Carried-over characters are still bound by the form: "abcdefg" is refused over the identical
    // old text because it has seven letters, and "ab-c" because no number follows the dash.
    for (const TCase& c : cases)
        EXPECT_EQ(CheckedCallSign(c.Text, c.Before), c.CallSign) << c.Text << " after " << c.Before;
}

TEST(MenuRulesTest, CallSignEdit) {
    struct TCase {
        const char* Text;
        const char* LastValid;
        const char* NewLastValid;
        // Independent of the last valid text: "-XY" after "ABC" is refused and yet leaves "XY" as
        // the new last valid text, whereas "ABC-" is not refused and leaves "ABC".
        bool Refused;
    };
    const TCase cases[] = {
        {"ABC-", "ABC", "ABC", false}, {"ABCD", "ABC", "ABCD", false}, {"ABCDEFG", "ABCDEF", "ABCDEF", true},
        {"-ABC", "ABC", "ABC", true},  {"-XY", "ABC", "XY", true},     {"-AB;CD", "ABC", "ABC", true},
        {"", "ABC", "", false},        {"abc", "abc", "abc", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const TCallSignEdit edit = EditCallSign(c.Text, c.LastValid);
        EXPECT_EQ(edit.LastValid, c.NewLastValid);
        EXPECT_EQ(edit.Refused, c.Refused);
    }
    // An empty box is valid while editing, so the placeholder is put in only when the value is
    // stored.
    EXPECT_EQ(StoredCallSign(""), "NOCALL");
    EXPECT_EQ(StoredCallSign("AB1CD"), "AB1CD");
}

// A stored value and the choice that stands for it.
struct TChoiceCase {
    // A reference to a local of the test, so the rows for one type share a single object.
    const TMainData& Main;
    int Item;
    const char* Value;
    // Zero-based position in the item's list; -1 means that no choice stands for the value.
    int Choice;
};

// An unlisted value mostly falls back to a default that belongs to the item: "61" gives 10 for
// item 36, "39" gives 0 for item 88. Others give -1, such as "00" for item 88. Positions also
// shift with the type: F82 lacks keys 61 and 62, so "63" is choice 61 there and "99" is 89 instead
// of 91.
TEST(MenuRulesTest, ChoiceOfStoredValue) {
    const TMainData k = WithType("600");
    const TMainData j = WithType("F82");
    const TChoiceCase cases[] = {
        {k, 1, "1", 1},    {k, 1, "0", 0},    {k, 1, "2", 0},    {k, 1, "", 0},     {k, 30, "2", 2},
        {k, 30, "1x", 1},  {k, 30, "9", 0},   {k, 0, "4", 4},    {k, 0, "7", 3},    {k, 0, "", 0},
        {k, 17, "3", 0},   {k, 17, "2", 2},   {k, 88, "08", 7},  {k, 88, "38", 37}, {k, 88, "39", 0},
        {k, 88, "00", -1}, {k, 36, "60", 60}, {k, 36, "61", 10}, {k, 36, "9", 10},  {k, 40, "16", 16},
        {k, 40, "17", 0},  {k, 79, "07", 7},  {k, 67, "95", 91}, {k, 67, "62", 62}, {k, 67, "-3", -1},
        {j, 67, "63", 61}, {j, 67, "62", -1}, {j, 67, "99", 89}, {k, 52, "1", -1},  {k, 83, "123", -1},
        {k, 86, "1", -1},  {k, 91, "1", -1},  {k, -1, "1", -1},
    };
    for (const TChoiceCase& c : cases)
        EXPECT_EQ(ChoiceOfStoredValue(c.Main, c.Item, c.Value), c.Choice) << c.Item << " holding " << c.Value;
}

// The reverse direction, with the width and offset of each item: choice 0 is "00" for item 36 but
// "01" for item 88. Choice -1 still stores "0" for item 1, and items 83, 86 and 91 give an empty
// string.
TEST(MenuRulesTest, StoredValueOfChoice) {
    const TMainData k = WithType("600");
    const TMainData j = WithType("F82");
    const TChoiceCase cases[] = {
        {k, 6, "1", 1},    {k, 1, "0", 0},    {k, 1, "0", -1},   {k, 30, "2", 2},   {k, 30, "1", 1},
        {k, 0, "4", 4},    {k, 36, "10", 10}, {k, 36, "00", 0},  {k, 88, "01", 0},  {k, 88, "38", 37},
        {k, 67, "99", 91}, {k, 71, "62", 62}, {j, 67, "63", 61}, {j, 67, "99", 89}, {k, 83, "", 0},
        {k, 86, "", 0},    {k, 91, "", 0},
    };
    for (const TChoiceCase& c : cases)
        EXPECT_EQ(StoredValueOfChoice(c.Main, c.Item, c.Choice), c.Value) << c.Item << " choice " << c.Choice;

    // Every choice of every list of the full type comes back as the choice of the value it stores.
    for (int item = 0; item < MenuItemCount; ++item) {
        const TMenuItem& entry = MenuItemTable[item];
        // For a programmable key list the number of choices comes from the shared key names, not
        // from the entry's own Choices.
        const int choices =
            entry.Kind == MenuEditorKind::PfKeyList ? PfKeyNameCount : static_cast<int>(entry.Choices.size());
        // The trip starts from the choice because several stored values can share one: "0" and "2"
        // both read as choice 0 of item 1. An entry without choices passes through without a
        // check.
        for (int choice = 0; choice < choices; ++choice)
            EXPECT_EQ(ChoiceOfStoredValue(k, item, StoredValueOfChoice(k, item, choice)), choice)
                << entry.Label << " choice " << choice;
    }
}

// Blanks become zeros and the text is cut to three characters, but a short or empty text is not
// filled up.
TEST(MenuRulesTest, StoredIdCode) {
    const std::pair<const char*, const char*> cases[] = {{"456", "456"}, {"1 3", "103"}, {"   ", "000"},
                                                         {"12 ", "120"}, {"", ""},       {"1234", "123"}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(StoredIdCode(text), value) << text;
}

// Unlike the stored form, the shown one is padded with zeros on the right, so an empty value shows
// as "000". Characters that are not digits stay: " b" becomes "0b0".
TEST(MenuRulesTest, ShownIdCode) {
    const std::pair<const char*, const char*> cases[] = {{"456", "456"}, {"1 3", "103"}, {"12", "120"},
                                                         {"", "000"},    {"a;b", "a;b"}, {" b", "0b0"}};
    for (const auto& [value, shown] : cases)
        EXPECT_EQ(ShownIdCode(value), shown) << value;
}

// A replacement exists only for a key that the type's list lacks, and only for the programmable
// key items, so 66 and 91 give none. It depends on the item, not on the lost value: item 70 gives
// "72" for "61" on F82 and for "62" on 601. Type 601 still offers 61.
TEST(MenuRulesTest, HiddenProgrammableKeyIsReplacedByTheItemsDefault) {
    struct TCase {
        const char* Type;
        int Item;
        const char* Value;
        std::optional<std::string> Replacement;
    };
    const TCase cases[] = {
        {"F82", 67, "62", "63"},         {"F82", 68, "61", "71"},         {"F82", 69, "62", "69"},
        {"F82", 70, "61", "72"},         {"F82", 71, "62", "65"},         {"601", 71, "61", std::nullopt},
        {"601", 70, "62", "72"},         {"600", 67, "62", std::nullopt}, {"F82", 67, "99", std::nullopt},
        {"F82", 66, "62", std::nullopt}, {"F82", 91, "62", std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Type << " item " << c.Item << " holding " << c.Value);
        const TMainData main = WithType(c.Type);
        const std::optional<std::string> replacement = PfKeyReplacement(main, c.Item, c.Value);
        EXPECT_EQ(replacement, c.Replacement);
        if (replacement) {
            // The replacement has to be in the same type's list; a result of -1 would mean one
            // hidden key had been swapped for another.
            EXPECT_GE(ChoiceOfStoredValue(main, c.Item, *replacement), 0);
        }
    }
}

} // namespace
