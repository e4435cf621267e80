/*
 * Turns the port and speed texts of the main data into numbers, and writes those texts and the
 * type code to the settings store after converting them from Windows-1252.
 */
#include "radio/ConnectionSettings.h"

#include <algorithm>

#include "channels/ChannelStore.h"
#include "document/MainData.h"
#include "platform/SettingsStore.h"
#include "platform/Windows1252.h"

namespace {

// Positions count from 1, so "38400bps" gives 3. An unknown text gives the same 1 as the first
// name.
int NumberOf(const std::array<std::string_view, 4>& Names, const std::string& Text) {
    const auto found = std::find(Names.begin(), Names.end(), Text);
    return found == Names.end() ? 1 : static_cast<int>(found - Names.begin()) + 1;
}

} // namespace

int GetCommPortNumber(const TMainData& Main) {
    return NumberOf(CommPortNames, Main.CommPortName);
}

int GetCommSpeedIndex(const TMainData& Main) {
    return NumberOf(CommSpeedNames, Main.CommSpeedName);
}

void SaveCommPortSetting(const TMainData& Main) {
    WriteSetting(CommPortSettingName, FromWindows1252(Main.CommPortName));
}

void SaveCommSpeedSetting(const TMainData& Main) {
    WriteSetting(CommSpeedSettingName, FromWindows1252(Main.CommSpeedName));
}

void SaveTypeSetting(const TMainData& Main) {
    WriteSetting(TypeSettingName, FromWindows1252(LoadTypeCode(Main)));
}
