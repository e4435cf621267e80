#include "radio/ComPorts.h"

#include <QSettings>
#include <array>

namespace {

constexpr std::array<const char*, 4> DefaultDevices{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};

QString DeviceKey(const std::string& portName) {
    return QStringLiteral("Devices/") + QString::fromStdString(portName);
}

QString DefaultDevice(const std::string& portName) {
    for (std::size_t i = 0; i < DefaultDevices.size(); ++i)
        if (portName == "COM" + std::to_string(i + 1))
            return QString::fromLatin1(DefaultDevices[i]);
    return {};
}

} // namespace

std::string ComPortDevice(const std::string& portName) {
    QSettings settings(QStringLiteral("ZAVOLIN"), QStringLiteral("Chanwise"));
    return settings.value(DeviceKey(portName), DefaultDevice(portName)).toString().toStdString();
}

void SetComPortDevice(const std::string& portName, const std::string& devicePath) {
    QSettings settings(QStringLiteral("ZAVOLIN"), QStringLiteral("Chanwise"));
    settings.setValue(DeviceKey(portName), QString::fromStdString(devicePath));
}
