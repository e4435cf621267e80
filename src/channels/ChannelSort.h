#pragma once
// The sort of the ordinary channels 000-289: the gaps closed, the channels ordered by receive
// frequency or by name, every record renumbered for its new channel. The range channels 290-299 are
// never touched.

struct TMainData;

enum class TSortKey { RxFrequency, MemoryName };

// Sorts and renumbers the channels and sets DataChanged, also when nothing moved. Keys compare byte
// by byte as unsigned values, a key that ends first being the smaller; by name, the named channels
// come first and the others follow by frequency. Equal keys do not keep their order.
void SortChannels(TMainData& Main, TSortKey Key);
