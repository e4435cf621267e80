#include <gtest/gtest.h>

#include "channels/ChannelClipboard.h"
#include "channels/ChannelStore.h"
#include "document/MainData.h"
#include "document/TextSlot.h"
#include "support/TestDocument.h"

namespace {

// Channel 012 as a simplex record of 39 characters, and as a split channel within the 2 m band.
const std::string Simplex = MakeRecord(12, {.Name = ""});
const std::string SplitRx = MakeRecord(12);
// Mode and step differ from those of SplitRx, so a field or a paste that took its value from the
// wrong part is noticed.
const std::string SplitTx =
    MakeRecord(12, {.Part = '1', .Frequency = "00144900000", .Mode = '5', .Step = "03"});
// A split channel whose transmit frequency lies in the 70 cm band.
const std::string CrossTx = MakeRecord(12, {.Part = '1', .Frequency = "00435000000"});

// Builds the form kept in the slot, without the final zero byte. The carriage return stays even
// when part 1 is empty, since it is what separates the parts.
std::string Text(const std::string& Part0, const std::string& Part1 = "") {
    return Part0 + '\r' + Part1;
}

// GoogleTest creates a new fixture for each test, so both the document and its kept copy start
// afresh.
struct ChannelClipboardTest : testing::Test {
    TMainData Main = NewDocument("600");

