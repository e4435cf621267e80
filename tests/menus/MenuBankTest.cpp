/*
 * Checks how an address of bank, menu, sub-item and DTMF entry leads to one text slot of a menu
 * bank. Values go in through SetMenuValue and come back through GetMenuValue or straight from the
 * slot views, so both directions are held against the same bytes. The cases also cover addresses
 * with no slot, texts longer than their slot and the borders between neighbouring slots.
 */
#include <gtest/gtest.h>

#include "document/MainData.h"
#include "document/TextSlot.h"
#include "menus/MenuAccess.h"

namespace {

struct MenuBankTest : testing::Test {
    TMainData Main;

    std::string Get(int bank, int menu, int sub, int dtmf = 0) {
        // The marker tells a refused address from an empty slot: an empty slot gives "", while a
        // refused address leaves the marker in place.
        std::string out = "untouched";
        GetMenuValue(Main, bank, menu, sub, dtmf, out);
        return out;
    }
};

TEST_F(MenuBankTest, AddressesReachTheItemSlots) {
    struct Case {
        int Menu, Sub, Dtmf, Item;
    };
    // Sub-item and entry rules: single menus ignore both, A-or-B menus take any non-zero as B.
    const Case cases[] = {
        {0, 3, 12, 0},  {5, 0, 0, 5},   {6, 0, 0, 6},   {6, 7, 0, 7},   {6, -1, 0, 7},  {18, 0, 0, 19},
        {28, 4, 0, 34}, {29, 1, 0, 36}, {45, 1, 0, 53}, {45, 3, 0, 55}, {50, 5, 0, 66}, {51, 0, 0, 67},
        {59, 0, 0, 79}, {61, 2, 0, 83}, {62, 0, 0, 86}, {62, 1, 0, 87}, {62, 4, 0, 90},
    };
    for (const Case& c : cases) {
        // A fresh document for each case keeps an earlier write from hiding a wrong slot.
        TMainData fresh;
        ASSERT_TRUE(SetMenuValue(fresh, 0, c.Menu, c.Sub, c.Dtmf, "7"));
        EXPECT_EQ(SlotText(MenuItemSlot(fresh.MenuBanks[0], c.Item)), "7") << c.Menu << "/" << c.Sub;
        EXPECT_EQ(fresh.MenuBanks[1].Bytes, TMenuBank{}.Bytes);
    }
}

TEST_F(MenuBankTest, AddressesThatNameNoSlotChangeNothing) {
    // Each row lies just outside a range: menu 62 ends at sub-item 4, for example, and 45A takes
    // entries 0 to 19.
    const std::array<std::array<int, 3>, 9> none{{
        {63, 0, 0},
        {-1, 0, 0},
        {62, 5, 0},
        {28, -1, 0},
        {50, 6, 0},
        {45, 4, 0},
        {45, -1, 0},
        {45, 0, 20},
        {45, 0, -1},
    }};
    for (const auto& [menu, sub, dtmf] : none) {
        EXPECT_FALSE(SetMenuValue(Main, 0, menu, sub, dtmf, "1"));
        EXPECT_FALSE(SetMenuValue(Main, 1, menu, sub, dtmf, "1"));
        EXPECT_EQ(Get(0, menu, sub, dtmf), "untouched");
    }
    EXPECT_EQ(Main.MenuBanks[0].Bytes, TMenuBank{}.Bytes);
    EXPECT_EQ(Main.MenuBanks[1].Bytes, TMenuBank{}.Bytes);
}

TEST_F(MenuBankTest, AnyBankButZeroIsMenuB) {
    SetMenuValue(Main, 2, 10, 0, 0, "3");
    EXPECT_EQ(Get(1, 10, 0), "3");
    EXPECT_EQ(Get(-5, 10, 0), "3");
    EXPECT_EQ(Get(0, 10, 0), "");
}

TEST_F(MenuBankTest, DtmfEntriesNameNamesThenNumbers) {
    SetMenuValue(Main, 0, 45, 0, 9, "HOME");
    // Entries 0 to 9 are names and 10 to 19 are numbers, so entry 10 is number 0.
    SetMenuValue(Main, 0, 45, 0, 10, "0123456789ABCD*#");
    EXPECT_EQ(SlotText(DtmfNameSlot(Main.MenuBanks[0], 9)), "HOME");
    EXPECT_EQ(SlotText(DtmfCodeSlot(Main.MenuBanks[0], 0)), "0123456789ABCD*#");
    EXPECT_EQ(Get(0, 45, 0, 9), "HOME");
    EXPECT_EQ(Get(0, 45, 0, 10), "0123456789ABCD*#");
    EXPECT_TRUE(DtmfNameSlot(Main.MenuBanks[0], 10).empty());
}

TEST_F(MenuBankTest, NeighbouringSlotsStayApart) {
    SetMenuValue(Main, 0, 61, 2, 0, "123");
    SetMenuValue(Main, 0, 61, 3, 0, "1");
    EXPECT_EQ(Get(0, 61, 2), "123");
    EXPECT_EQ(Get(0, 61, 3), "1");
    SetMenuValue(Main, 0, 62, 0, 0, "NOCALL");
    EXPECT_EQ(Get(1, 62, 0), "");
    EXPECT_EQ(Get(0, 62, 1), "");
    EXPECT_EQ(Get(0, 62, 0), "NOCALL");
}

TEST_F(MenuBankTest, OverlongTextsAreCutToTheirSlot) {
    const std::string longText(10000, '9');
    SetMenuValue(Main, 0, 62, 0, 0, longText);  // call sign, 10 bytes
    SetMenuValue(Main, 0, 45, 0, 19, longText); // last DTMF number, 18 bytes
    SetMenuValue(Main, 0, 61, 2, 0, longText);  // 61C, 4 bytes
    // One byte of a slot is kept back from the text, so slots of 10, 18 and 4 bytes hold 9, 17 and
    // 3 characters.
    EXPECT_EQ(Get(0, 62, 0), std::string(9, '9'));
    EXPECT_EQ(Get(0, 62, 1), "");
    EXPECT_EQ(Get(0, 45, 0, 19), std::string(17, '9'));
    EXPECT_EQ(Get(0, 45, 0, 0), "");
    EXPECT_EQ(Get(0, 61, 2), "999");
    EXPECT_EQ(Get(0, 61, 3), "");
}

TEST_F(MenuBankTest, ItemSlotsTileTheBank) {
    std::size_t total = 0;
    for (int item = 0; item < MenuItemCount; ++item)
        total += MenuItemSlot(Main.MenuBanks[0], item).size();
    // The sizes must add up to the whole bank, so a slot that grows has to be matched by a smaller
    // one or a larger bank.
    EXPECT_EQ(total, Main.MenuBanks[0].Bytes.size());
    EXPECT_TRUE(MenuItemSlot(Main.MenuBanks[0], MenuItemCount).empty());
}

} // namespace
