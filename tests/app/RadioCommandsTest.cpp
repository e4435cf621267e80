// The Radio menu's read and write commands and their tool buttons, against the simulated radio.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "AppTestSupport.h"
#include "channels/ChannelStore.h"
#include "menus/MenuAccess.h"
#include "menus/MenuPage.h"
#include "platform/SettingsStore.h"
#include "radio/ComPorts.h"
#include "support/SimRadio.h"
#include "support/TestDocument.h"

namespace {

// Puts one form between a simulated radio and logs that answer its messages and file dialogs.
// Members are built in the order declared and destroyed in reverse, so the logs and the radio
// exist before the form and outlast it.
class RadioCommandsTest : public testing::Test {
protected:
    // Runs after all members are built, so the form already exists when the radio takes over COM1.
    // That is early enough, because the port is opened when a command runs.
    RadioCommandsTest() {
        radio.UseAs("COM1");
        // Differs from the "600" that the settings hold before a read, so a test can tell whether
        // the radio's type code has arrived.
        radio.SetTypeCode("601");
        radio.SetChannel(5, MakeRecord(5));
        radio.SetMenuValue(1, "0010000", "3");
    }

    QString Caption() const { return form->windowTitle(); }
    int MenuItemRow() const { return FindControl<QListWidget>(*form, "ListBox1")->currentRow(); }

    TMessageLog messages;
    TFileDialogLog dialogs;
    SimRadio radio;
    std::unique_ptr<TMainForm> form = MakeMainForm();
};

TEST_F(RadioCommandsTest, ReadAllReplacesTheDocumentAndShowsItAsChanged) {
    // Channel 9 exists in the document but not on the radio; a read that merged instead of
    // replacing would leave it behind.
    StoreChannelRecord(*form, 9, 0, MakeRecord(9));
    // Bank and DTMF slot are moved off 0 first, so the zeros checked at the end are the work of
    // the read.
    FindControl<TMenuPage>(*form, "Menu")->SetShownBank(1);
    form->DtmfSlot = 4;
    MenuItem(*form, "ReadAll1")->trigger();

    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_EQ(form->TransferScope, TTransferScope::All);
    EXPECT_EQ(radio.LoggedTexts().back(), "MF0;");
    EXPECT_EQ(form->CurrentFileName, "Untitled");
    EXPECT_EQ(Caption(), QStringLiteral("Chanwise [Radio]"));
    // Data from the radio is in no file yet, so it counts as unsaved and closing the window will
    // ask about it.
    EXPECT_TRUE(form->DataChanged);
    EXPECT_EQ(LoadTypeCode(*form), "601");
    EXPECT_EQ(StoredValue(QStringLiteral("Type")), QStringLiteral("601"));
    EXPECT_EQ(GetChannelField(*form, 5, TChannelField::RxRecordText), MakeRecord(5));
    EXPECT_EQ(GetChannelField(*form, 9, TChannelField::RxRecordText), "");
    EXPECT_EQ(ChannelGrid(*form)->item(5, 1)->text().isEmpty(), false);
    std::string value;
    GetMenuValue(*form, 1, 1, 0, 0, value);
    // Matches the value "3" that the fixture gave the radio for this menu item.
    EXPECT_EQ(value, "3");
    EXPECT_EQ(FindControl<TMenuPage>(*form, "Menu")->ShownBank(), 0);
    EXPECT_EQ(form->DtmfSlot, 0);
    EXPECT_EQ(MenuItemRow(), 0);
}

TEST_F(RadioCommandsTest, EachMenuItemAndToolButtonSetsItsScope) {
    radio.SetIdentity("020"); // every transfer ends at the identity
    using enum TTransferScope;
    // The commands are stored as functions and run later, in the loop, so each starts from the
    // state reset there.
    const std::vector<std::pair<std::function<void()>, TTransferScope>> commands{
        {[&] { MenuItem(*form, "ReadAll1")->trigger(); }, All},
        {[&] { MenuItem(*form, "ReadMemory1")->trigger(); }, Memory},
        {[&] { MenuItem(*form, "ReadMenu1")->trigger(); }, Menu},
        {[&] { ToolButton(*form, "SpeedButton4")->click(); }, All},
        {[&] { MenuItem(*form, "WriteAll1")->trigger(); }, All},
        {[&] { MenuItem(*form, "WriteMemory1")->trigger(); }, Memory},
        {[&] { MenuItem(*form, "WriteMenu1")->trigger(); }, Menu},
        {[&] { ToolButton(*form, "SpeedButton5")->click(); }, All},
    };
    for (const auto& [command, scope] : commands) {
        // Several commands share a scope, so a value left over from an earlier round could hide a
        // command that sets none.
        form->TransferScope = static_cast<TTransferScope>(7); // none of the three
        // With unsaved changes a read would ask about saving and use up the Yes meant for the
        // write's question.
        form->DataChanged = false;
        messages.Shown.clear();
        messages.Answers = {TMessageAnswer::Yes}; // the write's question
        command();
        EXPECT_EQ(form->TransferScope, scope);
        ASSERT_FALSE(messages.Shown.empty());
        // A write logs its question first and the error after it, while a read logs just the
        // error; the last message is the right one for both.
        EXPECT_EQ(messages.Shown.back().Text,
                  QStringLiteral("The radio is invalid.\nPlease check and try again."));
        EXPECT_EQ(radio.LoggedTexts().back(), "ID;");
    }
}

TEST_F(RadioCommandsTest, AReadThatFailsInsideTheDialogStillShowsTheDocumentAsRead) {
    radio.SilenceFrom(7); // "TY;"
    StoreChannelRecord(*form, 9, 0, MakeRecord(9));
    MenuItem(*form, "ReadAll1")->trigger();
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Text, QStringLiteral("Communication timeout error."));
    // Caption and changed flag are the same as after a complete read, although the radio fell
    // silent before giving its type code.
    EXPECT_EQ(Caption(), QStringLiteral("Chanwise [Radio]"));
    EXPECT_TRUE(form->DataChanged);
    EXPECT_EQ(GetChannelField(*form, 9, TChannelField::RxRecordText), MakeRecord(9)); // cleared only later
    // The radio's "601" never arrived, so the stored type keeps its earlier value.
    EXPECT_EQ(StoredValue(QStringLiteral("Type")), QStringLiteral("600"));
}

