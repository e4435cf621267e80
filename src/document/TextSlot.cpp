#include "document/TextSlot.h"

#include <algorithm>
#include <cstring>

std::string SlotText(std::span<const char> slot) {
    const auto end = std::find(slot.begin(), slot.end(), '\0');
    return std::string(slot.begin(), end);
}

void StoreSlotText(std::span<char> slot, std::string_view text) {
    if (slot.empty())
        return;
    text = text.substr(0, std::min(text.find('\0'), slot.size() - 1));
    std::fill(std::copy(text.begin(), text.end(), slot.begin()), slot.end(), '\0');
}

bool IsCommandSafeText(std::string_view text) {
    constexpr unsigned char Delete = 0x7F;
    return std::ranges::none_of(text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == ';' || byte < 0x20 || byte == Delete;
    });
}
