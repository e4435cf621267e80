#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "channels/ChannelStore.h"
#include "channels/MemoryForm.h"
#include "document/MainData.h"
#include "document/TextSlot.h"
#include "platform/EditBox.h"
#include "platform/UpDown.h"
#include "platform/Windows1252.h"
#include "support/FindControl.h"
#include "support/MessageLog.h"
#include "support/TestDocument.h"

namespace {

const QString InvalidFrequency = "Invalid Frequency.\nPlease check and try again.";
const QString InvalidCharacter = "Invalid character.\nPlease check and try again.";
// LeaveQuestion comes up when the dialog moves to another channel, CloseQuestion when it closes.
// They differ only in the trailing space, which the exact comparisons below depend on.
const QString LeaveQuestion = "The contents has been changed.\nDo you want to change?";
const QString CloseQuestion = "The contents has been changed.\nDo you want to change? ";

struct MemoryFormTest : testing::Test {
    TMainData Main;
    TMessageLog Messages;
    std::unique_ptr<TMemoryForm> Form;
    // Counts ChannelStored calls, which stand for the grid being asked to redraw.
    int Refreshes = 0;

    // Writes the type texts before the form is constructed, so that the form starts with them in
    // place. A second call replaces the form but leaves the channel records in Main as they are.
    void Build(std::string_view Type = "600", std::string_view Unit = "0") {
        StoreSlotText(Main.TypeCode, Type);
        StoreSlotText(Main.Has1200MHzUnit, Unit);
        Form = std::make_unique<TMemoryForm>(Main);
        Form->ChannelStored = [this] { ++Refreshes; };
    }

    // Shows the dialog as the grid does, without its modal loop.
    void Open(int Channel) {
        if (!Form)
            Build();
        Spin()->SetPosition(Channel);
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }

    // The store is indexed by part first and channel second. Part 0 is the main record; part 1
    // holds the second frequency of a split or range channel and is empty otherwise.
    std::string Part(int Channel, int Number) {
        return SlotText(Main.ChannelStore[std::size_t(Number)][std::size_t(Channel)]);
    }

    QStringList Texts() {
        QStringList texts;
        for (const TMessageRequest& shown : Messages.Shown)
            texts << shown.Text;
        return texts;
    }

    // Types a character that has no key of its own on the test's keyboard.
    static void TypeCharacter(QWidget* Control, QChar Character) {
        // The character travels in the event's text while the key code stays unknown, so the form
        // has to judge the text. sendEvent delivers it before returning, so the result can be
        // checked at once.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(Character));
        QApplication::sendEvent(Control, &press);
    }

    TEditBox* Box(const char* Name) { return FindControl<TEditBox>(*Form, Name); }
    QComboBox* List(const char* Name) { return FindControl<QComboBox>(*Form, Name); }
    QCheckBox* Check(const char* Name) { return FindControl<QCheckBox>(*Form, Name); }
    QRadioButton* Radio(const char* Name) { return FindControl<QRadioButton>(*Form, Name); }
    QPushButton* Button(const char* Name) { return FindControl<QPushButton>(*Form, Name); }
    QLabel* Label(const char* Name) { return FindControl<QLabel>(*Form, Name); }
    TUpDown* Spin() { return FindControl<TUpDown>(*Form, "UpDown1"); }