TEST_F(RadioCommandsTest, AReadWhoseTypeCodeCannotBeSavedIsStillShownAsChanged) {
    radio.SilenceFrom(8); // "DC11;" and on: the type code is read, then the read times out
    // Cleared so that the read itself has to set the flag, and so that no question about saving
    // comes first.
    form->DataChanged = false;
    // While the time-out message is up, the settings store becomes one that cannot be written.
    messages.WhileShown = [] {
        // A plain file takes the place of the settings folder, so nothing can be created beneath
        // it. The callback runs again at the second message; the folder is gone by then,
        // removeRecursively has nothing to do and succeeds, and the file is simply opened once
        // more.
        const QString folder =
            QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/ZAVOLIN");
        ASSERT_TRUE(QDir(folder).removeRecursively());
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    };
    // Qt does not support exceptions that leave a slot, so the settings error has to be caught and
    // shown as a message inside the command.
    EXPECT_NO_THROW(MenuItem(*form, "ReadAll1")->trigger()); // through the signal-slot call
    ASSERT_EQ(messages.Shown.size(), 2u);
    EXPECT_EQ(messages.Shown[0].Text, QStringLiteral("Communication timeout error."));
    EXPECT_TRUE(IsSettingsError(messages.Shown[1], QStringLiteral("Type")));
    // The document takes the new type code even though the settings could not store it.
    EXPECT_EQ(LoadTypeCode(*form), "601");
    EXPECT_TRUE(form->DataChanged); // closing the window asks before the read is lost
}

