// The sort's cost in its worst case: all 290 ordinary channels used, in the reverse of the order
// asked for, so that nearly every step of the exchange sort exchanges two channels.
#include <benchmark/benchmark.h>

#include "channels/ChannelSort.h"
#include "support/TestDocument.h"

namespace {

TMainData ReversedChannels() {
    TMainData main = NewDocument("600");
    for (int channel = 0; channel < FirstRangeChannel; ++channel) {
        const int rank = FirstRangeChannel - channel;
        StoreChannelRecord(main, channel, 0,
                           MakeRecord(channel, {.Frequency = "00" + std::to_string(144'000'000 + rank * 1000),
                                                .Name = "N" + std::to_string(100 + rank)}));
    }
    return main;
}

void SortReversed(benchmark::State& state, TSortKey key) {
    const TMainData reversed = ReversedChannels();
    for (auto _ : state) {
        TMainData main = reversed;
        SortChannels(main, key);
        benchmark::DoNotOptimize(main.ChannelStore);
    }
}

} // namespace

BENCHMARK_CAPTURE(SortReversed, ByFrequency, TSortKey::RxFrequency)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortReversed, ByName, TSortKey::MemoryName)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
