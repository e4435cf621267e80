/*
 * Drives New, Open, Save, Save As and opening from the command line through the main form, and
 * checks what the user is shown, what the document then holds and what lies on disk. A test queues
 * answers in the message and dialog logs, triggers a menu item by its name, then reads the logs,
 * CurrentFileName, DataChanged and the file's bytes. Answers must be queued before the trigger,
 * and after SavedDocument, which replaces the dialog queue. Saving has two paths, a new file
 * renamed over the old one or a write into the old file itself, and several tests force one of
 * them through folder permissions, links, groups or attributes. Folder permissions, the file size
 * limit and the current folder are put back after use, because they outlast the command under
 * test.
 */
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iostream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

#include "AppTestSupport.h"
#include "channels/ChannelStore.h"
#include "document/MenuBank.h"
#include "menus/MenuAccess.h"
#include "menus/MenuDefaults.h"
#include "support/FileOwners.h"
#include "support/PermissionChecks.h"

namespace {

// The tests compare this record as plain text. The same string goes into channels 5, 7 and 9, and
// into every channel where a test needs a large document, so its own digits need not match the
// channel it is stored in.
const std::string Record5 = "0005000145500000400000000000000000000CLUB";

// googletest builds a new fixture for each test, so every test starts with an empty folder and
// empty logs. Within a test the logs keep growing; loops that check for a single message clear
// Messages.Shown at the start of each round.
class FileCommandsTest : public testing::Test {
protected:
    // A file that cannot be opened gives the same empty result as an empty file. A startsWith
    // check then fails as it should, but comparing two results could succeed on two failed reads,
    // so a test that does so should first know that one of them is not empty.
    QByteArray FileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A document with one channel, a comment and a changed Menu B value, saved under `name`.
    QString SavedDocument(const QString& name, const char* comment = "club") {
        auto form = MakeMainForm();
        // The count is taken here and the list is cut back to it after the save, so the helper's
        // own dialog leaves no trace and a test can read Requests[0] as its own first dialog.
        // Dialogs.Answers is not restored: anything queued before the call is lost.
        const std::size_t requests = Dialogs.Requests.size();
        StoreChannelRecord(*form, 5, 0, Record5);
        SetMenuValue(*form, 1, 0, 0, 0, "1");
        // The bytes are taken as Latin-1, so a test can pass "club \xe9" and get a comment that
        // ends in é, whatever the encoding of the source file.
        CommentBox(*form)->setText(QLatin1String(comment));
        const QString path = Dir.filePath(name);
        Dialogs.Answers = {path};
        MenuItem(*form, "Save2")->trigger();
        Dialogs.Requests.resize(requests);
        return path;
    }
    // Opens the data file `path`, changes its comment to "changed" and saves it: no message, nothing left
    // unsaved, and the file holds the change.
    void ChangeAndSave(const QString& path) {
        // The dialog answer serves Open1; Save1 then needs none, because opening has given the
        // document its name. The check for no messages looks at the whole log, so the caller must
        // not have collected any before.
        auto form = MakeMainForm();
        Dialogs.Answers = {path};
        MenuItem(*form, "Open1")->trigger();
        CommentBox(*form)->setText(QStringLiteral("changed"));
        MenuItem(*form, "Save1")->trigger();
        EXPECT_TRUE(Messages.Shown.empty());
        EXPECT_FALSE(form->DataChanged);
        EXPECT_TRUE(FileBytes(path).startsWith("COMMENT\r\nchanged\r\nMEMORY DATA\r\n"));
    }
    // It takes a TMainData, so the same reader serves a form and a bare set of defaults, and the
    // two results can be compared directly.
    static std::string MenuValue(const TMainData& main, int bank, int menu, int sub) {
        std::string out;
        GetMenuValue(main, bank, menu, sub, 0, out);
        return out;
    }

    // The folder and its contents are deleted with the fixture. A test that takes write permission
    // away from it has to give it back, or the files inside cannot be removed.
    QTemporaryDir Dir;
    TMessageLog Messages;
    // Answers are handed out in order, one for each dialog. When none is left the dialog counts as
    // cancelled, which some tests use to look at a request without letting the command go through.
    TFileDialogLog Dialogs;
};

// Exactly one message must be in the log, so a second box, or a question shown before the error,
// makes this false. Callers that check several commands in a row clear the log between them.
bool FileOpenErrorShown(const TMessageLog& log) {
    return log.Shown.size() == 1 && log.Shown[0].Text == QStringLiteral("File Open error.") &&
           log.Shown[0].Icon == TMessageIcon::Stop && log.Shown[0].Buttons == TMessageButtons::Ok;
}

} // namespace

