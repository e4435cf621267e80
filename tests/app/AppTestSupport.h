#pragma once
// Fixtures of the main window tests: answers for the message boxes and the file dialogs, settings
// written before the window is built, and actions on the modal dialog that a command opens.

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/MainForm.h"
#include "platform/FileDialog.h"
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
