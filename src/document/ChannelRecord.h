#pragma once
// One part of one memory channel as the document holds it, and the size of the channel store.

#include <array>

// One part of one channel: the radio's memory-channel text, zero-terminated in 50 bytes.
using TChannelRecord = std::array<char, 50>;

constexpr int ChannelCount = 300;
constexpr int FirstRangeChannel = 290; // 290-299 hold a range start (part 0) and end (part 1)
