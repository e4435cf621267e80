/*
 * Turns the type code into coverage and destination, and moves channel frequencies into the bounds
 * these allow. A typed text becomes 11 digits of Hz, GetBandIndex picks a band for it, and the
 * clamps look up the first row of a bound table that fits band, mode and type code, apply it and
 * then round down to a step. The reverse check shifts a frequency by the chosen offset and looks
 * it up in a table of its own by the same row search. Nothing is kept between calls; the type code
 * and options are read from TMainData each time.
 */
#include "channels/BandPlan.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>

#include "channels/ChannelStore.h"
#include "channels/CodeTables.h"
#include "document/MainData.h"
#include "document/MenuBank.h"
#include "document/TextSlot.h"

namespace {

// One destination, chosen by the second character of the type code.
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

// These destinations have wide coverage even when bit value 2 of the type flags is set.
constexpr std::array<std::string_view, 4> WideDestinations{"K", "K2", "M", "X"};

// Which modes and which type codes a row of a bound table applies to.
enum class TModeClass { AnyMode, FmAm, Narrow };
// A type without wide coverage has destination J or one starting with E, so NotWideJOrE and
// NotWideE5 together cover the same types as NotWide.
enum class TTypeClass {
    AnyType,
    Wide,        // WideCoverage
    NotWide,     // no wide coverage
    NotWideJOrE, // no wide coverage, destination J, E, E2, E3 or E4
    NotWideE5,   // no wide coverage, destination E5
    Flag2SetJ,   // bit value 2 of the type flags set and destination J
};

// The extremes of the type: no frequency compares below NoLower or above NoUpper, so that side of
// a row never acts.
constexpr std::int64_t NoLower = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t NoUpper = std::numeric_limits<std::int64_t>::max();
// No frequency in the tables is negative, so -1 can mark a row that has bounds instead of a fixed
// value.
constexpr std::int64_t NoReplace = -1;

// A band's bounds for the modes and type codes of the row: f below Lower becomes Lower, f above
// Upper becomes Upper; with Replace set, f becomes Replace whatever it was. The reverse check reads
// Lower and Upper as its valid range, both included.
struct TBoundRow {
    // FirstBand and LastBand are both included.
    int FirstBand;
    int LastBand;
    TModeClass Mode;
    TTypeClass Type;
    std::int64_t Lower;
    std::int64_t Upper;
    std::int64_t Replace = NoReplace;
};

// The highest frequency below a limit.
constexpr std::int64_t Below(std::int64_t Limit) {
    // Frequencies are whole Hz, so Below(174'000'000) is 173'999'999 and the limit itself belongs
    // to the excluded part.
    return Limit - 1;
}

// The bounds are left open because ClampFrequency looks at Replace first and then ignores them.
constexpr TBoundRow Replaced(int Band, TModeClass Mode, TTypeClass Type, std::int64_t Value) {
    return {Band, Band, Mode, Type, NoLower, NoUpper, Value};
}

using enum TModeClass;
using enum TTypeClass;

// The first row that applies wins; a band without a row has no bounds.
constexpr TBoundRow ReceiveBounds[] = {
    {0, 1, AnyMode, AnyType, 30'000, 60'000'000},
    {3, 3, FmAm, Wide, 118'000'000, Below(174'000'000)},
    {3, 3, FmAm, NotWide, 144'000'000, Below(146'000'000)},
    {3, 3, Narrow, Wide, 142'000'000, Below(152'000'000)},
    {3, 3, Narrow, NotWide, 144'000'000, Below(146'000'000)},
    {4, 4, FmAm, Wide, 220'000'000, Below(512'000'000)},
    Replaced(4, Narrow, Wide, 151'999'999),
    Replaced(4, AnyMode, NotWide, 145'999'999),
    {5, 5, FmAm, Wide, 220'000'000, Below(512'000'000)},
    {5, 5, Narrow, Wide, 420'000'000, Below(450'000'000)},
    {5, 5, AnyMode, NotWideJOrE, 430'000'000, Below(440'000'000)},
    {5, 5, AnyMode, NotWideE5, 432'000'000, Below(438'000'000)},
    {6, 6, AnyMode, Flag2SetJ, 1'260'000'000, Below(1'300'000'000)},
    {6, 6, AnyMode, AnyType, 1'240'000'000, Below(1'300'000'000)},
};

