/*
 * Holds the menu item table against the bank layout and against the lists that are built from it.
 * The first tests walk the table itself: addresses, choice counts, clamps and generated texts. The
 * later ones store a type code in a document and check which items and programmable keys that code
 * leaves visible. Because hidden keys shorten the key list, the conversions between list position
 * and stored code are checked in both directions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "channels/ChannelStore.h"
#include "document/MainData.h"
#include "document/TextSlot.h"
#include "menus/MenuAccess.h"
#include "menus/MenuCatalogue.h"

namespace {

// The type code is the one thing set here, so what differs between two such documents comes from
// it.
TMainData WithType(std::string_view type) {
    TMainData main;
    StoreTypeCode(main, type);
    return main;
}

TEST(MenuCatalogueTest, EveryItemAddressesItsOwnSlot) {
    std::set<std::pair<int, int>> addresses;
    for (int item = 0; item < MenuItemCount; ++item) {
        const TMenuItem& entry = MenuItemTable[item];
        // insert reports false in second when the pair is already there, which catches two items
        // with the same address.
        EXPECT_TRUE(addresses.insert({entry.MenuNumber, entry.SubItem}).second) << item;
        if (item == DtmfItem)
            continue; // 45A is addressed per DTMF entry
        TMainData main;
        ASSERT_TRUE(SetMenuValue(main, 0, entry.MenuNumber, entry.SubItem, 0, "7")) << item;
        // The address goes in through SetMenuValue and the value is read by item index, so the
        // table and the address rules have to agree.
        EXPECT_EQ(SlotText(MenuItemSlot(main.MenuBanks[0], item)), "7") << entry.Label;
        // Nothing else of the bank changed.
        std::ranges::fill(MenuItemSlot(main.MenuBanks[0], item), '\0');
        EXPECT_EQ(main.MenuBanks[0].Bytes, TMenuBank{}.Bytes) << entry.Label;
    }
    TMainData main;
    // Entry 19 is the last number: 19 less the ten names gives memory 9.
    SetMenuValue(main, 0, MenuItemTable[DtmfItem].MenuNumber, MenuItemTable[DtmfItem].SubItem, 19, "0123");
    EXPECT_EQ(SlotText(DtmfCodeSlot(main.MenuBanks[0], 9)), "0123");
}

TEST(MenuCatalogueTest, ListItemsHaveChoicesAndClampsThatFit) {
    for (const TMenuItem& item : MenuItemTable) {
        SCOPED_TRACE(item.Label);
        switch (item.Kind) {
        case MenuEditorKind::TwoButtons:
            EXPECT_EQ(item.Choices.size(), 2u);
            break;
        case MenuEditorKind::ThreeButtons:
            EXPECT_EQ(item.Choices.size(), 3u);
            break;
        case MenuEditorKind::ListChoice:
            ASSERT_EQ(item.ClampAbove.size(), 1u);
            // The clamp is the highest valid digit and choices count from 0, so a clamp of "4"
            // calls for five choices.
            EXPECT_EQ(item.ClampAbove[0] - '0' + 1u, item.Choices.size()); // the last choice
            // The value shown in place of one that is too high must itself be a position in the
            // list.
            EXPECT_LT(item.ShownInstead[0] - '0' + 0u, item.Choices.size());
            break;
        case MenuEditorKind::TwoDigitList:
            EXPECT_EQ(std::stoul(std::string(item.ClampAbove)) + 1, item.Choices.size());
            EXPECT_EQ(item.ShownInstead.size(), 2u);
            break;
        case MenuEditorKind::ToneList:
            // Stored tones start at 01, so the clamp equals the number of choices, with no 1 added
            // as in the lists above.
            EXPECT_EQ(std::stoul(std::string(item.ClampAbove)), item.Choices.size()); // 1-based
            break;
        default:
            // The other kinds must leave both fields empty; a new kind with choices needs a case
            // of its own above.
            EXPECT_TRUE(item.Choices.empty());
            EXPECT_TRUE(item.ClampAbove.empty());
        }
    }
}

TEST(MenuCatalogueTest, GeneratedChoicesAndTexts) {
    const auto choices = [](int item) { return MenuItemTable[item].Choices; };
    EXPECT_EQ(choices(36).front(), "0s");
    EXPECT_EQ(choices(36).back(), "60s");
    EXPECT_EQ(choices(38)[8], "800Hz");
    EXPECT_EQ(choices(38).back(), "1000Hz");
    EXPECT_EQ(choices(40)[0], "AUTO");
    EXPECT_EQ(choices(40)[1], "2.5");
    EXPECT_EQ(choices(40)[16], "4.0");
    EXPECT_EQ(choices(79)[7], "8"); // a stored 07 shows 8
    EXPECT_EQ(choices(79).back(), "16");
    // A button caption needs the ampersand twice, since Qt takes a single one as the mark of a
    // shortcut key.
    EXPECT_EQ(choices(58)[1], "MAIN&&SUB");

    const TMainData main;
    // The blank at the end belongs to the label and must survive edits of the table.
    EXPECT_EQ(MenuLabel(main, 88), "62C:TELVARO TONE FREQUENCY ");
    EXPECT_EQ(MenuLabel(main, 52), "45A:DTMF NUMBER MEMORY STORE");
    EXPECT_EQ(MenuLabel(main, 90), "62E:TRANSCEIVER DEFINE");
    EXPECT_EQ(MenuLabel(main, 91), "");
    EXPECT_EQ(MenuLabel(main, -1), "");
    EXPECT_EQ(PfKeyName(main, 62), "MENU 62");
    EXPECT_EQ(PfKeyName(main, 75), "M>VFO");
    // OFF has two numbers: PfKeyOffEntry finds its name, while PfKeyOff is the stored code and has
    // no name of its own.
    EXPECT_EQ(PfKeyName(main, PfKeyOffEntry), "OFF");
    EXPECT_EQ(PfKeyName(main, 92), "");
    EXPECT_EQ(PfKeyName(main, PfKeyOff), "");

    const std::vector<std::string> tones = ToneComboEntries();
    ASSERT_EQ(tones.size(), 38u);
    EXPECT_EQ(tones.front(), "67.0Hz");
    EXPECT_EQ(tones[7], "88.5Hz");
    EXPECT_EQ(tones.back(), "250.3Hz");
    // The item's choices and the tone combo must stay the same list, or a stored tone number would
    // mean two different tones.
    EXPECT_TRUE(std::ranges::equal(tones, MenuItemTable[88].Choices));

    std::vector<int> readOnly;
    for (int item = 0; item < MenuItemCount; ++item)
        if (MenuItemTable[item].ReadOnly)
            readOnly.push_back(item);
    EXPECT_EQ(readOnly, (std::vector<int>{75, 81, 85, 90}));
}

// The lists of each kind of type code: option bit 8 and destination J decide them.
struct TTypeCase {
    std::string_view Type;
    std::size_t Items;
    std::string_view LastItem;
    // Counts OFF as well: codes 0 to 90 plus OFF make 92, and hiding MENU 62, or both MENU 61 and
    // MENU 62, leaves 91 or 90.
    std::size_t PfKeys;
};

constexpr TTypeCase TypeCases[] = {
    {"600", 91, "62E:TRANSCEIVER DEFINE", 92},               // bit 8 clear, K
    {"E10", 81, "60:DETACHABLE-PANEL DISPLAY REVERSAL", 90}, // bit 8 set, E2
    {"E20", 81, "60:DETACHABLE-PANEL DISPLAY REVERSAL", 90}, // bit 8 set, E
    {"F82", 81, "60:DETACHABLE-PANEL DISPLAY REVERSAL", 90}, // bit 8 set, J
    {"601", 83, "61B:TX HOLD; REPEATER", 91},                // bit 8 clear, J
    {"", 83, "61B:TX HOLD; REPEATER", 91},                   // no type code: flags 0, J
};

TEST(MenuCatalogueTest, ListsFollowTheTypeCode) {
    for (const TTypeCase& c : TypeCases) {
        SCOPED_TRACE(c.Type);
        const TMainData main = WithType(c.Type);
        const std::vector<std::string> items = MenuItemListEntries(main);
        ASSERT_EQ(items.size(), c.Items);
        EXPECT_EQ(items.back(), c.LastItem);
        for (std::size_t line = 0; line < items.size(); ++line)
            EXPECT_EQ(items[line], MenuLabelTable[line]); // a line is its item
        // Lines count from 0, so the item whose index equals the count is the first one hidden.
        EXPECT_FALSE(IsMenuItemShown(main, static_cast<int>(c.Items)));

        const std::vector<std::string> pfKeys = PfKeyComboEntries(main);
        ASSERT_EQ(pfKeys.size(), c.PfKeys);
        EXPECT_EQ(pfKeys[60], "MENU 60");
        EXPECT_EQ(pfKeys[pfKeys.size() - 2], "A.N.");
        EXPECT_EQ(pfKeys.back(), "OFF");
        // The expected count doubles as a check that a visible key is listed once and a hidden one
        // not at all.
        EXPECT_EQ(std::ranges::count(pfKeys, "MENU 61"), c.PfKeys >= 91 ? 1 : 0);
        EXPECT_EQ(std::ranges::count(pfKeys, "MENU 62"), c.PfKeys == 92 ? 1 : 0);

        // Every position maps to a code that maps back to it, and each name is its code's.
        for (int position = 0; position < static_cast<int>(pfKeys.size()); ++position) {
            const int code = PfKeyIndexToCode(main, position);
            EXPECT_EQ(PfKeyCodeToIndex(main, code), position) << position;
            // OFF's code cannot be used to look up its name, so it is swapped for the entry that
            // holds the name.
            EXPECT_EQ(pfKeys[position], PfKeyName(main, code == PfKeyOff ? PfKeyOffEntry : code));
        }
    }
}

TEST(MenuCatalogueTest, PfKeyCodesOfEachListKind) {
    struct Case {
        std::string_view Type;
        int Code;
        // Empty when the code belongs to a key that this type hides, so the caller can tell it
        // from a real position.
        std::optional<int> Position;
    };
    // With MENU 61 and MENU 62 hidden, later codes move up by two: for F82 code 63 is at 61 and 75
    // at 73. For 601 just MENU 62 is missing, so 63 is at 62. Codes above the named keys land on
    // OFF, and a negative code comes back as it is.
    const Case cases[] = {
        {"600", 62, 62},           {"600", 90, 90},           {"600", 91, 91}, {"600", 95, 91},
        {"600", 99, 91},           {"600", -3, -3},           {"F82", 75, 73}, {"F82", 60, 60},
        {"F82", 61, std::nullopt}, {"F82", 62, std::nullopt}, {"F82", 63, 61}, {"F82", 99, 89},
        {"601", 61, 61},           {"601", 62, std::nullopt}, {"601", 63, 62}, {"601", 90, 89},
        {"601", 91, 90},           {"E20", 61, std::nullopt}, {"E20", 72, 70},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PfKeyCodeToIndex(WithType(c.Type), c.Code), c.Position) << c.Type << " " << c.Code;

    const TMainData j = WithType("F82");
    EXPECT_EQ(PfKeyIndexToCode(j, 61), 63);
    EXPECT_EQ(PfKeyIndexToCode(j, 89), PfKeyOff);
    // A position past the end gives OFF, while a negative one, such as a combo box with no
    // selection, passes through.
    EXPECT_EQ(PfKeyIndexToCode(j, 200), PfKeyOff);
    EXPECT_EQ(PfKeyIndexToCode(j, -1), -1);
    const TMainData full = WithType("600");
    EXPECT_EQ(PfKeyIndexToCode(full, 91), PfKeyOff);
    EXPECT_EQ(PfKeyIndexToCode(full, 62), 62);
}

} // namespace
