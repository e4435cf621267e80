/*
 * Checks the menu values a new document starts with, and what setting them leaves alone. Each test
 * stores a type code first, because menus 5 and 42 get values that depend on it, then calls
 * SetMenuDefaults and reads both banks back. One test fills the banks with old content beforehand
 * to show that nothing of it survives.
 */
#include <gtest/gtest.h>

#include "channels/ChannelStore.h"
#include "document/MainData.h"
#include "document/TextSlot.h"
#include "menus/MenuAccess.h"
#include "menus/MenuCatalogue.h"
#include "menus/MenuDefaults.h"

namespace {

// The text starts as "unset", so a lookup that leaves it untouched is not mistaken for a value
// that is really empty.
std::string Value(const TMainData& main, int bank, int menu, int sub, int dtmf = 0) {
    std::string out = "unset";
    GetMenuValue(main, bank, menu, sub, dtmf, out);
    return out;
}

TEST(MenuDefaultsTest, DestinationDependentValuesForTheFirstRunTypes) {
    struct Case {
        std::string_view Type;
        std::string_view Menu05, Menu42;
    };
    const Case cases[] = {
        {"600", "0", "1"}, // K
        {"E20", "1", "0"}, // E
        {"E10", "1", "1"}, // E2
        {"F82", "1", "1"}, // J
        {"680", "0", "1"}, // K2
    };
    for (const Case& c : cases) {
        TMainData main;
        StoreTypeCode(main, c.Type);
        SetMenuDefaults(main);
        for (int bank = 0; bank < 2; ++bank) {
            EXPECT_EQ(Value(main, bank, 5, 0), c.Menu05) << c.Type;
            EXPECT_EQ(Value(main, bank, 42, 0), c.Menu42) << c.Type;
        }
    }
}

TEST(MenuDefaultsTest, BothBanksGetTheCatalogueValues) {
    TMainData main;
    StoreTypeCode(main, "E20");
    SetMenuDefaults(main);
    // With both banks equal byte for byte, reading the table below from bank 1 alone covers bank 0
    // as well.
    EXPECT_EQ(main.MenuBanks[0].Bytes, main.MenuBanks[1].Bytes);
    struct Case {
        int Menu, Sub;
        std::string_view Value;
    };
    const Case cases[] = {
        {0, 0, "3"},   {4, 0, "1"},   {11, 0, "1"},  {15, 0, "4"},   {22, 0, "2"},      {28, 4, "0"},
        {29, 1, "10"}, {31, 0, "08"}, {32, 0, "3"},  {33, 0, "00"},  {40, 0, "1"},      {45, 2, "2"},
        {49, 1, "1"},  {50, 3, "4"},  {51, 0, "63"}, {51, 1, "71"},  {51, 2, "69"},     {51, 3, "72"},
        {51, 4, "65"}, {56, 0, "1"},  {59, 0, "07"}, {61, 2, "000"}, {62, 0, "NOCALL"}, {62, 1, "NOCALL"},
        {62, 2, "08"}, {62, 4, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Value(main, 1, c.Menu, c.Sub), c.Value) << c.Menu << "/" << c.Sub;
    for (int item = 0; item < MenuItemCount; ++item) {
        // The DTMF item is the exception: its default is an empty slot.
        if (item == DtmfItem)
            continue;
        EXPECT_FALSE(SlotText(MenuItemSlot(main.MenuBanks[0], item)).empty()) << item;
    }
}

TEST(MenuDefaultsTest, ReplacesAnEarlierDocumentButTouchesNothingElse) {
    TMainData main;
    StoreTypeCode(main, "600");
    for (int bank = 0; bank < 2; ++bank) {
        // A byte that SetMenuDefaults did not write would still hold X afterwards.
        main.MenuBanks[bank].Bytes.fill('X');
        for (int memory = 0; memory < DtmfMemoryCount; ++memory) {
            SetMenuValue(main, bank, 45, 0, memory, "HOME");
            // One index covers both texts of a memory: the name stands at memory, the number
            // DtmfMemoryCount further on.
            SetMenuValue(main, bank, 45, 0, memory + DtmfMemoryCount, "0123456789ABCD*#");
        }
    }
    // These three belong to the document but not to the menu banks, so they must come through
    // unchanged.
    main.DtmfSlot = 4;
    main.DataChanged = true;
    StoreSlotText(main.LastValidCallSign, "JA1XYZ");
    SetMenuDefaults(main);

    for (int bank = 0; bank < 2; ++bank) {
        // Each byte is checked, because remains behind a leading zero might not show when the slot
        // is read as text.
        for (char byte : MenuItemSlot(main.MenuBanks[bank], DtmfItem))
            ASSERT_EQ(byte, '\0');
        EXPECT_EQ(Value(main, bank, 45, 0, 9), "");
        EXPECT_EQ(Value(main, bank, 45, 0, 19), "");
        EXPECT_EQ(Value(main, bank, 62, 1), "NOCALL");
    }
    EXPECT_EQ(main.DtmfSlot, 4);
    EXPECT_TRUE(main.DataChanged);
    EXPECT_EQ(SlotText(main.LastValidCallSign), "JA1XYZ");

    // 61C and 61D keep their own slots.
    SetMenuValue(main, 0, 61, 3, 0, "1");
    EXPECT_EQ(Value(main, 0, 61, 2), "000");
    SetMenuValue(main, 0, 61, 2, 0, "123");
    EXPECT_EQ(Value(main, 0, 61, 3), "1");
}

} // namespace