// The specific row must stand before the general one: in band 6 a Flag2SetJ type also fits the
// AnyType row, and would get 1240 MHz as its lower bound instead of 1260 MHz if the two were
// swapped.
constexpr TBoundRow TransmitBounds[] = {
    {0, 0, AnyMode, AnyType, 30'000, NoUpper},
    {1, 1, AnyMode, AnyType, NoLower, 60'000'000},
    {3, 3, AnyMode, Wide, 142'000'000, Below(152'000'000)},
    {3, 3, AnyMode, NotWide, 144'000'000, Below(146'000'000)},
    Replaced(4, AnyMode, Wide, 151'999'999),
    Replaced(4, AnyMode, NotWide, 145'999'999),
    {5, 5, AnyMode, Wide, 420'000'000, Below(450'000'000)},
    {5, 5, AnyMode, NotWideJOrE, 430'000'000, Below(440'000'000)},
    {5, 5, AnyMode, NotWideE5, 432'000'000, Below(438'000'000)},
    {6, 6, AnyMode, Flag2SetJ, 1'260'000'000, Below(1'300'000'000)},
    {6, 6, AnyMode, AnyType, 1'240'000'000, Below(1'300'000'000)},
};

// Where the shifted frequency of a reversed FM channel must lie; a band without a row is always valid.
constexpr TBoundRow ReverseRanges[] = {
    {0, 0, AnyMode, AnyType, 30'000, Below(30'000'000)},
    {1, 1, AnyMode, AnyType, 30'000'000, 60'000'000},
    {3, 3, AnyMode, Wide, 142'000'000, Below(174'000'000)},
    {3, 3, AnyMode, NotWide, 144'000'000, Below(146'000'000)},
    {4, 5, AnyMode, Wide, 220'000'000, Below(512'000'000)},
    {4, 5, AnyMode, NotWideJOrE, 430'000'000, Below(440'000'000)},
    {4, 5, AnyMode, NotWideE5, 432'000'000, Below(438'000'000)},
    {6, 6, AnyMode, Flag2SetJ, 1'260'000'000, Below(1'300'000'000)},
    {6, 6, AnyMode, AnyType, 1'240'000'000, Below(1'300'000'000)},
};

// Half open, unlike TBoundRow: 142'000'000 ends the first receive-only range and is itself not
// receive-only.
struct TRange {
    std::int64_t From; // included
    std::int64_t To;   // excluded
};

// These ranges hold for every type code; IsReceiveOnlyFrequency takes no TMainData.
constexpr TRange ReceiveOnlyRanges[] = {
    {118'000'000, 142'000'000},
    {152'000'000, 174'000'000},
    {200'000'000, 420'000'000},
    {450'000'000, 512'000'000},
};

// AM broadcast band, rounded to 9 kHz steps when menu 05 is on.
constexpr std::int64_t AmBroadcastLow = 522'000;
constexpr std::int64_t AmBroadcastHigh = 1'710'000;
// Both ends of the AM broadcast band are multiples of this step (58 and 190 times 9,000), so
// rounding down never leaves the band.
constexpr std::int64_t AmBroadcastStepHz = 9'000;
// Used for AM in bands 0 and 1 in place of the step chosen by StepIndex.
constexpr std::int64_t HfAmStepHz = 10;

// The limit for a number typed without a point: "1299" gives "01299000000", "1300" gives
// TopOfPlan.
constexpr std::int64_t MaxWholeMhzTyped = 1299;
// The whole part has five of the 11 digits, so a larger number would not fit.
constexpr std::int64_t MaxWholeMhzDigits = 99'999;
// 1,999,999,999 Hz lies above every finite upper bound of the tables, so a later clamp in band 5
// or 6 brings it down to the top of that band.
constexpr std::string_view TopOfPlan = "01999999999";

// The second test compares two truth values: FmAm fits when the mode is FM or AM, Narrow when it
// is neither.
bool ModeMatches(TModeClass Mode, int ModeIndex) {
    return Mode == AnyMode || (Mode == FmAm) == IsFmAmMode(ModeIndex);
}

// Flags and destination are worked out anew for each row tested, so a changed type code takes
// effect at the next lookup.
bool TypeMatches(const TMainData& Main, TTypeClass Type) {
    const bool wide = WideCoverage(Main);
    const std::string destination = GetDestination(Main);
    switch (Type) {
    case AnyType:
        return true;
    case Wide:
        return wide;
    case NotWide:
        return !wide;
    case NotWideJOrE:
        return !wide && (destination == "J" || destination == "E" || destination == "E2" ||
                         destination == "E3" || destination == "E4");
    case NotWideE5:
        return !wide && destination == "E5";
    case Flag2SetJ:
        return !IsTypeFlag2Clear(Main) && destination == "J";
    }
    // Reached only by a value outside the enumeration; such a row applies to nothing.
    return false;
}

// The result points into the table passed in, so the table must outlive it; null means that no row
// applies.
const TBoundRow* FindRow(const TMainData& Main, std::span<const TBoundRow> Table, int Band, int ModeIndex) {
    const auto it = std::ranges::find_if(Table, [&](const TBoundRow& row) {
        return Band >= row.FirstBand && Band <= row.LastBand && ModeMatches(row.Mode, ModeIndex) &&
               TypeMatches(Main, row.Type);
    });
    return it == Table.end() ? nullptr : &*it;
}

