/*
 * Sorts the records of the channel store in place, in passes that rely on this order. Closing the
 * gaps comes first, because both orderings stop at the first empty frequency. The orderings then
 * exchange whole record texts between channels, and the renumbering at the end writes into each
 * record the channel where it landed.
 */
#include "channels/ChannelSort.h"

#include <algorithm>
#include <string>

#include "channels/ChannelStore.h"
#include "document/MainData.h"

namespace {

// The channels that are sorted: 000-289.
constexpr int SortedChannels = FirstRangeChannel;

// Strict, so equal keys are not exchanged: Left is above when Right compares smaller. "AB" is
// above "A", and an empty key is above nothing.
bool KeyAbove(const std::string& Left, const std::string& Right) {
    return std::ranges::lexicographical_compare(Right, Left, [](char a, char b) {
        return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
    });
}

std::string Frequency(const TMainData& Main, int Channel) {
    return GetChannelField(Main, Channel, TChannelField::RxFrequency);
}

std::string Name(const TMainData& Main, int Channel) {
    return GetChannelField(Main, Channel, TChannelField::MemoryName);
}

std::string Record(const TMainData& Main, int Channel, int Part) {
    return GetChannelField(Main, Channel,
                           Part == 0 ? TChannelField::RxRecordText : TChannelField::TxRecordText);
}

void Exchange(TMainData& Main, int I, int J) {
    // All four texts are copied before the first write, since clearing and storing overwrite the
    // slots they come from. The moved records keep their old channel digits until Renumber.
    const std::string i0 = Record(Main, I, 0), i1 = Record(Main, I, 1);
    const std::string j0 = Record(Main, J, 0), j1 = Record(Main, J, 1);
    ClearChannel(Main, I);
    ClearChannel(Main, J);
    StoreChannelRecord(Main, I, 0, j0);
    StoreChannelRecord(Main, J, 0, i0);
    StoreChannelRecord(Main, I, 1, j1);
    StoreChannelRecord(Main, J, 1, i1);
}

// Moves the used channels together from 000 on, in their order. A channel whose frequency has at most
// one character counts as a gap.
void CloseGaps(TMainData& Main) {
    for (int i = 0; i < SortedChannels; ++i) {
        if (Frequency(Main, i).size() > 1)
            continue;
        for (int j = i + 1; j < SortedChannels; ++j) {
            if (Frequency(Main, j).empty())
                continue;
            StoreChannelRecord(Main, i, 0, Record(Main, j, 0));
            StoreChannelRecord(Main, i, 1, Record(Main, j, 1));
            ClearChannel(Main, j);
            break;
        }
    }
}

void OrderByFrequency(TMainData& Main) {
    for (int i = 0; i < SortedChannels; ++i) {
        // Follows the key that now stands in channel i. Keys 3, 1, 2 become 1, 3, 2 in the first
        // round and 1, 2, 3 in the second.
        std::string fi = Frequency(Main, i);
        if (fi.empty())
            return;
        for (int j = i + 1; j < SortedChannels; ++j) {
            const std::string fj = Frequency(Main, j);
            if (KeyAbove(fi, fj) && !fj.empty()) {
                fi = fj;
                Exchange(Main, i, j);
            }
        }
    }
}

void OrderByName(TMainData& Main) {
    for (int i = 0; i < SortedChannels; ++i) {
        std::string ni = Name(Main, i);
        std::string fi = Frequency(Main, i);
        if (fi.empty())
            return;
        for (int j = i + 1; j < SortedChannels; ++j) {
            const std::string nj = Name(Main, j);
            const std::string fj = Frequency(Main, j);
            // An empty name is above nothing, so the second half of the test brings a later named
            // channel ahead of an unnamed one. Two unnamed channels are compared by frequency
            // below.
            if ((KeyAbove(ni, nj) && !nj.empty() && fj.size() > 1) || (ni.empty() && !nj.empty())) {
                ni = nj;
                fi = fj;
                Exchange(Main, i, j);
            } else if (ni.empty() && nj.empty() && KeyAbove(fi, fj) && !fj.empty()) {
                fi = fj;
                Exchange(Main, i, j);
            }
        }
    }
}

void Renumber(TMainData& Main) {
    for (int l = 0; l < SortedChannels; ++l) {
        const std::string part0 = Record(Main, l, 0);
        if (part0.empty())
            return;
        StoreChannelRecord(Main, l, 0, RenumberedRecord(0, l, part0));
        // An empty part 1 must stay empty: renumbered, it would become a text of four digits and
        // no longer count as missing.
        if (const std::string part1 = Record(Main, l, 1); !part1.empty())
            StoreChannelRecord(Main, l, 1, RenumberedRecord(1, l, part1));
    }
}

} // namespace

void SortChannels(TMainData& Main, TSortKey Key) {
    CloseGaps(Main);
    if (Key == TSortKey::RxFrequency)
        OrderByFrequency(Main);
    else
        OrderByName(Main);
    Renumber(Main);
    Main.DataChanged = true;
}
