#pragma once
// The open and save dialogs of the data files, through one seam that a test can answer. Both show the
// one filter "Chanwise Files(*.cwf)" and append the default suffix "cwf" to a name typed without one;
// the save dialog replaces an existing file without asking.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

enum class TFileDialogKind { Open, Save };

struct TFileDialogRequest {
    TFileDialogKind Kind;
    QString InitialDir;
    QString FileName; // the name proposed in the dialog
};

// The chosen path, or nothing when the user cancelled.
using TFileDialogHandler = std::function<std::optional<QString>(const TFileDialogRequest&)>;

extern const QString DataFileFilter; // "Chanwise Files(*.cwf)"
extern const QString DataFileSuffix; // "cwf"

// Runs the dialog (or the installed handler) and gives the chosen path with the default suffix
// appended where the name has none.
std::optional<QString> RunFileDialog(QWidget* Parent, const TFileDialogRequest& Request);

// Whether the path's suffix differs from "cwf" (letter case does not count).
bool SuffixDiffersFromDefault(const QString& Path);

// Replaces the dialogs by `Handler` until it is reset with an empty handler.
void SetFileDialogHandler(TFileDialogHandler Handler);
