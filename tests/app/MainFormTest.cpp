/*
 * Drives the main window through its own controls, found by object name, and checks what a user
 * would meet: captions, shortcuts, enabled states, status panels, the comment box and the
 * questions asked on closing. Each test builds its own form, acts on it through menu items,
 * buttons and key events, and then reads the widgets or the form's public state back. Anything
 * modal has to be prepared before the command that opens it, because the command does not return
 * until the window or message is dealt with; hence answers and callbacks are set first and checks
 * follow. Tests that send shortcuts or rely on focus show the form first.
 */
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/AboutBox.h"
#include "app/WelcomeForm.h"
#include "channels/ChannelClipboard.h"
#include "channels/ChannelStore.h"
#include "channels/MemoryGrid.h"
#include "channels/SystemClipboard.h"
#include "document/TextSlot.h"
#include "menus/MenuPage.h"
#include "platform/Windows1252.h"
#include "support/TestDocument.h"

namespace {

// "name caption shortcut" of every item of a menu, "-" for a separator.
QStringList MenuItems(const QMenu* menu) {
    // The blanks are added even where an action has no shortcut, and trimmed() then drops the
    // trailing one: "Exit1", "E&xit" and an empty shortcut give "Exit1 E&xit". Submenus appear as
    // a single item, since only the menu's direct actions are walked.
    QStringList items;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            items << QStringLiteral("-");
        else
            items << (action->objectName() + QLatin1Char(' ') + action->text() + QLatin1Char(' ') +
                      action->shortcut().toString())
                         .trimmed();
    }
    return items;
}

// Types `text` into `box` one character at a time, as key presses that carry the character.
void TypeText(QWidget* box, const QString& text) {
    // The key code is left unknown so that only the event's text matters; this allows characters
    // with no key of their own, such as "あ". sendEvent delivers at once and straight to the box,
    // so no focus is needed. The loop goes by UTF-16 unit, so a character beyond U+FFFF would
    // arrive as two halves.
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
    }
}

QMenu* FindMenu(const TMainForm& form, const char* name) {
    return FindControl<QMenu>(form, name);
}

// The four panels of the status bar, "StatusPanel0" to "StatusPanel3".
std::array<QLabel*, 4> StatusPanels(const TMainForm& form) {
    std::array<QLabel*, 4> panels{};
    // The name is a temporary string, and the pointer from c_str() stays valid until the end of
    // this full expression, which covers the lookup.
    for (std::size_t i = 0; i < panels.size(); ++i)
        panels[i] = FindControl<QLabel>(form, ("StatusPanel" + std::to_string(i)).c_str());
    return panels;
}

} // namespace

TEST(MainFormTest, WindowLayoutToolButtonsAndPanels) {
    auto form = MakeMainForm();
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->width(), 513);
    // The menu bar's height depends on the style and font in use, so it is taken off before
    // comparing; the 399 pixels are what remains for the rest of the window.
    EXPECT_EQ(form->height() - form->menuBar()->sizeHint().height(), 399);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Chanwise [Untitled]"));
    EXPECT_FALSE(form->DataChanged);
    EXPECT_EQ(SlotText(form->LastValidCallSign), "NOCALL");

    // Compared by index with what findChildren returns, so this table pins the order of the
    // buttons as well as their names and hints. A button added or moved in the form needs the same
    // change here.
    const std::array<std::pair<const char*, const char*>, 9> buttons{{{"SpeedButton7", "New"},
                                                                      {"SpeedButton6", "Open"},
                                                                      {"SpeedButton8", "Save"},
                                                                      {"SpeedButton9", "Print"},
                                                                      {"SpeedButton4", "Read"},
                                                                      {"SpeedButton5", "Write"},
                                                                      {"SpeedButton2", "Cut"},
                                                                      {"SpeedButton1", "Copy"},
                                                                      {"SpeedButton3", "Paste"}}};
    const QList<QToolButton*> shown = form->findChildren<QToolButton*>(QRegularExpression("^SpeedButton"));
    // Fatal on a mismatch, because the loop below indexes the list up to 8.
    ASSERT_EQ(shown.size(), 9);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(shown[qsizetype(i)]->objectName(), QLatin1String(buttons[i].first));
        EXPECT_EQ(shown[qsizetype(i)]->toolTip(), QLatin1String(buttons[i].second));
        EXPECT_EQ(shown[qsizetype(i)]->size(), QSize(25, 25));
        EXPECT_FALSE(shown[qsizetype(i)]->icon().isNull());
    }
    // Read and Write wait for their commands.
    EXPECT_TRUE(ToolButton(*form, "SpeedButton7")->isEnabled());
    EXPECT_TRUE(ToolButton(*form, "SpeedButton9")->isEnabled());

    EXPECT_EQ(PageControl(*form)->count(), 2);
    EXPECT_EQ(PageControl(*form)->tabText(0), QStringLiteral("Memory"));
    EXPECT_EQ(PageControl(*form)->tabText(1), QStringLiteral("Menu"));
    EXPECT_EQ(PageControl(*form)->currentIndex(), 0);
    EXPECT_EQ(FindControl<QLabel>(*form, "Label1")->text(), QStringLiteral("Comment"));
    EXPECT_EQ(CommentBox(*form)->maxLength(), 50);
    EXPECT_EQ(CommentBox(*form)->width(), 450);
    const std::array<int, 4> widths{150, 50, 90, 50};
    for (std::size_t i = 0; i < widths.size(); ++i)
        EXPECT_EQ(StatusPanels(*form)[i]->width(), widths[i]);
    EXPECT_EQ(StatusPanels(*form)[1]->alignment(), Qt::AlignCenter);
}

