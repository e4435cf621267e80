#include <gtest/gtest.h>

#include "app/MainData.h"
#include "app/TextSlot.h"
#include "channels/BandPlan.h"

namespace {

TMainData WithType(std::string_view TypeCode, std::string_view Unit = "0") {
    TMainData main;
    StoreSlotText(main.TypeCode, TypeCode);
    StoreSlotText(main.Has1200MHzUnit, Unit);
    return main;
}

TEST(BandPlanTest, TypeCodeTable) {
    const struct {
        std::string_view Code;
        int Flags;
        bool Flag8Clear, Flag2Clear;
        std::string_view Destination;
        bool Wide;
    } cases[] = {
        {"600", 6, true, false, "K", true},     {"E20", 14, false, false, "E", false},
        {"E10", 14, false, false, "E2", false}, {"F82", 15, false, false, "J", false},
        {"080", 0, true, true, "K2", true},     {"E40", 14, false, false, "M", true},
        {"EC0", 14, false, false, "X", true},   {"EA0", 14, false, false, "E3", false},
        {"E60", 14, false, false, "E4", false}, {"E90", 14, false, false, "E5", false},
        {"EZ0", 14, false, false, "K", true},   {"E2", 14, false, false, "J", false},
        {"a20", 0, true, true, "E", true},      {"", 0, true, true, "J", true},
        {"110", 1, true, true, "E2", true},     {"9", 9, false, true, "J", true},
    };
    for (const auto& c : cases) {
        const TMainData main = WithType(c.Code);
        EXPECT_EQ(TypeFlags(main), c.Flags) << c.Code;
        EXPECT_EQ(IsTypeFlag8Clear(main), c.Flag8Clear) << c.Code;
        EXPECT_EQ(IsTypeFlag2Clear(main), c.Flag2Clear) << c.Code;
        EXPECT_EQ(GetDestination(main), c.Destination) << c.Code;
        EXPECT_EQ(WideCoverage(main), c.Wide) << c.Code;
    }
}

TEST(BandPlanTest, BandEdges) {
    const struct {
        std::string_view Type, Unit, Hz;
        int Band;
    } cases[] = {
        {"600", "0", "00000000000", 0}, {"600", "0", "00029999999", 0}, {"600", "0", "00030000000", 1},
        {"600", "0", "00099999999", 1}, {"600", "0", "00100000000", 3}, {"600", "0", "00199999999", 3},
        {"600", "0", "00200000000", 4}, {"600", "0", "00250000000", 4}, {"600", "0", "00299999999", 4},
        {"E20", "0", "00250000000", 5}, {"600", "0", "00300000000", 5}, {"600", "0", "00999999999", 5},
        {"600", "0", "01000000000", 5}, {"600", "1", "01000000000", 6}, {"600", "1", "99999999999", 6},
        {"600", "0", "99999999999", 5}, {"600", "1", "2147483648", 6},  {"600", "1", "", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetBandIndex(WithType(c.Type, c.Unit), c.Hz), c.Band) << c.Type << " " << c.Hz;
}

} // namespace
