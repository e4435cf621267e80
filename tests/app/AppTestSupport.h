#pragma once
// Fixtures of the main window tests: answers for the message boxes and the file dialogs, settings
// written before the window is built, actions on the modal dialog that a command opens, and the
// window's controls by their names.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/MainForm.h"
#include "platform/FileDialog.h"
#include "support/FindControl.h"
#include "support/MessageLog.h"
#include "support/ModalDialogs.h"
#include "support/PermissionChecks.h"

// Answers every file dialog from a queue of paths (nothing = cancelled) and keeps the requests.
class TFileDialogLog {
public:
    TFileDialogLog() {
        SetFileDialogHandler([this](const TFileDialogRequest& request) -> std::optional<QString> {
            Requests.push_back(request);
            if (Answers.empty())
                return std::nullopt;
            const std::optional<QString> answer = Answers.front();
            Answers.pop_front();
            return answer;
        });
    }
    ~TFileDialogLog() { SetFileDialogHandler({}); }
    TFileDialogLog(const TFileDialogLog&) = delete;
    TFileDialogLog& operator=(const TFileDialogLog&) = delete;

    std::deque<std::optional<QString>> Answers;
    std::vector<TFileDialogRequest> Requests;
};

inline QSettings StoredSettings() {
    return QSettings(QStringLiteral("ZAVOLIN"), QStringLiteral("Chanwise"));
}

inline QString StoredValue(const QString& name) {
    return StoredSettings().value(name).toString();
}

inline void StoreValues(std::initializer_list<std::pair<const char*, const char*>> values) {
    QSettings settings = StoredSettings();
    for (const auto& [name, value] : values)
        settings.setValue(QString::fromLatin1(name), QString::fromLatin1(value));
    settings.sync();
}

// While this lives, the settings file can be read but not written, by root as by any user: every
// write raises the registry error.
class TReadOnlySettings {
public:
    TReadOnlySettings() { QFile::setPermissions(File, QFile::ReadOwner); }
    ~TReadOnlySettings() { QFile::setPermissions(File, QFile::ReadOwner | QFile::WriteOwner); }
    TReadOnlySettings(const TReadOnlySettings&) = delete;
    TReadOnlySettings& operator=(const TReadOnlySettings&) = delete;

private:
    const QString File = StoredSettings().fileName();
    const TPermissionChecks Checks;
};

// Whether `Shown` is the exception box of a settings write that failed, of the value `Name`.
inline bool IsSettingsError(const TMessageRequest& Shown, const QString& Name) {
    return Shown.Text.startsWith(QStringLiteral("Failed to write the setting \"") + Name +
                                 QLatin1Char('"')) &&
           Shown.Icon == TMessageIcon::Stop && Shown.Buttons == TMessageButtons::Ok;
}

// A main window over complete settings (type code `type`, no first-run dialog).
inline std::unique_ptr<TMainForm> MakeMainForm(const char* type = "600") {
    StoreValues({{"Type", type}, {"1200M", "0"}});
    return std::make_unique<TMainForm>();
}

// The controls of the main window that most tests use: an item of its menus, a tool button, the
// comment box, the memory grid and the page control.
inline QAction* MenuItem(const TMainForm& Form, const char* Name) {
    return FindControl<QAction>(Form, Name);
}
inline QToolButton* ToolButton(const TMainForm& Form, const char* Name) {
    return FindControl<QToolButton>(Form, Name);
}
inline QLineEdit* CommentBox(const TMainForm& Form) {
    return FindControl<QLineEdit>(Form, "Edit2");
}
inline QTableWidget* ChannelGrid(const TMainForm& Form) {
    return FindControl<QTableWidget>(Form, "StringGrid1");
}
inline QTabWidget* PageControl(const TMainForm& Form) {
    return FindControl<QTabWidget>(Form, "PageControl1");
}

// The first show with the command line `Arguments`, as the program starts; the welcome splash is
// closed at once.
inline void ShowFirst(TMainForm& Form, const QStringList& Arguments) {
    WhenModalShown([](QWidget* Splash) { Splash->close(); });
    Form.FormShow(Arguments);
}

// The folder that the file dialogs of `Form` start in, as File > Open shows it; the dialog is
// cancelled and left out of `Dialogs`' requests.
inline QString DialogFolder(TMainForm& Form, TFileDialogLog& Dialogs) {
    const std::size_t requests = Dialogs.Requests.size();
    Dialogs.Answers.push_front(std::nullopt);
    MenuItem(Form, "Open1")->trigger();
    if (Dialogs.Requests.size() != requests + 1) {
        ADD_FAILURE() << "File > Open showed no file dialog";
        return QString();
    }
    const QString folder = Dialogs.Requests.back().InitialDir;
    Dialogs.Requests.pop_back();
    return folder;
}
