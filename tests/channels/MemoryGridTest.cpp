/*
 * Checks how channel records become rows of the memory grid and texts in the status panels. The
 * fixture lays the grid out once, the tests put records into Main, and FillMemoryGrid or
 * ShowChannelStatus turns them into text that is compared as a whole. Neither is told about a
 * changed record, so a test has to call it again after each change. The later tests cover stale
 * text, values outside the tables and records that are cut short.
 */
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "channels/ChannelStore.h"
#include "channels/MemoryGrid.h"
#include "document/MainData.h"
#include "support/TestDocument.h"

// Lets googletest print a QString readably when a comparison fails. It stands outside the unnamed
// namespace because googletest finds it by argument-dependent lookup, which searches the namespace
// of QString.
void PrintTo(const QString& Text, std::ostream* Out) {
    *Out << '"' << Text.toStdString() << '"';
}

namespace {

struct MemoryGridTest : testing::Test {
    TMainData Main;
    QTableWidget Grid;
    std::array<QLabel, 4> Labels;
    // ShowChannelStatus takes pointers, so this array points at the labels held beside it.
    std::array<QLabel*, 4> Panels{&Labels[0], &Labels[1], &Labels[2], &Labels[3]};

    MemoryGridTest() { InitMemoryGrid(Grid); }

    // Needs an item in each cell of the row, as there is no check for a null one.
    QStringList RowTexts(int Row) {
        QStringList texts;
        for (int column = 0; column < Grid.columnCount(); ++column)
            texts << Grid.item(Row, column)->text();
        return texts;
    }

