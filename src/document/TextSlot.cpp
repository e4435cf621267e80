#include "document/TextSlot.h"

#include <algorithm>
#include <cstring>

std::string SlotText(std::span<const char> Slot) {
    const auto end = std::find(Slot.begin(), Slot.end(), '\0');
    return std::string(Slot.begin(), end);
}

void StoreSlotText(std::span<char> Slot, std::string_view Text) {
    if (Slot.empty())
        return;
    Text = Text.substr(0, std::min(Text.find('\0'), Slot.size() - 1));
    std::fill(std::copy(Text.begin(), Text.end(), Slot.begin()), Slot.end(), '\0');
}

bool IsCommandSafeText(std::string_view Text) {
    constexpr unsigned char Delete = 0x7F;
    return std::ranges::none_of(Text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == ';' || byte < 0x20 || byte == Delete;
    });
}
