// The settings that the main window loads at start-up, and the Radio menu's 1200 MHz unit, port and
// port speed commands that write them back.
#include <QAction>
#include <QDir>
#include <optional>

#include "app/MainForm.h"
#include "app/SetupForm.h"
#include "channels/ChannelStore.h"
#include "document/TextSlot.h"
#include "platform/ExceptionBox.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "platform/Windows1252.h"
#include "radio/ConnectionSettings.h"
#include "radio/TransferForm.h"

namespace {

// The stored value, or nothing when it is missing or empty.
std::optional<QString> ReadValue(TSettingsStore& Store, const QString& Name) {
    QString text = Store.ReadString(Name);
    return text.isEmpty() ? std::nullopt : std::optional<QString>(std::move(text));
}

// The stored text of a slot; one too long for the slot counts as missing, so that the first-run
// dialog asks again.
std::string ReadSlotValue(TSettingsStore& Store, const QString& Name, std::size_t SlotSize) {
    const std::string text = ToWindows1252(Store.ReadString(Name));
    return text.size() < SlotSize ? text : std::string();
}

bool UnitFitted(const TMainData& Main) {
    return Main.Has1200MHzUnit[0] == '1';
}

} // namespace

void LoadSettings(TMainForm& Main) {
    // A value that is missing takes its default, which is written back at once.
    TSettingsStore store;
    const std::optional<QString> folder = ReadValue(store, PathSettingName);
    Main.DataFolder = folder.value_or(QDir::currentPath());
    if (!folder)
        SavePathSetting(Main.DataFolder);

    const std::optional<QString> port = ReadValue(store, CommPortSettingName);
    Main.CommPortName = port ? ToWindows1252(*port) : std::string(CommPortNames[0]);
    if (!port)
        SaveCommPortSetting(Main);
    // The item of the stored text (the first for any other text); no other mark changes.
    Main.PortItems[std::size_t(GetCommPortNumber(Main) - 1)]->setChecked(true);

    const std::optional<QString> speed = ReadValue(store, CommSpeedSettingName);
    Main.CommSpeedName = speed ? ToWindows1252(*speed) : std::string(CommSpeedNames[0]);
    if (!speed)
        SaveCommSpeedSetting(Main);
    Main.SpeedItems[std::size_t(GetCommSpeedIndex(Main) - 1)]->setChecked(true);

    StoreTypeCode(Main, ReadSlotValue(store, TypeSettingName, Main.TypeCode.size()));
    StoreSlotText(Main.Has1200MHzUnit, ReadSlotValue(store, UnitSettingName, Main.Has1200MHzUnit.size()));
    if (LoadTypeCode(Main).empty() || SlotText(Main.Has1200MHzUnit).empty()) {
        TSetupForm setup(&Main);
        setup.exec(); // OK and the close box alike take the choices shown
        StoreTypeCode(Main, setup.ChosenTypeCode());
        SaveTypeSetting(Main);
        StoreSlotText(Main.Has1200MHzUnit, setup.ChosenUnitFlag());
        Save1200MSetting(Main);
    }
    Main.N1200MHzUnit1->setChecked(UnitFitted(Main));
}

void Save1200MSetting(const TMainData& Main) {
    WriteSetting(UnitSettingName, UnitFitted(Main) ? QStringLiteral("1") : QStringLiteral("0"));
}

void SavePathSetting(const QString& Folder) {
    WriteSetting(PathSettingName, Folder);
}

// The three commands write their value last: should the store refuse it, the exception box says so
// and the choice stands in the window for this run.
void TMainForm::N1200MHzUnit1Click() {
    RunGuarded([this] {
        const bool fitted = !UnitFitted(*this);
        StoreSlotText(Has1200MHzUnit, fitted ? "1" : "0");
        N1200MHzUnit1->setChecked(fitted);
        Save1200MSetting(*this);
    });
}

void TMainForm::PortSelectClick(int Port) {
    RunGuarded([this, Port] {
        const std::string name(CommPortNames[std::size_t(Port)]);
        if (!ReadForm->ZComm1->CheckCommportValid(name)) { // every port through the read dialog's component
            ShowMessage(this,
                        QString::fromLatin1(name) +
                            QStringLiteral(" is invalid.\nPlease check comport status."),
                        TMessageIcon::Exclamation);
            PortItems[std::size_t(Port)]->setChecked(false);
            return;
        }
        for (std::size_t i = 0; i < PortItems.size(); ++i)
            PortItems[i]->setChecked(int(i) == Port);
        CommPortName = name;
        SaveCommPortSetting(*this);
    });
}

void TMainForm::PortSpeedClick(int Speed) {
    RunGuarded([this, Speed] {
        for (std::size_t i = 0; i < SpeedItems.size(); ++i)
            SpeedItems[i]->setChecked(int(i) == Speed);
        CommSpeedName = std::string(CommSpeedNames[std::size_t(Speed)]);
        SaveCommSpeedSetting(*this);
    });
}
