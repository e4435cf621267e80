/*
 * Runs Copy, Cut, Paste, Delete and Sort on the channel grid from the main menu, the tool buttons,
 * the pop-up menu and the keyboard, and checks the stored records, the grid cells, the system
 * clipboard and whether Paste is enabled. A copied channel travels as one block: the receive
 * record, a carriage return, the transmit record if there is one, and a NUL. Paste puts the
 * target's number into both records, and range channels, 290 to 299, take only a split pair within
 * one band. The clipboard is shared by the whole process, so the fixture clears it before it makes
 * a new window for each test.
 */
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "channels/ChannelStore.h"
#include "channels/SortForm.h"
#include "channels/SystemClipboard.h"
#include "document/TextSlot.h"
#include "support/TestDocument.h"

namespace {

// PutForeignBlock writes under this name and ClipboardBlock reads under it, so it has to equal the
// name the program uses.
const QString ChannelFormat = QStringLiteral("CF_ChanwiseHF");

// Channel 012 simplex with 39 characters, and as a split channel within the 2 m band.
const std::string Simplex = MakeRecord(12, {.Name = ""});
const std::string SplitRx = MakeRecord(12);
// Mode and step are set apart from those of SplitRx, so that a paste into a range channel shows
// which record they were taken from.
const std::string SplitTx =
    MakeRecord(12, {.Part = '1', .Frequency = "00144900000", .Mode = '5', .Step = "03"});

// A function and not a constant, because the clipboard can be had only once the application object
// exists.
QClipboard& Clipboard() {
    return *QGuiApplication::clipboard();
}

// Puts `Block` on the clipboard under the channel format, as another program may.
void PutForeignBlock(const QByteArray& Block) {
    auto* data = new QMimeData;
    data->setData(ChannelFormat, Block);
    // The clipboard takes ownership of `data`, so nothing deletes it here.
    Clipboard().setMimeData(data);
}

// Searches inside the pop-up menu, whose items have names of their own: Copy2, Paste2 and Delete2
// beside the main menu's Copy1 and Paste1.
QAction* PopupItem(const TMainForm& Form, const char* Name) {
    return FindControl<QAction>(*FindControl<QMenu>(Form, "PopupMenu1"), Name);
}

// Holds the shown, active main window of one test, with helpers that write and read channels
// behind the commands under test.
struct EditCommandsTest : testing::Test {
    std::unique_ptr<TMainForm> Form;

    void SetUp() override {
        // Cleared before the form is made, so that a block left by an earlier test cannot enable
        // Paste.
        Clipboard().clear();
        Form = MakeMainForm();
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get())); // shortcuts go to the active window
    }

    void Select(int Channel) { ChannelGrid(*Form)->setCurrentCell(Channel, 1); }
    // Writes straight to the store and leaves DataChanged as it was. Without `Part1` the transmit
    // record is emptied, so a split channel stored earlier turns simplex.
    void Store(int Channel, const std::string& Part0, const std::string& Part1 = "") {
        StoreChannelRecord(*Form, Channel, 0, Part0);
        StoreChannelRecord(*Form, Channel, 1, Part1);
    }
    std::string Record(int Channel, int Part) const {
        return GetChannelField(*Form, Channel,
                               Part == 0 ? TChannelField::RxRecordText : TChannelField::TxRecordText);
    }
    // Empty when the clipboard holds nothing under the channel format.
    QByteArray ClipboardBlock() const { return Clipboard().mimeData()->data(ChannelFormat); }
    bool PasteOffered() const { return MenuItem(*Form, "Paste1")->isEnabled(); }
    // A right-button click at height `Y` of `On` (the grid's rows or its header).
    void RightPress(QWidget* On, int Y) {
        QTest::mousePress(On, Qt::RightButton, Qt::NoModifier, QPoint(40, Y));
        QTest::mouseRelease(On, Qt::RightButton, Qt::NoModifier, QPoint(40, Y));
    }
    // Counted from the top of the viewport, so call it after scrolling: a row at 60 with a height
    // of 20 gives 70.
    int RowMiddle(int Row) const {
        return ChannelGrid(*Form)->rowViewportPosition(Row) + ChannelGrid(*Form)->rowHeight(Row) / 2;
    }
};

