// The file commands of the main window: New, Open, Save, Save As, the unsaved-data question, the
// data file named on the command line, and the folder remembered for the file dialogs.
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSaveFile>
#include <QTabWidget>
#include <sstream>

#include "app/DataFile.h"
#include "app/MainForm.h"
#include "channels/ChannelStore.h"
#include "menus/MenuDefaults.h"
#include "menus/MenuPage.h"
#include "platform/ExceptionBox.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/RegularFile.h"

namespace {

// Paths as the document holds them (bytes of the file system's encoding), and back.
std::string PathBytes(const QString& Path) {
    return QFile::encodeName(Path).toStdString();
}
QString PathText(const std::string& Bytes) {
    return QFile::decodeName(QByteArray::fromStdString(Bytes));
}

// Writes `Bytes` as the whole new content of the file `Path`. They go to a new file beside the old one,
// which takes exactly the old one's mode bits (TakeFileMode) and replaces it only once it is complete
// and on the disk: a failed write leaves the old file as it was and no partial file behind. An existing
// file is written over in place, its old bytes put back should that fail, where a new file in its place
// would not be the same to the system (see MustWriteInPlace: a second name, another owner or group,
// extended attributes) and where none can be made beside it (a folder the user may not write into).
// Unbuffered, so that a short write (a full disk) shows in the count that write() gives.
bool WriteWholeFile(const QString& Path, std::string_view Bytes) {
    const std::string path = PathBytes(Path);
    if (MustWriteInPlace(path))
        return OverwriteRegularFile(path, Bytes);
    QSaveFile file(Path); // dropped without its commit, it removes the new file
    // QSaveFile gives the new file the old one's permissions as Qt sees them for the saving user, which
    // for root are more than its mode bits.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !TakeFileMode(path, file.handle())) {
        file.cancelWriting();
        return QFileInfo(Path).isFile() && OverwriteRegularFile(path, Bytes);
    }
    return file.write(Bytes.data(), qint64(Bytes.size())) == qint64(Bytes.size()) && file.commit();
}

} // namespace

void TMainForm::ShowFileOpenError() {
    ShowMessage(this, QStringLiteral("File Open error."), TMessageIcon::Stop);
}

bool TMainForm::AskToSaveChanges() {
    if (!DataChanged)
        return true;
    switch (ShowMessage(this, QStringLiteral("Data is changed.\nDo you want to save the changes?"),
                        TMessageIcon::Exclamation, TMessageButtons::YesNoCancel)) {
    case TMessageAnswer::No:
        return true;
    case TMessageAnswer::Yes:
        return SaveDocumentAs(); // a cancelled or failed save keeps the edits: the command stops
    default:
        return false;
    }
}

void TMainForm::New1Click() {
    PageControl1->setFocus();
    if (!AskToSaveChanges())
        return;
    CurrentFileName = UntitledFileName;
    SetCaption();
    ClearAllChannels(*this);
    SetMenuDefaults(*this);
    Menu->SetShownBank(0);
    Edit2->clear();
    ShowDocument();
    DataChanged = false;
}

void TMainForm::Open1Click() {
    PageControl1->setFocus();
    if (!AskToSaveChanges())
        return;
    const std::optional<QString> path =
        RunFileDialog(this, {TFileDialogKind::Open, DataFolder, OpenFileName});
    if (!path)
        return;
    OpenFileName = *path;
    if (SuffixDiffersFromDefault(*path))
        ShowFileOpenError();
    else
        ReadDocument(*path, false);
}

void TMainForm::Save1Click() {
    if (CurrentFileName != UntitledFileName && QFile::exists(PathText(CurrentFileName)))
        WriteDocument(PathText(CurrentFileName));
    else
        SaveDocumentAs();
}

void TMainForm::Save2Click() {
    SaveDocumentAs();
}

bool TMainForm::SaveDocumentAs() {
    const std::optional<QString> path =
        RunFileDialog(this, {TFileDialogKind::Save, DataFolder, PathText(CurrentFileName)});
    if (!path)
        return false;
    if (SuffixDiffersFromDefault(*path)) {
        ShowFileOpenError();
        return false;
    }
    return WriteDocument(*path);
}

bool TMainForm::WriteDocument(const QString& Path) {
    const bool changed = DataChanged;
    std::ostringstream text;
    if (!WriteDataFile(*this, text, CommentBytes()) || !WriteWholeFile(Path, text.view())) {
        DataChanged = changed;
        ShowFileOpenError();
        return false;
    }
    CurrentFileName = PathBytes(Path);
    SetCaption();
    RememberDataFolder(Path);
    return true;
}

bool TMainForm::ReadDocument(const QString& Path, bool FactoryMenus) {
    TRegularFileStream file(PathBytes(Path));
    if (!file.IsOpen()) {
        ShowFileOpenError();
        return false;
    }
    // The file is read into a copy of the document, which takes the copy's place only once the whole
    // file has been read: a read that fails part way changes nothing.
    TMainData read = *this;
    ClearAllChannels(read);
    if (FactoryMenus)
        SetMenuDefaults(read);
    const std::optional<std::string> comment = ReadDataFile(read, file);
    if (file.ReadFailed()) {
        ShowFileOpenError();
        return false;
    }
    static_cast<TMainData&>(*this) = std::move(read);
    CurrentFileName = PathBytes(Path);
    if (FactoryMenus)
        Menu->ResetMenuPage(); // the item list for the type, item 0, Menu A, DTMF memory 0
    if (comment)
        SetCommentBytes(*comment);
    SetCaption();
    ShowDocument();
    DataChanged = false;
    RememberDataFolder(Path);
    return true;
}

void TMainForm::RememberDataFolder(const QString& Path) {
    // The folder of a relative name (a file named on the command line) is that of the current folder.
    DataFolder = PathText(DataFolderOfPath(PathBytes(QFileInfo(Path).absoluteFilePath())));
    RunGuarded([this] { SavePathSetting(DataFolder); });
}

void TMainForm::OpenCommandLineFile(const QStringList& Arguments) {
    if (Arguments.isEmpty())
        return;
    const QString path = Arguments.join(QLatin1Char(' '));
    if (SuffixDiffersFromDefault(path))
        ShowFileOpenError();
    else
        ReadDocument(path, true);
}