TEST_F(RadioCommandsTest, AReadAfterYesStartsOnlyOnceTheSaveAsHasWrittenTheFile) {
    const QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("edits.cwf"));
    CommentBox(*form)->setText(QStringLiteral("edits"));
    messages.Answers = {TMessageAnswer::Yes};
    dialogs.Answers = {saved};
    MenuItem(*form, "ReadAll1")->trigger();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds the edited comment and not the radio's data, which shows that saving was
    // finished before the read replaced the document.
    EXPECT_TRUE(file.readAll().startsWith("COMMENT\r\nedits\r\n"));
    EXPECT_EQ(dialogs.Requests.size(), 1u);
    ASSERT_EQ(messages.Shown.size(), 1u); // the question; the read itself succeeds
    EXPECT_EQ(radio.LoggedTexts().back(), "MF0;");
    EXPECT_EQ(Caption(), QStringLiteral("Chanwise [Radio]"));
    // Save As has just given the document a name, but the data read afterwards is not tied to that
    // file.
    EXPECT_EQ(form->CurrentFileName, "Untitled");
    EXPECT_TRUE(form->DataChanged);
}

// The edits are saved when their folder cannot be remembered: the settings error is shown and the
// read goes on (its type code then cannot be saved either).
TEST_F(RadioCommandsTest, AReadAfterYesWhoseFolderCannotBeRememberedGoesOn) {
    const QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("edits.cwf"));
    CommentBox(*form)->setText(QStringLiteral("edits"));
    messages.Answers = {TMessageAnswer::Yes};
    dialogs.Answers = {saved};
    {
        // Lives just for this block, so the settings are read-only during the command and no
        // longer when the results are checked.
        const TReadOnlySettings readOnly;
        EXPECT_NO_THROW(MenuItem(*form, "ReadAll1")->trigger());
    }
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("COMMENT\r\nedits\r\n"));
    // The question, the folder that could not be stored and the type code that could not be
    // stored; the read itself adds no message.
    ASSERT_EQ(messages.Shown.size(), 3u);
    EXPECT_TRUE(IsSettingsError(messages.Shown[1], QStringLiteral("Path")));
    EXPECT_TRUE(IsSettingsError(messages.Shown[2], QStringLiteral("Type")));
    EXPECT_EQ(radio.LoggedTexts().back(), "MF0;");
    EXPECT_EQ(form->CurrentFileName, "Untitled");
    EXPECT_TRUE(form->DataChanged);
}

TEST_F(RadioCommandsTest, AReadAfterYesWhoseSaveAsFailsToWriteStopsWithTheEditsKept) {
    // A file that may not grow past 4 KiB: the whole document is larger, so its write fails part way.
    for (int channel = 0; channel < 100; ++channel)
        StoreChannelRecord(*form, channel, 0, MakeRecord(channel));
    CommentBox(*form)->setText(QStringLiteral("edits"));
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("edits.cwf"));
    // By default this signal ends the process when a write passes the file size limit. Ignored, it
    // lets the write fail with an error that the program can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Lowers the soft limit and leaves the hard one, so the process may raise it again without
    // privileges. The limit covers all files the process writes, which is why it is kept to the
    // save.
    small.rlim_cur = 4096;
    // The limit holds from the question to the message of the failed save.
    messages.WhileShown = [&] { setrlimit(RLIMIT_FSIZE, messages.Shown.size() == 1 ? &small : &saved); };
    messages.Answers = {TMessageAnswer::Yes};
    dialogs.Answers = {path};
    const QString caption = Caption();
    MenuItem(*form, "ReadAll1")->trigger();
    // Restores the limit even if the second message, whose callback does the same, never came.
    setrlimit(RLIMIT_FSIZE, &saved);

    ASSERT_EQ(messages.Shown.size(), 2u);
    EXPECT_EQ(messages.Shown[1].Text, QStringLiteral("File Open error."));
    EXPECT_EQ(messages.Shown[1].Icon, TMessageIcon::Stop);
    // The partly written file must not stay behind under the chosen name.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    // Nothing was sent, so the failed save stopped the command before it spoke to the radio.
    EXPECT_TRUE(radio.Log().empty());
    EXPECT_EQ(Caption(), caption);
    EXPECT_TRUE(form->DataChanged);
    EXPECT_EQ(GetChannelField(*form, 99, TChannelField::RxRecordText), MakeRecord(99));
}

