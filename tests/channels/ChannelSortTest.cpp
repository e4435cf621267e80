/*
 * Fills a document's channel store, sorts it with SortChannels and compares the slots with orders
 * worked out by hand. A sort packs the used ordinary channels, 000 to 289, from slot 000 upwards
 * by receive frequency or by name, takes a split channel's transmit record along and rewrites the
 * channel number inside the records. Channels 290 to 299 stay where they are.
 */
#include <gtest/gtest.h>

#include "channels/ChannelSort.h"
#include "channels/ChannelStore.h"
#include "document/MainData.h"
#include "support/TestDocument.h"

namespace {

struct ChannelSortTest : testing::Test {
    TMainData Main = NewDocument("600");

    // Name is passed on even when empty: a record made without one would be called CLUB, and the
    // name sort needs truly unnamed channels.
    void Store(int Channel, const std::string& Frequency, const std::string& Name = "") {
        StoreChannelRecord(Main, Channel, 0, MakeRecord(Channel, {.Frequency = Frequency, .Name = Name}));
    }
    // The receive frequency and name of channels 000 up to `Count`, "" for an empty one.
    std::vector<std::string> Keys(int Count) const {
        // The space between the two fields is kept, so an empty channel gives " " and an unnamed
        // one its frequency with a trailing space.
        std::vector<std::string> keys;
        for (int channel = 0; channel < Count; ++channel)
            keys.push_back(GetChannelField(Main, channel, TChannelField::RxFrequency) + " " +
                           GetChannelField(Main, channel, TChannelField::MemoryName));
        return keys;
    }
};

TEST_F(ChannelSortTest, GapsCloseInFrequencyOrderAndRecordsAreRenumbered) {
    Store(3, "00435000000", "C");
    Store(10, "00145000000", "A");
    StoreChannelRecord(Main, 10, 1, MakeRecord(10, {.Part = '1', .Frequency = "00144000000", .Name = "A"}));
    Store(250, "00014000000", "B");
    // At 50 MHz these would sort between 14 and 145 MHz, so one that took part would upset the
    // order expected below.
    for (int channel = 290; channel < 300; ++channel) {
        Store(channel, "00050000000");
        StoreChannelRecord(Main, channel, 1, MakeRecord(channel, {.Part = '1', .Frequency = "00052000000"}));
    }
    const TMainData before = Main;
    SortChannels(Main, TSortKey::RxFrequency);

    EXPECT_EQ(Keys(4), (std::vector<std::string>{"00014000000 B", "00145000000 A", "00435000000 C", " "}));
    // Positions 0-3 hold the part digit and the channel number; the rest of record 250 must arrive
    // unchanged.
    EXPECT_EQ(GetChannelField(Main, 0, TChannelField::RxRecordText),
              "0000" + MakeRecord(250, {.Frequency = "00014000000", .Name = "B"}).substr(4));
    EXPECT_EQ(GetChannelField(Main, 1, TChannelField::RxRecordText).substr(0, 4), "0001");
    EXPECT_EQ(GetChannelField(Main, 2, TChannelField::RxRecordText).substr(0, 4), "0002");
    // The split channel keeps its transmit record, renumbered with it; the others have none.
    EXPECT_EQ(GetChannelField(Main, 1, TChannelField::TxRecordText),
              "1001" + MakeRecord(10, {.Part = '1', .Frequency = "00144000000", .Name = "A"}).substr(4));
    EXPECT_EQ(GetChannelField(Main, 0, TChannelField::TxRecordText), "");
    EXPECT_EQ(GetChannelField(Main, 250, TChannelField::RxRecordText), "");
    for (int channel = 290; channel < 300; ++channel)
        for (int part = 0; part < 2; ++part)
            EXPECT_EQ(Main.ChannelStore[part][channel], before.ChannelStore[part][channel]) << channel;
    EXPECT_TRUE(Main.DataChanged);
}

// Exchanging distant slots reverses the tie: C at 002 trades places with A at 000, which puts A
// behind B.
TEST_F(ChannelSortTest, EqualFrequenciesDoNotKeepTheirOrder) {
    Store(0, "00145000000", "A");
    Store(1, "00145000000", "B");
    Store(2, "00144000000", "C");
    SortChannels(Main, TSortKey::RxFrequency);
    EXPECT_EQ(Keys(3), (std::vector<std::string>{"00144000000 C", "00145000000 B", "00145000000 A"}));
}

// Names compare as unsigned bytes: 'Z' (0x5A), 'a' (0x61), then 0xE9. A name that begins another
// comes first, so alph precedes alpha. Frequency counts only among the unnamed: 145 MHz, then 430
// MHz.
TEST_F(ChannelSortTest, ByNameBytesDecideAndUnnamedChannelsFollowByFrequency) {
    Store(0, "00146000000", "alpha");
    Store(1, "00430000000");
    Store(4, "00144000000", "Zulu");
    Store(5, "00145000000");
    Store(7, "00050000000", "\xe9t\xe9");
    Store(8, "00147000000", "alph");
    SortChannels(Main, TSortKey::MemoryName);
    EXPECT_EQ(Keys(7),
              (std::vector<std::string>{"00144000000 Zulu", "00147000000 alph", "00146000000 alpha",
                                        "00050000000 \xe9t\xe9", "00145000000 ", "00430000000 ", " "}));
    EXPECT_EQ(GetChannelField(Main, 5, TChannelField::ChannelNumber), "005");
}

TEST_F(ChannelSortTest, WithNoChannelsNothingMovesButTheDocumentIsMarked) {
    SortChannels(Main, TSortKey::MemoryName);
    EXPECT_EQ(Main.ChannelStore, TMainData{}.ChannelStore);
    EXPECT_TRUE(Main.DataChanged);
}

} // namespace
