#pragma once
// The system clipboard under the private channel format "CF_ChanwiseHF", and nothing else.

#include <optional>
#include <string>
#include <string_view>

// Empties the clipboard and puts `Block` on it under the channel format alone (no plain-text form).
// True when the clipboard then holds it.
bool PutChannelBlock(std::string_view Block);

// The bytes that the clipboard holds under the channel format; nothing when it holds none.
std::optional<std::string> TakeChannelBlock();