TEST_F(FileCommandsTest, NewResetsTheDocumentAndKeepsTheSettings) {
    auto form = MakeMainForm();
    StoreChannelRecord(*form, 7, 0, Record5);
    SetMenuValue(*form, 0, 0, 0, 0, "9");
    CommentBox(*form)->setText(QStringLiteral("old"));
    form->CurrentFileName = "/x/y.cwf";
    // Setting the comment marks the document as changed. The flag is cleared after the edits so
    // that New goes ahead without the unsaved-data question, and the empty message log below
    // confirms it.
    form->DataChanged = false;
    MenuItem(*form, "New1")->trigger();
    EXPECT_TRUE(Messages.Shown.empty());
    EXPECT_EQ(GetChannelField(*form, 7, TChannelField::RxRecordText), "");
    // The expected banks are worked out from a fresh TMainData with the same type code instead of
    // being written out, so the test still holds when a factory value changes.
    TMainData defaults;
    StoreTypeCode(defaults, "600");
    SetMenuDefaults(defaults);
    EXPECT_EQ(form->MenuBanks[0].Bytes, defaults.MenuBanks[0].Bytes);
    EXPECT_EQ(form->MenuBanks[1].Bytes, defaults.MenuBanks[1].Bytes);
    EXPECT_TRUE(CommentBox(*form)->text().isEmpty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Chanwise [Untitled]"));
    EXPECT_FALSE(form->DataChanged);
    EXPECT_EQ(LoadTypeCode(*form), "600");
}

TEST_F(FileCommandsTest, TheUnsavedDataQuestionStopsNewOnCancelAndOnASaveThatDidNotHappen) {
    auto form = MakeMainForm();
    CommentBox(*form)->setText(QStringLiteral("edits"));
    // Cancel; Yes with the save dialog cancelled; Yes with a name of another extension.
    Messages.Answers = {TMessageAnswer::Cancel, TMessageAnswer::Yes, TMessageAnswer::Yes};
    // Traced: the first New stops at Cancel and opens no dialog. The second New answers Yes and
    // takes nullopt, a cancelled save dialog. Open answers Yes and gets x.txt, which is refused
    // with the error box. That makes two requests, and in each case the failed save also stops the
    // command that asked.
    Dialogs.Answers = {std::nullopt, Dir.filePath(QStringLiteral("x.txt"))};
    MenuItem(*form, "New1")->trigger();
    MenuItem(*form, "New1")->trigger();
    MenuItem(*form, "Open1")->trigger();
    EXPECT_EQ(Dialogs.Requests.size(), 2u); // only the two save dialogs: Open stopped before its own
    EXPECT_EQ(CommentBox(*form)->text(), QStringLiteral("edits"));
    EXPECT_TRUE(form->DataChanged);
    // The questions are in the same log as the error, so the last entry is checked and
    // FileOpenErrorShown, which wants a single message, would not do here.
    EXPECT_EQ(Messages.Shown.back().Text, QStringLiteral("File Open error."));
    EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("x.txt"))));

    // The counterpart: Yes with a usable name writes the file first and only then clears the
    // document, so the edits survive in kept.cwf.
    Messages.Answers = {TMessageAnswer::Yes};
    Dialogs.Answers = {Dir.filePath(QStringLiteral("kept.cwf"))};
    MenuItem(*form, "New1")->trigger();
    EXPECT_TRUE(QFile::exists(Dir.filePath(QStringLiteral("kept.cwf"))));
    EXPECT_TRUE(CommentBox(*form)->text().isEmpty());
    EXPECT_FALSE(form->DataChanged);
}