// Compares whole lists, so an added, missing or reordered item or separator fails as surely as a
// changed caption. The "&" marks the access key and is part of the expected text.
TEST(MainFormTest, MenuBarAndPopupHoldEveryItemWithCaptionAndShortcut) {
    auto form = MakeMainForm();
    QStringList bar;
    for (const QAction* menu : form->menuBar()->actions())
        bar << menu->text();
    EXPECT_EQ(bar, (QStringList{"&File", "&Radio", "&Edit", "&Help"}));
    EXPECT_EQ(MenuItems(FindMenu(*form, "File1")),
              (QStringList{"New1 &New Ctrl+N", "Open1 &Open... Ctrl+O", "Save1 &Save Ctrl+S",
                           "Save2 Save &As...", "-", "Print1 &Print...", "-", "Exit1 E&xit"}));
    EXPECT_EQ(MenuItems(FindMenu(*form, "Radio1")),
              (QStringList{"Read1 &Read", "Write1 &Write", "-", "PortSelect1 &Port Select",
                           "PortSpeed1 Port &Speed", "-", "N1200MHzUnit1 &1200MHz Unit"}));
    EXPECT_EQ(MenuItems(FindMenu(*form, "Read1")),
              (QStringList{"ReadAll1 &All", "ReadMemory1 &Memory", "ReadMenu1 M&enu"}));
    EXPECT_EQ(MenuItems(FindMenu(*form, "Write1")),
              (QStringList{"WriteAll1 &All", "WriteMemory1 &Memory", "WriteMenu1 M&enu"}));
    EXPECT_EQ(MenuItems(FindMenu(*form, "PortSelect1")),
              (QStringList{"Com11 Com&1", "Com21 Com&2", "Com31 Com&3", "Com41 Com&4"}));
    EXPECT_EQ(MenuItems(FindMenu(*form, "PortSpeed1")),
              (QStringList{"N9600bps1 &9600bps", "N19200bps1 &19200bps", "N38400bps1 &38400bps",
                           "N57600bps1 &57600bps"}));
    EXPECT_EQ(MenuItems(FindMenu(*form, "Edit1")),
              (QStringList{"Cut1 Cu&t Ctrl+X", "Copy1 &Copy Ctrl+C", "Paste1 &Paste Ctrl+V",
                           "Delete1 &Delete Ctrl+Del", "-", "MemorySort1 Memory channel &Sort..."}));
    EXPECT_EQ(MenuItems(FindMenu(*form, "Help1")),
              (QStringList{"Help2 &Help Topics", "-", "About1 &About..."}));
    // The popup's commands are actions of their own, named with a 2, and carry no shortcuts. In Qt
    // a key shared by two enabled actions of one window can become ambiguous and trigger neither,
    // so Ctrl+X and the others stay with the Edit menu.
    EXPECT_EQ(MenuItems(FindMenu(*form, "PopupMenu1")),
              (QStringList{"Cut2 Cu&t", "Copy2 &Copy", "Paste2 &Paste", "Delete2 &Delete"}));
    EXPECT_TRUE(MenuItem(*form, "N1200MHzUnit1")->isCheckable());
    EXPECT_FALSE(MenuItem(*form, "Help2")->isEnabled());
    for (QAction* command :
         {MenuItem(*form, "Cut1"), MenuItem(*form, "Copy1"), MenuItem(*form, "Delete1"),
          MenuItem(*form, "MemorySort1"), MenuItem(*form, "ReadAll1"), MenuItem(*form, "WriteAll1")})
        EXPECT_TRUE(command->isEnabled()) << command->objectName().toStdString();
    EXPECT_FALSE(MenuItem(*form, "Paste1")->isEnabled()); // until the first show has read the clipboard
}

