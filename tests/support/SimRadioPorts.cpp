// The part of the simulated radio that needs the settings store.
#include "radio/ComPorts.h"
#include "support/SimRadio.h"

void SimRadio::UseAs(const std::string& portName) const {
    SetComPortDevice(portName, DevicePath());
}