// Stops at the first character that is no digit: "12a4" gives "12". The result is a view into
// Text.
std::string_view LeadingDigits(std::string_view Text) {
    const auto end = std::ranges::find_if(Text, [](char c) { return c < '0' || c > '9'; });
    return Text.substr(0, static_cast<std::size_t>(end - Text.begin()));
}

// The step to which an FM or AM frequency is rounded down, or 0 for none.
std::int64_t RoundingStep(std::int64_t Frequency, int Band, int StepIndex, int ModeIndex,
                          bool AmBroadcastStep) {
    // Only FM and AM frequencies are rounded; the other modes keep every Hz.
    if (!IsFmAmMode(ModeIndex))
        return 0;
    // Tested before the two cases below, so within the broadcast band menu 05 overrules the 10 Hz
    // step.
    if (ModeIndex == AmModeIndex && AmBroadcastStep && Frequency >= AmBroadcastLow &&
        Frequency <= AmBroadcastHigh)
        return AmBroadcastStepHz;
    if (ModeIndex == AmModeIndex && (Band == 0 || Band == 1))
        return HfAmStepHz;
    // An index outside the table, a negative one included, rounds nothing.
    if (StepIndex >= 0 && StepIndex < static_cast<int>(StepTable.size()))
        return StepTable[static_cast<std::size_t>(StepIndex)];
    return 0;
}

// Bounds come first, rounding second. With menu 05 on, AM at 1,000,000 Hz in band 0 lies within
// its bounds; 1,000,000 % 9,000 is 1,000, so Hz becomes "00000999000" and the result is true.
bool ClampFrequency(const TMainData& Main, std::span<const TBoundRow> Bounds, std::string& Hz, int Band,
                    int StepIndex, int ModeIndex, bool AmBroadcastStep) {
    std::int64_t f = ReadDecimal(Hz);
    bool changed = false;
    if (const TBoundRow* row = FindRow(Main, Bounds, Band, ModeIndex)) {
        // A replacement is reported as a change whatever the frequency was before.
        if (row->Replace != NoReplace) {
            f = row->Replace;
            changed = true;
        } else if (f < row->Lower || f > row->Upper) {
            f = std::clamp(f, row->Lower, row->Upper);
            changed = true;
        }
    }
    // The step is chosen from the clamped frequency, because the broadcast band test depends on
    // it.
    const std::int64_t step = RoundingStep(f, Band, StepIndex, ModeIndex, AmBroadcastStep);
    if (step != 0 && f % step != 0) {
        f -= f % step;
        changed = true;
    }
    // Written back even when nothing changed, so the caller gets 11 digits in either case.
    Hz = ZeroPadded(f, 11);
    return changed;
}

// Bands other than 5 and 6 have no fixed shift and give 0.
std::int64_t FixedMinusShiftHz(int Band) {
    return Band == 5 ? 7'600'000 : Band == 6 ? 6'000'000 : 0;
}

} // namespace

bool IsFmAmMode(int ModeIndex) {
    return ModeIndex == FmModeIndex || ModeIndex == AmModeIndex;
}

// 'A' gives 10, which has bit values 8 and 2 set. A character that is no upper-case hex digit
// gives 0, so both flags then read as clear.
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

// "280" gives "K2", "210" gives "E2" and "200" gives "K", since '0' is not in the table. The
// length is tested first so that a short code gives "J" without reading past its end.
std::string GetDestination(const TMainData& Main) {
    const std::string code = SlotText(Main.TypeCode);
    if (code.size() < 3 || code[2] != '0')
        return "J";
    const auto it = std::find_if(DestinationTable.begin(), DestinationTable.end(),
                                 [&](const TDestinationRow& row) { return row.SecondChar == code[1]; });
    return std::string(it == DestinationTable.end() ? "K" : it->Destination);
}

// "280" has flag 2 set but destination K2, so it is wide; "210" has destination E2 and is not.
bool WideCoverage(const TMainData& Main) {
    return IsTypeFlag2Clear(Main) ||
           std::ranges::find(WideDestinations, GetDestination(Main)) != WideDestinations.end();
}