// Covers the two limits of the box, length and character set, and the changed flag that goes with
// its text.
TEST(MainFormTest, CommentBoxMarksChangesAndHoldsFiftyWindows1252Characters) {
    auto form = MakeMainForm();
    form->show();
    CommentBox(*form)->setFocus();
    QTest::keyClicks(CommentBox(*form), QStringLiteral("A"));
    EXPECT_TRUE(form->DataChanged);
    // The box already holds the "A", so 49 of the 60 characters fit and the last 11 are refused: 1
    // + 49 = 50.
    QTest::keyClicks(CommentBox(*form), QString(60, QLatin1Char('x')));
    EXPECT_EQ(CommentBox(*form)->text().size(), 50);

    CommentBox(*form)->clear();
    // "€" exists in Windows-1252 (byte 0x80) although its code point is far above 0xFF, while "あ"
    // does not exist there. The unfit character alone is dropped, and the typing around it goes
    // on.
    TypeText(CommentBox(*form), QString::fromUtf8("a€あb"));
    EXPECT_EQ(CommentBox(*form)->text(), QString::fromUtf8("a€b"));

    // The typing above has set the flag, so without this reset the next check would pass whatever
    // setText did.
    form->DataChanged = false;
    CommentBox(*form)->setText(FromWindows1252("Club \x80\x8d\xff"));
    EXPECT_TRUE(form->DataChanged); // every change of the box counts, also one the program makes
    // The round trip has to keep all bytes. 0x8D has no printable character in Windows-1252 and
    // travels as the control character U+008D; 0x80 becomes "€" and 0xFF becomes "ÿ".
    EXPECT_EQ(ToWindows1252(CommentBox(*form)->text()), "Club \x80\x8d\xff");
    EXPECT_EQ(CommentBox(*form)->text(), QString::fromUtf8("Club €\u008dÿ"));
}

