// The settings that the main window loads at start-up, and the Radio menu's 1200 MHz unit, port and
// port speed commands that write them back.
#include <QAction>
#include <QDir>

#include "app/MainForm.h"
#include "app/SetupForm.h"
#include "channels/ChannelStore.h"
#include "document/TextSlot.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "platform/Windows1252.h"
#include "radio/ConnectionSettings.h"
#include "radio/ZComm.h"

namespace {

// Reads a value into `text`; an empty one becomes `fallback`, which is written back at once.
QString ReadWithDefault(TSettingsStore& store, const QString& name, const QString& fallback) {
    QString text = store.ReadString(name);
    if (text.isEmpty()) {
        text = fallback;
        store.WriteString(name, text);
    }
    return text;
}

bool UnitFitted(const TMainData& Main) {
    return Main.Has1200MHzUnit[0] == '1';
}

} // namespace

void LoadSettings(TMainForm& Main) {
    TSettingsStore store;
    Main.DataFolder = ReadWithDefault(store, QStringLiteral("Path"), QDir::currentPath());

    Main.CommPortName =
        ToWindows1252(ReadWithDefault(store, QStringLiteral("CommPort"), QStringLiteral("COM1")));
    // The item of the stored text (the first for any other text); no other mark changes.
    Main.PortItems[std::size_t(GetCommPortNumber(Main) - 1)]->setChecked(true);
    Main.CommSpeedName =
        ToWindows1252(ReadWithDefault(store, QStringLiteral("CommSpeed"), QStringLiteral("9600bps")));
    Main.SpeedItems[std::size_t(GetCommSpeedIndex(Main) - 1)]->setChecked(true);

    // A stored text too long for its slot counts as missing: the first-run dialog asks again.
    const std::string type = ToWindows1252(store.ReadString(QStringLiteral("Type")));
    const std::string unit = ToWindows1252(store.ReadString(QStringLiteral("1200M")));
    StoreTypeCode(Main, type.size() < Main.TypeCode.size() ? type : std::string());
    StoreSlotText(Main.Has1200MHzUnit, unit.size() < Main.Has1200MHzUnit.size() ? unit : std::string());
    if (LoadTypeCode(Main).empty() || SlotText(Main.Has1200MHzUnit).empty()) {
        TSetupForm setup(&Main);
        setup.exec(); // OK and the close box alike take the choices shown
        store.WriteString(QStringLiteral("Type"), FromWindows1252(setup.ChosenTypeCode()));
        StoreTypeCode(Main, setup.ChosenTypeCode());
        store.WriteString(QStringLiteral("1200M"), FromWindows1252(setup.ChosenUnitFlag()));
        StoreSlotText(Main.Has1200MHzUnit, setup.ChosenUnitFlag());
    }
    Main.N1200MHzUnit1->setChecked(UnitFitted(Main));
}

void Save1200MSetting(const TMainData& Main) {
    WriteSetting(QStringLiteral("1200M"), UnitFitted(Main) ? QStringLiteral("1") : QStringLiteral("0"));
}

void TMainForm::N1200MHzUnit1Click() {
    const bool fitted = !UnitFitted(*this);
    StoreSlotText(Has1200MHzUnit, fitted ? "1" : "0");
    N1200MHzUnit1->setChecked(fitted);
    Save1200MSetting(*this);
}

void TMainForm::PortSelectClick(int Port) {
    const std::string name(CommPortNames[std::size_t(Port)]);
    if (!TZComm().CheckCommportValid(name)) {
        ShowMessage(this,
                    QString::fromLatin1(name) + QStringLiteral(" is invalid.\nPlease check comport status."),
                    TMessageIcon::Exclamation);
        PortItems[std::size_t(Port)]->setChecked(false);
        return;
    }
    for (std::size_t i = 0; i < PortItems.size(); ++i)
        PortItems[i]->setChecked(int(i) == Port);
    CommPortName = name;
    SaveCommPortSetting(*this);
}

void TMainForm::PortSpeedClick(int Speed) {
    for (std::size_t i = 0; i < SpeedItems.size(); ++i)
        SpeedItems[i]->setChecked(int(i) == Speed);
    CommSpeedName = std::string(CommSpeedNames[std::size_t(Speed)]);
    SaveCommSpeedSetting(*this);
}
