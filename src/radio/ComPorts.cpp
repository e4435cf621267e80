/*
 * Resolves a port name to a device path and stores a new path for it. A path in the settings store
 * wins; without one, the name's place in CommPortNames selects the default.
 */
#include "radio/ComPorts.h"

#include <algorithm>
#include <array>

#include "platform/SettingsStore.h"
#include "radio/ConnectionSettings.h"

namespace {

// Parallel to CommPortNames: both must keep the same order and length, as an index found there is
// used here.
constexpr std::array<const char*, 4> DefaultDevices{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};

QString DeviceKey(const std::string& PortName) {
    return QStringLiteral("Devices/") + QString::fromStdString(PortName);
}

std::string DefaultDevice(const std::string& PortName) {
    const auto found = std::find(CommPortNames.begin(), CommPortNames.end(), PortName);
    return found == CommPortNames.end() ? std::string()
                                        : DefaultDevices[std::size_t(found - CommPortNames.begin())];
}

} // namespace

std::string ComPortDevice(const std::string& PortName) {
    try {
        const QString device = TSettingsStore().ReadString(DeviceKey(PortName));
        // An empty stored path counts as none: "COM2" then gives /dev/ttyS1.
        return device.isEmpty() ? DefaultDevice(PortName) : device.toStdString();
    } catch (const ERegistryError&) {
        return {}; // a value that cannot be read leads nowhere: the port cannot be opened
    }
}

void SetComPortDevice(const std::string& PortName, const std::string& DevicePath) {
    WriteSetting(DeviceKey(PortName), QString::fromStdString(DevicePath));
}
