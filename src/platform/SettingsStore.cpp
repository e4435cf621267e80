#include "platform/SettingsStore.h"

namespace {

[[noreturn]] void Fail(const char* What, const QString& Name, const QSettings& Settings) {
    throw ERegistryError(QStringLiteral("Failed to %1 the setting \"%2\" in %3.")
                             .arg(QLatin1String(What), Name, Settings.fileName())
                             .toStdString());
}

} // namespace

TSettingsStore::TSettingsStore() : Settings(QStringLiteral("ZAVOLIN"), QStringLiteral("Chanwise")) {}

QString TSettingsStore::ReadString(const QString& Name) {
    const QVariant value = Settings.value(Name);
    // Comes before the test for a missing value, since an unreadable store could otherwise pass
    // for one.
    if (Settings.status() != QSettings::NoError)
        Fail("read", Name, Settings);
    if (!value.isValid())
        return QString();
    // In an INI file an unquoted a,b reads as a list, which toString would turn into an empty
    // text.
    if (value.typeId() != QMetaType::QString)
        Fail("read", Name, Settings);
    return value.toString();
}

void TSettingsStore::WriteString(const QString& Name, const QString& Value) {
    if (!Settings.isWritable())
        Fail("write", Name, Settings);
    Settings.setValue(Name, Value);
    // setValue may only change the copy in memory; sync forces the write, so its errors show in
    // the status afterwards.
    Settings.sync();
    if (Settings.status() != QSettings::NoError)
        Fail("write", Name, Settings);
}

void WriteSetting(const QString& Name, const QString& Value) {
    TSettingsStore().WriteString(Name, Value);
}
