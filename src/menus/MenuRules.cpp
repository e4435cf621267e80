/*
 * Translates between the text that a menu bank stores for an item and the choice or text that its
 * editor shows, and checks what the user enters in the text editors. The item's kind in
 * MenuItemTable decides the stored form; ChoiceOfStoredValue and StoredValueOfChoice switch on it
 * in opposite directions, so a change to one kind's form must be made in both. The functions keep
 * no state between calls: what the box held before comes in as an argument, and a refusal goes out
 * as an empty optional or a flag.
 */
#include "menus/MenuRules.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "channels/ChannelDialogRules.h"
#include "channels/CodeTables.h"
#include "menus/MenuCatalogue.h"

namespace {

constexpr int CallSignLetters = 6; // letters and digits before the "-"
constexpr int HighestSuffix = 15;

bool IsDigit(unsigned char C) {
    return C >= '0' && C <= '9';
}

// The decimal value at the start of a text; large values stop growing past the end of every list.
int DecimalValue(std::string_view Text) {
    // Clamping before the narrowing cast keeps a huge number from wrapping round to a small one
    // that ListPosition would accept.
    return static_cast<int>(std::clamp<std::int64_t>(ReadDecimal(Text), -1'000'000, 1'000'000));
}

// The text that a list editor selects by: the stored value, or the item's replacement when the value
// lies beyond its clamp. A one-digit list compares the first character, the others the whole text.
std::string_view ClampedValue(const TMenuItem& Entry, std::string_view Value) {
    if (Entry.ClampAbove.empty())
        return Value;
    // Both comparisons are of text, not numbers. For whole values this gives the numeric order
    // only while they have equal width: "09" sorts below "10", but "9" sorts above it. The
    // unsigned casts rank bytes from 0x80 up above the digits, and an empty value counts as the
    // lowest.
    const bool beyond = Entry.Kind == MenuEditorKind::ListChoice
                            ? static_cast<unsigned char>(Value.empty() ? '\0' : Value.front()) >
                                  static_cast<unsigned char>(Entry.ClampAbove.front())
                            : Value > Entry.ClampAbove;
    return beyond ? Entry.ShownInstead : Value;
}

// `Position` when the list of `Count` entries has it, else -1.
int ListPosition(int Position, std::size_t Count) {
    return Position >= 0 && Position < static_cast<int>(Count) ? Position : -1;
}

} // namespace

unsigned char Capital(unsigned char C) {
    // Only a-z changes; accented Windows-1252 letters pass through as they are, whatever the
    // locale.
    return C >= 'a' && C <= 'z' ? static_cast<unsigned char>(C - 'a' + 'A') : C;
}

std::string Capitals(std::string_view Text) {
    std::string capitals(Text);
    for (char& c : capitals)
        c = static_cast<char>(Capital(static_cast<unsigned char>(c)));
    return capitals;
}

bool IsDtmfCodeCharacter(unsigned char C) {
    return IsDigit(C) || (C >= 'A' && C <= 'D') || C == '*' || C == '#' || C == ' ';
}

bool IsCallSignCharacter(unsigned char C) {
    return IsDigit(C) || (C >= 'A' && C <= 'Z') || C == '-';
}

bool IsIdCodeCharacter(unsigned char C) {
    return IsDigit(C) || C == ' ';
}

std::optional<std::string> CheckedDtmfCode(std::string_view Text, std::string_view Before) {
    if (!CheckedText(Capitals(Text), Capitals(Before), IsDtmfCodeCharacter))
        return std::nullopt;
    return std::string(Text);
}

std::optional<std::string> CheckedIdCode(std::string_view Text, std::string_view Before) {
    return CheckedText(Text, Before, IsIdCodeCharacter);
}

std::optional<std::string> CheckedCallSign(std::string_view Text, std::string_view Before) {
    THeldCharacters held(Before, IsCallSignCharacter);
    int letters = 0;
    int dashes = 0;
    int suffix = 0;
    int suffixDigits = 0;
    for (unsigned char c : Text) {
        // A held character is taken only when the ordinary filter refuses the character, so
        // permitted letters and digits use up none of them.
        const bool letter = c != '-' && (IsCallSignCharacter(c) || held.Take(c));
        if (c == '-') {
            if (++dashes > 1)
                return std::nullopt;
        } else if (!letter) {
            return std::nullopt;
        } else if (dashes == 0) {
            if (++letters > CallSignLetters)
                return std::nullopt;
        } else {
            if (!IsDigit(c))
                return std::nullopt;
            // The number is tested after every digit, so typing can stop at any point. For "-15"
            // the suffix is 1, then 15, and both pass; "-16" fails at its second digit, and "-05"
            // at its first, where the suffix is 0.
            suffix = suffix * 10 + (c - '0');
            if (++suffixDigits > 2 || suffix == 0 || suffix > HighestSuffix)
                return std::nullopt;
        }
    }
    std::string value(Text);
    if (!value.empty() && value.back() == '-')
        value.pop_back();
    return value;
}