TEST_F(FileCommandsTest, SaveAsAppendsTheSuffixNamesTheDocumentAndRemembersTheFolder) {
    auto form = MakeMainForm();
    CommentBox(*form)->setText(QStringLiteral("c"));
    // The name is typed without a suffix, so "typed" must end up as "typed.cwf" on disk, in
    // CurrentFileName and in the caption.
    Dialogs.Answers = {Dir.filePath(QStringLiteral("typed"))};
    MenuItem(*form, "Save1")->trigger(); // an untitled document is saved as
    const QString path = Dir.filePath(QStringLiteral("typed.cwf"));
    ASSERT_EQ(Dialogs.Requests.size(), 1u);
    EXPECT_EQ(Dialogs.Requests[0].Kind, TFileDialogKind::Save);
    EXPECT_EQ(Dialogs.Requests[0].FileName, QStringLiteral("Untitled"));
    EXPECT_EQ(Dialogs.Requests[0].InitialDir, QDir::currentPath());
    EXPECT_TRUE(FileBytes(path).startsWith("COMMENT\r\nc\r\nMEMORY DATA\r\n"));
    EXPECT_EQ(form->CurrentFileName, path.toStdString());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Chanwise [") + path + QLatin1Char(']'));
    EXPECT_FALSE(form->DataChanged);
    // The folder is stored with a closing slash. The same spelling is expected from the settings,
    // from DialogFolder and later as InitialDir, so a change to it has to be made in all of these
    // places.
    EXPECT_EQ(StoredValue(QStringLiteral("Path")), Dir.path() + QLatin1Char('/'));
    EXPECT_EQ(DialogFolder(*form, Dialogs), Dir.path() + QLatin1Char('/'));

    // Save writes the named file again without a dialog; Save As replaces a file without asking.
    CommentBox(*form)->setText(QStringLiteral("second"));
    MenuItem(*form, "Save1")->trigger();
    EXPECT_EQ(Dialogs.Requests.size(), 1u);
    EXPECT_TRUE(FileBytes(path).startsWith("COMMENT\r\nsecond\r\n"));
    Dialogs.Answers = {path};
    CommentBox(*form)->setText(QStringLiteral("third"));
    MenuItem(*form, "Save2")->trigger();
    EXPECT_TRUE(FileBytes(path).startsWith("COMMENT\r\nthird\r\n"));
    EXPECT_TRUE(Messages.Shown.empty());
    // One file in the folder means that neither a plain "typed" nor a helper file from the three
    // saves was left behind.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("typed.cwf")});

    // After the file has gone, Save asks again with the old path proposed.
    QFile::remove(path);
    // The answer queue is empty, so this dialog is cancelled and nothing is written; the request
    // is all that matters. FileName carries the whole old path and not just the last part.
    MenuItem(*form, "Save1")->trigger();
    EXPECT_EQ(Dialogs.Requests.back().FileName, path);
    EXPECT_EQ(Dialogs.Requests.back().InitialDir, Dir.path() + QLatin1Char('/'));
}

TEST_F(FileCommandsTest, TheCaptionNamesAFileWhosePathWindows1252CannotSpell) {
    const QString path = Dir.filePath(QString::fromUtf8("Клуб.cwf"));
    auto form = MakeMainForm();
    // The first answer goes to the save dialog of the first form, the second to the open dialog of
    // the other one. Both routes must keep the Cyrillic letters, and CurrentFileName is compared
    // as UTF-8, which is what toStdString gives.
    Dialogs.Answers = {path, path};
    MenuItem(*form, "Save2")->trigger();
    EXPECT_EQ(form->CurrentFileName, path.toStdString());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Chanwise [") + path + QLatin1Char(']'));
    auto other = MakeMainForm();
    MenuItem(*other, "Open1")->trigger();
    EXPECT_TRUE(Messages.Shown.empty());
    EXPECT_EQ(other->windowTitle(), QStringLiteral("Chanwise [") + path + QLatin1Char(']'));
}

TEST_F(FileCommandsTest, SaveAsWithAnotherExtensionOrIntoAFolderThatCannotBeWrittenChangesNothing) {
    auto form = MakeMainForm();
    CommentBox(*form)->setText(QStringLiteral("c"));
    // Root may write into any folder of ours, but not into /proc.
    const bool root = geteuid() == 0;
    QDir locked(Dir.filePath(QStringLiteral("locked")));
    ASSERT_TRUE(locked.mkpath(QStringLiteral(".")));
    // Without the write bit the folder can still be entered and listed, but no file can be made in
    // it.
    QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::ExeOwner);
    const QString lockedFile =
        root ? QStringLiteral("/proc/chanwise.cwf") : locked.filePath(QStringLiteral("a.cwf"));
    // This folder has the right suffix, so the extension check lets it through and the save has to
    // fail because a folder already has that name.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("folder.cwf")));
    for (const QString& path :
         {Dir.filePath(QStringLiteral("a.txt")), lockedFile, Dir.filePath(QStringLiteral("folder.cwf"))}) {
        Messages.Shown.clear();
        Dialogs.Answers = {path};
        MenuItem(*form, "Save2")->trigger();
        EXPECT_TRUE(FileOpenErrorShown(Messages)) << path.toStdString();
        EXPECT_EQ(form->CurrentFileName, "Untitled");
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Chanwise [Untitled]"));
        EXPECT_TRUE(form->DataChanged);
    }
    // Hidden entries are listed too, so a helper file whose name starts with a dot would be
    // noticed.
    EXPECT_TRUE(locked.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList());
    QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(FileCommandsTest, AWriteThatFailsPartWayKeepsTheOldFileAndTheEdits) {
    const QString path = SavedDocument(QStringLiteral("big.cwf"));
    const QByteArray before = FileBytes(path);
    // FileBytes returns nothing on failure, so without this check an unreadable file before and
    // after the save would pass as unchanged.
    ASSERT_FALSE(before.isEmpty());
    const QFileDevice::Permissions open = QFile::permissions(Dir.path());
    // In the folder through a new file beside the old one; where the folder cannot be written, in place.
    for (const bool inPlace : {false, true}) {
        auto form = MakeMainForm();
        Dialogs.Answers = {path};
        MenuItem(*form, "Open1")->trigger();
        // Every channel is filled so that the new contents run past the 4096 byte limit set below.
        // With a small document the save would fit and no failure would occur.
        for (int channel = 0; channel < ChannelCount; ++channel)
            StoreChannelRecord(*form, channel, 0, Record5);
        CommentBox(*form)->setText(QStringLiteral("changed"));
        Messages.Shown.clear();

        // No file of this process may grow past 4 KiB while it saves: the write fails part way.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        // Just the soft limit is lowered and the hard limit stays as it was, so the process may
        // raise it again without special rights.
        rlimit small = saved;
        small.rlim_cur = 4096;
        if (inPlace) {
            ASSERT_TRUE(QFile::setPermissions(Dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        }
        {
            const TPermissionChecks checks;
            // The limit applies to the whole process, including any file the test run writes its
            // own output to, so it is in force for the one Save and lifted straight after it.
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
            MenuItem(*form, "Save1")->trigger();
            setrlimit(RLIMIT_FSIZE, &saved);
        }
        // This runs in both rounds and before the checks, so a failed expectation cannot leave the
        // folder locked for the next round or for the removal of the temporary folder.
        QFile::setPermissions(Dir.path(), open);

        EXPECT_TRUE(FileOpenErrorShown(Messages)) << inPlace;
        EXPECT_EQ(FileBytes(path), before) << inPlace;
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("big.cwf")});
        EXPECT_TRUE(form->DataChanged);
        EXPECT_EQ(form->CurrentFileName, path.toStdString());
    }
}

TEST_F(FileCommandsTest, ASaveInPlaceOnAFullDiskLeavesTheOldFileByteForByte) {
    // A small file system of the test's own, in a mount namespace of this thread alone, so that nothing
    // outside the test sees it.
    const QString disk = Dir.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("disk")));
    // The three steps depend on each other. unshare gives the thread its own mount table, marking
    // "/" private recursively stops mounts from spreading back to the system, and then the 64 KiB
    // tmpfs is mounted. The short circuit keeps a later step from running after a failed one, and
    // a user without the rights for this gets a skipped test.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k,mode=0700") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString path = SavedDocument(QStringLiteral("disk/club.cwf"));
    const QByteArray before = FileBytes(path);
    auto form = MakeMainForm();
    Dialogs.Answers = {path};
    MenuItem(*form, "Open1")->trigger();
    for (int channel = 0; channel < ChannelCount; ++channel)
        StoreChannelRecord(*form, channel, 0, Record5); // more than the old file's block holds
    CommentBox(*form)->setText(QStringLiteral("changed"));
    // The disk is filled up to its last byte.
    QFile filler(QDir(disk).filePath(QStringLiteral("filler")));
    // Unbuffered, so each write reports what the file system really took. With Qt's buffer in
    // between, a write could look complete and fail later, when the buffer is flushed.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(1024, 'x');
    // The loop ends at the first short or failed write. A short last write still uses up the bytes
    // that were left, so no room remains for the saved document to grow.
    while (filler.write(block) == block.size()) {
    }
    filler.close();

    // With the folder closed to new files the save has to go into the old file, where running out
    // of space half way could destroy the contents.
    ASSERT_TRUE(QFile::setPermissions(disk, QFile::ReadOwner | QFile::ExeOwner));
    {
        const TPermissionChecks checks;
        MenuItem(*form, "Save1")->trigger();
    }
    QFile::setPermissions(disk, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The listing and the bytes are collected before the unmount. Afterwards the same path shows
    // the empty folder under the mount, and the comparisons below would fail.
    const QStringList left = QDir(disk).entryList(QDir::Files | QDir::Hidden);
    const QByteArray after = FileBytes(path);
    umount2(QFile::encodeName(disk).constData(), MNT_DETACH);

    EXPECT_TRUE(FileOpenErrorShown(Messages));
    EXPECT_EQ(after, before);
    EXPECT_EQ(left, (QStringList{QStringLiteral("club.cwf"), QStringLiteral("filler")}));
    EXPECT_TRUE(form->DataChanged);
}

TEST_F(FileCommandsTest, OpenReadsTheFileIntoClearedChannelsAndKeepsMenuValuesItLacks) {
    // The byte \xe9 is é in Latin-1. It goes through the file and must come back as the same
    // letter, which is compared further down.
    const QString path = SavedDocument(QStringLiteral("club.cwf"), "club \xe9");
    auto form = MakeMainForm();
    StoreChannelRecord(*form, 9, 0, Record5);
    SetMenuValue(*form, 0, 51, 1, 0, "42"); // 51B never goes through a data file
    form->DataChanged = false;
    Dialogs.Answers = {path};
    MenuItem(*form, "Open1")->trigger();
    EXPECT_TRUE(Messages.Shown.empty());
    EXPECT_EQ(Dialogs.Requests[0].Kind, TFileDialogKind::Open);
    EXPECT_EQ(GetChannelField(*form, 5, TChannelField::RxRecordText), Record5);
    // Channel 9 was filled before the Open and the file has no record for it, so an empty text
    // shows that channels are cleared and not merged with the file.
    EXPECT_EQ(GetChannelField(*form, 9, TChannelField::RxRecordText), "");
    EXPECT_EQ(CommentBox(*form)->text(), QString::fromUtf8("club é"));
    EXPECT_EQ(MenuValue(*form, 1, 0, 0), "1");
    EXPECT_EQ(MenuValue(*form, 0, 51, 1), "42");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Chanwise [") + path + QLatin1Char(']'));
    EXPECT_FALSE(form->DataChanged);
    EXPECT_EQ(StoredValue(QStringLiteral("Path")), Dir.path() + QLatin1Char('/'));

    // The first Open proposes "*.cwf", a second one the name chosen last.
    EXPECT_EQ(Dialogs.Requests[0].FileName, QStringLiteral("*.cwf"));
    // No answer is left, so this second Open is cancelled and leaves the document alone; it is run
    // to see which name the dialog proposes.
    MenuItem(*form, "Open1")->trigger();
    EXPECT_EQ(Dialogs.Requests.back().FileName, path);
}

TEST_F(FileCommandsTest, OpenOfAMissingFileOrAnotherExtensionLeavesTheDocument) {
    auto form = MakeMainForm();
    StoreChannelRecord(*form, 9, 0, Record5);
    form->DataChanged = false;
    QFile other(Dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // The text begins like a real data file, so the refusal must come from the extension and not
    // from the contents.
    other.write("COMMENT\r\nx\r\n");
    other.close();
    for (const QString& path : {Dir.filePath(QStringLiteral("missing.cwf")), other.fileName(), Dir.path()}) {
        Messages.Shown.clear();
        Dialogs.Answers = {path};
        MenuItem(*form, "Open1")->trigger();
        EXPECT_TRUE(FileOpenErrorShown(Messages)) << path.toStdString();
    }
    MenuItem(*form, "Open1")->trigger(); // cancelled
    EXPECT_EQ(GetChannelField(*form, 9, TChannelField::RxRecordText), Record5);
    EXPECT_EQ(form->CurrentFileName, "Untitled");
    EXPECT_FALSE(form->DataChanged);
}

TEST_F(FileCommandsTest, CommandLineOpenLoadsTheFactoryMenusFirstAndTakesAnySuffixCase) {
    const QString path = SavedDocument(QStringLiteral("Club Net.CWF"));
    auto form = MakeMainForm();
    // The menu's Open keeps a value like this one, but the command line does not: the factory
    // value is expected back at the end. The value of bank 1 still comes from the file, so the
    // defaults must be loaded before the file is read.
    SetMenuValue(*form, 0, 51, 1, 0, "42");
    // The path arrives as two arguments, as a shell splits an unquoted name. Joined with a space,
    // "Club" and "Net.CWF" give "Club Net.CWF" again.
    ShowFirst(*form, {Dir.filePath(QStringLiteral("Club")), QStringLiteral("Net.CWF")});
    EXPECT_TRUE(Messages.Shown.empty());
    EXPECT_EQ(form->CurrentFileName, path.toStdString());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Chanwise [") + path + QLatin1Char(']'));
    EXPECT_EQ(GetChannelField(*form, 5, TChannelField::RxRecordText), Record5);
    EXPECT_EQ(MenuValue(*form, 1, 0, 0), "1");
    TMainData defaults;
    StoreTypeCode(defaults, "600");
    SetMenuDefaults(defaults);
    EXPECT_EQ(MenuValue(*form, 0, 51, 1), MenuValue(defaults, 0, 51, 1));
    EXPECT_FALSE(form->DataChanged);
}

TEST_F(FileCommandsTest, CommandLineOpenOfAnotherExtensionOrAMissingFileReportsAndHoldsNothingOpen) {
    const QString saved = SavedDocument(QStringLiteral("club.cwf"));
    const QString renamed = Dir.filePath(QStringLiteral("club.txt"));
    // The contents stay a valid data file and the name alone changes, so the first error can come
    // from nothing but the suffix.
    ASSERT_TRUE(QFile::rename(saved, renamed));
    auto form = MakeMainForm();
    for (const QString& path : {renamed, Dir.filePath(QStringLiteral("none.cwf"))}) {
        Messages.Shown.clear();
        ShowFirst(*form, {path});
        EXPECT_TRUE(FileOpenErrorShown(Messages)) << path.toStdString();
    }
    EXPECT_EQ(form->CurrentFileName, "Untitled");
    EXPECT_EQ(GetChannelField(*form, 5, TChannelField::RxRecordText), "");
    EXPECT_TRUE(QFile::remove(renamed));
    // Linux lets an open file be removed, so the successful removal above proves little. Each
    // entry of /proc/self/fd is a link to what the descriptor refers to, and for a removed file it
    // still begins with the old path, so a descriptor left open in the test folder shows up here.
    for (const QFileInfo& fd :
         QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System))
        EXPECT_FALSE(fd.symLinkTarget().startsWith(Dir.path()));
}

TEST_F(FileCommandsTest, SaveWritesInPlaceWhereNoFileCanBeMadeBesideTheOld) {
    const QString path = SavedDocument(QStringLiteral("club.cwf"));
    auto form = MakeMainForm();
    Dialogs.Answers = {path};
    MenuItem(*form, "Open1")->trigger();
    CommentBox(*form)->setText(QStringLiteral("changed"));
    const QFileDevice::Permissions open = QFile::permissions(Dir.path());
    ASSERT_TRUE(QFile::setPermissions(Dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    {
        const TPermissionChecks checks;
        // Makes sure that the folder really refuses new files for whoever runs the test. If the
        // probe could be made, the save might take the rename path and the test would prove
        // nothing about writing in place.
        ASSERT_FALSE(QFile(Dir.filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly));
        MenuItem(*form, "Save1")->trigger();
        // A new file in that folder cannot be made at all.
        Dialogs.Answers = {Dir.filePath(QStringLiteral("new.cwf"))};
        MenuItem(*form, "Save2")->trigger();
    }
    QFile::setPermissions(Dir.path(), open);
    // Two commands ran and one message is expected, so the Save in place was silent and the Save
    // As to a new name reported the error. The document must then still carry the old name.
    ASSERT_EQ(Messages.Shown.size(), 1u);
    EXPECT_TRUE(FileOpenErrorShown(Messages));
    EXPECT_TRUE(FileBytes(path).startsWith("COMMENT\r\nchanged\r\nMEMORY DATA\r\n"));
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("club.cwf")});
    EXPECT_EQ(form->CurrentFileName, path.toStdString());
}

// Save keeps the file that the user has, and its mode. Where a new file in its place would not be the
// same file (a second name, another group) the file itself is written in place; elsewhere a new file
// is renamed over it, so that a failed save leaves the old one untouched.
TEST_F(FileCommandsTest, SaveKeepsTheFileItsNamesItsGroupAndItsMode) {
    const std::optional<gid_t> group = OtherGroup();
    const QString path = Dir.filePath(QStringLiteral("club.cwf"));
    const QString second = Dir.filePath(QStringLiteral("second.cwf"));
    // Make turns the freshly saved file into the case to be tested, and InPlace says whether the
    // inode must survive the save. Possible is false when the user has no second group; Make is
    // then not called, so the 0 in value_or is never used.
    struct TCase {
        const char* What;
        bool Possible;
        mode_t Mode;
        std::function<bool()> Make;
        bool InPlace;
    };
    const TCase cases[] = {
        {"a file of the user's", true, 0666, [] { return true; }, false},
        {"a second name", true, 0664,
         [&] { return link(QFile::encodeName(path), QFile::encodeName(second)) == 0; }, true},
        {"another group", group.has_value(), 0640,
         [&] { return chown(QFile::encodeName(path), uid_t(-1), group.value_or(0)) == 0; }, true},
    };
    std::string notTried;
    for (const TCase& c : cases) {
        if (!c.Possible) {
            notTried += std::string(notTried.empty() ? "" : ", ") + c.What;
            continue;
        }
        SCOPED_TRACE(c.What);
        SavedDocument(QStringLiteral("club.cwf"));
        // chmod sets the bits exactly, while the mode of a newly made file also depends on the
        // umask. Without it 0666 could hardly be expected after the save.
        ASSERT_EQ(chmod(QFile::encodeName(path), c.Mode), 0);
        ASSERT_TRUE(c.Make());
        struct stat before {};
        ASSERT_EQ(stat(QFile::encodeName(path), &before), 0);
        ChangeAndSave(path);
        struct stat after {};
        ASSERT_EQ(stat(QFile::encodeName(path), &after), 0);
        // The inode number tells the two paths apart: it stays the same when the file is written
        // in place and differs when a new file was renamed over it. The mask 07777 below drops the
        // file type bits from st_mode.
        EXPECT_EQ(after.st_ino == before.st_ino, c.InPlace);
        EXPECT_EQ(after.st_mode & 07777, c.Mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        // With two names for one file, both must show the new contents. The second name is then
        // removed so that the next case starts from a file with a single link.
        if (QFile::exists(second)) {
            EXPECT_EQ(FileBytes(second), FileBytes(path));
            EXPECT_TRUE(QFile::remove(second));
        }
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("club.cwf")});
    }
    // The skip comes after the loop, so the cases that are possible have been checked in full
    // before the test is reported as skipped.
    if (!notTried.empty())
        GTEST_SKIP() << "Not tried, the user has no other group: " << notTried;
}

// The new file that Save renames over the old one gets exactly the old one's mode bits, whoever saves:
// the owner's read and write bits that Qt's view of the permissions gives root are not added.
TEST_F(FileCommandsTest, SaveKeepsTheModeExactlyWhoeverSaves) {
    const QString path = Dir.filePath(QStringLiteral("club.cwf"));
    // 0444 and 0400 lack the owner's write bit, 0654 has group bits that differ from the owner's,
    // and 0060 gives the owner nothing at all. Saving works even so, since a rename needs write
    // permission on the folder and not on the old file.
    for (const mode_t mode : {0444u, 0400u, 0654u, 0060u}) {
        SCOPED_TRACE(testing::Message() << std::oct << mode);
        SavedDocument(QStringLiteral("club.cwf"));
        ASSERT_EQ(chmod(QFile::encodeName(path), mode), 0);
        struct stat before {};
        ASSERT_EQ(stat(QFile::encodeName(path), &before), 0);
        if ((before.st_mode & 07777) != mode)
            GTEST_SKIP() << "the file system of " << Dir.path().toStdString() << " does not keep the mode";
        // A user may save a file that the mode does not let him read: the document names it.
        auto form = MakeMainForm();
        // The name is set directly instead of going through Open, because with a mode such as 0060
        // an ordinary owner could not read the file.
        form->CurrentFileName = QFile::encodeName(path).toStdString();
        CommentBox(*form)->setText(QStringLiteral("changed"));
        MenuItem(*form, "Save1")->trigger();

        EXPECT_TRUE(Messages.Shown.empty());
        EXPECT_FALSE(form->DataChanged);
        struct stat after {};
        ASSERT_EQ(stat(QFile::encodeName(path), &after), 0);
        EXPECT_NE(after.st_ino, before.st_ino); // a new file took its place
        EXPECT_EQ(after.st_mode & 07777, mode);
        // The mode has been compared by now. Opening it up lets FileBytes read the result, and the
        // next round starts from a file that its owner can read and write.
        ASSERT_EQ(chmod(QFile::encodeName(path), 0600), 0);
        EXPECT_TRUE(FileBytes(path).startsWith("COMMENT\r\nchanged\r\nMEMORY DATA\r\n"));
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("club.cwf")});
    }
}