TEST_F(EditCommandsTest, CopyPutsTheChannelBlockAloneOnTheClipboard) {
    Store(12, Simplex);
    Select(12);
    MenuItem(*Form, "Copy1")->trigger();
    // The length 2 is given because a plain C string would end before the NUL. The block has 39 +
    // 1 + 1 = 41 bytes.
    EXPECT_EQ(ClipboardBlock(), QByteArray::fromStdString(Simplex + std::string("\r\0", 2)));
    EXPECT_EQ(ClipboardBlock().size(), 41);
    EXPECT_EQ(Clipboard().mimeData()->formats(), QStringList{ChannelFormat}); // no plain-text form
    EXPECT_FALSE(Form->DataChanged);
    EXPECT_TRUE(PasteOffered());

    Select(13); // an empty channel: a lone carriage return, nothing to paste
    ToolButton(*Form, "SpeedButton1")->click();
    // Both records are empty and only the separator and the NUL remain. The copy still replaces
    // the block of channel 12, so Paste goes off in the menu, on the button and in the pop-up.
    EXPECT_EQ(ClipboardBlock(), QByteArray("\r\0", 2));
    EXPECT_FALSE(PasteOffered());
    EXPECT_FALSE(ToolButton(*Form, "SpeedButton3")->isEnabled());
    EXPECT_FALSE(PopupItem(*Form, "Paste2")->isEnabled());
}

TEST_F(EditCommandsTest, PasteRenumbersTheCopyAndShowsIt) {
    Store(12, SplitRx, SplitTx);
    Select(12);
    PopupItem(*Form, "Copy2")->trigger();
    Select(45);
    ASSERT_TRUE(PasteOffered());
    ToolButton(*Form, "SpeedButton3")->click();
    // The first four characters are the part digit and the three-digit channel, so 0012 becomes
    // 0045 and the rest is kept.
    EXPECT_EQ(Record(45, 0), "0045" + SplitRx.substr(4));
    EXPECT_EQ(Record(45, 1), "1045" + SplitTx.substr(4));
    EXPECT_TRUE(Form->DataChanged);
    EXPECT_EQ(ChannelGrid(*Form)->item(45, 7)->text(), QStringLiteral("CLUB"));
    EXPECT_EQ(ChannelGrid(*Form)->item(45, 5)->text(), QStringLiteral("144.900000"));

    // A split channel within one band goes into a range channel as its start and end.
    Select(295);
    ASSERT_TRUE(PasteOffered());
    PopupItem(*Form, "Paste2")->trigger();
    // The end record is put together anew: part 1 and channel 295, the 11 digits of the transmit
    // frequency (characters 4 to 14), then everything from character 15 on from the receive
    // record. The mode and step of SplitTx are dropped.
    EXPECT_EQ(Record(295, 1), "1295" + std::string("00144900000") + SplitRx.substr(15));
}

TEST_F(EditCommandsTest, RangeChannelsRefuseASimplexCopyAsTheSelectionMoves) {
    Store(12, Simplex);
    Select(12);
    MenuItem(*Form, "Copy1")->trigger();
    // 289 is the last ordinary channel, so one step down crosses into the range channels.
    Select(289);
    EXPECT_TRUE(PasteOffered());
    // An arrow key moves the current row without a click: the Paste state follows it.
    ChannelGrid(*Form)->setFocus();
    QTest::keyClick(ChannelGrid(*Form), Qt::Key_Down);
    ASSERT_EQ(ChannelGrid(*Form)->currentRow(), 290);
    EXPECT_FALSE(PasteOffered());
    Select(299);
    EXPECT_FALSE(PasteOffered());

    // A split channel across two bands is refused there too.
    Store(12, SplitRx, MakeRecord(12, {.Part = '1', .Frequency = "00435000000"}));
    Select(12);
    MenuItem(*Form, "Copy1")->trigger();
    Select(290);
    EXPECT_FALSE(PasteOffered());
    // The same copy is welcome in an ordinary channel: the refusal depends on the target as well
    // as on the copy.
    Select(0);
    EXPECT_TRUE(PasteOffered());
}

TEST_F(EditCommandsTest, CutAndDeleteClearTheChannel) {
    TMessageLog messages;
    Store(12, SplitRx, SplitTx);
    Store(13, Simplex);
    Select(12);
    MenuItem(*Form, "Cut1")->trigger();
    EXPECT_TRUE(Form->DataChanged);
    EXPECT_EQ(Record(12, 0), "");
    EXPECT_EQ(Record(12, 1), "");
    EXPECT_EQ(ClipboardBlock(), QByteArray::fromStdString(SplitRx + '\r' + SplitTx + '\0'));
    EXPECT_TRUE(ChannelGrid(*Form)->item(12, 3)->text().isEmpty());
    EXPECT_TRUE(PasteOffered()); // the cut channel can go back

    // Reset by hand, so that the check below sees the flag set by Delete and not the one left by
    // Cut.
    Form->DataChanged = false;
    Select(13);
    PopupItem(*Form, "Delete2")->trigger();
    EXPECT_EQ(Record(13, 0), "");
    EXPECT_TRUE(Form->DataChanged);
    EXPECT_TRUE(messages.Shown.empty()); // nothing is asked
    // Delete leaves the clipboard alone: it still holds channel 12 from the Cut.
    EXPECT_EQ(ClipboardBlock(), QByteArray::fromStdString(SplitRx + '\r' + SplitTx + '\0'));
}

