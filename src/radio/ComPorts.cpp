/*
 * Resolves a port name to a device path, with a stored setting taking precedence over the built-in
 * default.
 */
#include "radio/ComPorts.h"

#include <algorithm>
#include <array>

#include "platform/SettingsStore.h"
#include "radio/ConnectionSettings.h"

namespace {

// Paired by index with CommPortNames, so both lists must keep the same order: "COM3" is found at
// index 2 and gives "/dev/ttyS2".
constexpr std::array<const char*, 4> DefaultDevices{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};

QString DeviceKey(const std::string& portName) {
    return QStringLiteral("Devices/") + QString::fromStdString(portName);
}

std::string DefaultDevice(const std::string& portName) {
    const auto found = std::find(CommPortNames.begin(), CommPortNames.end(), portName);
    return found == CommPortNames.end() ? std::string()
                                        : DefaultDevices[std::size_t(found - CommPortNames.begin())];
}

} // namespace

std::string ComPortDevice(const std::string& portName) {
    try {
        const QString device = TSettingsStore().ReadString(DeviceKey(portName));
        // An empty stored value counts as none, so storing an empty path brings the default back
        // for the four known names.
        return device.isEmpty() ? DefaultDevice(portName) : device.toStdString();
    } catch (const ERegistryError&) {
        return {}; // a value that cannot be read leads nowhere: the port cannot be opened
    }
}

void SetComPortDevice(const std::string& portName, const std::string& devicePath) {
    WriteSetting(DeviceKey(portName), QString::fromStdString(devicePath));
}