TCallSignEdit EditCallSign(std::string_view Text, std::string_view LastValid) {
    if (!Text.empty() && Text.front() == '-') {
        const std::optional<std::string> rest = CheckedCallSign(Text.substr(1), LastValid);
        // Refused is set even when the rest passes, because the box still shows the dash and has
        // to be rewritten: "-AB1" gives "AB1" with the flag set.
        return {rest.value_or(std::string(LastValid)), true};
    }
    if (const std::optional<std::string> value = CheckedCallSign(Text, LastValid))
        return {*value, false};
    return {std::string(LastValid), true};
}

std::string StoredCallSign(std::string_view CallSign) {
    return std::string(CallSign.empty() ? NoCallSign : CallSign);
}

int ChoiceOfStoredValue(const TMainData& Main, int Item, std::string_view Value) {
    if (Item < 0 || Item >= MenuItemCount)
        return -1;
    const TMenuItem& entry = MenuItemTable[Item];
    const char first = Value.empty() ? '\0' : Value.front();
    switch (entry.Kind) {
    case MenuEditorKind::TwoButtons:
        // Any first character but '1', or none at all, selects button 0, so unlike the lists a
        // button item always shows a choice.
        return first == '1' ? 1 : 0;
    case MenuEditorKind::ThreeButtons:
        return first == '1' ? 1 : first == '2' ? 2 : 0;
    case MenuEditorKind::ListChoice:
    case MenuEditorKind::TwoDigitList:
        return ListPosition(DecimalValue(ClampedValue(entry, Value)), entry.Choices.size());
    case MenuEditorKind::ToneList: // the 1-based tone number
        // Tone "08" is list position 7; "00" would be position -1 and shows no choice.
        return ListPosition(DecimalValue(ClampedValue(entry, Value)) - 1, entry.Choices.size());
    case MenuEditorKind::PfKeyList: {
        // Which functions are listed depends on the radio type, so the code is looked up rather
        // than used as a position, and no clamp applies.
        const std::optional<int> position = PfKeyCodeToIndex(Main, DecimalValue(Value));
        return position ? ListPosition(*position, PfKeyComboEntries(Main).size()) : -1;
    }
    case MenuEditorKind::DtmfMemoryEditor:
    case MenuEditorKind::IdCodeEditor:
    case MenuEditorKind::CallSignEditor:
        break;
    }
    return -1;
}

std::string StoredValueOfChoice(const TMainData& Main, int Item, int Choice) {
    if (Item < 0 || Item >= MenuItemCount)
        return {};
    // The list kinds use Choice unchecked, so callers must pass a real list position, not the -1
    // that stands for no choice.
    switch (MenuItemTable[Item].Kind) {
    case MenuEditorKind::TwoButtons:
        return Choice == 1 ? "1" : "0";
    case MenuEditorKind::ThreeButtons:
        return Choice == 2 ? "2" : Choice == 1 ? "1" : "0";
    case MenuEditorKind::ListChoice:
        return std::to_string(Choice);
    case MenuEditorKind::TwoDigitList:
        // The leading zero keeps the equal width that the text comparison in ClampedValue relies
        // on: position 7 is stored as "07".
        return ZeroPadded(Choice, 2);
    case MenuEditorKind::ToneList:
        return ZeroPadded(Choice + 1, 2);
    case MenuEditorKind::PfKeyList:
        return ZeroPadded(PfKeyIndexToCode(Main, Choice), 2);
    case MenuEditorKind::DtmfMemoryEditor:
    case MenuEditorKind::IdCodeEditor:
    case MenuEditorKind::CallSignEditor:
        break;
    }
    return {};
}

std::string StoredIdCode(std::string_view Text) {
    // A text shorter than three characters stays short here; only ShownIdCode fills it up.
    std::string value(Text.substr(0, 3));
    std::replace(value.begin(), value.end(), ' ', '0'); // a position left empty counts as 0
    return value;
}

std::string ShownIdCode(std::string_view Value) {
    std::string positions(Value.substr(0, 3));
    // Padding with blanks first lets StoredIdCode turn missing positions into zeros as well: "12"
    // becomes "12 " and then "120".
    positions.resize(3, ' ');
    return StoredIdCode(positions);
}

std::optional<std::string> PfKeyReplacement(const TMainData& Main, int Item, std::string_view Value) {
    // The range test must come first, since it guards the table index. Items of other kinds give
    // nothing, so any item number may be passed.
    if (Item < 0 || Item >= MenuItemCount || MenuItemTable[Item].Kind != MenuEditorKind::PfKeyList ||
        PfKeyCodeToIndex(Main, DecimalValue(Value)))
        return std::nullopt;
    return std::string(MenuItemTable[Item].Default);
}
