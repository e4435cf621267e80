#pragma once
// The settings store: the string values of organisation "ZAVOLIN", application "Chanwise" in the
// user's configuration folder. A value that cannot be read or written raises ERegistryError.

#include <QSettings>
#include <QString>
#include <stdexcept>

class ERegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TSettingsStore {
public:
    TSettingsStore();
    // The stored text; empty when the value is missing. A value that is not a single string, or a
    // store that cannot be read, raises ERegistryError.
    QString ReadString(const QString& Name);
    // Writes the value through to the file at once; raises ERegistryError when that fails.
    void WriteString(const QString& Name, const QString& Value);

private:
    QSettings Settings;
};

// The names of the values that Chanwise keeps.
inline const QString TypeSettingName = QStringLiteral("Type");
inline const QString UnitSettingName = QStringLiteral("1200M");
inline const QString PathSettingName = QStringLiteral("Path");
inline const QString CommPortSettingName = QStringLiteral("CommPort");
inline const QString CommSpeedSettingName = QStringLiteral("CommSpeed");

// Opens the store, writes one value and closes it again.
void WriteSetting(const QString& Name, const QString& Value);
