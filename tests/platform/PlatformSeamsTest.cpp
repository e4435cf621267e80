/*
 * Checks the message, file and print dialogs and the settings store through the functions that the
 * program calls. A dialog is either really opened, with a callback arranged beforehand that
 * inspects and closes it, or answered by an installed handler without a window. Handlers stay in
 * force until an empty one replaces them, so the tests that install one also remove it. The
 * settings tests write real values, which a later test in the same process can find.
 */
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/PrintDialog.h"
#include "platform/SettingsStore.h"
#include "support/ModalDialogs.h"

TEST(MessageBoxTest, TheRealBoxCarriesCaptionIconAndButtonsAndEscapeCancels) {
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // This has to be arranged before ShowMessage, which does not return until the box is closed.
    // The callback copies what it sees into locals, so that the checks can run after the box has
    // gone.
    WhenModalShown([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        icon = box->icon();
        buttons = box->standardButtons();
        // Qt lets Escape press the Cancel button when the box has one, which is how the key
        // becomes the Cancel answer below.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(ShowMessage(nullptr, QStringLiteral("Data is changed."), TMessageIcon::Exclamation,
                          TMessageButtons::YesNoCancel),
              TMessageAnswer::Cancel);
    EXPECT_EQ(caption, QStringLiteral("Chanwise"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

TEST(MessageBoxTest, AnInstalledHandlerAnswersAndSeesTheRequest) {
    std::vector<TMessageRequest> shown;
    SetMessageHandler([&](const TMessageRequest& request) {
        shown.push_back(request);
        return TMessageAnswer::Yes;
    });
    EXPECT_EQ(ShowMessage(nullptr, QStringLiteral("Q"), TMessageIcon::Question, TMessageButtons::YesNo),
              TMessageAnswer::Yes);
    // The handler holds a reference to the local list, so it must be removed before the test ends.
    SetMessageHandler({});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, QStringLiteral("Q"));
    EXPECT_EQ(shown[0].Icon, TMessageIcon::Question);
    EXPECT_EQ(shown[0].Buttons, TMessageButtons::YesNo);
}

TEST(FileDialogTest, TheRealDialogShowsTheFilterAndFolderAndDoesNotAskBeforeReplacing) {
    QTemporaryDir dir;
    QStringList filters;
    QString suffix, folder;
    // Starts as the wrong answer, so the last check can pass only if the callback really ran.
    bool confirms = true;
    WhenModalShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        folder = dialog->directory().path();
        confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        dialog->reject();
    });
    // Rejecting the dialog gives an empty optional, which converts to false.
    EXPECT_FALSE(RunFileDialog(nullptr, {TFileDialogKind::Save, dir.path(), QStringLiteral("Untitled")}));
    EXPECT_EQ(filters, QStringList{QStringLiteral("Chanwise Files(*.cwf)")});
    EXPECT_EQ(suffix, QStringLiteral("cwf"));
    EXPECT_EQ(folder, dir.path());
    EXPECT_FALSE(confirms);
}

TEST(FileDialogTest, ANameWithoutSuffixGetsTheDefaultOne) {
    std::optional<QString> answer;
    // The handler captures answer by reference, so each assignment below changes its next reply
    // without installing it again.
    SetFileDialogHandler([&](const TFileDialogRequest&) { return answer; });
    const TFileDialogRequest request{TFileDialogKind::Open, QString(), QString()};
    // Only a name with no suffix at all is extended: "club.txt" keeps its own. The dot in the
    // folder "/d.x" does not count as one, so "/d.x/club" still becomes "/d.x/club.cwf".
    for (auto [typed, chosen] : {std::pair{"/d/club", "/d/club.cwf"},
                                 {"/d/club.cwf", "/d/club.cwf"},
                                 {"/d/club.txt", "/d/club.txt"},
                                 {"/d.x/club", "/d.x/club.cwf"}}) {
        answer = QLatin1String(typed);
        EXPECT_EQ(RunFileDialog(nullptr, request), QLatin1String(chosen)) << typed;
    }
    answer = std::nullopt;
    EXPECT_FALSE(RunFileDialog(nullptr, request));
    SetFileDialogHandler({});

    // Case is ignored and only the last suffix counts, so "a.CWF" matches while "a.cwf.bak"
    // differs. A name without a suffix differs too.
    for (auto [path, differs] :
         {std::pair{"a.cwf", false}, {"a.CWF", false}, {"a.txt", true}, {"a.cwf.bak", true}, {"a", true}})
        EXPECT_EQ(SuffixDiffersFromDefault(QLatin1String(path)), differs) << path;
}

TEST(PrintDialogTest, TheRealDialogOffersNoPageRangeAndCancelPrintsNothing) {
    QPrinter printer(QPrinter::HighResolution);
    // Set to true so that a callback that never ran would fail the check at the end.
    bool pageRange = true;
    WhenModalShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        pageRange = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
        dialog->reject();
    });
    EXPECT_FALSE(RunPrintDialog(nullptr, printer));
    EXPECT_FALSE(pageRange);
}

TEST(SettingsStoreTest, StringValuesRoundTripAndAnythingElseIsTheRegistryError) {
    TSettingsStore store;
    // A value that was never written reads as an empty string and does not throw.
    EXPECT_EQ(store.ReadString(QStringLiteral("Type")), QString());
    store.WriteString(QStringLiteral("Type"), QStringLiteral("600"));
    // A new store object does the reading, so the value cannot come from a copy held in the first
    // one.
    EXPECT_EQ(TSettingsStore().ReadString(QStringLiteral("Type")), QStringLiteral("600"));
    WriteSetting(QStringLiteral("Path"), QStringLiteral("/home/ham/"));
    EXPECT_EQ(TSettingsStore().ReadString(QStringLiteral("Path")), QStringLiteral("/home/ham/"));

    // Goes past the store and writes a list of two strings with QSettings directly. Such a value
    // cannot be read as one string, so ReadString has to throw, not return a part of it.
    QSettings raw(QStringLiteral("ZAVOLIN"), QStringLiteral("Chanwise"));
    raw.setValue(QStringLiteral("CommPort"), QStringList{QStringLiteral("COM1"), QStringLiteral("COM2")});
    raw.sync();
    EXPECT_THROW(TSettingsStore().ReadString(QStringLiteral("CommPort")), ERegistryError);
}

TEST(SettingsStoreTest, AFailedWriteIsTheRegistryError) {
    const QString folder = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/ZAVOLIN");
    // The folder may exist from earlier writes, and a plain file cannot be created under the name
    // of a directory. Removing it also discards the settings stored there.
    QDir(folder).removeRecursively();
    QFile blocker(folder); // a plain file where the store's folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(WriteSetting(QStringLiteral("Type"), QStringLiteral("600")), ERegistryError);
}
