#include "menus/MenuAccess.h"

#include "document/MainData.h"
#include "document/TextSlot.h"

namespace {

// How a menu number's sub-items are addressed.
enum class TSubItems {
    Single,  // one slot, whatever the sub-item
    AOrB,    // sub-item 0 is A, any other B
    Counted, // sub-items 0 .. count-1, any other none
    Dtmf,    // 45: A by DTMF entry, then B, C, D
};

struct TMenuAddressing {
    TSubItems Kind;
    int Count; // slots of the menu
};

constexpr TMenuAddressing AddressingOf(int Menu) {
    switch (Menu) {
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
    for (int menu = 1; menu < MenuNumberCount; ++menu)
        first[menu] = first[menu - 1] + AddressingOf(menu - 1).Count;
    return first;
}();

static_assert(FirstItems.back() + AddressingOf(62).Count == MenuItemCount);

// The slot that the radio's address names, or an empty span.
std::span<char> AddressedSlot(TMenuBank& Bank, int MenuNumber, int SubItem, int DtmfEntry) {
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
        if (SubItem == 0)
            return DtmfEntry < DtmfMemoryCount ? DtmfNameSlot(Bank, DtmfEntry)
                                               : DtmfCodeSlot(Bank, DtmfEntry - DtmfMemoryCount);
        if (SubItem < 0 || SubItem >= addressing.Count)
            return {};
        return MenuItemSlot(Bank, first + SubItem);
    }
    return {};
}

} // namespace

bool GetMenuValue(const TMainData& Main, int Bank, int MenuNumber, int SubItem, int DtmfEntry,
                  std::string& Out) {
    auto& bank = const_cast<TMenuBank&>(Main.MenuBanks[Bank == 0 ? 0 : 1]);
    const std::span<char> slot = AddressedSlot(bank, MenuNumber, SubItem, DtmfEntry);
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
