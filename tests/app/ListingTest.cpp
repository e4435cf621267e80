/*
 * Checks the printed listing from its smallest part upwards: the text of one channel line, the
 * text of one menu row, and then the page and slot that the layout gives to captions, channels and
 * menu rows. The documents are built in memory for a type code and filled through the same store
 * functions that the program uses. The placement tests look a line up by its full text and compare
 * its page and slot, both counted from 0. Blank slots have no line of their own and show only as
 * gaps in the slot numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Listing.h"
#include "channels/ChannelStore.h"
#include "document/MainData.h"
#include "menus/MenuAccess.h"
#include "support/TestDocument.h"

namespace {

TEST(ListingTest, ChannelLines) {
    TMainData main = NewDocument("600");
    // MakeRecord fills in whatever a test does not name. This line shows those defaults, and the
    // cases below list only the fields that differ from them.
    StoreChannelRecord(main, 12, 0, MakeRecord(12));
    EXPECT_EQ(FormatChannelLine(main, 12), "012 [3] 145.500000MHz FM 10kHz -:600kHz T:88.5Hz CLUB");

    // The step text depends on the mode: code "00" prints 1kHz for CWR and FSR but 5kHz for FM.
    // The cases also touch the ends of the tables: CTCSS number 39 is 1750Hz and 40 has no text,
    // DCS index 103 is 754 and 104 has none. A code without a text still leaves its label, as in
    // "T:".
    const struct {
        TRecordFields Fields;
        std::string Line;
    } cases[] = {
        {{.Frequency = "00014195000",
          .Mode = '1',
          .ToneType = '0',
          .Shift = '0',
          .Step = "03",
          .Group = '7',
          .Name = ""},
         "001 [7] 14.195000MHz LSB 10kHz"},
        {{.LockOut = '1', .ToneType = '2', .CtcssNumber = "39", .Reverse = '1', .Shift = '1', .Step = "09"},
         "001 [3] 145.500000MHz FM 100kHz +R:600kHz CT:1750Hz CLUB *"},
        {{.Mode = '5', .ToneType = '3', .DcsIndex = "103", .Shift = '3', .Offset = "001250000", .Step = "01"},
         "001 [3] 145.500000MHz AM 6.25kHz =:1250kHz DCS:754 CLUB"},
        // Codes outside the tables give empty texts.
        {{.Mode = '7', .ToneNumber = "00", .Shift = '0', .Step = "00", .Name = ""},
         "001 [3] 145.500000MHz CWR 1kHz T:"},
        {{.Mode = '9', .ToneType = '2', .CtcssNumber = "40", .Shift = '0', .Step = "00", .Name = ""},
         "001 [3] 145.500000MHz FSR 1kHz CT:"},
        {{.ToneType = '3', .DcsIndex = "104", .Shift = '0', .Step = "00", .Name = ""},
         "001 [3] 145.500000MHz FM 5kHz DCS:"},
    };
    for (const auto& c : cases) {
        // Channel 1 is stored over again for each case, so a field left from the case before would
        // spoil the next line.
        StoreChannelRecord(main, 1, 0, MakeRecord(1, c.Fields));
        EXPECT_EQ(FormatChannelLine(main, 1), c.Line);
    }

    // A split channel: the transmit frequency, mode and step after the receive step.
    StoreChannelRecord(main, 12, 1,
                       MakeRecord(12, {.Part = '1', .Frequency = "00146100000", .Mode = '5', .Step = "04"}));
    // Channel 12 still holds its receive part from the top of the test. Storing part 1 adds the
    // transmit side and leaves the rest of the line as it was.
    EXPECT_EQ(FormatChannelLine(main, 12),
              "012 [3] 145.500000MHz FM 10kHz 146.100000MHz AM 15kHz -:600kHz T:88.5Hz CLUB");
}

TEST(ListingTest, MenuRows) {
    TMainData main = NewDocument("600");
    // Row is the position in the print, not the menu number: sub-items and DTMF memories take rows
    // of their own, so menu 12 is on row 13 and 29B on row 36. Some values are codes: for the CW
    // weighting "01" prints 2.5 and "16" prints 4.0, fifteen steps of 0.1 further on.
    const struct {
        int MenuNumber, SubItem, DtmfEntry;
        std::string_view Value;
        int Row;
        std::string_view Text;
    } cases[] = {
        {12, 0, 0, "7", 13, "12:BEEP VOLUME : 7"},
        {12, 0, 0, "0", 13, "12:BEEP VOLUME : OFF"},
        {0, 0, 0, "4", 0, "00:DISPLAY BRIGHTNESS [4]"},
        {0, 0, 0, "7", 0, "00:DISPLAY BRIGHTNESS : OFF"},
        {1, 0, 0, "1", 1, "01:KEY ILLUMINATION : ON"},
        {1, 0, 0, "", 1, "01:KEY ILLUMINATION : OFF"},
        {16, 0, 0, "5", 17, "16:OUTPUT CONFIGURATION FOR SP2 OR HEADPHONES : 5"},
        {29, 1, 0, "07", 36, "29B:PLAYBACK INTERVAL : 7s"},
        {31, 0, 0, "08", 38, "31:CW RX PITCH/TX SIDETONE FREQUENCY : 800Hz"},
        {33, 0, 0, "00", 40, "33:CW WEIGHTING : OFF"},
        {33, 0, 0, "01", 40, "33:CW WEIGHTING : 2.5"},
        {33, 0, 0, "16", 40, "33:CW WEIGHTING : 4.0"},
        {42, 0, 0, "1", 49, "42:FM TONE TYPE : CONST"},
        {45, 2, 0, "0", 63, "45C:PAUSE DURATION FOR STORED DTMF NUMBER : 100sm"},
        {45, 2, 0, "6", 63, "45C:PAUSE DURATION FOR STORED DTMF NUMBER : 2000ms"},
        {48, 0, 0, "1", 67, "48:DCD SENSE : MAIN&SUB"},
        {50, 4, 0, "1", 74, "50E:MAIN/ SUB BAND; EXTERNAL TNC : SUB"},
        {50, 5, 0, "0", 75, "50F:DATA TRANSFER RATE; EXTERNAL TNC : 1200bps"},
        {51, 0, 0, "99", 76, "51A:FRONT PANEL PF KEY PROGRAM : OFF"},
        {51, 0, 0, "63", 76, "51A:FRONT PANEL PF KEY PROGRAM : VOICE1"},
        {51, 4, 0, "00", 80, "51E:MIC PF4 KEY PROGRAM : MENU 00"},
        {51, 0, 0, "95", 76, "51A:FRONT PANEL PF KEY PROGRAM"}, // no such function
        {56, 0, 0, "4", 85, "56:COM CONNECTOR PARAMETERS : 57600bps"},
        {59, 0, 0, "07", 88, "59:PANEL DISPLAY CONTRAST : 8"},
        {61, 2, 0, "123", 92, "61C:REMOTE CONTROL ID CODE : 123"},
        {62, 0, 0, "JA1ABC", 95, "62A:COMMANDER CALLSIGN : JA1ABC"},
        {62, 2, 0, "08", 97, "62C:TELVARO TONE FREQUENCY  : 88.5Hz"},
        {62, 2, 0, "39", 97, "62C:TELVARO TONE FREQUENCY  : 1750Hz"},
        {62, 2, 0, "00", 97, "62C:TELVARO TONE FREQUENCY "}, // outside the tone table
        {62, 2, 0, "40", 97, "62C:TELVARO TONE FREQUENCY "},
        {62, 4, 0, "3", 99, "62E:TRANSCEIVER DEFINE : T-PORTER"},
        // DTMF memories: the number and the name; an empty number prints neither.
        {45, 0, 13, "0123", 55, "45A:DTMF NUMBER MEMORY STORE : 3ch 0123 Name:HOME"},
        {45, 0, 15, "", 57, "45A:DTMF NUMBER MEMORY STORE : 5ch "},
    };
    // Within 45A, entry 3 holds the name of memory 3 and entry 13 its number. Memory 5 gets a name
    // here but an empty number below, and so prints neither.
    SetMenuValue(main, 1, 45, 0, 3, "HOME");
    SetMenuValue(main, 1, 45, 0, 5, "NAME5");
    for (const auto& c : cases) {
        SetMenuValue(main, 1, c.MenuNumber, c.SubItem, c.DtmfEntry, c.Value);
        EXPECT_EQ(FormatMenuPrintRow(main, 1, c.Row), c.Text) << c.Row << " " << c.Value;
    }
    // The rows of this type run from 0 to 99. The positions just outside give an empty text
    // instead of failing.
    EXPECT_EQ(FormatMenuPrintRow(main, 1, -1), "");
    EXPECT_EQ(FormatMenuPrintRow(main, 1, 100), "");
}

TEST(ListingTest, RowsByTypeCode) {
    const struct {
        std::string_view Type;
        int Rows;
    } cases[] = {{"E20", 90}, {"601", 92}, {"600", 100}};
    for (const auto& c : cases) {
        const TMainData main = NewDocument(c.Type);
        int rows = 0;
        for (int row = 0; row < MenuPrintRowCount; ++row)
            if (!FormatMenuPrintRow(main, 0, row).empty()) {
                // Before a filled row is counted, the counter must equal its index. A gap earlier
                // in the print would leave the counter behind and fail here.
                EXPECT_EQ(rows, row) << "only the last rows are hidden";
                ++rows;
            }
        EXPECT_EQ(rows, c.Rows) << c.Type;
    }
}

// Compares whole texts and returns the first match. The result refers into the vector, so it is
// valid only while that vector lives unchanged.
const TListingLine& Find(const std::vector<TListingLine>& lines, std::string_view text) {
    const auto it =
        std::find_if(lines.begin(), lines.end(), [&](const TListingLine& l) { return l.Text == text; });
    EXPECT_NE(it, lines.end()) << text;
    return *it;
}

std::pair<int, int> Place(const TListingLine& line) {
    return {line.Page, line.Slot};
}

// A document with channels 0 to count-1 in use.
TMainData WithChannels(int count) {
    TMainData main = NewDocument("600");
    for (int channel = 0; channel < count; ++channel)
        StoreChannelRecord(main, channel, 0, MakeRecord(channel, {.Name = "CH"}));
    return main;
}

TEST(ListingTest, PagePlacement) {
    const std::string caption = "Chanwise [/home/ham/club.cwf]";
    // Without a comment the channels start at slot 3: 54 of them end at 3 + 53 = 56, and "Menu A"
    // follows after one blank slot at 58. With 55 it would land on slot 59, with no room for a row
    // beneath it, and moves to the next page. A comment pushes the channels down by three slots.
    const struct {
        int Channels;
        std::string_view Comment;
        std::pair<int, int> MemoryChannel, LastChannel, MenuA, FirstRow;
    } cases[] = {
        {0, "", {0, 2}, {0, 2}, {0, 4}, {0, 5}},
        {0, "Club", {0, 5}, {0, 5}, {0, 7}, {0, 8}},
        {54, "", {0, 2}, {0, 56}, {0, 58}, {0, 59}},   // last channel at 56
        {55, "", {0, 2}, {0, 57}, {1, 2}, {1, 3}},     // last channel at 57
        {57, "", {0, 2}, {0, 59}, {1, 3}, {1, 4}},     // 59 filled, channel numbers remain
        {54, "Club", {0, 5}, {0, 59}, {1, 3}, {1, 4}}, // 54 lines under a comment
        {58, "", {0, 2}, {1, 2}, {1, 4}, {1, 5}},
        {300, "", {0, 2}, {5, 12}, {5, 14}, {5, 15}}, // 57 + 4 * 58 + 11
    };
    for (const auto& c : cases) {
        const TMainData main = WithChannels(c.Channels);
        const std::vector<TListingLine> lines = LayOutListing(main, c.Comment, caption);
        // Find returns a reference into the vector, so the distance from its first element is the
        // index of the line.
        const auto index = [&](std::string_view text) { return &Find(lines, text) - lines.data(); };
        EXPECT_EQ(Place(Find(lines, "Memory Channel")), c.MemoryChannel) << c.Channels;
        const std::ptrdiff_t menuA = index("Menu A");
        // With no channels in use the section caption itself is the last line before the menus.
        const std::string last = c.Channels == 0 ? "Memory Channel" : FormatChannelLine(main, c.Channels - 1);
        EXPECT_EQ(Place(Find(lines, last)), c.LastChannel) << c.Channels;
        EXPECT_EQ(Place(lines[menuA]), c.MenuA) << c.Channels;
        EXPECT_EQ(Place(lines[menuA + 1]), c.FirstRow) << c.Channels;
        if (!c.Comment.empty()) {
            EXPECT_EQ(Place(Find(lines, "Comment")), std::make_pair(0, 2));
            EXPECT_EQ(Place(Find(lines, c.Comment)), std::make_pair(0, 3));
        }
        // Every page starts with the caption at slot 0; the slots of a page rise, none is used twice.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool first = i == 0 || lines[i].Page != lines[i - 1].Page;
            EXPECT_EQ(first, lines[i].Slot == 0) << i;
            EXPECT_EQ(first, lines[i].Text == caption) << i;
            if (!first) {
                EXPECT_EQ(lines[i].Page, lines[i - 1].Page);
                EXPECT_GT(lines[i].Slot, lines[i - 1].Slot);
            }
            EXPECT_LT(lines[i].Slot, PageSlots);
        }
        // The row of menu 00 appears once for each of the two banks. The line of channel 0 starts
        // with "000" and a space and is not counted.
        EXPECT_EQ(
            std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.Text.starts_with("00:"); }), 2);
    }
}

TEST(ListingTest, MenuCaptionAfterTheLastChannelFillsAPage) {
    // 57 lines on the first page and 58 on each further one: the 289th used channel fills slot 59 of
    // the fifth page. When channel numbers remain, the next one's page test starts a new page.
    for (const int last : {288, 299}) {
        TMainData main = WithChannels(288);
        StoreChannelRecord(main, last, 0, MakeRecord(last, {.Name = "LAST"}));
        const std::vector<TListingLine> lines = LayOutListing(main, "", "Chanwise [Radio]");
        EXPECT_EQ(Place(Find(lines, FormatChannelLine(main, last))), std::make_pair(4, 59));
        EXPECT_EQ(Place(Find(lines, "Menu A")), std::make_pair(5, last == 299 ? 2 : 3)) << last;
    }
}

TEST(ListingTest, UsedChannelsAndMenuB) {
    TMainData main = NewDocument("E20");
    StoreChannelRecord(main, 3, 0, "0");  // one character: not listed
    StoreChannelRecord(main, 4, 0, "04"); // two: listed
    const std::vector<TListingLine> lines = LayOutListing(main, "", "Chanwise [Untitled]");
    EXPECT_EQ(Place(Find(lines, FormatChannelLine(main, 4))), std::make_pair(0, 3));
    // The lines before it are the page caption, "Memory Channel" and channel 4. It stands at slot
    // 5, after a blank one, and its rows start at slot 6.
    EXPECT_EQ(lines[3].Text, "Menu A");
    // 90 rows of Menu A from slot 6 on: 54 on the first page, 36 on the second (slots 2-37).
    EXPECT_EQ(Place(Find(lines, "Menu B")), std::make_pair(1, 39));
    // Menu B's rows: 20 on the second page, 58 on the third, 12 on the fourth.
    EXPECT_EQ(lines.back().Page, 3);
    EXPECT_EQ(lines.back().Slot, 13);
    // Four page captions, "Memory Channel", one channel, "Menu A" with 90 rows and "Menu B" with
    // 90 rows make 188 lines.
    EXPECT_EQ(lines.size(), 4u + 1 + 1 + 1 + 90 + 1 + 90);
}

} // namespace