    std::string Kept() const { return SlotText(Main.ClipboardChannelText); }
    void Keep(const std::string& Block) { KeepClipboardBlock(Main, Block); }
};

TEST_F(ChannelClipboardTest, TheBlockIsPartZeroCarriageReturnPartOneAndAZeroByte) {
    StoreChannelRecord(Main, 12, 0, Simplex);
    ASSERT_EQ(Simplex.size(), 39u);
    // The length 2 is needed because a string built from the bare literal would end before the
    // zero byte. The total is 39 + 1 + 1 = 41 characters.
    EXPECT_EQ(ChannelClipboardBlock(Main, 12), Simplex + std::string("\r\0", 2));
    EXPECT_EQ(ChannelClipboardBlock(Main, 12).size(), 41u);

    StoreChannelRecord(Main, 12, 1, SplitTx);
    EXPECT_EQ(ChannelClipboardBlock(Main, 12), Simplex + '\r' + SplitTx + '\0');
    // An empty channel and a number past the last channel, 299, both give a block with two empty
    // parts instead of an error.
    EXPECT_EQ(ChannelClipboardBlock(Main, 13), std::string("\r\0", 2));
    EXPECT_EQ(ChannelClipboardBlock(Main, 300), std::string("\r\0", 2));
}

TEST_F(ChannelClipboardTest, BlocksAreCutToTheCopyOrRefused) {
    const std::string name60 = SplitRx.substr(0, 39) + std::string(21, 'N');
    const std::string long46 = SplitRx.substr(0, 39) + std::string(7, 'N');
    const std::string refused; // the copy is emptied: nothing to paste
    const std::pair<std::string, std::string> cases[] = {
        // The blocks of this program, and one without its zero byte.
        {Text(SplitRx, SplitTx) + '\0', Text(SplitRx, SplitTx)},
        {std::string("\r\0", 2), "\r"},
        {Text(Simplex), Text(Simplex)},
        {Text(Simplex) + std::string("\0;\r\x01", 4),
         Text(Simplex)}, // what follows the zero byte is not read
        {Text(Simplex + "\xe9"), Text(Simplex + "\xe9")}, // Windows-1252 letters in the name
        // Longer texts: each part cut to 46.
        {Text(name60, SplitTx), Text(long46, SplitTx)},
        {Text(long46, SplitTx + std::string(60, 'x')), Text(long46, SplitTx + "xxx")},
        {Text(name60 + std::string(500, 'N'), SplitTx + std::string(500, 'x')),
         Text(long46, SplitTx + "xxx")},
        // Texts that could not be pasted safely.
        {"ab\r", refused},
        {Text(Simplex.substr(0, 38)), refused},
        {Text(Simplex.substr(0, 38) + "\xe9"), refused}, // a letter in the group
        {Text(MakeRecord(12, {.Frequency = "0014550000"})), refused}, // a digit lost: the name shifted in
        {Text(SplitRx, MakeRecord(12, {.Part = '1', .Step = "0x"})), refused},
        {Text(SplitRx, SplitTx.substr(0, 20)), refused},
        {Text("", SplitTx), refused},
        {Text(Simplex + ";"), refused},
        {Text(Simplex, SplitTx + ";"), refused},
        {Text(Simplex.substr(0, 38) + "\n"), refused},
        {Text(Simplex + "\x7f"), refused},
        {Text(Simplex, SplitTx + '\r'), refused},
        {Simplex, refused}, // no carriage return, no parts
        {"", refused},
    };
    for (const auto& [block, kept] : cases) {
        StoreSlotText(Main.ClipboardChannelText, "earlier");
        Keep(block);
        EXPECT_EQ(Kept(), kept) << block;
    }
}

TEST_F(ChannelClipboardTest, OnlyAChannelThatComesBackWholeGoesOnTheClipboard) {
    const struct {
        std::string Part0, Part1;
        bool Whole;
    } cases[] = {
        {"", "", true}, // an empty channel: nothing to paste, but nothing lost
        {Simplex, "", true},
        {SplitRx, SplitTx, true},
        {MakeRecord(12, {.Name = "ABCDEFG"}), "", true},
        // Records that a data file or the radio can bring: Paste would refuse them or cut them.
        {Simplex.substr(0, 16), "", false},
        {SplitRx, SplitTx.substr(0, 16), false},
        {MakeRecord(12, {.Name = "A;B"}), "", false},
        {MakeRecord(12, {.Name = "A\x7f"}), "", false},
        {Simplex, MakeRecord(12, {.Part = '1', .Name = "A\rB"}), false},
        {MakeRecord(12, {.Name = "ABCDEFGHI"}), "", false}, // 48 characters: cut to 46
        {MakeRecord(12, {.Mode = 'F'}), "", false},                  // a letter in a fixed field
        {"", SplitTx, false},
    };
    for (const auto& c : cases) {
        StoreChannelRecord(Main, 12, 0, c.Part0);
        StoreChannelRecord(Main, 12, 1, c.Part1);
        const std::string block = ChannelClipboardBlock(Main, 12);
        EXPECT_EQ(IsBlockKeptWhole(block), c.Whole) << c.Part0 << " / " << c.Part1;
        // Whole means what Paste reads back is the channel as it stands.
        Keep(block);
        EXPECT_EQ(Kept() == Text(c.Part0, c.Part1), c.Whole) << c.Part0 << " / " << c.Part1;
    }
}

TEST_F(ChannelClipboardTest, FieldsComeFromTheirPart) {
    Keep(Text(SplitRx, SplitTx));
    const std::pair<TChannelField, std::string> cases[] = {
        {TChannelField::ChannelNumber, "012"},
        {TChannelField::RxFrequency, "00145500000"},
        {TChannelField::RxMode, "4"},
        {TChannelField::MemoryName, "CLUB"},
        {TChannelField::TxFrequency, "00144900000"},
        {TChannelField::TxMode, "5"},
        {TChannelField::TxStep, "03"},
        {TChannelField::RxRecordText, SplitRx},
        {TChannelField::TxRecordText, SplitTx},
        {TChannelField(20), ""},
    };
    // TChannelField(20) names no field and must yield an empty text.
    for (const auto& [field, text] : cases)
        EXPECT_EQ(GetClipboardField(Main, field), text) << int(field);

    Keep(Text(Simplex));
    EXPECT_EQ(GetClipboardField(Main, TChannelField::MemoryName), "");
    EXPECT_EQ(GetClipboardField(Main, TChannelField::TxFrequency), "");
    StoreSlotText(Main.ClipboardChannelText, Simplex); // a text without a carriage return has no fields
    EXPECT_EQ(GetClipboardField(Main, TChannelField::RxFrequency), "");
}

TEST_F(ChannelClipboardTest, PasteIsOfferedByTheCopyAndTheChannel) {
    struct TCase {
        std::string Block;
        int Channel;
        bool Allowed;
    };
    // Channels 290 to 299 hold ranges, so they need a copy with both frequencies, and these must
    // lie in the same band: the 2 m pair is accepted at 295, the pair reaching into 70 cm is
    // refused at 299 but fine at 45. A simplex copy fits up to 289.
    const TCase cases[] = {
        {"", 45, false},
        {std::string("\r\0", 2), 45, false}, // an empty channel
        {Text(Simplex), 0, true},
        {Text(Simplex), 289, true},
        {Text(Simplex), 290, false},
        {Text(SplitRx, SplitTx), 289, true},
        {Text(SplitRx, SplitTx), 295, true}, // both frequencies in the 2 m band
        {Text(SplitRx, CrossTx), 45, true},
        {Text(SplitRx, CrossTx), 299, false},
        {Text(Simplex), -1, false},
        {Text(SplitRx, SplitTx), 300, false},
    };
    for (const TCase& c : cases) {
        StoreSlotText(Main.ClipboardChannelText, "");
        Keep(c.Block);
        EXPECT_EQ(IsPasteAllowed(Main, c.Channel), c.Allowed) << c.Block << " at " << c.Channel;
    }
}

TEST_F(ChannelClipboardTest, PasteRenumbersTheCopy) {
    Keep(Text(SplitRx, SplitTx));
    StoreChannelRecord(Main, 44, 0, MakeRecord(44));
    PasteChannel(Main, 45);
    EXPECT_TRUE(Main.DataChanged);
    EXPECT_EQ(GetChannelField(Main, 45, TChannelField::RxRecordText), "0045" + SplitRx.substr(4));
    EXPECT_EQ(GetChannelField(Main, 45, TChannelField::TxRecordText), "1045" + SplitTx.substr(4));
    EXPECT_EQ(GetChannelField(Main, 44, TChannelField::RxRecordText), MakeRecord(44));

    // A simplex copy leaves no transmit record behind.
    Keep(Text(Simplex));
    PasteChannel(Main, 45);
    EXPECT_EQ(GetChannelField(Main, 45, TChannelField::RxRecordText), "0045" + Simplex.substr(4));
    EXPECT_EQ(GetChannelField(Main, 45, TChannelField::TxRecordText), "");
}

TEST_F(ChannelClipboardTest, PasteIntoARangeChannelMakesTheEndFromTheStart) {
    Keep(Text(SplitRx, SplitTx));
    // The end record is built from 4 characters of part and number, 11 of the copied transmit
    // frequency, and the start's record from character 15 on. Mode 4 and step 02 therefore come
    // from SplitRx, not 5 and 03 from SplitTx.
    PasteChannel(Main, 295);
    EXPECT_EQ(GetChannelField(Main, 295, TChannelField::RxRecordText), "0295" + SplitRx.substr(4));
    // The start's record with the transmit frequency: not the copy's transmit mode and step.
    EXPECT_EQ(GetChannelField(Main, 295, TChannelField::TxRecordText),
              "1295" + std::string("00144900000") + SplitRx.substr(15));
    EXPECT_EQ(GetChannelField(Main, 295, TChannelField::TxMode), "4");
    EXPECT_EQ(GetChannelField(Main, 295, TChannelField::TxStep), "02");
}

TEST_F(ChannelClipboardTest, AnEmptyCopyPastesNothingButMarksTheDocument) {
    StoreChannelRecord(Main, 45, 0, MakeRecord(45));
    Keep(std::string("\r\0", 2));
    PasteChannel(Main, 45);
    EXPECT_TRUE(Main.DataChanged);
    EXPECT_EQ(GetChannelField(Main, 45, TChannelField::RxRecordText), MakeRecord(45));
}

} // namespace
