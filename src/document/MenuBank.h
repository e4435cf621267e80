#pragma once
// One bank of menu settings: a fixed sequence of zero-terminated 8-bit text slots, one per value,
// reached by catalogue item (the Menu page) or by the radio's menu number, sub-item and DTMF entry.

#include <array>
#include <span>
#include <string>

constexpr int MenuItemCount = 91; // catalogue items 0-90, in slot order
constexpr int DtmfItem = 52;      // item 45A: the area of the ten DTMF memories
constexpr int DtmfMemoryCount = 10;
constexpr int DtmfCodeWidth = 18; // a DTMF number of up to 16 characters
constexpr int DtmfNameWidth = 10; // a DTMF memory name of up to 8 characters
constexpr int CallSignWidth = 10; // a call sign (62A, 62B) of up to 9 characters
// The characters that the Menu page's boxes take: fewer than the DTMF slots could hold.
constexpr int DtmfCodeLength = 16;
constexpr int DtmfNameLength = 8;
constexpr int CallSignLength = CallSignWidth - 1;
static_assert(DtmfCodeLength < DtmfCodeWidth && DtmfNameLength < DtmfNameWidth);
constexpr int MenuBankSize = 491;

struct TMenuBank {
    std::array<char, MenuBankSize> Bytes{};
};

// The slot of catalogue item `Item` (0-90). For item 45A it is the whole DTMF area: the ten number
// slots, then the ten name slots. An item outside 0-90 gives an empty span.
std::span<char> MenuItemSlot(TMenuBank& Bank, int Item);
std::span<const char> MenuItemSlot(const TMenuBank& Bank, int Item);
// The name and number slots of DTMF memory `Memory` (0-9); an empty span outside 0-9.
std::span<char> DtmfNameSlot(TMenuBank& Bank, int Memory);
std::span<char> DtmfCodeSlot(TMenuBank& Bank, int Memory);