    // QTest::keyClick sends to the given widget whether or not it has the focus, so the focus is
    // set first to match what a user would have.
    void Key(QWidget* Control, Qt::Key Key) {
        Control->setFocus();
        QTest::keyClick(Control, Key);
    }
};

TEST_F(MemoryFormTest, TheFormAndItsControls) {
    Build();
    EXPECT_EQ(Form->windowTitle(), "Memory Channel");
    EXPECT_FALSE(Form->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(Form->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(Box("Edit5")->TypingLimit(), 3);
    EXPECT_EQ(Box("Edit1")->TypingLimit(), 11);
    EXPECT_EQ(Box("Edit3")->TypingLimit(), 11);
    EXPECT_EQ(Box("Edit2")->TypingLimit(), 5);
    EXPECT_EQ(Box("Edit4")->TypingLimit(), 7);
    EXPECT_EQ(List("ComboBox1")->count(), 8);
    EXPECT_EQ(List("ComboBox1")->itemText(7), "FSK-R");
    EXPECT_EQ(List("ComboBox3")->count(), 39);
    EXPECT_EQ(List("ComboBox4")->count(), 38);
    EXPECT_EQ(List("ComboBox5")->count(), 104);
    EXPECT_EQ(List("ComboBox5")->itemText(103), "754");
    EXPECT_EQ(List("ComboBox6")->count(), 10);
    EXPECT_EQ(Button("Button2")->text(), "&OK");
    EXPECT_EQ(Button("Button1")->text(), "&Close");
    EXPECT_FALSE(Button("Button2")->autoDefault() || Button("Button1")->autoDefault());
}

TEST_F(MemoryFormTest, AnEmptyChannelShowsTheDefaultsAndCloseAsksNothing) {
    Open(5);
    EXPECT_EQ(Box("Edit5")->text(), "5");
    EXPECT_EQ(Box("Edit1")->text(), "14.000000");
    EXPECT_EQ(List("ComboBox1")->currentText(), "LSB");
    EXPECT_EQ(List("ComboBox7")->currentIndex(), 0);
    EXPECT_EQ(Box("Edit2")->text(), "600");
    EXPECT_EQ(Box("Edit3")->text(), "14.000000");
    EXPECT_EQ(List("ComboBox2")->currentText(), "LSB");
    EXPECT_TRUE(Radio("RadioButton1")->isChecked());
    EXPECT_FALSE(Check("CheckBox2")->isChecked() || Check("CheckBox3")->isChecked() ||
                 Check("CheckBox4")->isChecked());
    EXPECT_EQ(List("ComboBox3")->currentText(), "88.5Hz");
    EXPECT_EQ(List("ComboBox4")->currentText(), "88.5Hz");
    EXPECT_EQ(List("ComboBox5")->currentText(), "023");
    EXPECT_EQ(List("ComboBox6")->currentText(), "0");
    EXPECT_EQ(Box("Edit4")->text(), "");
    EXPECT_FALSE(Check("CheckBox5")->isChecked());
    EXPECT_TRUE(Box("Edit1")->hasFocus());
    EXPECT_FALSE(Form->Edited());

    // A click on the radio button already checked changes nothing: no edit.
    QTest::mouseClick(Radio("RadioButton1"), Qt::LeftButton);
    EXPECT_TRUE(Radio("RadioButton1")->isChecked());
    EXPECT_FALSE(Form->Edited());
    QTest::mouseClick(Button("Button1"), Qt::LeftButton);
    EXPECT_TRUE(Messages.Shown.empty());
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Part(5, 0), "");
    EXPECT_FALSE(Main.DataChanged);
}

TEST_F(MemoryFormTest, OkStoresTheChannelAndRefreshesTheGrid) {
    Open(5);
    QTest::mouseClick(Button("Button2"), Qt::LeftButton);
    EXPECT_EQ(Part(5, 0), "000500014000000100080800000000600000000");
    EXPECT_EQ(Part(5, 1), "");
    EXPECT_TRUE(Main.DataChanged);
    EXPECT_EQ(Refreshes, 1);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_TRUE(Messages.Shown.empty());
}

// A record from a file, the radio or the clipboard may hold what no one could type: the boxes show it
// whole and as it stands, and OK reads what they show.
TEST_F(MemoryFormTest, StoredTextsShowWholeAndOkReadsThem) {
    Build();
    StoreChannelRecord(Main, 12, 0, MakeRecord(12, {.Frequency = "00x14000000", .Offset = "150000000"}));
    Open(12);
    EXPECT_EQ(Box("Edit1")->text(), "x14.000000");
    EXPECT_EQ(Box("Edit2")->text(), "150000");
    EXPECT_FALSE(Form->Edited());
    QTest::mouseClick(Button("Button2"), Qt::LeftButton);
    // "x14" reads as 0 Hz, which the band's lower edge brings up to 30 kHz.
    EXPECT_EQ(Part(12, 0).substr(4, 11), "00000030000");
    EXPECT_EQ(Part(12, 0).substr(27, 9), "059950000");
    EXPECT_EQ(Texts(), QStringList{"Frequency is rounded."});
}

// Only what the user types or pastes is limited and filtered: what a box already held stays.
TEST_F(MemoryFormTest, TypingIsLimitedEvenInALongerStoredText) {
    Build();
    StoreChannelRecord(Main, 12, 0, MakeRecord(12, {.Frequency = "00x14000000", .Offset = "150000000"}));
    Open(12);
    Box("Edit2")->setFocus();
    Box("Edit2")->end(false);
    QTest::keyClicks(Box("Edit2"), "7");
    EXPECT_EQ(Box("Edit2")->text(), "150000");
    EXPECT_FALSE(Form->Edited());
    QTest::keyClick(Box("Edit2"), Qt::Key_Backspace);
    QTest::keyClicks(Box("Edit2"), "7");
    EXPECT_EQ(Box("Edit2")->text(), "15000"); // five digits can be typed
    EXPECT_TRUE(Form->Edited());

    Box("Edit1")->setFocus();
    Box("Edit1")->end(false);
    QApplication::clipboard()->setText("5y");
    Box("Edit1")->paste();
    EXPECT_EQ(Box("Edit1")->text(), "x14.0000005"); // the stray x stays, the pasted y does not
    EXPECT_TRUE(Messages.Shown.empty());
}

// Undo gives back what the user's edit took away, whole: OK reads the stored offset, not one cut to
// the five digits that can be typed.
TEST_F(MemoryFormTest, UndoGivesBackALongerStoredTextWhole) {
    Build();
    StoreChannelRecord(Main, 12, 0, MakeRecord(12, {.Frequency = "00014000000", .Offset = "150000000"}));
    Open(12);
    Box("Edit2")->setFocus();
    QTest::keyClick(Box("Edit2"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Box("Edit2"), Qt::Key_Backspace);
    ASSERT_EQ(Box("Edit2")->text(), "");
    QTest::keyClick(Box("Edit2"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Box("Edit2")->text(), "150000");
    QTest::mouseClick(Button("Button2"), Qt::LeftButton);
    EXPECT_EQ(Part(12, 0).substr(27, 9), "059950000");
}

// A channel loaded starts the Undo history of every box afresh, also where it holds the same texts as
// the channel before: Redo brings nothing typed for channel 3 into channel 4, nor into channel 3
// loaded again.
TEST_F(MemoryFormTest, ALoadedChannelStartsTheBoxesHistoryAfresh) {
    Build();
    for (int channel : {3, 4})
        StoreChannelRecord(Main, channel, 0, MakeRecord(channel, {.Frequency = "00145000000"}));
    struct TBox {
        const char* Name;
        QString Shown;
        const char* Typed;
    };
    const TBox boxes[] = {{"Edit1", "145.000000", "7"}, {"Edit2", "600", "5"}, {"Edit4", "CLUB", "X"}};
    const auto typeAndUndo = [&] {
        for (const TBox& b : boxes) {
            Box(b.Name)->setFocus();
            QTest::keyClick(Box(b.Name), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(Box(b.Name), b.Typed);
            ASSERT_EQ(Box(b.Name)->text(), b.Typed) << b.Name;
            QTest::keyClick(Box(b.Name), Qt::Key_Z, Qt::ControlModifier);
            ASSERT_EQ(Box(b.Name)->text(), b.Shown) << b.Name; // the typed text waits for Redo
        }
    };
    const auto redoBringsNothing = [&] {
        for (const TBox& b : boxes) {
            Box(b.Name)->setFocus();
            QTest::keyClick(Box(b.Name), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_EQ(Box(b.Name)->text(), b.Shown) << b.Name;
            QTest::keyClick(Box(b.Name), Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(Box(b.Name)->text(), b.Shown) << b.Name;
        }
    };

    Open(3);
    typeAndUndo();
    Messages.Answers = {TMessageAnswer::No};
    Key(Box("Edit1"), Qt::Key_PageUp);
    EXPECT_EQ(Texts(), QStringList{LeaveQuestion});
    ASSERT_EQ(Box("Edit5")->text(), "4");
    redoBringsNothing();
    QTest::mouseClick(Button("Button2"), Qt::LeftButton);
    EXPECT_EQ(Part(4, 0).substr(4, 11), "00145000000");
    EXPECT_EQ(Part(4, 0).substr(27, 9), "000600000");
    EXPECT_EQ(Part(4, 0).substr(39), "CLUB");

    // The dialog closed and opened again on the same channel.
    Messages.Shown.clear();
    Open(3);
    typeAndUndo();
    Messages.Answers = {TMessageAnswer::No};
    QTest::mouseClick(Button("Button1"), Qt::LeftButton);
    EXPECT_EQ(Texts(), QStringList{CloseQuestion});
    ASSERT_FALSE(Form->isVisible());
    Open(3);
    redoBringsNothing();
    EXPECT_EQ(Part(3, 0), MakeRecord(3, {.Frequency = "00145000000"}));
}

TEST_F(MemoryFormTest, UnreadableFrequenciesKeepTheDialogOpen) {
    Open(5);
    Box("Edit1")->clear();
    QTest::keyClicks(Box("Edit1"), "1.2.3");
    QTest::mouseClick(Button("Button2"), Qt::LeftButton);
    EXPECT_EQ(Texts(), QStringList{InvalidFrequency});
    EXPECT_EQ(Messages.Shown[0].Icon, TMessageIcon::Information);
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Part(5, 0), "");
    EXPECT_TRUE(Main.DataChanged);
    EXPECT_TRUE(Form->Edited());

    // An unreadable transmit text, hidden again by choosing "Simplex", is still read by OK.
    Box("Edit1")->setText("14");
    QTest::mouseClick(Radio("RadioButton4"), Qt::LeftButton);
    EXPECT_FALSE(Box("Edit3")->isHidden());
    Box("Edit3")->clear();
    QTest::keyClicks(Box("Edit3"), "1..2");
    QTest::mouseClick(Radio("RadioButton1"), Qt::LeftButton);
    EXPECT_TRUE(Box("Edit3")->isHidden());
    QTest::mouseClick(Button("Button2"), Qt::LeftButton);
    EXPECT_EQ(Texts(), (QStringList{InvalidFrequency, InvalidFrequency}));
    EXPECT_TRUE(Form->isVisible());
}

TEST_F(MemoryFormTest, LoadingIsNoEditAndFillsEveryControl) {
    Build();
    StoreChannelRecord(Main, 12, 0, MakeRecord(12, {.LockOut = '1', .ToneType = '2', .Reverse = '1'}));
    Open(12);
    EXPECT_FALSE(Form->Edited());
    EXPECT_EQ(Box("Edit1")->text(), "145.500000");
    EXPECT_EQ(List("ComboBox1")->currentText(), "FM");
    EXPECT_EQ(List("ComboBox7")->currentText(), "10kHz");
    EXPECT_TRUE(Radio("RadioButton3")->isChecked());
    EXPECT_TRUE(Check("CheckBox1")->isChecked());
    EXPECT_FALSE(Check("CheckBox1")->isHidden());
    EXPECT_TRUE(Check("CheckBox3")->isChecked());
    EXPECT_EQ(List("ComboBox6")->currentText(), "3");
    EXPECT_EQ(Box("Edit4")->text(), "CLUB");
    EXPECT_TRUE(Check("CheckBox5")->isChecked());
    EXPECT_TRUE(Messages.Shown.empty());
    QTest::mouseClick(Button("Button2"), Qt::LeftButton);
    EXPECT_EQ(Part(12, 0), MakeRecord(12, {.LockOut = '1', .ToneType = '2', .Reverse = '1'}));
}

TEST_F(MemoryFormTest, SplitAndRangeChannels) {
    Build();
    StoreChannelRecord(Main, 12, 0, MakeRecord(12, {.Shift = '0'}));
    StoreChannelRecord(Main, 12, 1, MakeRecord(12, {.Part = '1', .Frequency = "00146000000", .Shift = '0'}));
    Open(12);
    EXPECT_TRUE(Radio("RadioButton4")->isChecked());
    EXPECT_FALSE(Box("Edit3")->isHidden() || List("ComboBox2")->isHidden() || List("ComboBox8")->isHidden());
    EXPECT_EQ(Label("Label1")->text(), "Rx Frequency");
    EXPECT_EQ(Label("Label5")->text(), "Tx Frequency");

    // PageUp lands on 13, End on 299, PageDown on 298 ... Home on 0: the range channels on the way.
    Key(Box("Edit1"), Qt::Key_End);
    Key(Box("Edit1"), Qt::Key_PageDown);
    Key(Box("Edit1"), Qt::Key_PageDown);
    Key(Box("Edit1"), Qt::Key_PageDown);
    Key(Box("Edit1"), Qt::Key_PageDown);
    EXPECT_EQ(Box("Edit5")->text(), "295");
    EXPECT_EQ(Label("Label1")->text(), "Open Freq.");
    EXPECT_EQ(Label("Label5")->text(), "Close Freq.");
    EXPECT_FALSE(Box("Edit3")->isHidden());
    EXPECT_TRUE(List("ComboBox2")->isHidden());
    EXPECT_TRUE(List("ComboBox8")->isHidden());
    EXPECT_TRUE(Radio("RadioButton4")->isHidden());
    Box("Edit3")->setText("150");
    QTest::mouseClick(Button("Button2"), Qt::LeftButton);
    EXPECT_EQ(Part(295, 1), "129500060000000100080800000000600000000"); // into the band of the start
    EXPECT_EQ(Texts(), QStringList{"Frequency is rounded."});
}

TEST_F(MemoryFormTest, StepListsAcrossModeChanges) {
    Open(10);
    const auto chooseMode = [this](int Mode) {
        List("ComboBox1")->setCurrentIndex(Mode);
        emit List("ComboBox1")->activated(Mode);
    };
    List("ComboBox7")->setCurrentIndex(3); // "10kHz"
    Box("Edit1")->setText("145.010");
    chooseMode(3); // to FM: clamped with the 12.5 kHz step, then the ten steps from "5kHz"
    EXPECT_EQ(Box("Edit1")->text(), "145.000000");
    EXPECT_EQ(Texts(), QStringList{"Frequency is rounded."});
    EXPECT_EQ(List("ComboBox7")->count(), 10);
    EXPECT_EQ(List("ComboBox7")->currentText(), "5kHz");
    EXPECT_FALSE(Radio("RadioButton2")->isHidden());
    EXPECT_TRUE(Form->Edited());
    List("ComboBox7")->setCurrentIndex(5);
    chooseMode(4); // to AM: the list and its selection stay
    EXPECT_EQ(List("ComboBox7")->currentText(), "20kHz");
    chooseMode(1); // to USB: the four steps from "1kHz"
    EXPECT_EQ(List("ComboBox7")->count(), 4);
    EXPECT_EQ(List("ComboBox7")->currentText(), "1kHz");
    EXPECT_TRUE(Radio("RadioButton2")->isHidden());

    // An FM channel's stored step 05 shows "20kHz" whichever channel was shown before.
    StoreChannelRecord(Main, 11, 0, MakeRecord(11, {.Step = "05"}));
    Messages.Answers = {TMessageAnswer::No};
    Key(Box("Edit1"), Qt::Key_PageUp);
    EXPECT_EQ(List("ComboBox7")->currentText(), "20kHz");
}

TEST_F(MemoryFormTest, FixedMinusShiftByDestinationAndBand) {
    Build("E10");
    StoreChannelRecord(Main, 20, 0, MakeRecord(20, {.Frequency = "00435000000", .Shift = '3'}));
    Open(20);
    EXPECT_FALSE(Radio("RadioButton5")->isHidden());
    EXPECT_TRUE(Radio("RadioButton5")->isEnabled());
    EXPECT_EQ(Radio("RadioButton5")->text(), "-7.6MHz Shift");
    EXPECT_TRUE(Radio("RadioButton5")->isChecked());
    // Enter at 145 MHz: disabled, and "Simplex" takes its place.
    Box("Edit1")->setFocus();
    Box("Edit1")->setText("145");
    QTest::keyClick(Box("Edit1"), Qt::Key_Return);
    EXPECT_FALSE(Radio("RadioButton5")->isEnabled());
    EXPECT_TRUE(Radio("RadioButton1")->isChecked());
    EXPECT_TRUE(Form->Edited());
    EXPECT_TRUE(Form->isVisible()); // Enter closes nothing

    Form->hide();
    Form.reset();
    Build("600");
    Open(20);
    EXPECT_TRUE(Radio("RadioButton5")->isHidden());
}

TEST_F(MemoryFormTest, EnterWithNothingToChangeIsNoEdit) {
    Build();
    StoreChannelRecord(Main, 12, 0, MakeRecord(12));
    Open(12);
    Key(Box("Edit1"), Qt::Key_Return);
    EXPECT_FALSE(Form->Edited());
    EXPECT_TRUE(Messages.Shown.empty());
    // With "Reverse" unchecked a shift button only lays out.
    QTest::mouseClick(Radio("RadioButton2"), Qt::LeftButton);
    EXPECT_TRUE(Messages.Shown.empty());
    EXPECT_FALSE(Check("CheckBox1")->isHidden());
    QTest::mouseClick(Radio("RadioButton1"), Qt::LeftButton);
    EXPECT_TRUE(Check("CheckBox1")->isHidden());
}

TEST_F(MemoryFormTest, EnterInTheOffsetBoxNormalisesIt) {
    Open(0);
    Box("Edit2")->clear();
    QTest::keyClicks(Box("Edit2"), "6a25");
    EXPECT_EQ(Box("Edit2")->text(), "625");
    Key(Box("Edit2"), Qt::Key_Return);
    EXPECT_EQ(Box("Edit2")->text(), "600");
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(Messages.Shown.empty());

    // A stored offset that Enter changes marks the channel as edited, as the re-check's changes do;
    // one that it leaves alone does not.
    StoreChannelRecord(Main, 1, 0, MakeRecord(1, {.Offset = "000625000"}));
    StoreChannelRecord(Main, 2, 0, MakeRecord(2));
    Messages.Answers = {TMessageAnswer::No, TMessageAnswer::No};
    for (const auto& [channel, edited] : {std::pair{1, true}, std::pair{2, false}}) {
        Key(Box("Edit1"), Qt::Key_PageUp);
        ASSERT_EQ(Spin()->Position(), channel);
        Key(Box("Edit2"), Qt::Key_Return);
        EXPECT_EQ(Box("Edit2")->text(), "600");
        EXPECT_EQ(Form->Edited(), edited);
    }
}

TEST_F(MemoryFormTest, TheCloseQuestion) {
    for (const TMessageAnswer answer : {TMessageAnswer::No, TMessageAnswer::Yes}) {
        Open(7);
        QTest::keyClicks(Box("Edit4"), "NEW");
        EXPECT_TRUE(Form->Edited());
        Messages.Answers = {answer};
        Key(Box("Edit4"), Qt::Key_Escape);
        ASSERT_EQ(Messages.Shown.size(), 1u);
        EXPECT_EQ(Messages.Shown[0].Text, CloseQuestion);
        EXPECT_EQ(Messages.Shown[0].Icon, TMessageIcon::Question);
        EXPECT_EQ(Messages.Shown[0].Buttons, TMessageButtons::YesNo);
        EXPECT_FALSE(Form->isVisible());
        EXPECT_FALSE(Form->Edited());
        EXPECT_EQ(Box("Edit4")->text(), "NEW");
        EXPECT_EQ(Part(7, 0).ends_with("NEW"), answer == TMessageAnswer::Yes);
        Messages.Shown.clear();
    }
    // Yes with an unreadable frequency keeps the dialog open; so does the window manager's close.
    Open(7);
    Box("Edit1")->clear();
    QTest::keyClicks(Box("Edit1"), "1..");
    Messages.Answers = {TMessageAnswer::Yes};
    Form->close();
    EXPECT_EQ(Texts(), (QStringList{CloseQuestion, InvalidFrequency}));
    EXPECT_TRUE(Form->isVisible());
}

TEST_F(MemoryFormTest, TheSpinButtonWrapsAndAsks) {
    Open(299);
    QTest::mouseClick(Spin()->UpArrow, Qt::LeftButton);
    EXPECT_EQ(Box("Edit5")->text(), "0");
    QTest::mouseClick(Spin()->DownArrow, Qt::LeftButton);
    EXPECT_EQ(Box("Edit5")->text(), "299");
    EXPECT_TRUE(Messages.Shown.empty());

    // Yes with an unreadable frequency refuses the move; the arrow is let go at once.
    Box("Edit1")->clear();
    QTest::keyClicks(Box("Edit1"), "1..");
    Messages.Answers = {TMessageAnswer::Yes};
    QTest::mousePress(Spin()->UpArrow, Qt::LeftButton);
    EXPECT_EQ(Texts(), (QStringList{LeaveQuestion, InvalidFrequency}));
    EXPECT_FALSE(Spin()->UpArrow->isDown());
    QTest::qWait(700); // longer than the repeat delay: nothing repeats
    QTest::mouseRelease(Spin()->UpArrow, Qt::LeftButton);
    EXPECT_EQ(Messages.Shown.size(), 2u);
    EXPECT_EQ(Box("Edit5")->text(), "299");
    EXPECT_EQ(Box("Edit1")->text(), "1..");

    // No drops the edits and moves.
    Messages.Answers = {TMessageAnswer::No};
    QTest::mouseClick(Spin()->UpArrow, Qt::LeftButton);
    EXPECT_EQ(Box("Edit5")->text(), "0");
    EXPECT_EQ(Box("Edit1")->text(), "14.000000");
    EXPECT_FALSE(Form->Edited());
    EXPECT_EQ(Part(299, 0), "");
}

TEST_F(MemoryFormTest, TypedChannelNumbers) {
    Open(0);
    Box("Edit5")->clear();
    QTest::keyClicks(Box("Edit5"), "3");
    QTest::keyClicks(Box("Edit5"), "0");
    EXPECT_EQ(Spin()->Position(), 30);
    QTest::keyClicks(Box("Edit5"), "0");
    EXPECT_EQ(Texts(), QStringList{"Invalid channel Number.\nPlease check and try again."});
    EXPECT_EQ(Box("Edit5")->text(), "30");
    EXPECT_EQ(Spin()->Position(), 30);
    Messages.Shown.clear();
    QTest::keyClicks(Box("Edit5"), "x"); // dropped without a message
    EXPECT_EQ(Box("Edit5")->text(), "30");
    Box("Edit5")->clear();
    QTest::keyClicks(Box("Edit5"), "4");
    EXPECT_EQ(Spin()->Position(), 4);

    // An edited channel is asked about; Yes whose apply fails puts the channel shown back.
    Box("Edit1")->clear();
    QTest::keyClicks(Box("Edit1"), "1..");
    Messages.Answers = {TMessageAnswer::Yes};
    QTest::keyClicks(Box("Edit5"), "2");
    EXPECT_EQ(Texts(), (QStringList{LeaveQuestion, InvalidFrequency}));
    EXPECT_EQ(Box("Edit5")->text(), "4");
    EXPECT_EQ(Box("Edit1")->text(), "1..");

    // A paste takes only the digits.
    QApplication::clipboard()->setText("1x2");
    Box("Edit5")->clear();
    Messages.Answers = {TMessageAnswer::No};
    Box("Edit5")->paste();
    EXPECT_EQ(Spin()->Position(), 12);
}

TEST_F(MemoryFormTest, NavigationKeys) {
    Open(0);
    Key(Box("Edit1"), Qt::Key_PageDown);
    EXPECT_EQ(Box("Edit5")->text(), "299");
    Key(List("ComboBox3"), Qt::Key_PageUp); // consumed: the list does not move
    EXPECT_EQ(Box("Edit5")->text(), "0");
    EXPECT_EQ(List("ComboBox3")->currentText(), "88.5Hz");
    Key(Box("Edit4"), Qt::Key_End);
    EXPECT_EQ(Box("Edit5")->text(), "299");
    Key(Check("CheckBox5"), Qt::Key_Home);
    EXPECT_EQ(Box("Edit5")->text(), "0");

    // No loads the next channel without storing.
    QTest::keyClicks(Box("Edit4"), "A");
    Messages.Answers = {TMessageAnswer::No};
    Key(Box("Edit4"), Qt::Key_PageUp);
    EXPECT_EQ(Texts(), QStringList{LeaveQuestion});
    EXPECT_EQ(Box("Edit5")->text(), "1");
    EXPECT_EQ(Part(0, 0), "");

    // Yes whose apply fails stays on the channel with the edits.
    Messages.Shown.clear();
    Box("Edit1")->clear();
    QTest::keyClicks(Box("Edit1"), "1..");
    Messages.Answers = {TMessageAnswer::Yes};
    Key(Box("Edit1"), Qt::Key_PageUp);
    EXPECT_EQ(Texts(), (QStringList{LeaveQuestion, InvalidFrequency}));
    EXPECT_EQ(Box("Edit5")->text(), "1");
    EXPECT_EQ(Box("Edit1")->text(), "1..");

    // An empty channel number box asks about the channel shown too.
    Messages.Shown.clear();
    Box("Edit1")->setText("7");
    Box("Edit5")->clear();
    Messages.Answers = {TMessageAnswer::Yes};
    Key(Box("Edit1"), Qt::Key_PageUp);
    EXPECT_EQ(Texts(), QStringList{LeaveQuestion});
    EXPECT_EQ(Part(1, 0).substr(4, 11), "00007000000");
    EXPECT_EQ(Box("Edit5")->text(), "2");
}

// As on every other control, also while a list is dropped down; the list closes first. Its other
// keys stay its own: Esc closes only the list.
TEST_F(MemoryFormTest, NavigationKeysWhileAListIsOpen) {
    Open(0);
    const struct {
        QComboBox* List;
        Qt::Key Key;
        const char* Shown;
    } cases[] = {
        {List("ComboBox3"), Qt::Key_PageDown, "299"},
        {List("ComboBox1"), Qt::Key_PageUp, "0"},
        {List("ComboBox7"), Qt::Key_End, "299"},
        {List("ComboBox6"), Qt::Key_Home, "0"},
    };
    for (const auto& c : cases) {
        c.List->showPopup();
        ASSERT_TRUE(c.List->view()->isVisible());
        QTest::keyClick(c.List->view(), c.Key);
        EXPECT_EQ(Box("Edit5")->text(), c.Shown);
        EXPECT_FALSE(c.List->view()->isVisible());
    }
    EXPECT_EQ(List("ComboBox3")->currentText(), "88.5Hz");
    EXPECT_FALSE(Form->Edited());

    List("ComboBox3")->showPopup();
    QTest::keyClick(List("ComboBox3")->view(), Qt::Key_Escape);
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(Messages.Shown.empty());
}

// Enter on a focused OK or Close presses it; on any other control it closes nothing.
TEST_F(MemoryFormTest, EnterPressesTheFocusedButton) {
    Open(5);
    for (QWidget* control :
         std::initializer_list<QWidget*>{Check("CheckBox5"), List("ComboBox1"), Box("Edit2")}) {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Return);
        EXPECT_TRUE(Form->isVisible());
    }
    const struct {
        QPushButton* Button;
        Qt::Key Key;
        bool Stored;
    } cases[] = {
        {Button("Button2"), Qt::Key_Return, true},
        {Button("Button1"), Qt::Key_Enter, false}, // asks first; No drops the edit
    };
    for (const auto& c : cases) {
        StoreChannelRecord(Main, 5, 0, "");
        Open(5);
        QTest::keyClicks(Box("Edit4"), "NEW");
        Messages.Answers = {TMessageAnswer::No};
        c.Button->setFocus();
        QTest::keyClick(c.Button, c.Key);
        EXPECT_FALSE(Form->isVisible());
        EXPECT_EQ(Part(5, 0).ends_with("NEW"), c.Stored);
    }
    EXPECT_EQ(Texts(), QStringList{CloseQuestion});
}

TEST_F(MemoryFormTest, NameCharacters) {
    Build("EA0"); // destination E3
    Open(0);
    Box("Edit4")->setFocus();
    QTest::keyClicks(Box("Edit4"), "A;");
    EXPECT_EQ(Box("Edit4")->text(), "A");
    EXPECT_EQ(Texts(), QStringList{InvalidCharacter});
    TypeCharacter(Box("Edit4"), FromWindows1252(233));
    EXPECT_EQ(Box("Edit4")->text(), "A" + QString(FromWindows1252(233)));
    TypeCharacter(Box("Edit4"), QChar(22));
    EXPECT_EQ(Messages.Shown.size(), 2u);

    // A paste holding ";" is refused as a whole, with the same message.
    QApplication::clipboard()->setText("B;C");
    Box("Edit4")->paste();
    EXPECT_EQ(Box("Edit4")->text(), "A" + QString(FromWindows1252(233)));
    EXPECT_EQ(Texts().back(), InvalidCharacter);
    EXPECT_EQ(Messages.Shown.size(), 3u);

    // Frequency and offset boxes keep what their key filters let through.
    QApplication::clipboard()->setText("1a4.5");
    Box("Edit1")->clear();
    Box("Edit1")->paste();
    EXPECT_EQ(Box("Edit1")->text(), "14.5");
    QApplication::clipboard()->setText("6.0-0");
    Box("Edit2")->clear();
    Box("Edit2")->paste();
    EXPECT_EQ(Box("Edit2")->text(), "600");
    EXPECT_EQ(Messages.Shown.size(), 3u);

    // DEL is a control character, as the bytes below 0x20 are.
    TypeCharacter(Box("Edit4"), QChar(127));
    EXPECT_EQ(Box("Edit4")->text(), "A" + QString(FromWindows1252(233)));
    EXPECT_EQ(Texts().back(), InvalidCharacter);
    EXPECT_EQ(Messages.Shown.size(), 4u);
}

TEST_F(MemoryFormTest, AccentedLettersAreRefusedOutsideEurope) {
    Build("600");
    Open(0);
    TypeCharacter(Box("Edit4"), FromWindows1252(233));
    EXPECT_EQ(Box("Edit4")->text(), "");
    EXPECT_EQ(Texts(), QStringList{InvalidCharacter});

    // A name that a data file brought with such a letter can still be edited around it, but a paste
    // must not add another.
    Messages.Shown.clear();
    StoreChannelRecord(Main, 1, 0, MakeRecord(1, {.Name = "CAF\xe9"}));
    Messages.Answers = {TMessageAnswer::No};
    Key(Box("Edit1"), Qt::Key_PageUp);
    Box("Edit4")->setFocus();
    Box("Edit4")->end(false);
    QTest::keyClicks(Box("Edit4"), "S");
    EXPECT_EQ(Box("Edit4")->text(), "CAF" + QString(FromWindows1252(233)) + "S");
    EXPECT_TRUE(Messages.Shown.empty());
    QApplication::clipboard()->setText(FromWindows1252(233));
    Box("Edit4")->paste();
    EXPECT_EQ(Box("Edit4")->text(), "CAF" + QString(FromWindows1252(233)) + "S");
    EXPECT_EQ(Texts(), QStringList{InvalidCharacter});
    QTest::mouseClick(Button("Button2"), Qt::LeftButton);
    EXPECT_EQ(Part(1, 0).substr(39), "CAF\xe9S");
}

TEST_F(MemoryFormTest, ToneTypeBoxesExcludeEachOther) {
    Open(0);
    Check("CheckBox2")->click();
    Check("CheckBox3")->click();
    EXPECT_FALSE(Check("CheckBox2")->isChecked());
    EXPECT_TRUE(Check("CheckBox3")->isChecked());
    Check("CheckBox3")->click();
    EXPECT_FALSE(Check("CheckBox2")->isChecked() || Check("CheckBox3")->isChecked() ||
                 Check("CheckBox4")->isChecked());
    QTest::mouseClick(Button("Button2"), Qt::LeftButton);
    EXPECT_EQ(Part(0, 0)[17], '0');
}

TEST_F(MemoryFormTest, ReverseNotAllowedIsUncheckedOnOk) {
    Build();
    StoreChannelRecord(Main, 12, 0,
                       MakeRecord(12, {.Frequency = "00173800000", .Reverse = '1', .Shift = '1'}));
    Open(12);
    EXPECT_TRUE(Check("CheckBox1")->isChecked());
    EXPECT_TRUE(Messages.Shown.empty());
    QTest::mouseClick(Button("Button2"), Qt::LeftButton);
    EXPECT_EQ(Texts(), QStringList{"Invalid Reverse Function.\nPlease check and try again."});
    EXPECT_EQ(Part(12, 0)[25], '0');
    EXPECT_FALSE(Check("CheckBox1")->isChecked());

    // A frequency that is rounded as well: the reverse message comes first.
    Messages.Shown.clear();
    StoreChannelRecord(Main, 13, 0,
                       MakeRecord(13, {.Frequency = "00173800001", .Reverse = '1', .Shift = '1'}));
    Open(13);
    QTest::mouseClick(Button("Button2"), Qt::LeftButton);
    EXPECT_EQ(Texts(), (QStringList{"Invalid Reverse Function.\nPlease check and try again.",
                                    "Frequency is rounded."}));
}

} // namespace
