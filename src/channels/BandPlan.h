#pragma once
// The type code's option bits and destination, and the band plan by which channel frequencies are
// parsed, clamped, rounded and checked.
//
// Frequencies are read from their decimal digit texts into 64-bit integers (ReadDecimal), so a text
// above 2,147,483,647 Hz is simply above every band and is clamped like any other.

#include <string>
#include <string_view>

struct TMainData;

int TypeFlags(const TMainData& Main); // first character of the type code as a hex digit, else 0
bool IsTypeFlag8Clear(const TMainData& Main);
bool IsTypeFlag2Clear(const TMainData& Main);
std::string GetDestination(const TMainData& Main); // "K", "K2", "M", "X", "E" ... "E5", "J"
bool WideCoverage(const TMainData& Main);
int GetBandIndex(const TMainData& Main, std::string_view Hz);
