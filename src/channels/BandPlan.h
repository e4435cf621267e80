#pragma once
// The type code's option bits and destination, and the band plan by which channel frequencies are
// parsed, clamped, rounded and checked.

#include <string>
#include <string_view>

struct TMainData;

int TypeFlags(const TMainData& Main); // first character of the type code as a hex digit, else 0
bool IsTypeFlag8Clear(const TMainData& Main);
bool IsTypeFlag2Clear(const TMainData& Main);
std::string GetDestination(const TMainData& Main); // "K", "K2", "M", "X", "E" ... "E5", "J"
bool WideCoverage(const TMainData& Main);
int GetBandIndex(const TMainData& Main, std::string_view Hz);
