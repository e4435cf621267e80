/*
 * Checks that text stored in a fixed slot is cut to leave room for a closing zero, and that
 * command text fails on a semicolon or control character while bytes from 0x80 up pass.
 */
#include <gtest/gtest.h>

#include <array>

#include "document/TextSlot.h"

TEST(TextSlotTest, StoreCutsToTheSlotAndZeroFills) {
    std::array<char, 5> slot;
    slot.fill('x');
    StoreSlotText(slot, "abcdefg");
    EXPECT_EQ(SlotText(slot), "abcd");
    // The whole array is compared next, since the c and d of the longer text must be wiped too.
    StoreSlotText(slot, "ab");
    EXPECT_EQ(slot, (std::array<char, 5>{'a', 'b', 0, 0, 0}));
    StoreSlotText(slot, "");
    EXPECT_EQ(SlotText(slot), "");
}

TEST(TextSlotTest, CommandSafeText) {
    const struct {
        std::string_view Text;
        bool Safe;
    } cases[] = {
        {"", true},
        {"0001450000010", true},
        {"NAME \xE9\x80", true},
        {"AB;CD", false},
        {";", false},
        {"AB\rCD", false},
        {"AB\nCD", false},
        {std::string_view("AB\0CD", 5), false},
        {"\x1F", false},
        {"\x7F", false}, // DEL is a control character too
        {"NAME\x7F", false},
        {"~\x80", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCommandSafeText(c.Text), c.Safe) << c.Text;
}