// A file that carries extended attributes (access control lists are kept in them) is written in
// place, and keeps them.
TEST_F(FileCommandsTest, SaveKeepsTheExtendedAttributesOfTheFile) {
    const QString path = SavedDocument(QStringLiteral("club.cwf"));
    const QByteArray name = QFile::encodeName(path);
    // Four bytes are stored, without a closing zero. A file system without support answers ENOTSUP
    // and the test is skipped; any other error is a failure.
    if (setxattr(name.constData(), "user.test", "kept", 4, 0) != 0) {
        ASSERT_EQ(errno, ENOTSUP) << std::strerror(errno);
        GTEST_SKIP() << "the file system of " << Dir.path().toStdString()
                     << " has no user extended attributes";
    }
    struct stat before {};
    ASSERT_EQ(stat(name.constData(), &before), 0);
    ChangeAndSave(path);
    // The buffer starts as zeros, so the four bytes read back are followed by a terminator and can
    // be compared as a string.
    char value[16] = {};
    EXPECT_EQ(getxattr(name.constData(), "user.test", value, sizeof value), 4);
    EXPECT_STREQ(value, "kept");
    struct stat after {};
    ASSERT_EQ(stat(name.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("club.cwf")});
}

TEST_F(FileCommandsTest, OpenTakesOnlyRegularFilesAndNeverWaits) {
    const QString pipe = Dir.filePath(QStringLiteral("x.cwf"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = Dir.filePath(QStringLiteral("null.cwf"));
    // A link with the right suffix that leads to a character device: the check has to look at what
    // the path refers to and not at the name.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), device));
    // Should the program open the pipe and wait for a writer, this one lets it go on.
    std::thread writer([&] {
        for (int open = 0; open < 2; ++open)
            if (const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY); fd >= 0)
                ::close(fd);
    });

    auto form = MakeMainForm();
    StoreChannelRecord(*form, 9, 0, Record5);
    form->DataChanged = false;
    for (const QString& path : {pipe, device}) {
        Messages.Shown.clear();
        Dialogs.Answers = {path};
        MenuItem(*form, "Open1")->trigger();
        EXPECT_TRUE(FileOpenErrorShown(Messages)) << path.toStdString();
        Messages.Shown.clear();
        ShowFirst(*form, {path});
        EXPECT_TRUE(FileOpenErrorShown(Messages)) << path.toStdString();
    }
    // This reader releases the writer thread if the program never opened the pipe. O_NONBLOCK
    // keeps the open from waiting when the thread has already finished. It must stay open until
    // the join, because the thread's second open may need it as well.
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    writer.join();
    ::close(reader);
    EXPECT_EQ(GetChannelField(*form, 9, TChannelField::RxRecordText), Record5);
    EXPECT_EQ(form->CurrentFileName, "Untitled");
    EXPECT_FALSE(form->DataChanged);
}

TEST_F(FileCommandsTest, OpenOfAHugeFileKeepsTheMemorySmall) {
    const QString path = Dir.filePath(QStringLiteral("huge.cwf"));
    QFile huge(path);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // 64 shifted by 20 bits is 67108864 bytes. A reader that gathers a whole line before looking
    // at it would hold all of that in memory.
    constexpr qint64 Size = qint64(64) << 20; // no line end in it: one long first line
    ASSERT_TRUE(huge.resize(Size));
    huge.close();
    auto form = MakeMainForm();
    // ru_maxrss is the highest memory use so far and never falls, so the difference is how far
    // this Open pushed the peak. The bound is a quarter of the file, 16 MiB or 16384 of the KiB
    // that it counts.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    Dialogs.Answers = {path};
    MenuItem(*form, "Open1")->trigger();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_TRUE(Messages.Shown.empty());
    EXPECT_EQ(form->CurrentFileName, path.toStdString());
    EXPECT_LT((after.ru_maxrss - before.ru_maxrss) * 1024, Size / 4); // ru_maxrss counts KiB
}

TEST_F(FileCommandsTest, ACommandLineFileNamedRelativeToTheCurrentFolderRemembersThatFolder) {
    SavedDocument(QStringLiteral("club.cwf"));
    const QString folder = Dir.path() + QLatin1Char('/');
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Dir.path()));
    for (const QString& name : {QStringLiteral("club.cwf"), QStringLiteral("./club.cwf")}) {
        // SavedDocument has already stored the right folder, and so has the first round. Putting
        // another one in its place means that the check can pass only if opening the file stores
        // the folder again.
        StoreValues({{"Path", "/elsewhere/"}});
        auto form = MakeMainForm();
        ShowFirst(*form, {name});
        EXPECT_TRUE(Messages.Shown.empty());
        EXPECT_EQ(StoredValue(QStringLiteral("Path")), folder) << name.toStdString();
        MenuItem(*form, "Save2")->trigger(); // the save dialog starts in that folder
        EXPECT_EQ(Dialogs.Requests.back().InitialDir, folder) << name.toStdString();
    }
    // The current folder belongs to the whole process, and this one is about to be deleted with
    // the fixture.
    QDir::setCurrent(current);
}

