#pragma once
// The rules of the Menu page's editors, without any control: which characters the DTMF and call-sign
// boxes take, the call-sign rule, and the conversion between what an editor shows and what the bank
// stores. The Menu page maps its controls to these functions.

#include <optional>
#include <string>
#include <string_view>

struct TMainData;

// The Windows-1252 characters that a key filter lets through (typed, or within pasted text): the DTMF
// number 0-9, A-D, "*", "#" and blank; the call sign 0-9, A-Z and "-". A DTMF name takes the
// characters of a channel name (IsMemoryNameCharacter).
bool IsDtmfCodeCharacter(unsigned char C);
bool IsCallSignCharacter(unsigned char C);
// The ID-code box's positions take a digit, or a blank for a position left empty.
bool IsIdCodeCharacter(unsigned char C);

// The DTMF number and call-sign boxes take small letters a-z as the capitals A-Z.
unsigned char Capital(unsigned char C);
std::string Capitals(std::string_view Text);

// The text of a DTMF box after the user's edit, or nothing when the edit adds a character that the box
// does not take (CheckedText in ChannelDialogRules.h; a DTMF name is checked as a channel name,
// CheckedMemoryName). The small letters of the number box's `Text` and `Before` count as capitals: an
// edit leaves them in capitals, Undo may give back the small letters that a data file brought, and the
// text comes back as it stands.
std::optional<std::string> CheckedDtmfCode(std::string_view Text, std::string_view Before);
std::optional<std::string> CheckedIdCode(std::string_view Text, std::string_view Before);

// The call sign that the text of the call-sign box stands for, or nothing when it breaks the rule: one
// to six capital letters and digits, optionally "-" and a number from 1 to 15 without a leading zero;
// the empty text is valid. A "-" at the end is dropped, so that the box can keep it while the suffix
// is typed. As for the DTMF boxes, a character that `Before` already held counts as a letter.
std::optional<std::string> CheckedCallSign(std::string_view Text, std::string_view Before);

// What an edit of the call-sign box leaves. `LastValid` is the new last valid call sign, which is also
// the value to store; `Refused` says that the text broke the rule (the box then gets LastValid back).
// A leading "-" is refused and dropped: what follows becomes the last valid call sign if it passes.
struct TCallSignEdit {
    std::string LastValid;
    bool Refused;
};
TCallSignEdit EditCallSign(std::string_view Text, std::string_view LastValid);
// The slot value of a call sign: "NOCALL" stands for the empty one.
std::string StoredCallSign(std::string_view CallSign);

// The choice that the editor of item `Item` shows for the stored value `Value`: the radio button
// (0-2) or the list position, after the item's display clamp; -1 when the list has no such entry and
// for the text editors. A programmable key whose function the type hides shows no choice (see
// PfKeyReplacement).
int ChoiceOfStoredValue(const TMainData& Main, int Item, std::string_view Value);
// The value that the editor of a button or list item stores for choice `Choice`; the empty text for
// the text editors and for an item outside 0-90.
std::string StoredValueOfChoice(const TMainData& Main, int Item, int Choice);
// The value that the ID-code box stores for its text: the first three characters, each blank as "0".
std::string StoredIdCode(std::string_view Text);
// The text that the ID-code box shows for a stored value: its three positions, each one that is blank
// or missing as "0", every other character as it stands.
std::string ShownIdCode(std::string_view Value);
// The value that showing programmable-key item `Item` writes in place of `Value` when the current type
// lacks the stored function: the item's own default. Nothing when the value can be shown.
std::optional<std::string> PfKeyReplacement(const TMainData& Main, int Item, std::string_view Value);