TEST_F(EditCommandsTest, CutAndCopyKeepAChannelThatTheClipboardCannotCarry) {
    const QString refused = QStringLiteral("Channel 012 cannot be put on the clipboard.\n"
                                           "Its data is not a valid channel.");
    // One record is broken off after 16 characters, the other has a semicolon in its name.
    const std::string records[] = {Simplex.substr(0, 16), MakeRecord(12, {.Name = "A;B"})};
    for (const std::string& record : records) {
        SCOPED_TRACE(record);
        // A good channel is copied first, so that there is a block, a kept copy and an enabled
        // Paste for the refused commands to leave untouched.
        Store(13, Simplex);
        Select(13);
        MenuItem(*Form, "Copy1")->trigger();
        const QByteArray onClipboard = ClipboardBlock();
        Store(12, record);
        Select(12);
        ASSERT_TRUE(PasteOffered());
        const std::string copy = SlotText(Form->ClipboardChannelText);
        Form->DataChanged = false;

        // A new log for each record, so the count below is one message for Cut and one for Copy.
        TMessageLog messages;
        MenuItem(*Form, "Cut1")->trigger();
        ToolButton(*Form, "SpeedButton1")->click(); // Copy
        ASSERT_EQ(messages.Shown.size(), 2u);
        for (const TMessageRequest& shown : messages.Shown) {
            EXPECT_EQ(shown.Text, refused);
            EXPECT_EQ(shown.Icon, TMessageIcon::Information);
        }
        // Cut may clear the channel only after the clipboard has taken it; otherwise the data
        // would be lost.
        EXPECT_EQ(Record(12, 0), record);
        EXPECT_FALSE(Form->DataChanged);
        EXPECT_EQ(ClipboardBlock(), onClipboard);
        EXPECT_EQ(SlotText(Form->ClipboardChannelText), copy);
        EXPECT_TRUE(PasteOffered());
    }
}

TEST_F(EditCommandsTest, CutKeepsTheChannelWhenTheClipboardRefusesIt) {
    // Makes putting a block fail for as long as the object lives. The destructor takes the handler
    // out again, so later commands and tests reach the real clipboard.
    struct TRefusingClipboard {
        TRefusingClipboard() {
            SetChannelBlockPutHandler([](std::string_view) { return false; });
        }
        ~TRefusingClipboard() { SetChannelBlockPutHandler({}); }
    };
    Store(12, SplitRx, SplitTx);
    Select(12);
    TMessageLog messages;
    {
        // It needs a name: an unnamed temporary would be destroyed at the end of this statement,
        // before the Cut.
        const TRefusingClipboard refusing;
        MenuItem(*Form, "Cut1")->trigger();
        MenuItem(*Form, "Copy1")->trigger();
    }
    ASSERT_EQ(messages.Shown.size(), 2u);
    for (const TMessageRequest& shown : messages.Shown) {
        EXPECT_EQ(shown.Text, QStringLiteral("Channel 012 cannot be put on the clipboard.\n"
                                             "The clipboard did not take it."));
        EXPECT_EQ(shown.Icon, TMessageIcon::Information);
    }
    EXPECT_EQ(Record(12, 0), SplitRx);
    EXPECT_EQ(Record(12, 1), SplitTx);
    EXPECT_FALSE(Form->DataChanged);
    // mimeData may give a null pointer, so it is tested before use.
    const QMimeData* held = Clipboard().mimeData();
    EXPECT_TRUE(!held || !held->hasFormat(ChannelFormat));
    EXPECT_FALSE(PasteOffered());

    // With the clipboard back, the same Cut goes through.
    MenuItem(*Form, "Cut1")->trigger();
    // Still the two messages from before: the Cut that succeeds adds none.
    EXPECT_EQ(messages.Shown.size(), 2u);
    EXPECT_EQ(Record(12, 0), "");
    EXPECT_TRUE(PasteOffered());
}