// Gives 0, 1, 3, 4, 5 or 6, never 2. These limits only sort a frequency; the bounds of a band can
// be tighter, as for 75 MHz, which is band 1 and clamps to 60 MHz.
int GetBandIndex(const TMainData& Main, std::string_view Hz) {
    const std::int64_t f = ReadDecimal(Hz);
    if (f < 30'000'000)
        return 0;
    if (f < 100'000'000)
        return 1;
    if (f < 200'000'000)
        return 3;
    // Without wide coverage there is no band 4: 250 MHz counts as band 5 and is then clamped up to
    // its lower bound.
    if (f < 300'000'000)
        return WideCoverage(Main) ? 4 : 5;
    if (f < 1'000'000'000)
        return 5;
    // Without the 1200 MHz unit, a frequency from 1 GHz up is clamped down to the top of band 5.
    return Main.Has1200MHzUnit[0] == '1' ? 6 : 5;
}

// "145" becomes "00145000000" and "7.05" becomes "00007050000".
bool ParseMhzText(std::string& Text) {
    const auto points = std::ranges::count(Text, '.');
    if (points > 1)
        return false;
    const std::size_t point = Text.find('.');
    // Without a point, find gives npos and substr takes the whole text.
    const std::int64_t whole = ReadDecimal(LeadingDigits(std::string_view(Text).substr(0, point)));
    if (points == 0) {
        Text = whole > MaxWholeMhzTyped ? std::string(TopOfPlan) : ZeroPadded(whole, 5) + "000000";
        return true;
    }
    if (whole > MaxWholeMhzDigits) {
        Text = TopOfPlan;
        return true;
    }
    // Decimals after the sixth are cut, not rounded. The fraction is a view into Text, so Text may
    // be replaced only once the result is built.
    const std::string_view fraction = LeadingDigits(std::string_view(Text).substr(point + 1)).substr(0, 6);
    std::string result = ZeroPadded(whole, 5) + std::string(fraction);
    // Zeros are added on the right, which makes "05" mean 050000 Hz.
    result.resize(11, '0');
    Text = result;
    return true;
}

void NormalizeOffsetKhz(std::string& Text) {
    if (Text.empty()) {
        Text = "0";
        return;
    }
    const std::int64_t khz = ReadDecimal(Text);
    // 59950 is the largest multiple of 50 below the limit, so this case needs no further rounding.
    if (khz >= 60'000)
        Text = "59950";
    else if (khz % 50 != 0)
        Text = std::to_string(khz - khz % 50);
}

// The item counts as on when its text starts with '1'.
bool AmBroadcastStepOn(const TMainData& Main, int ShownBank) {
    constexpr int Menu05Item = 5;
    return SlotText(MenuItemSlot(Main.MenuBanks[ShownBank == 0 ? 0 : 1], Menu05Item)).starts_with('1');
}

// Band is the caller's choice and is not checked against Hz, which lets a range end be clamped
// into the band of its start.
bool ClampRxFrequency(const TMainData& Main, std::string& Hz, int Band, int StepIndex, int ModeIndex,
                      bool AmBroadcastStep) {
    return ClampFrequency(Main, ReceiveBounds, Hz, Band, StepIndex, ModeIndex, AmBroadcastStep);
}

bool ClampTxFrequency(const TMainData& Main, std::string& Hz, int Band, int StepIndex, int ModeIndex,
                      bool AmBroadcastStep) {
    return ClampFrequency(Main, TransmitBounds, Hz, Band, StepIndex, ModeIndex, AmBroadcastStep);
}

bool IsReceiveOnlyFrequency(std::string_view Hz) {
    const std::int64_t f = ReadDecimal(Hz);
    return std::ranges::any_of(ReceiveOnlyRanges,
                               [f](const TRange& range) { return f >= range.From && f < range.To; });
}

bool IsTransmitFrequency(const TMainData& Main, int Channel) {
    return !IsReceiveOnlyFrequency(GetChannelField(Main, Channel, TChannelField::RxFrequency));
}

// Without wide coverage, 145.7 MHz with a plus shift of 600 kHz gives 146.3 MHz, above the
// 145,999,999 Hz of band 3, so the result is false. Band stays that of the unshifted frequency.
bool CheckReverseFrequency(const TMainData& Main, std::string_view Hz, int Band, int ModeIndex,
                           const TShiftState& Shift) {
    // Reverse matters only for a shifted FM channel; everything else passes.
    if (ModeIndex != FmModeIndex || Shift.Simplex || !Shift.Reverse)
        return true;
    const std::int64_t offset = ReadDecimal(Shift.OffsetKhz) * 1000;
    std::int64_t f = ReadDecimal(Hz);
    if (Shift.PlusShift)
        f += offset;
    else if (Shift.MinusShift)
        f -= offset;
    else if (Shift.FixedMinusShift)
        f -= FixedMinusShiftHz(Band);
    // Tested before the lookup, because a band without a row would accept a negative frequency.
    if (f < 0)
        return false;
    const TBoundRow* range = FindRow(Main, ReverseRanges, Band, ModeIndex);
    return range == nullptr || (f >= range->Lower && f <= range->Upper);
}
