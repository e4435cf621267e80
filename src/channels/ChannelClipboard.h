#pragma once
// One channel on the clipboard: the block that Cut and Copy put there, the copy of the last block
// read back (ClipboardChannelText), its fields, the rule that offers Paste, and Paste itself.
//
// A block is the channel's part-0 record, a carriage return, its part-1 record and a zero byte.
// The clipboard comes from outside: any program can put any bytes under the channel format, so a
// block is cut to what the copy holds and refused when it could not be pasted safely.

#include <string>
#include <string_view>

#include "channels/ChannelStore.h"

struct TMainData;

inline constexpr std::size_t ClipboardTextLimit = 99; // characters of ClipboardChannelText
inline constexpr std::size_t ClipboardPartLimit = 46; // characters of each part of it

// The block of channel `Channel`: L0 + L1 + 2 bytes, the zero byte included. A channel outside 0-299
// gives the block of an empty channel, a lone carriage return.
std::string ChannelClipboardBlock(const TMainData& Main, int Channel);

// Keeps the text of a block read from the clipboard in ClipboardChannelText: up to its first zero
// byte, each part cut to 46 characters (so the whole stays within 99). A block that could not be pasted
// safely empties the copy instead, so that Paste is not offered: a part holding ';' or a control
// character (a byte below 0x20, a second carriage return included, or DEL), a part 0 that is neither
// empty nor a whole record, a part 1 that is neither empty nor a whole record, or a part 1 beside an
// empty part 0.
void KeepClipboardBlock(TMainData& Main, std::string_view Block);

// Whether a block of ChannelClipboardBlock would be kept as it is, by the rule above: Cut and Copy put
// no channel on the clipboard that Paste would refuse or cut.
bool IsBlockKeptWhole(std::string_view Block);

// One field of ClipboardChannelText, read as GetChannelField reads a stored channel: part 0 is the
// text before the carriage return, part 1 the text after it. Every field is empty without one.
std::string GetClipboardField(const TMainData& Main, TChannelField Field);

// Whether the copy can be pasted into channel `Channel`: any channel but an empty one into 000-289; a
// copy with two records whose frequencies lie in one band into 290-299.
bool IsPasteAllowed(const TMainData& Main, int Channel);

// Stores the copy as channel `Channel`, renumbered; a range channel takes part 0 of the copy as its
// end too, with the copy's transmit frequency. Sets DataChanged, also when the copy is empty.
void PasteChannel(TMainData& Main, int Channel);