    // Also returns the fourth label, which lets the tests show that it is left alone.
    QStringList StatusOf(int Channel) {
        ShowChannelStatus(Main, Channel, Panels);
        return {Labels[0].text(), Labels[1].text(), Labels[2].text(), Labels[3].text()};
    }
};

TEST_F(MemoryGridTest, LayoutHeadersAndChannelNumbers) {
    EXPECT_EQ(Grid.rowCount(), 300);
    EXPECT_EQ(Grid.columnCount(), 8);
    const QStringList headers{"",      " ch.", " Group", " Rx (Open) Freq.", " Mode", " Tx (Close) Freq.",
                              " Mode", " Name"};
    // The column number is printed on failure, which tells the two Mode columns apart.
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(Grid.horizontalHeaderItem(column)->text(), headers[column]) << column;
    // The last column is left out because it has no fixed width; the next test checks that it
    // takes the remaining space.
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(Grid.columnWidth(column), MemoryGridColumnWidths[column]) << column;
    // The numbers are there before any fill, so they come from InitMemoryGrid, padded to three
    // digits.
    EXPECT_EQ(Grid.item(0, 1)->text(), "000");
    EXPECT_EQ(Grid.item(42, 1)->text(), "042");
    EXPECT_EQ(Grid.item(299, 1)->text(), "299");
    EXPECT_EQ(Grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(Grid.item(5, 7)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(Grid.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(Grid.font().family(), "Times New Roman");
    EXPECT_EQ(Grid.font().pixelSize(), 12);
}

TEST_F(MemoryGridTest, SixteenRowsFillTheViewAndTheNameTakesTheRest) {
    Grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Grid));
    // Lets pending layout events run before the sizes are read.
    QCoreApplication::processEvents();
    const int rowHeight = Grid.rowHeight(0);
    EXPECT_EQ(Grid.width(), MemoryGridWidth);
    EXPECT_LE(Grid.height(), MemoryGridHeight);
    // Rows have whole-pixel heights, so sixteen of them may miss the full height by up to one
    // pixel each.
    EXPECT_GT(Grid.height(), MemoryGridHeight - 16 - 2 * Grid.frameWidth());
    EXPECT_EQ(Grid.horizontalHeader()->height(), rowHeight);
    EXPECT_EQ(Grid.height() - 2 * Grid.frameWidth(), 16 * rowHeight);
    // The header takes one of the sixteen row heights, which leaves fifteen for channels.
    EXPECT_EQ(Grid.viewport()->height(), 15 * rowHeight);
    int used = 0;
    for (int column = 0; column < 7; ++column)
        used += Grid.columnWidth(column);
    // The columns add up to exactly the viewport, so there is nothing to scroll sideways.
    EXPECT_EQ(used + Grid.columnWidth(7), Grid.viewport()->width());
    EXPECT_GT(Grid.columnWidth(7), 0);
}

TEST_F(MemoryGridTest, RowsShowTheChannels) {
    StoreChannelRecord(Main, 0, 0, MakeRecord(0, {.LockOut = '1'}));
    StoreChannelRecord(Main, 1, 0,
                       MakeRecord(1, {.Frequency = "00014195000", .Mode = '2', .Group = '0', .Name = ""}));
    // split: transmit frequency and mode of part 1
    StoreChannelRecord(Main, 2, 0, MakeRecord(2));
    StoreChannelRecord(Main, 2, 1, MakeRecord(2, {.Part = '1', .Frequency = "00144900000", .Mode = '5'}));
    // range channel: start and end
    StoreChannelRecord(Main, 290, 0, MakeRecord(290, {.Frequency = "00000030000", .Mode = '5'}));
    StoreChannelRecord(Main, 290, 1, MakeRecord(290, {.Part = '1', .Frequency = "01240000000", .Mode = '5'}));
    // Code 8 is shown as LSB, the same text that code 1 gives. The name bytes are Windows-1252,
    // where 80 is the euro sign and E9 an accented e.
    StoreChannelRecord(Main, 4, 0, MakeRecord(4, {.Mode = '8', .Name = "\x80\xE9t\xE9"}));
    FillMemoryGrid(Main, Grid);

    // Frequencies are stored in Hz and shown in MHz with six decimals: 00014195000 becomes
    // 14.195000 and 00000030000 becomes 0.030000. Channel 3 has no record, so only its number
    // shows.
    const std::pair<int, QStringList> rows[] = {
        {0, {"*", "000", "3", "145.500000", "FM", "", "", "CLUB"}},
        {1, {"", "001", "0", "14.195000", "USB", "", "", ""}},
        {2, {"", "002", "3", "145.500000", "FM", "144.900000", "AM", "CLUB"}},
        {3, {"", "003", "", "", "", "", "", ""}},
        {4, {"", "004", "3", "145.500000", "LSB", "", "", QString::fromUtf8("\u20AC\u00E9t\u00E9")}},
        {290, {"", "290", "3", "0.030000", "AM", "1240.000000", "AM", "CLUB"}},
    };
    for (const auto& [row, texts] : rows)
        EXPECT_EQ(RowTexts(row), texts) << row;
}

TEST_F(MemoryGridTest, EveryFillRewritesEveryRow) {
    StoreChannelRecord(Main, 2, 0, MakeRecord(2, {.LockOut = '1', .Name = "A"}));
    StoreChannelRecord(Main, 2, 1, MakeRecord(2, {.Part = '1', .Frequency = "00144900000"}));
    FillMemoryGrid(Main, Grid);
    // An empty text removes part 1. The second fill has to blank both transmit cells and not
    // merely skip them.
    StoreChannelRecord(Main, 2, 1, "");
    FillMemoryGrid(Main, Grid);
    EXPECT_EQ(RowTexts(2), (QStringList{"*", "002", "3", "145.500000", "FM", "", "", "A"}));
    ClearChannel(Main, 2);
    FillMemoryGrid(Main, Grid);
    EXPECT_EQ(RowTexts(2), (QStringList{"", "002", "", "", "", "", "", ""}));
}

TEST_F(MemoryGridTest, StatusPanels) {
    // Tone and CTCSS numbers count from 1 (01 is 67.0Hz, 08 is 88.5Hz) while the DCS index counts
    // from 0 (000 is 023). Offsets are stored in Hz, so 001250000 shows as 1250kHz. The offset
    // stays blank for shifts 0 and 3 but shows for the unknown shift 7.
    const std::pair<TRecordFields, QStringList> cases[] = {
        {{.ToneType = '2', .CtcssNumber = "08", .Reverse = '1', .Shift = '1'},
         {"Offset : 600kHz", "+ R", "CT : 88.5Hz", "fourth"}},
        {{.Shift = '3'}, {"", "- -", "T : 88.5Hz", "fourth"}},
        {{.ToneType = '0', .Reverse = '1', .Shift = '0'}, {"", " R", "", "fourth"}},
        {{.ToneType = '3', .DcsIndex = "000", .Shift = '2', .Offset = "001250000"},
         {"Offset : 1250kHz", "-", "DCS : 023", "fourth"}},
        {{.ToneNumber = "39", .Shift = '0'}, {"", "", "T : 1750Hz", "fourth"}},
        {{.ToneNumber = "01", .Shift = '0'}, {"", "", "T : 67.0Hz", "fourth"}},
        // tone numbers and DCS indexes from outside the tables show no tone
        {{.ToneNumber = "00", .Shift = '0'}, {"", "", "T : ", "fourth"}},
        {{.ToneType = '2', .CtcssNumber = "99", .Shift = '0'}, {"", "", "CT : ", "fourth"}},
        {{.ToneType = '3', .DcsIndex = "104", .Shift = '0'}, {"", "", "DCS : ", "fourth"}},
        {{.ToneType = '4', .Shift = '7'}, {"Offset : 600kHz", "", "", "fourth"}},
    };
    Labels[3].setText("fourth");
    for (const auto& [fields, panels] : cases) {
        StoreChannelRecord(Main, 7, 0, MakeRecord(7, fields));
        // The record is printed on failure, as the cases have no names.
        EXPECT_EQ(StatusOf(7), panels) << MakeRecord(7, fields);
    }
}

TEST_F(MemoryGridTest, StatusOfAnEmptyOrShortChannelIsBlank) {
    // Starts from old texts, so the blanks below must have been written and were not simply there
    // from the beginning.
    for (QLabel& label : Labels)
        label.setText("old");
    EXPECT_EQ(StatusOf(9), (QStringList{"", "", "", "old"}));
    StoreChannelRecord(Main, 7, 0, MakeRecord(7, {.Shift = '1'}));
    // Channel numbers just below and above the valid range 0 to 299 are treated like an empty
    // channel.
    EXPECT_EQ(StatusOf(-1), (QStringList{"", "", "", "old"}));
    EXPECT_EQ(StatusOf(300), (QStringList{"", "", "", "old"}));
    // a record that ends inside the offset field leaves too little of it to show
    StoreChannelRecord(Main, 7, 0, MakeRecord(7, {.ToneType = '0', .Shift = '1'}).substr(0, 28));
    EXPECT_EQ(StatusOf(7), (QStringList{"", "+", "", "old"}));
}

} // namespace