TEST_F(EditCommandsTest, WhatOtherProgramsPutOnTheClipboard) {
    Store(12, Simplex);
    Select(12);
    MenuItem(*Form, "Copy1")->trigger();
    // Plain text leaves the last channel seen ready to paste.
    Clipboard().setText(QStringLiteral("hello"));
    Select(45);
    EXPECT_TRUE(PasteOffered());
    // The text replaced the block on the clipboard, so this paste comes from the copy that the
    // form keeps.
    MenuItem(*Form, "Paste1")->trigger();
    EXPECT_EQ(Record(45, 0), "0045" + Simplex.substr(4));

    // A block under our format that could break a record is not offered, nor a short one.
    PutForeignBlock(QByteArray::fromStdString(Simplex + "\x7f\r")); // DEL is a control character
    Select(46);
    EXPECT_FALSE(PasteOffered());
    // A good block in between turns Paste on again; otherwise the refusal of the semicolon below
    // could be a leftover of the one above.
    PutForeignBlock(QByteArray::fromStdString(Simplex + "\r"));
    Select(45);
    ASSERT_TRUE(PasteOffered());
    PutForeignBlock(QByteArray::fromStdString(Simplex + ";\r"));
    Select(46);
    EXPECT_FALSE(PasteOffered());
    // Too short for a record, and refused for a range channel and an ordinary one alike.
    PutForeignBlock(QByteArray("ab\r"));
    Select(290);
    EXPECT_FALSE(PasteOffered());
    Select(47);
    EXPECT_FALSE(PasteOffered());
    // An overlong one is cut to the copy.
    PutForeignBlock(QByteArray::fromStdString(Simplex + std::string(200, 'N') + "\r"));
    Select(48);
    ASSERT_TRUE(PasteOffered());
    MenuItem(*Form, "Paste1")->trigger();
    // Of the 239 characters before the carriage return 46 are kept: the 39 of the record and 7 of
    // the name.
    EXPECT_EQ(Record(48, 0), "0048" + Simplex.substr(4) + "NNNNNNN");
}

TEST_F(EditCommandsTest, TheFirstShowReadsTheClipboard) {
    PutForeignBlock(QByteArray::fromStdString(Simplex + std::string("\r\0", 2)));
    // The block alone does not change the Paste state; it is read when FormShow runs.
    EXPECT_FALSE(PasteOffered());
    // Registered first, because FormShow shows the splash modally and goes on only when that is
    // closed.
    WhenModalShown([](QWidget* modal) { modal->close(); }); // the welcome splash
    Form->FormShow({});
    EXPECT_TRUE(PasteOffered());
}

TEST_F(EditCommandsTest, ARightPressSelectsTheRowUnderThePointer) {
    Store(12, Simplex);
    Select(12);
    MenuItem(*Form, "Copy1")->trigger();
    QTableWidget& grid = *ChannelGrid(*Form);
    grid.verticalScrollBar()->setValue(285); // rows 285-299 are in view
    // Makes sure that the scroll bar counts in rows, as the expected row numbers below depend on
    // it.
    ASSERT_EQ(grid.rowAt(0), 285);
    RightPress(grid.viewport(), RowMiddle(291));
    EXPECT_EQ(grid.currentRow(), 291);
    EXPECT_FALSE(PasteOffered());                       // the state of the new row, before the pop-up opens
    RightPress(grid.horizontalHeader()->viewport(), 3); // the header: the first visible row
    EXPECT_EQ(grid.currentRow(), 285);
    EXPECT_TRUE(PasteOffered());
    // The header opens the grid's pop-up menu too.
    QContextMenuEvent headerMenu(QContextMenuEvent::Mouse, QPoint(40, 3),
                                 grid.horizontalHeader()->viewport()->mapToGlobal(QPoint(40, 3)));
    // The event is sent by itself, apart from the mouse press above. The pop-up has to open
    // without blocking, or the check on the next line would not be reached while it is visible.
    QApplication::sendEvent(grid.horizontalHeader()->viewport(), &headerMenu);
    EXPECT_TRUE(FindControl<QMenu>(*Form, "PopupMenu1")->isVisible());
    // Closed before the next clicks, since an open pop-up menu takes the mouse input.
    FindControl<QMenu>(*Form, "PopupMenu1")->close();
    QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(40, RowMiddle(292)));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(40, RowMiddle(292)));
    EXPECT_EQ(grid.currentRow(), 292);
    EXPECT_FALSE(PasteOffered());
}

