/*
 * Translates two kinds of address into a span of a bank's byte array: the catalogue item, and the
 * radio's menu number with sub-item and DTMF entry. The second kind is first turned into a
 * catalogue item or a DTMF memory, so both end in the same width and offset tables. GetMenuValue
 * and SetMenuValue read or write the text through that span. An address that names nothing yields
 * an empty span, which they report as false.
 */
#include "menus/MenuBank.h"

#include <numeric>

#include "app/MainData.h"
#include "app/TextSlot.h"

namespace {

// Width in bytes of each item's slot, terminator included, in slot order.
constexpr std::array<int, MenuItemCount> ItemWidths = [] {
    std::array<int, MenuItemCount> widths{};
    widths.fill(2);
    for (int item : {36, 38, 40, 41, 42, 43, 67, 68, 69, 70, 71, 79, 88})
        widths[item] = 3;
    widths[83] = 4;                                                       // 61C, three digits
    widths[86] = widths[87] = 10;                                         // call signs 62A, 62B
    widths[DtmfItem] = DtmfMemoryCount * (DtmfCodeWidth + DtmfNameWidth); // 45A
    return widths;
}();

// Running sum of the widths, so changing one width moves every later slot.
constexpr std::array<int, MenuItemCount> ItemOffsets = [] {
    std::array<int, MenuItemCount> offsets{};
    std::exclusive_scan(ItemWidths.begin(), ItemWidths.end(), offsets.begin(), 0);
    return offsets;
}();

// Stops the build when a changed width no longer adds up to the bank size.
static_assert(ItemOffsets.back() + ItemWidths.back() == MenuBankSize);

// How a menu number's sub-items are addressed.
enum class TSubItems {
    Single,  // one slot, whatever the sub-item
    AOrB,    // sub-item 0 is A, any other B
    Counted, // sub-items 0 .. count-1, any other none
    Dtmf,    // 45: A by DTMF entry, then B, C, D
};

struct TMenuAddressing {
    TSubItems Kind;
    // Advances FirstItems for every kind, but limits the sub-item only for Counted and Dtmf.
    int Count; // slots of the menu
};

constexpr TMenuAddressing AddressingOf(int menu) {
    switch (menu) {
    case 6:
    case 19:
    case 29:
    case 49:
        return {TSubItems::AOrB, 2};
    case 28:
    case 51:
    case 61:
    case 62:
        return {TSubItems::Counted, 5};
    case 50:
        return {TSubItems::Counted, 6};
    case 45:
        return {TSubItems::Dtmf, 4};
    default:
        return {TSubItems::Single, 1};
    }
}

constexpr int MenuNumberCount = 63; // 00-62

// The catalogue item of each menu number's sub-item A.
constexpr std::array<int, MenuNumberCount> FirstItems = [] {
    std::array<int, MenuNumberCount> first{};
    // A menu starts where the one before it ends: menu 6 starts at item 6 and has two slots, so
    // menu 7 starts at item 8. Menu 45 lands on item 52, which is DtmfItem.
    for (int menu = 1; menu < MenuNumberCount; ++menu)
        first[menu] = first[menu - 1] + AddressingOf(menu - 1).Count;
    return first;
}();

// The last menu must end exactly at the last catalogue item; a wrong count in AddressingOf fails
// here.
static_assert(FirstItems.back() + AddressingOf(62).Count == MenuItemCount);

std::span<char> DtmfSlot(TMenuBank& Bank, int Memory, int FirstOffset, int Width) {
    if (Memory < 0 || Memory >= DtmfMemoryCount)
        return {};
    return std::span<char>(Bank.Bytes).subspan(ItemOffsets[DtmfItem] + FirstOffset + Memory * Width, Width);
}

// The slot that the radio's address names, or an empty span.
std::span<char> AddressedSlot(TMenuBank& Bank, int MenuNumber, int SubItem, int DtmfEntry) {
    // Must come before the table lookup, which has no bounds check of its own.
    if (MenuNumber < 0 || MenuNumber >= MenuNumberCount)
        return {};
    const TMenuAddressing addressing = AddressingOf(MenuNumber);
    const int first = FirstItems[MenuNumber];
    switch (addressing.Kind) {
    case TSubItems::Single:
        return MenuItemSlot(Bank, first);
    case TSubItems::AOrB:
        return MenuItemSlot(Bank, first + (SubItem == 0 ? 0 : 1));
    case TSubItems::Counted:
        if (SubItem < 0 || SubItem >= addressing.Count)
            return {};
        return MenuItemSlot(Bank, first + SubItem);
    case TSubItems::Dtmf:
        // Entries 0-9 select a name and 10-19 a number, so entry 13 is the number of memory 3.
        // Negative entries and those from 20 on fail the range check in DtmfSlot and give an empty
        // span.
        if (SubItem == 0)
            return DtmfEntry < DtmfMemoryCount ? DtmfNameSlot(Bank, DtmfEntry)
                                               : DtmfCodeSlot(Bank, DtmfEntry - DtmfMemoryCount);
        if (SubItem < 0 || SubItem >= addressing.Count)
            return {};
        // Sub-items 1 to 3 are ordinary slots behind the DTMF area: sub-item 1 is item 53.
        return MenuItemSlot(Bank, first + SubItem);
    }
    return {};
}

} // namespace

std::span<char> MenuItemSlot(TMenuBank& Bank, int Item) {
    if (Item < 0 || Item >= MenuItemCount)
        return {};
    return std::span<char>(Bank.Bytes).subspan(ItemOffsets[Item], ItemWidths[Item]);
}

std::span<const char> MenuItemSlot(const TMenuBank& Bank, int Item) {
    // The cast only reuses the lookup above; the result is const again, so callers cannot write
    // through it.
    return MenuItemSlot(const_cast<TMenuBank&>(Bank), Item);
}

std::span<char> DtmfCodeSlot(TMenuBank& Bank, int Memory) {
    return DtmfSlot(Bank, Memory, 0, DtmfCodeWidth);
}

std::span<char> DtmfNameSlot(TMenuBank& Bank, int Memory) {
    return DtmfSlot(Bank, Memory, DtmfMemoryCount * DtmfCodeWidth, DtmfNameWidth);
}

bool GetMenuValue(const TMainData& Main, int Bank, int MenuNumber, int SubItem, int DtmfEntry,
                  std::string& Out) {
    // The constness is dropped only to call AddressedSlot; the slot is just read.
    auto& bank = const_cast<TMenuBank&>(Main.MenuBanks[Bank == 0 ? 0 : 1]);
    const std::span<char> slot = AddressedSlot(bank, MenuNumber, SubItem, DtmfEntry);
    // Tests for a missing slot, not for a blank value: every slot is at least 2 bytes wide, so a
    // slot holding no text still gives true and an empty Out.
    if (slot.empty())
        return false;
    Out = SlotText(slot);
    return true;
}

bool SetMenuValue(TMainData& Main, int Bank, int MenuNumber, int SubItem, int DtmfEntry,
                  std::string_view Text) {
    const std::span<char> slot =
        AddressedSlot(Main.MenuBanks[Bank == 0 ? 0 : 1], MenuNumber, SubItem, DtmfEntry);
    if (slot.empty())
        return false;
    StoreSlotText(slot, Text);
    return true;
}
