#pragma once
// The catalogue of the 91 Menu page items: labels, addresses in a bank, editor kinds, choices, display
// clamps and factory defaults, and the programmable-key functions that items 51A-51E store. Every view
// of a menu item (Menu page, listing, data file, defaults) reads this one table.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/MenuBank.h"

struct TMainData;

// The editor that shows an item, and the form of its stored value.
enum class MenuEditorKind {
    TwoButtons,       // "0" or "1"
    ThreeButtons,     // "0", "1" or "2"
    ListChoice,       // the position as one digit
    TwoDigitList,     // the position, "%02d"
    ToneList,         // the position plus one, "%02d" (the 1-based tone number)
    PfKeyList,        // a programmable-key function code, "%02d"
    DtmfMemoryEditor, // the ten DTMF memories, names and numbers
    IdCodeEditor,     // three digits
    CallSignEditor,   // a call sign
};

// How the printed listing writes a value where the editor kind does not say it.
enum class TListingFormat {
    ByKind,    // by the editor kind: the choice, tone, function or DTMF memory; the text as it stands
    Value,     // the value as it stands
    Seconds,   // the value as a number, then "s"
    Pitch,     // the value times 50, plus 400, then "Hz"
    Weighting, // "00" as "OFF", else the value plus 24 with a point between its two digits
    PlusOne,   // the value plus 1
};

struct TMenuItem {
    std::string_view Label;
    int MenuNumber; // 0-62
    int SubItem;    // A = 0, B = 1, ...; 0 for a menu without sub-items
    MenuEditorKind Kind;
    bool ReadOnly;
    // The choices in the order of their stored values. Empty for the programmable-key items, whose
    // list depends on the type code (PfKeyComboEntries), and for the text editors.
    std::span<const std::string_view> Choices;
    // Display clamp of the list kinds: a stored value beyond ClampAbove is shown as ShownInstead. For
    // ListChoice the threshold is one digit compared with the value's first character; for TwoDigitList
    // and ToneList a text compared with the whole value byte by byte. Empty: no clamp.
    std::string_view ClampAbove;
    std::string_view ShownInstead;
    // Factory value of the item's slot. Items 05 and 42 depend on the destination (SetMenuDefaults);
    // this is their value for most destinations. Empty for 45A, whose DTMF memories start cleared.
    std::string_view Default;
    TListingFormat Listing = TListingFormat::ByKind;
    // A choice that the listing writes in words of its own: ListingText is the whole value text of
    // choice ListingChoice. -1: none.
    int ListingChoice = -1;
    std::string_view ListingText = {};
};

extern const std::array<TMenuItem, MenuItemCount> MenuItemTable;
// The labels of MenuItemTable, by item; each at most MenuLabelWidth - 1 characters.
constexpr int MenuLabelWidth = 70;
extern const std::array<std::string_view, MenuItemCount> MenuLabelTable;

// Programmable-key functions. Entries 0-90 of PfKeyNameTable name the codes 0-90 ("MENU 00" ...
// "MENU 62", "VOICE1" ... "A.N."); entry 91 is "OFF", stored as code 99.
constexpr int PfKeyNameCount = 92;
constexpr int PfKeyNameWidth = 9;
extern const std::array<std::string_view, PfKeyNameCount> PfKeyNameTable;

// The PfKeyFunction codes that items 51A-51E store, "%02d".
// Codes 0-62 call up menus 00-62, 63-90 are the other functions.
enum PfKeyFunction : int {
    PfKeyMenu61 = 61,
    PfKeyMenu62 = 62,
    PfKeyVoice1 = 63, // the first function that is no menu
    PfKeyAN = 90,     // the last function code
    PfKeyOff = 99,
};
constexpr int PfKeyOffEntry = 91; // the PfKeyNameTable entry of PfKeyOff

// The call sign that 62A and 62B hold when there is none: their factory value, and what an emptied
// call-sign box stores.
constexpr std::string_view NoCallSign = "NOCALL";

constexpr int ToneComboCount = 38; // the tones that item 62C offers, "67.0Hz" ... "250.3Hz"

// The label of item 0-90; the empty text outside the table.
std::string MenuLabel(const TMainData& Main, int Item);
// The name of PfKeyNameTable entry 0-91; the empty text outside the table.
std::string PfKeyName(const TMainData& Main, int Entry);

// Whether the current type code has the item: 61A and 61B need option bit 8 clear, 61C to 62E also a
// destination other than "J". Only trailing items are ever left out, so a list line is its item.
bool IsMenuItemShown(const TMainData& Main, int Item);
// Whether the programmable-key list of the current type holds entry 0-91 (MENU 61 and MENU 62 follow
// their menus).
bool IsPfKeyEntryShown(const TMainData& Main, int Entry);

// The lines of the menu item list for the current type code: the labels of the items it has.
std::vector<std::string> MenuItemListEntries(const TMainData& Main);
// The programmable-key list of the current type code: the PfKeyNameTable names it holds, in order.
std::vector<std::string> PfKeyComboEntries(const TMainData& Main);
// The tone list of item 62C: the first ToneComboCount tone texts.
std::vector<std::string> ToneComboEntries();

// The position in the programmable-key list of the current type that shows `Code`, or nullopt when the
// type hides the code. Every code above 90 shows "OFF"; a negative code gives a negative position.
std::optional<int> PfKeyCodeToIndex(const TMainData& Main, int Code);
// The code that position `Position` of the programmable-key list of the current type stands for: 99
// from the "OFF" position on; a negative position gives a negative code.
int PfKeyIndexToCode(const TMainData& Main, int Position);