TEST_F(RadioCommandsTest, UnsavedChangesAreKeptUnlessTheUserLetsThemGo) {
    struct TCase {
        std::deque<TMessageAnswer> Answers;
        bool Reads;
    };
    // Cancel; Yes and then the save dialog cancelled (the edits would be lost: the read stops); No.
    for (const TCase& c : {TCase{{TMessageAnswer::Cancel}, false}, TCase{{TMessageAnswer::Yes}, false},
                           TCase{{TMessageAnswer::No}, true}}) {
        // A new form for each case, since the last case replaces the document and its caption.
        form = MakeMainForm();
        form->DataChanged = true;
        const QString caption = Caption();
        // The radio's log runs on through all cases, so a read is recognised by the log growing
        // beyond this size.
        const std::size_t sent = radio.Log().size();
        messages.Shown.clear();
        messages.Answers = c.Answers;
        MenuItem(*form, "ReadMenu1")->trigger();
        ASSERT_GE(messages.Shown.size(), 1u);
        EXPECT_EQ(messages.Shown[0].Text,
                  QStringLiteral("Data is changed.\nDo you want to save the changes?"));
        EXPECT_EQ(radio.Log().size() > sent, c.Reads);
        EXPECT_EQ(Caption() == caption, !c.Reads);
        // True either way: the edits are still unsaved, or the data just read is.
        EXPECT_TRUE(form->DataChanged);
    }
    // Requests add up over the three cases, and just the one answered Yes opens the save dialog.
    EXPECT_EQ(dialogs.Requests.size(), 1u);
}

TEST_F(RadioCommandsTest, APortThatCannotBeOpenedStopsTheCommandBeforeAnything) {
    SetComPortDevice("COM1", "/dev/chanwise-no-such-port");
    // Unsaved changes would normally bring up the question about saving; its absence below shows
    // that the port is tried first.
    form->DataChanged = true;
    const QString caption = Caption();
    MenuItem(*form, "ReadAll1")->trigger();
    MenuItem(*form, "WriteAll1")->trigger();
    // One message for each command; their second lines differ between reading and writing.
    ASSERT_EQ(messages.Shown.size(), 2u);
    EXPECT_EQ(messages.Shown[0].Text, QStringLiteral("COM port is invalid.\nPlease check comport status."));
    EXPECT_EQ(messages.Shown[1].Text, QStringLiteral("COM port is invalid.\nPlease check and try again."));
    for (const TMessageRequest& shown : messages.Shown)
        EXPECT_EQ(shown.Icon, TMessageIcon::Exclamation);
    EXPECT_EQ(Caption(), caption);
    EXPECT_TRUE(form->DataChanged);
}

TEST_F(RadioCommandsTest, AWriteIsAskedForAndSendsNothingThatWouldBreakACommand) {
    form->DataChanged = true;
    const QString caption = Caption();
    messages.Answers = {TMessageAnswer::No};
    MenuItem(*form, "WriteAll1")->trigger();
    // The data is marked as changed, yet the write's own question is the only one: writing loses
    // no edits.
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Text, QStringLiteral("Do you want to write the data to the radio?"));
    EXPECT_EQ(messages.Shown[0].Icon, TMessageIcon::Question);
    EXPECT_EQ(messages.Shown[0].Buttons, TMessageButtons::YesNo);

    // A ";" ends a command to the radio, so this name would cut the channel's command short and
    // have "MW0" taken as the start of another.
    StoreChannelRecord(*form, 12, 0, MakeRecord(12, {.Name = "A;MW0"}));
    messages.Answers = {TMessageAnswer::Yes};
    MenuItem(*form, "WriteAll1")->trigger();
    // The log is not cleared in between: the refused question, the question answered Yes and the
    // refusal make three.
    ASSERT_EQ(messages.Shown.size(), 3u);
    EXPECT_EQ(
        messages.Shown[2].Text,
        QStringLiteral("Channel 012 holds a \";\" or a control character that cannot be sent to the radio.\n"
                       "Nothing has been written."));
    EXPECT_EQ(messages.Shown[2].Icon, TMessageIcon::Stop);
    // The records are checked before anything is sent; not even the request for the radio's
    // identity has gone out.
    EXPECT_TRUE(radio.Log().empty());
    EXPECT_EQ(Caption(), caption);
    EXPECT_TRUE(form->DataChanged);
}

} // namespace