// A folder that cannot be remembered in the settings is shown in the exception box, and the command
// goes on: the file has been read or written. After the unsaved-data question's save, New makes the
// new document, Open opens the file chosen next and the window closes.
TEST_F(FileCommandsTest, ACommandWhoseFolderCannotBeRememberedIsShownInTheExceptionBoxAndGoesOn) {
    const QString club = SavedDocument(QStringLiteral("club.cwf"));
    const QString saved = Dir.filePath(QStringLiteral("saved.cwf"));
    struct TCase {
        const char* Name;
        QString Written;         // the file that the command wrote, or read
        const char* WrittenText; // the comment in it
        std::string Document;    // the document's file after the command
        const char* Comment;     // the comment of the document after the command
        bool Asked;              // the unsaved-data question came first
        std::size_t Errors;      // the exception boxes of the settings that follow
        std::function<void(TMainForm&)> Run;
    };
    // The order matters, since the cases share club.cwf. The ones that expect the comment "club"
    // in it come before "Save", which overwrites it with "edits"; the cases after that use
    // saved.cwf.
    const TCase cases[] = {
        {"Open", club, "club", club.toStdString(), "club", false, 1,
         [](TMainForm& form) {
             // The comment set before Run has marked the document as changed, so without this the
             // unsaved-data question would appear and the message count would be off by one.
             form.DataChanged = false;
             MenuItem(form, "Open1")->trigger();
         }},
        {"command line", club, "club", club.toStdString(), "club", false, 1,
         [&](TMainForm& form) { ShowFirst(form, {club}); }},
        {"Open after Yes", saved, "edits", club.toStdString(), "club", true, 2,
         [&](TMainForm& form) {
             // The queue already holds saved.cwf for the save dialog, and club.cwf is added for
             // the open dialog that follows. Each stores its folder and fails, so one question and
             // two exception boxes give three messages.
             Dialogs.Answers.push_back(club);
             MenuItem(form, "Open1")->trigger();
         }},
        {"Save As", saved, "edits", saved.toStdString(), "edits", false, 1,
         [](TMainForm& form) { MenuItem(form, "Save2")->trigger(); }},
        {"Save", club, "edits", club.toStdString(), "edits", false, 1,
         [&](TMainForm& form) {
             form.CurrentFileName = club.toStdString();
             MenuItem(form, "Save1")->trigger();
         }},
        {"New after Yes", saved, "edits", "Untitled", "", true, 1,
         [](TMainForm& form) { MenuItem(form, "New1")->trigger(); }},
        {"close after Yes", saved, "edits", saved.toStdString(), "edits", true, 1,
         [](TMainForm& form) {
             form.show();
             EXPECT_TRUE(form.close());
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto form = MakeMainForm();
        CommentBox(*form)->setText(QStringLiteral("edits"));
        Messages.Shown.clear();
        Messages.Answers = {TMessageAnswer::Yes};
        Dialogs.Answers = {c.Written};
        {
            // The settings are read-only around the command alone. The form is made before and the
            // results are read after, so an error in the log belongs to the command.
            const TReadOnlySettings readOnly;
            EXPECT_NO_THROW(c.Run(*form));
        }
        ASSERT_EQ(Messages.Shown.size(), std::size_t(c.Asked) + c.Errors);
        // Starts at 1 when the question was asked and at 0 otherwise, so the question is passed
        // over and each remaining message must be the settings error for "Path".
        for (std::size_t shown = c.Asked; shown < Messages.Shown.size(); ++shown)
            EXPECT_TRUE(IsSettingsError(Messages.Shown[shown], QStringLiteral("Path")));
        EXPECT_EQ(form->CurrentFileName, c.Document);
        EXPECT_EQ(CommentBox(*form)->text(), QLatin1String(c.Comment));
        EXPECT_TRUE(FileBytes(c.Written).startsWith("COMMENT\r\n" + QByteArray(c.WrittenText) + "\r\n"));
        EXPECT_FALSE(form->DataChanged);
    }
}
