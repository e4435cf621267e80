/*
 * Lays the menu values of a bank end to end in one byte array and hands out spans into it. Widths
 * and offsets are computed at compile time; callers read and write through the spans, which stay
 * valid only as long as the bank.
 */
#include "document/MenuBank.h"

#include <numeric>

namespace {

// Width in bytes of each item's slot, terminator included, in slot order.
constexpr std::array<int, MenuItemCount> ItemWidths = [] {
    std::array<int, MenuItemCount> widths{};
    widths.fill(2);
    for (int item : {36, 38, 40, 41, 42, 43, 67, 68, 69, 70, 71, 79, 88})
        widths[item] = 3;
    widths[83] = 4;                                                       // 61C, three digits
    widths[86] = widths[87] = CallSignWidth;                              // 62A, 62B
    widths[DtmfItem] = DtmfMemoryCount * (DtmfCodeWidth + DtmfNameWidth); // 45A
    return widths;
}();

// Each offset is the sum of the widths before it: items 0-35 take 2 bytes each, so item 36 starts
// at 72 and, being 3 wide, puts item 37 at 75.
constexpr std::array<int, MenuItemCount> ItemOffsets = [] {
    std::array<int, MenuItemCount> offsets{};
    std::exclusive_scan(ItemWidths.begin(), ItemWidths.end(), offsets.begin(), 0);
    return offsets;
}();

static_assert(ItemOffsets.back() + ItemWidths.back() == MenuBankSize);

std::span<char> DtmfSlot(TMenuBank& Bank, int Memory, int FirstOffset, int Width) {
    if (Memory < 0 || Memory >= DtmfMemoryCount)
        return {};
    // Name slot 3 starts 180 + 3 * 10 = 210 bytes into the DTMF area, after the ten 18-byte
    // numbers.
    return std::span<char>(Bank.Bytes).subspan(ItemOffsets[DtmfItem] + FirstOffset + Memory * Width, Width);
}

} // namespace

std::span<char> MenuItemSlot(TMenuBank& Bank, int Item) {
    if (Item < 0 || Item >= MenuItemCount)
        return {};
    return std::span<char>(Bank.Bytes).subspan(ItemOffsets[Item], ItemWidths[Item]);
}

std::span<const char> MenuItemSlot(const TMenuBank& Bank, int Item) {
    return MenuItemSlot(const_cast<TMenuBank&>(Bank), Item);
}

std::span<char> DtmfCodeSlot(TMenuBank& Bank, int Memory) {
    return DtmfSlot(Bank, Memory, 0, DtmfCodeWidth);
}

std::span<char> DtmfNameSlot(TMenuBank& Bank, int Memory) {
    return DtmfSlot(Bank, Memory, DtmfMemoryCount * DtmfCodeWidth, DtmfNameWidth);
}
