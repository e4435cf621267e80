#pragma once
// The chosen serial port and speed as the transfer dialogs use them, and the settings writes of the
// port, the speed and the type code.

#include <array>
#include <string_view>

struct TMainData;

// The port and speed texts, in the order of their numbers 1 to 4.
inline constexpr std::array<std::string_view, 4> CommPortNames{"COM1", "COM2", "COM3", "COM4"};
inline constexpr std::array<std::string_view, 4> CommSpeedNames{"9600bps", "19200bps", "38400bps",
                                                                "57600bps"};

// 1 to 4 by the exact text of CommPortName / CommSpeedName; 1 for any other text.
int GetCommPortNumber(const TMainData& Main);
int GetCommSpeedIndex(const TMainData& Main);

// Each writes its one value ("CommPort", "CommSpeed", "Type") to the settings store; a failed write
// raises ERegistryError.
void SaveCommPortSetting(const TMainData& Main);
void SaveCommSpeedSetting(const TMainData& Main);
void SaveTypeSetting(const TMainData& Main);