TEST_F(EditCommandsTest, TheEditShortcutsAreTheGrids) {
    Store(12, Simplex);
    Select(12);
    // In the comment box the keys edit the comment, and Ctrl+Del deletes no channel.
    CommentBox(*Form)->setFocus();
    QTest::keyClicks(CommentBox(*Form), QStringLiteral("club"));
    QTest::keyClick(CommentBox(*Form), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(CommentBox(*Form), Qt::Key_C, Qt::ControlModifier);
    // The comment's copy is plain text, not a channel block, although channel 12 is still selected
    // in the grid.
    EXPECT_EQ(Clipboard().text(), QStringLiteral("club"));
    QTest::keyClick(CommentBox(*Form), Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(CommentBox(*Form)->text().isEmpty());
    QTest::keyClick(CommentBox(*Form), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(CommentBox(*Form), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(CommentBox(*Form)->text(), QStringLiteral("clubclub"));
    // With the cursor at the start, Ctrl+Del has text to delete in the comment, and the channel
    // must stay.
    QTest::keyClick(CommentBox(*Form), Qt::Key_Home);
    QTest::keyClick(CommentBox(*Form), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Record(12, 0), Simplex);

    // On the grid they are the channel commands.
    ChannelGrid(*Form)->setFocus();
    QTest::keyClick(ChannelGrid(*Form), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardBlock(), QByteArray::fromStdString(Simplex + std::string("\r\0", 2)));
    // The channel block replaces the comment text that was on the clipboard.
    EXPECT_FALSE(Clipboard().mimeData()->hasText());
    QTest::keyClick(ChannelGrid(*Form), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Record(12, 0), "");
    QTest::keyClick(ChannelGrid(*Form), Qt::Key_V, Qt::ControlModifier);
    // Pasted back into channel 12, the record gets the number it already had and so comes out
    // unchanged.
    EXPECT_EQ(Record(12, 0), Simplex);
    QTest::keyClick(ChannelGrid(*Form), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Record(12, 0), "");
}

TEST_F(EditCommandsTest, TheWindowOpensOnTheGridAndTabLeavesIt) {
    Store(0, Simplex);
    // Lets pending events arrive, so that the focus checked next is the one the window chose for
    // itself; the fixture sets none.
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), ChannelGrid(*Form));
    QTest::keyClick(ChannelGrid(*Form), Qt::Key_C, Qt::ControlModifier);
    // The record stored in channel 0 still says 012: copying takes it as it stands, and only
    // pasting renumbers it.
    EXPECT_EQ(ClipboardBlock().left(4), QByteArray("0012"));

    // Tab goes from the grid to the comment box and on to the page tabs: the tool buttons take no
    // focus.
    QTest::keyClick(ChannelGrid(*Form), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), CommentBox(*Form));
    QTest::keyClick(CommentBox(*Form), Qt::Key_Tab);
    QWidget* tabs = QApplication::focusWidget();
    EXPECT_EQ(tabs, PageControl(*Form)->tabBar());

    // The page tabs, where New and Open leave the focus, give the shortcuts to the grid's channel.
    QTest::keyClick(tabs, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Record(0, 0), "");
    QTest::keyClick(tabs, Qt::Key_V, Qt::ControlModifier);
    // The block copied above outlived the Delete and comes back with the number of channel 0.
    EXPECT_EQ(Record(0, 0), "0000" + Simplex.substr(4));
}

TEST_F(EditCommandsTest, SortFromTheEditMenu) {
    StoreChannelRecord(*Form, 5, 0, MakeRecord(5, {.Frequency = "00435000000"}));
    StoreChannelRecord(*Form, 9, 0, MakeRecord(9, {.Frequency = "00145000000"}));
    auto* sortForm = FindControl<TSortForm>(*Form, "SortForm");
    // Button1 carries the sort out. The two channels move to the top in order of frequency: 145
    // MHz from channel 9 to 0, 435 MHz from channel 5 to 1, which leaves row 5 empty.
    WhenModalShown([sortForm](QWidget* modal) {
        EXPECT_EQ(modal, sortForm);
        sortForm->Button1->click();
    });
    MenuItem(*Form, "MemorySort1")->trigger();
    EXPECT_EQ(GetChannelField(*Form, 0, TChannelField::RxFrequency), "00145000000");
    EXPECT_EQ(GetChannelField(*Form, 1, TChannelField::ChannelNumber), "001");
    EXPECT_EQ(ChannelGrid(*Form)->item(1, 3)->text(), QStringLiteral("435.000000"));
    EXPECT_TRUE(ChannelGrid(*Form)->item(5, 3)->text().isEmpty());
    EXPECT_TRUE(Form->DataChanged);

    Form->DataChanged = false;
    // A copy by value, so it keeps the records as they were, to compare with after Button2 has
    // dismissed the dialog.
    const auto before = Form->ChannelStore;
    WhenModalShown([sortForm](QWidget*) { sortForm->Button2->click(); });
    MenuItem(*Form, "MemorySort1")->trigger();
    EXPECT_EQ(Form->ChannelStore, before);
    EXPECT_FALSE(Form->DataChanged);
}

} // namespace
