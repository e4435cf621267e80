/*
 * Pins down the fixed-position text format of channel records and the store of 300 channels, with
 * two parts each, that holds them. The tests write records with StoreChannelRecord and read single
 * fields back with GetChannelField, which picks the receive or transmit part and cuts out the
 * field's positions. Storing limits only the length, while IsWholeRecord judges the form
 * separately. Channel numbers, parts and selectors out of range change nothing or read as empty.
 */
#include <gtest/gtest.h>

#include "channels/ChannelStore.h"
#include "document/MainData.h"
#include "support/TestDocument.h"

namespace {

// A split channel 012: receive 145.5 MHz FM, transmit 144.9 MHz with its own mode and step, named CLUB.
const std::string Rx = MakeRecord(12, {.LockOut = '1', .ToneType = '0', .ToneNumber = "07", .Group = '0'});
// Tx differs from Rx in part digit, frequency, mode and step, so a field read from the wrong part
// gives a wrong text. The name and the other fields not given here are MakeRecord's defaults.
const std::string Tx = MakeRecord(12, {.Part = '1',
                                       .Frequency = "00144900000",
                                       .Mode = '5',
                                       .LockOut = '1',
                                       .ToneType = '0',
                                       .ToneNumber = "07",
                                       .Step = "03",
                                       .Group = '0'});

struct ChannelStoreTest : testing::Test {
    TMainData Main;
};

TEST_F(ChannelStoreTest, EveryFieldOfAnEmptyChannelIsEmpty) {
    for (int field = 0; field < 20; ++field)
        EXPECT_EQ(GetChannelField(Main, 7, TChannelField(field)), "") << field;
}

TEST_F(ChannelStoreTest, FieldsReadTheirPartAndPositions) {
    StoreChannelRecord(Main, 12, 0, Rx);
    StoreChannelRecord(Main, 12, 1, Tx);
    // RecordPart is read from the receive record, hence "0" and not the transmit record's "1".
    const std::pair<TChannelField, std::string> cases[] = {
        {TChannelField::RecordPart, "0"},
        {TChannelField::ChannelNumber, "012"},
        {TChannelField::RxFrequency, "00145500000"},
        {TChannelField::RxMode, "4"},
        {TChannelField::LockOut, "1"},
        {TChannelField::ToneType, "0"},
        {TChannelField::ToneNumber, "07"},
        {TChannelField::CtcssNumber, "08"},
        {TChannelField::DcsIndex, "000"},
        {TChannelField::ReverseFlag, "0"},
        {TChannelField::ShiftCode, "2"},
        {TChannelField::OffsetHz, "000600000"},
        {TChannelField::RxStep, "02"},
        {TChannelField::MemoryGroup, "0"},
        {TChannelField::MemoryName, "CLUB"},
        {TChannelField::TxFrequency, "00144900000"},
        {TChannelField::TxMode, "5"},
        {TChannelField::TxStep, "03"},
        {TChannelField::RxRecordText, Rx},
        {TChannelField::TxRecordText, Tx},
    };
    for (const auto& [field, text] : cases)
        EXPECT_EQ(GetChannelField(Main, 12, field), text) << int(field);
}

// The step takes positions 36-37, the group 38 and the name 39-45. A record of 37 characters still
// gives the first digit of step "02" but no group, and one of 42 gives three letters of CLUB.
TEST_F(ChannelStoreTest, ShortRecordsGiveWhatTheyHold) {
    const std::string record39 = Rx.substr(0, 39);
    StoreChannelRecord(Main, 1, 0, record39);
    EXPECT_EQ(GetChannelField(Main, 1, TChannelField::MemoryName), "");
    StoreChannelRecord(Main, 1, 0, Rx.substr(0, 37));
    EXPECT_EQ(GetChannelField(Main, 1, TChannelField::RxStep), "0");
    EXPECT_EQ(GetChannelField(Main, 1, TChannelField::MemoryGroup), "");
    EXPECT_EQ(GetChannelField(Main, 1, TChannelField::MemoryName), "");
    StoreChannelRecord(Main, 1, 0, Rx.substr(0, 42));
    EXPECT_EQ(GetChannelField(Main, 1, TChannelField::MemoryName), "CLU");
}

// 39 fixed characters and a name of seven make 46. The slot has room for 49, so three characters
// of EXTRA are stored too, and reading must stop before them.
TEST_F(ChannelStoreTest, FullNameAndWholeRecordAreAtMost46Characters) {
    const std::string record46 = Rx.substr(0, 39) + "SEVENCH";
    StoreChannelRecord(Main, 2, 0, record46 + "EXTRA");
    EXPECT_EQ(GetChannelField(Main, 2, TChannelField::MemoryName), "SEVENCH");
    EXPECT_EQ(GetChannelField(Main, 2, TChannelField::RxRecordText), record46);
}

// A whole record has its fixed fields, positions 0-38 from RecordPart to MemoryGroup, and every one of
// them is a number in ASCII digits; the name may be short, missing or of any letters.
TEST_F(ChannelStoreTest, AWholeRecordHasDigitsInEveryFixedField) {
    EXPECT_TRUE(IsWholeRecord(Rx));
    EXPECT_TRUE(IsWholeRecord(Tx));
    EXPECT_TRUE(IsWholeRecord(Rx.substr(0, 39)));
    EXPECT_TRUE(IsWholeRecord(Rx.substr(0, 39) + "\xE9T;\x01 "));
    // Only digits are asked for, not sensible values.
    EXPECT_TRUE(IsWholeRecord(std::string(39, '9')));
    EXPECT_FALSE(IsWholeRecord(Rx.substr(0, 38)));
    EXPECT_FALSE(IsWholeRecord(""));
    // Spoils each position of each fixed field in turn. The changed text keeps the field's length,
    // so the other fields stay in place and the one bad character alone must cause the refusal.
    for (int field = int(TChannelField::RecordPart); field <= int(TChannelField::MemoryGroup); ++field) {
        const std::string text = GetRecordField(Rx, Rx, TChannelField(field));
        for (std::size_t at = 0; at < text.size(); ++at)
            for (const char spoilt : {'j', ' ', '/', ':', '\0', '\xB9'}) { // '/' and ':' border the digits
                std::string record = Rx;
                std::string changed = text;
                changed[at] = spoilt;
                SetRecordField(record, TChannelField(field), changed);
                EXPECT_FALSE(IsWholeRecord(record)) << field << " " << at << " " << int(spoilt);
            }
    }
    // A byte lost in the fixed fields shifts a name letter into them; junk inside an answer; the echo of
    // the query ahead of the record.
    for (const std::size_t lost : {0u, 5u, 14u, 20u, 30u, 38u})
        EXPECT_FALSE(IsWholeRecord(Rx.substr(0, lost) + Rx.substr(lost + 1))) << lost;
    // Here c3j stands at positions 18-20, among the tone numbers; in the next record the echo's M
    // falls on position 4, in the frequency.
    EXPECT_FALSE(IsWholeRecord("001700007050000100c3j27080800000000600000000ZU"));
    EXPECT_FALSE(IsWholeRecord("0012MR" + Rx));
}

TEST_F(ChannelStoreTest, OverlongTextsAreCutToTheSlot) {
    StoreChannelRecord(Main, 299, 1, std::string(5000, '7'));
    // The 49 characters are followed by the closing zero that lets the slot be read as a C string.
    // The type code's slot keeps four characters.
    EXPECT_EQ(std::string(Main.ChannelStore[1][299].data()), std::string(49, '7'));
    EXPECT_EQ(Main.ChannelStore[1][299].back(), '\0');
    StoreTypeCode(Main, "E20XYZ");
    EXPECT_EQ(LoadTypeCode(Main), "E20X");
}

TEST_F(ChannelStoreTest, SelectorsAndAddressesOutsideTheStoreAreIgnored) {
    StoreChannelRecord(Main, 0, 0, Rx);
    EXPECT_EQ(GetChannelField(Main, 0, TChannelField(20)), "");
    EXPECT_EQ(GetChannelField(Main, 0, TChannelField(-1)), "");
    EXPECT_EQ(GetChannelField(Main, 300, TChannelField::RxRecordText), "");
    // Comparing the whole store also catches a write that lands in some other channel's slot, as a
    // wrongly computed address for channel -1 or part 2 might.
    const TMainData before = Main;
    StoreChannelRecord(Main, 300, 0, Rx);
    StoreChannelRecord(Main, -1, 0, Rx);
    StoreChannelRecord(Main, 5, 2, Rx);
    EXPECT_EQ(Main.ChannelStore, before.ChannelStore);
}

TEST_F(ChannelStoreTest, EmptyTextTurnsASplitChannelSimplex) {
    StoreChannelRecord(Main, 12, 0, Rx);
    StoreChannelRecord(Main, 12, 1, Tx);
    StoreChannelRecord(Main, 12, 1, "");
    EXPECT_EQ(GetChannelField(Main, 12, TChannelField::TxFrequency), "");
    // The whole slot must be zero again, not just its first byte: a leftover tail would make it
    // unequal to an untouched slot.
    EXPECT_EQ(Main.ChannelStore[1][12], TChannelRecord{});
}

// Mode '8' and tone number "00" are still digits, so IsWholeRecord would accept them as well;
// storing neither refuses nor corrects them.
TEST_F(ChannelStoreTest, MalformedRecordsAreStoredUnchanged) {
    std::string odd = Rx;
    odd[15] = '8';
    odd.replace(18, 2, "00");
    StoreChannelRecord(Main, 3, 0, odd);
    EXPECT_EQ(GetChannelField(Main, 3, TChannelField::RxRecordText), odd);
}

TEST_F(ChannelStoreTest, ClearingChannels) {
    StoreChannelRecord(Main, 4, 0, Rx);
    StoreChannelRecord(Main, 4, 1, Tx);
    StoreChannelRecord(Main, 5, 0, Rx);
    // Clearing must empty both parts of channel 4 and leave its neighbour 5 alone.
    ClearChannel(Main, 4);
    EXPECT_EQ(GetChannelField(Main, 4, TChannelField::RxRecordText), "");
    EXPECT_EQ(GetChannelField(Main, 4, TChannelField::TxRecordText), "");
    EXPECT_EQ(GetChannelField(Main, 5, TChannelField::RxRecordText), Rx);
    ClearAllChannels(Main);
    EXPECT_EQ(Main.ChannelStore, TMainData{}.ChannelStore);
}

TEST_F(ChannelStoreTest, TypeCodeRoundTrip) {
    StoreTypeCode(Main, "E20");
    EXPECT_EQ(LoadTypeCode(Main), "E20");
}

} // namespace
