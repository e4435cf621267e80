#pragma once
// The system clipboard under the private channel format "CF_ChanwiseHF", and nothing else. The put goes
// through a seam, so that a test can have the clipboard refuse a block.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Puts the block on the clipboard; true when the clipboard then holds it.
using TChannelBlockPutHandler = std::function<bool(std::string_view Block)>;

// Empties the clipboard and puts `Block` on it under the channel format alone (no plain-text form), or
// hands it to the installed handler. True when the clipboard then holds it.
bool PutChannelBlock(std::string_view Block);

// The bytes that the clipboard holds under the channel format; nothing when it holds none.
std::optional<std::string> TakeChannelBlock();

// Replaces the put by `Handler` until it is reset with an empty handler.
void SetChannelBlockPutHandler(TChannelBlockPutHandler Handler);
