#include "channels/BandPlan.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "app/MainData.h"
#include "app/TextSlot.h"
#include "channels/CodeTables.h"

namespace {

struct TDestinationRow {
    char SecondChar;
    std::string_view Destination;
};

// For a type code whose third character is '0'; any other second character gives "K".
constexpr std::array<TDestinationRow, 8> DestinationTable{{
    {'8', "K2"},
    {'4', "M"},
    {'C', "X"},
    {'2', "E"},
    {'1', "E2"},
    {'A', "E3"},
    {'6', "E4"},
    {'9', "E5"},
}};

constexpr std::array<std::string_view, 4> WideDestinations{"K", "K2", "M", "X"};

} // namespace

int TypeFlags(const TMainData& Main) {
    const char first = Main.TypeCode[0];
    if (first >= '0' && first <= '9')
        return first - '0';
    if (first >= 'A' && first <= 'F')
        return first - 'A' + 10;
    return 0;
}

bool IsTypeFlag8Clear(const TMainData& Main) {
    return (TypeFlags(Main) & 8) == 0;
}

bool IsTypeFlag2Clear(const TMainData& Main) {
    return (TypeFlags(Main) & 2) == 0;
}

std::string GetDestination(const TMainData& Main) {
    const std::string code = SlotText(Main.TypeCode);
    if (code.size() < 3 || code[2] != '0')
        return "J";
    const auto it = std::find_if(DestinationTable.begin(), DestinationTable.end(),
                                 [&](const TDestinationRow& row) { return row.SecondChar == code[1]; });
    return std::string(it == DestinationTable.end() ? "K" : it->Destination);
}

bool WideCoverage(const TMainData& Main) {
    return IsTypeFlag2Clear(Main) ||
           std::ranges::find(WideDestinations, GetDestination(Main)) != WideDestinations.end();
}

int GetBandIndex(const TMainData& Main, std::string_view Hz) {
    const std::int64_t f = ReadDecimal(Hz);
    if (f < 30'000'000)
        return 0;
    if (f < 100'000'000)
        return 1;
    if (f < 200'000'000)
        return 3;
    if (f < 300'000'000)
        return WideCoverage(Main) ? 4 : 5;
    if (f < 1'000'000'000)
        return 5;
    return Main.Has1200MHzUnit[0] == '1' ? 6 : 5;
}
