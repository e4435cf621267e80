#pragma once
// Where the port names "COM1" ... "COM4" lead: the device paths kept in the settings group "Devices"
// (values "COM1" ... "COM4"), by default /dev/ttyS0 ... /dev/ttyS3.

#include <string>

// The device path of a port name; empty for a name that is none of the four and has no value, and
// for a value that cannot be read.
std::string ComPortDevice(const std::string& PortName);
// Points a port name at a device path (tests point "COM1" at their pty); raises ERegistryError when
// the settings cannot be written.
void SetComPortDevice(const std::string& PortName, const std::string& DevicePath);
