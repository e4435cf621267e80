#pragma once
// Fixed-size, zero-terminated 8-bit text slots: the form in which the document holds every value.

#include <span>
#include <string>
#include <string_view>

// The slot's text, up to its first zero byte (or the whole slot when it holds none).
std::string SlotText(std::span<const char> Slot);

// Stores `Text` in the slot, cut to the slot's width less one, and zero-fills the rest.
// The empty text empties the slot.
void StoreSlotText(std::span<char> Slot, std::string_view Text);

// Whether the text can stand inside one radio command: it holds no ';' (which would end the command)
// and no control character: no byte below 0x20 (which would break a data file's or the clipboard's
// lines) and no DEL (0x7F).
bool IsCommandSafeText(std::string_view Text);
