#pragma once
// Fixtures of the main window tests: answers for the message boxes and the file dialogs, settings
// written before the window is built, and actions on the modal dialog that a command opens.

#include <QApplication>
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

// A main window over complete settings (type code `type`, no first-run dialog).
inline std::unique_ptr<TMainForm> MakeMainForm(const char* type = "600") {
    StoreValues({{"Type", type}, {"1200M", "0"}});
    return std::make_unique<TMainForm>();
}