// The comment is one line of the data file: a pasted line break is refused and the box keeps its text.
TEST(MainFormTest, CommentBoxRefusesAPastedLineBreak) {
    auto form = MakeMainForm();
    form->show();
    CommentBox(*form)->setText(QStringLiteral("club"));
    CommentBox(*form)->setFocus();
    // The break stands at the start, in the middle and alone, as LF, CR and CRLF. The paste is
    // refused as a whole: cutting "x\ry" at its break would leave "clubx", and dropping the break
    // would leave "clubxy".
    for (const char* pasted : {"\n0123ABCDEFGHIJ", "x\ry", "\r\n"}) {
        QApplication::clipboard()->setText(QLatin1String(pasted));
        // Moves the caret to the end and lifts any selection, so that an accepted paste would
        // append and show up in the text instead of replacing it.
        QTest::keyClick(CommentBox(*form), Qt::Key_End);
        QTest::keyClick(CommentBox(*form), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(CommentBox(*form)->text(), QStringLiteral("club")) << pasted;
    }
    // The counter-check: an ordinary text does go in by the same keys, so the refusals above are
    // not merely a paste that never arrived.
    QApplication::clipboard()->setText(QStringLiteral(" net"));
    QTest::keyClick(CommentBox(*form), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(CommentBox(*form)->text(), QStringLiteral("club net"));
}

// Walks from the Memory page to the Menu page and back, checking at each stop that menu, commands,
// shortcuts, buttons and status panels agree on the page shown.
TEST(MainFormTest, ThePageSwitchEnablesTheEditCommandsOnlyOnTheMemoryPage) {
    auto form = MakeMainForm();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get())); // shortcuts go to the active window
    StoreChannelRecord(*form, 0, 0, MakeRecord(0));
    int deletes = 0;
    QObject::connect(MenuItem(*form, "Delete1"), &QAction::triggered, [&] { ++deletes; });
    // Filler text, so that finding the panels empty after the switch proves that the switch
    // cleared them.
    for (QLabel* panel : StatusPanels(*form))
        panel->setText(QStringLiteral("x"));

    PageControl(*form)->setCurrentIndex(1);
    EXPECT_FALSE(FindMenu(*form, "Edit1")->menuAction()->isEnabled());
    // With the menu go its commands, shortcuts and all.
    for (QAction* command : {MenuItem(*form, "Cut1"), MenuItem(*form, "Copy1"), MenuItem(*form, "Paste1"),
                             MenuItem(*form, "Delete1"), MenuItem(*form, "MemorySort1")})
        EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
    // Sends the Delete command's shortcut while its menu is off; the counter shows whether the
    // command ran. The same keys are sent again on the Memory page, where they have to count.
    QTest::keyClick(PageControl(*form), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(deletes, 0);
    for (QToolButton* button : {ToolButton(*form, "SpeedButton1"), ToolButton(*form, "SpeedButton2"),
                                ToolButton(*form, "SpeedButton3")})
        EXPECT_FALSE(button->isEnabled());
    for (QLabel* panel : StatusPanels(*form))
        EXPECT_TRUE(panel->text().isEmpty());
    PutChannelBlock(ChannelClipboardBlock(*form, 0)); // the clipboard takes a channel meanwhile
    // Enabling the command alone must not bring its button back here: the button needs both an
    // enabled Paste command and the Memory page.
    MenuItem(*form, "Paste1")->setEnabled(true);
    EXPECT_FALSE(ToolButton(*form, "SpeedButton3")->isEnabled());

    PageControl(*form)->setCurrentIndex(0);
    EXPECT_TRUE(FindMenu(*form, "Edit1")->menuAction()->isEnabled());
    EXPECT_TRUE(ToolButton(*form, "SpeedButton1")->isEnabled());
    EXPECT_TRUE(ToolButton(*form, "SpeedButton2")->isEnabled());
    EXPECT_TRUE(ToolButton(*form, "SpeedButton3")->isEnabled()); // the switch read the clipboard
    EXPECT_TRUE(MenuItem(*form, "MemorySort1")->isEnabled());
    // The shortcut is now sent from the grid, and the counter goes from 0 to 1: the command is
    // back and runs once for one key press.
    ChannelGrid(*form)->setFocus();
    QTest::keyClick(ChannelGrid(*form), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(deletes, 1);
    MenuItem(*form, "Paste1")->setEnabled(false); // the Paste button follows its command
    EXPECT_FALSE(ToolButton(*form, "SpeedButton3")->isEnabled());
}

TEST(MainFormTest, TheCommentFontFollowsTheDestination) {
    // The form is a temporary that lives until the end of the full expression, so the box still
    // exists while its font is read and compared.
    EXPECT_EQ(CommentBox(*MakeMainForm("600"))->font().family(), QStringLiteral("Times New Roman"));
    // This family name is spelled with full-width letters and a full-width blank; the same name in
    // ASCII letters would compare unequal.
    EXPECT_EQ(CommentBox(*MakeMainForm("F82"))->font().family(), QString::fromUtf8("ＭＳ　Ｐ明朝"));
}

TEST(MainFormTest, AboutBoxAndWelcomeSplash) {
    auto form = MakeMainForm();
    QString version;
    // Registered before the trigger, since the trigger blocks while the box is up. A failing
    // ASSERT inside the lambda leaves just the lambda, not the test. The version is copied out
    // here and compared once the box has closed.
    WhenModalShown([&](QWidget* modal) {
        auto* about = qobject_cast<TAboutBox*>(modal);
        ASSERT_NE(about, nullptr);
        version = about->Version->text();
        EXPECT_EQ(about->windowTitle(), QStringLiteral("About Chanwise"));
        about->OKButton->click();
    });
    MenuItem(*form, "About1")->trigger();
    EXPECT_EQ(version, QStringLiteral("Version 0.00 Beta"));

    bool timerRunning = false;
    WhenModalShown([&](QWidget* modal) {
        auto* welcome = qobject_cast<TWelcomeForm*>(modal);
        ASSERT_NE(welcome, nullptr);
        // Both parts are read before the interval is shortened below; the splash normally stands
        // for 2000 ms. The variable starts as false, so a splash that never appears fails the test
        // too.
        timerRunning = welcome->Timer1->isActive() && welcome->Timer1->interval() == 2000;
        EXPECT_EQ(welcome->Label2->text(), QStringLiteral("Chanwise for Sorvane(X)/Quorel"));
        welcome->Timer1->setInterval(1); // its own timer closes it
        welcome->Timer1->start();
    });
    // Calls the show handler directly, which puts up the splash and comes back once the timer has
    // closed it.
    form->FormShow({});
    EXPECT_TRUE(timerRunning);
    // The closed splash is hidden but can still be found under the main form.
    EXPECT_FALSE(FindControl<TWelcomeForm>(*form, "WelcomeForm")->isVisible());
}

// Goes through the ways to close: unchanged data closes without a question, Cancel keeps the
// window open, Yes closes it only if the save succeeds, and No closes it without saving.
TEST(MainFormTest, ClosingAsksOnlyAboutUnsavedChanges) {
    // Both logs are declared before the form and so outlive it: locals are destroyed in reverse
    // order.
    TMessageLog messages;
    TFileDialogLog dialogs;
    auto form = MakeMainForm();
    form->show();
    MenuItem(*form, "Exit1")->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(messages.Shown.empty());

    form->show();
    // Setting the text marks the data as changed, which is what makes the closes below ask.
    CommentBox(*form)->setText(QStringLiteral("edited"));
    messages.Answers = {TMessageAnswer::Cancel, TMessageAnswer::Yes}; // the second: Yes, then no file chosen
    // The first close takes Cancel and stops at the question. The second takes Yes, opens the save
    // dialog and gets no file name, which counts as not saved. That makes two messages but one
    // dialog request.
    form->close();
    form->close();
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(messages.Shown.size(), 2u);
    EXPECT_EQ(messages.Shown[0].Text, QStringLiteral("Data is changed.\nDo you want to save the changes?"));
    EXPECT_EQ(messages.Shown[0].Icon, TMessageIcon::Exclamation);
    EXPECT_EQ(messages.Shown[0].Buttons, TMessageButtons::YesNoCancel);
    ASSERT_EQ(dialogs.Requests.size(), 1u);
    EXPECT_EQ(dialogs.Requests[0].FileName, QStringLiteral("Untitled"));

    // Yes with a name the file cannot take: "File Open error." and the window stays with its edits.
    messages.Answers = {TMessageAnswer::Yes};
    dialogs.Answers = {QStringLiteral("/tmp/chanwise-test.txt")};
    form->close();
    EXPECT_TRUE(form->isVisible());
    // The last message is checked, because the question about the changes comes before it in the
    // log.
    EXPECT_EQ(messages.Shown.back().Text, QStringLiteral("File Open error."));
    EXPECT_TRUE(form->DataChanged);

    // The data still counts as changed, so the question comes once more and needs its own answer;
    // No lets the window go with the edits unsaved.
    messages.Answers = {TMessageAnswer::No};
    form->close();
    EXPECT_FALSE(form->isVisible());
}

TEST(MainFormTest, TheGridAndThePanelsShowTheDocumentAndTheSelectedChannel) {
    auto form = MakeMainForm();
    form->show();
    // Channel 005: 145.2 MHz FM, tone 08, plus shift of 600 kHz, named CLUB.
    StoreChannelRecord(*form, 5, 0,
                       std::string("0005") + "00145200000" + "4" + "0" + "1" + "08" + "08" + "000" + "0" +
                           "1" + "000600000" + "05" + "0" + "CLUB");
    // Channel 000 is selected from the start.
    EXPECT_EQ(ChannelGrid(*form)->currentRow(), 0);
    StoreChannelRecord(*form, 0, 0,
                       std::string("0000") + "00145200000" + "4" + "0" + "0" + "00" + "00" + "000" + "0" +
                           "2" + "000600000" + "05" + "0" + "");
    // Storing a record straight into the document does not change the selection, and channel 0 is
    // selected already. Leaving the page and returning makes the form fill the panels again from
    // the document.
    PageControl(*form)->setCurrentIndex(1);
    PageControl(*form)->setCurrentIndex(0);
    EXPECT_EQ(StatusPanels(*form)[1]->text(), QStringLiteral("-"));
    TFileDialogLog dialogs;
    QTemporaryDir dir;
    // One answer for the save and one for the open, both naming the same file, so the second form
    // reads what the first has written.
    dialogs.Answers = {dir.filePath(QStringLiteral("a.cwf")), dir.filePath(QStringLiteral("a.cwf"))};
    MenuItem(*form, "Save2")->trigger();
    auto other = MakeMainForm();
    other->show();
    MenuItem(*other, "Open1")->trigger();
    EXPECT_EQ(ChannelGrid(*other)->item(5, 7)->text(), QStringLiteral("CLUB"));

    // Loose labels filled by ShowChannelStatus serve as the expected values. The test thus checks
    // that the form shows that function's result for the selected channel, not the exact wording.
    std::array<QLabel, 4> expected;
    ShowChannelStatus(*other, 5, {&expected[0], &expected[1], &expected[2], &expected[3]});
    ChannelGrid(*other)->setCurrentCell(5, 1);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(StatusPanels(*other)[i]->text(), expected[i].text()) << i;
    // Without this the comparison above would also pass if both sides were empty.
    EXPECT_FALSE(expected[0].text().isEmpty());

    // On the "Menu" page a change of the grid's selection leaves the panels empty.
    ChannelGrid(*other)->setCurrentCell(0, 1);
    PageControl(*other)->setCurrentIndex(1);
    // The selection moves from channel 0 to channel 5 while the grid's page is hidden.
    ChannelGrid(*other)->setCurrentCell(5, 1);
    for (QLabel* panel : StatusPanels(*other))
        EXPECT_TRUE(panel->text().isEmpty());
    PageControl(*other)->setCurrentIndex(0); // back on the grid: the panels come back
    // The text is that of channel 5, so a selection made while the other page was shown is picked
    // up on return.
    EXPECT_EQ(StatusPanels(*other)[0]->text(), expected[0].text());
}

TEST(MainFormTest, AfterNewClickingThroughEveryItemAndBothBanksChangesNothing) {
    auto form = MakeMainForm();
    form->show();
    PageControl(*form)->setCurrentIndex(1);
    auto* list = FindControl<QListWidget>(*form, "ListBox1");
    const QList<QRadioButton*> banks =
        FindControl<QGroupBox>(*form, "RadioGroup1")->findChildren<QRadioButton*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(banks.size(), 2);
    // Leaves the first bank before New, so that finding bank 0 shown afterwards is the work of
    // New.
    banks[1]->click();
    MenuItem(*form, "New1")->trigger();
    EXPECT_EQ(FindControl<TMenuPage>(*form, "Menu")->ShownBank(), 0);
    // Taken after New, so the clicks are compared with the fresh document rather than with the
    // state before it.
    const auto before = form->MenuBanks;
    // Visits each item in both banks. Showing an item fills its controls, and a control that
    // reported this as an edit would write into the document.
    for (QRadioButton* bank : banks) {
        bank->click();
        for (int row = 0; row < list->count(); ++row)
            list->setCurrentRow(row);
    }
    // The flag is checked besides the bytes because writing an equal value back would leave the
    // bytes alone and still mark the document as changed.
    EXPECT_FALSE(form->DataChanged);
    EXPECT_EQ(form->MenuBanks[0].Bytes, before[0].Bytes);
    EXPECT_EQ(form->MenuBanks[1].Bytes, before[1].Bytes);
}
