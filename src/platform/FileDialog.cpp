/*
 * Asks for the path of a data file, through Qt's dialog or a handler installed in its place.
 * RunFileDialog treats both sources alike: a cancelled dialog or an empty path gives nothing, and
 * a name without a suffix gets the default one.
 */
#include "platform/FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

TFileDialogHandler& InstalledHandler() {
    // Built on first use, so a handler can be installed at any time; while it is empty, Qt's
    // dialog runs.
    static TFileDialogHandler handler;
    return handler;
}

std::optional<QString> RunQtDialog(QWidget* Parent, const TFileDialogRequest& Request) {
    QFileDialog dialog(Parent, QString(), Request.InitialDir, DataFileFilter);
    const bool save = Request.Kind == TFileDialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile); // the open dialog takes a name that does not exist
    // An existing file is returned without a question, so a caller that wants one must ask it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(DataFileSuffix);
    if (!Request.FileName.isEmpty())
        dialog.selectFile(Request.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

const QString DataFileFilter = QStringLiteral("Chanwise Files(*.cwf)");
const QString DataFileSuffix = QStringLiteral("cwf");

std::optional<QString> RunFileDialog(QWidget* Parent, const TFileDialogRequest& Request) {
    const TFileDialogHandler& handler = InstalledHandler();
    std::optional<QString> path = handler ? handler(Request) : RunQtDialog(Parent, Request);
    if (!path || path->isEmpty())
        return std::nullopt;
    // A handler's path has not been through Qt's default suffix: "radio" becomes "radio.cwf",
    // while "radio.txt" stays.
    if (QFileInfo(*path).suffix().isEmpty())
        *path += QLatin1Char('.') + DataFileSuffix;
    return path;
}

bool SuffixDiffersFromDefault(const QString& Path) {
    return QFileInfo(Path).suffix().compare(DataFileSuffix, Qt::CaseInsensitive) != 0;
}

void SetFileDialogHandler(TFileDialogHandler Handler) {
    InstalledHandler() = std::move(Handler);
}
