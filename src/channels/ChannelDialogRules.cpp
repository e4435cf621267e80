/*
 * Holds the rules of the channel dialog apart from its widgets: TChannelControls carries the state
 * of the controls in and out, and the results say what to show and what was changed.
 * LoadChannelControls fills the controls from a stored channel, and the handlers for mode, shift
 * and re-check adjust them while the user edits. ApplyChannelRules checks everything once more and
 * builds the two records. Frequencies pass through parsing, clamping and formatting back into the
 * controls, so the controls hold clamped text before a record is built from them.
 */
#include "channels/ChannelDialogRules.h"

#include <algorithm>
#include <cstdint>

#include "channels/BandPlan.h"
#include "channels/ChannelStore.h"
#include "channels/CodeTables.h"
#include "document/ChannelRecord.h"
#include "document/TextSlot.h"

namespace {

constexpr std::string_view DefaultFrequencyHz = "00014000000"; // 14 MHz
constexpr std::string_view DefaultOffsetHz = "000600000";      // 600 kHz
// The item is zero-based, so it belongs to tone number 8 in a record.
constexpr int DefaultToneItem = 7;                             // "88.5Hz"
constexpr int FrequencyDigits = 11;
constexpr int OffsetDigits = 9;
constexpr int CtcssCount = 38; // the tone table without "1750Hz"

bool IsRangeChannel(int Channel) {
    return Channel >= FirstRangeChannel;
}

bool IsEuropeanDestination(const TMainData& Main) {
    return GetDestination(Main).starts_with('E'); // E, E2, E3, E4, E5
}

// "1" to "7" give items 0-6, "9" item 7; anything else "LSB".
int ModeItemOf(std::string_view Digit) {
    const auto it = std::ranges::find_if(
        ModeTable, [&](const TModeEntry& mode) { return Digit.size() == 1 && Digit.front() == mode.Digit; });
    // The item is the position in ModeTable, not the digit itself.
    return it == ModeTable.end() ? 0 : static_cast<int>(it - ModeTable.begin());
}

// The valid codes depend on the mode's step list, so the mode item must be known first. A code
// outside that list selects the first step.
int StepItemOf(std::string_view Code, int ModeIndex) {
    const std::int64_t step = ReadDecimal(Code);
    return step >= 0 && step < static_cast<std::int64_t>(StepListOf(ModeIndex).size())
               ? static_cast<int>(step)
               : 0;
}

// A 1-based tone number in 1..Count selects item number - 1; anything else "88.5Hz".
int ToneItemOf(std::string_view Number, int Count) {
    const std::int64_t number = ReadDecimal(Number);
    return number >= 1 && number <= Count ? static_cast<int>(number - 1) : DefaultToneItem;
}

// Compared as text; a field of at most three characters within "000" to "103" reads as 0 to 103.
int DcsItemOf(std::string_view Index) {
    // An empty field sorts below "000" and so gives item 0.
    return Index < "000" || Index > "103" ? 0 : static_cast<int>(ReadDecimal(Index));
}

// A field shorter than its default counts as missing and is replaced whole.
std::string WithDefault(std::string Field, std::string_view Default) {
    return Field.size() < Default.size() ? std::string(Default) : Field;
}

char ModeDigit(int ModeIndex) {
    // An index outside the table, such as -1, is moved to the nearest entry so that the lookup
    // stays within it.
    return ModeTable[static_cast<std::size_t>(std::clamp(ModeIndex, 0, int(ModeTable.size()) - 1))].Digit;
}

// The first option set wins, in the order Tone, Ctcss, Dcs.
char ToneTypeDigit(const TChannelControls& C) {
    return C.Tone ? '1' : C.Ctcss ? '2' : C.Dcs ? '3' : '0';
}

// Split and Simplex share '0'. A split channel is told apart by its part-1 record, as
// LoadChannelControls does.
char ShiftCodeDigit(TShiftButton Shift) {
    switch (Shift) {
    case TShiftButton::PlusShift:
        return '1';
    case TShiftButton::MinusShift:
        return '2';
    case TShiftButton::FixedMinusShift:
        return '3';
    case TShiftButton::Split:
    case TShiftButton::Simplex:
        break;
    }
    return '0';
}

// The reverse of ShiftCodeDigit; an empty or unknown code gives Simplex.
TShiftButton ShiftButtonOf(std::string_view Code) {
    if (Code == "1")
        return TShiftButton::PlusShift;
    if (Code == "2")
        return TShiftButton::MinusShift;
    if (Code == "3")
        return TShiftButton::FixedMinusShift;
    return TShiftButton::Simplex;
}

bool IsShifted(TShiftButton Shift) {
    return Shift == TShiftButton::PlusShift || Shift == TShiftButton::MinusShift ||
           Shift == TShiftButton::FixedMinusShift;
}

// With Split chosen, none of the four shift members is set, so CheckReverseFrequency tests the
// frequency without a shift.
TShiftState ShiftStateOf(const TChannelControls& C) {
    return {.Simplex = C.Shift == TShiftButton::Simplex,
            .PlusShift = C.Shift == TShiftButton::PlusShift,
            .MinusShift = C.Shift == TShiftButton::MinusShift,
            .FixedMinusShift = C.Shift == TShiftButton::FixedMinusShift,
            .Reverse = C.Reverse,
            .OffsetKhz = C.OffsetKhz};
}

// An FM receive mode offers the shifts; "Reverse" only makes sense with one of them checked.
void ShowFmShifts(const TMainData& Main, std::string_view RxHz, TChannelControls& C, TChannelLayout& Layout) {
    Layout.SimplexShown = true;
    Layout.ShiftShown = true;
    // Must run before the next line: it can turn FixedMinusShift into Simplex, and then Reverse
    // has to be hidden and cleared.
    Layout.FixedShift = UpdateFixedShiftRadio(Main, GetBandIndex(Main, RxHz), C.Shift);
    Layout.ReverseShown = IsShifted(C.Shift);
    if (!Layout.ReverseShown)
        C.Reverse = false;
}

// The range end, clamped into the band of the clamped range start with the start's step and mode.
bool ClampRangeEnd(const TMainData& Main, const std::string& RxHz, std::string& TxHz, TChannelControls& C,
                   bool AmBroadcastStep) {
    // Uses the receive bounds, and the band of the start rather than of the end: with a start at
    // 145 MHz, an end at 430 MHz comes down to the top of band 3.
    const bool rounded =
        ClampRxFrequency(Main, TxHz, GetBandIndex(Main, RxHz), C.RxStep, C.RxMode, AmBroadcastStep);
    C.TxMhz = FormatMhz(TxHz);
    return rounded;
}

bool ClampSplitTransmit(const TMainData& Main, std::string& TxHz, TChannelControls& C, bool AmBroadcastStep) {
    // Unlike a range end, a split transmit frequency has its own band, step and mode.
    const bool rounded =
        ClampTxFrequency(Main, TxHz, GetBandIndex(Main, TxHz), C.TxStep, C.TxMode, AmBroadcastStep);
    C.TxMhz = FormatMhz(TxHz);
    return rounded;
}

// Clamps the receive frequency into its band; `Band` comes back as that band.
bool ClampReceive(const TMainData& Main, std::string& RxHz, int& Band, TChannelControls& C,
                  bool AmBroadcastStep) {
    // Taken before the clamp, which can move the frequency into another band: without FM or AM,
    // 250 MHz with wide coverage is band 4 and becomes 151,999,999 Hz, in band 3.
    Band = GetBandIndex(Main, RxHz);
    const bool rounded = ClampRxFrequency(Main, RxHz, Band, C.RxStep, C.RxMode, AmBroadcastStep);
    C.RxMhz = FormatMhz(RxHz);
    return rounded;
}

// The first steps of OK and of the re-check: both boxes parsed, the offset normalised and the receive
// frequency clamped into its band. Nothing when a frequency text cannot be read.
struct TCheckedFrequencies {
    std::string RxHz; // clamped
    std::string TxHz; // parsed
    int Band = 0;     // of the receive frequency as typed
    bool Rounded = false;
};
std::optional<TCheckedFrequencies> CheckFrequencies(const TMainData& Main, TChannelControls& C,
                                                    bool AmBroadcastStep) {
    // Starts with the texts of the two boxes, which the next line parses in place. As these are
    // copies, a text that cannot be read leaves the controls untouched.
    TCheckedFrequencies checked{C.RxMhz, C.TxMhz};
    if (!ParseMhzText(checked.RxHz) || !ParseMhzText(checked.TxHz))
        return std::nullopt;
    NormalizeOffsetKhz(C.OffsetKhz);
    checked.Rounded = ClampReceive(Main, checked.RxHz, checked.Band, C, AmBroadcastStep);
    return checked;
}

// True means that the shifted frequency was out of range and the check mark has been removed.
// Records must be built after this call to carry the cleared flag.
bool RefuseReverse(const TMainData& Main, std::string_view RxHz, int Band, TChannelControls& C) {
    if (CheckReverseFrequency(Main, RxHz, Band, C.RxMode, ShiftStateOf(C)))
        return false;
    C.Reverse = false;
    return true;
}

} // namespace

// Missing or invalid fields fall back to defaults, so an empty channel loads as 14 MHz with a 600
// kHz offset.
TChannelLayout LoadChannelControls(const TMainData& Main, int Channel, TChannelControls& C) {
    const auto field = [&](TChannelField selector) { return GetChannelField(Main, Channel, selector); };
    C.Channel = Channel;
    const std::string rxHz = WithDefault(field(TChannelField::RxFrequency), DefaultFrequencyHz);
    C.RxMhz = FormatMhz(rxHz);
    C.RxMode = ModeItemOf(field(TChannelField::RxMode));
    C.RxStep = StepItemOf(field(TChannelField::RxStep), C.RxMode);
    C.OffsetKhz = FormatKhz(WithDefault(field(TChannelField::OffsetHz), DefaultOffsetHz));
    C.TxMhz = FormatMhz(WithDefault(field(TChannelField::TxFrequency), DefaultFrequencyHz));
    C.TxMode = ModeItemOf(field(TChannelField::TxMode));
    C.TxStep = StepItemOf(field(TChannelField::TxStep), C.TxMode);
    // Range channels have a part-1 record too, but there it holds the range end and does not mean
    // split.
    C.Shift = !field(TChannelField::TxRecordText).empty() && !IsRangeChannel(Channel)
                  ? TShiftButton::Split
                  : ShiftButtonOf(field(TChannelField::ShiftCode));
    // Needs frequency, mode and shift in place, and may change the shift: a stored split on a
    // receive-only frequency becomes Simplex. It can also clear Reverse, so the stored flag is
    // read only afterwards.
    const TChannelLayout layout = UpdateChannelLayout(Main, rxHz, C);
    C.Reverse = field(TChannelField::ReverseFlag) == "1";
    const std::string toneType = field(TChannelField::ToneType);
    C.Tone = toneType == "1";
    C.Ctcss = toneType == "2";
    C.Dcs = toneType == "3";
    C.ToneItem = ToneItemOf(field(TChannelField::ToneNumber), static_cast<int>(ToneTable.size()));
    C.CtcssItem = ToneItemOf(field(TChannelField::CtcssNumber), CtcssCount);
    C.DcsItem = DcsItemOf(field(TChannelField::DcsIndex));
    const std::string group = field(TChannelField::MemoryGroup);
    // Only the first character counts; anything but a digit gives group 0.
    C.Group = !group.empty() && group.front() >= '0' && group.front() <= '9' ? group.front() - '0' : 0;
    C.Name = field(TChannelField::MemoryName);
    C.LockOut = field(TChannelField::LockOut) == "1";
    return layout;
}

// Just drops the points, so all six decimals must be written out: "145.500000" gives
// "00145500000", but "14.2" would give "00000000142". The clamp helpers write their result back
// through FormatMhz before a record is built.
std::string MhzTextToHzDigits(std::string_view Text) {
    std::string digits;
    std::ranges::copy_if(Text, std::back_inserter(digits), [](char c) { return c != '.'; });
    if (digits.size() < FrequencyDigits)
        digits.insert(0, FrequencyDigits - digits.size(), '0');
    return digits;
}

// "620" is brought down to 600 and gives "000600000", nine digits of Hz.
std::string KhzTextToHzDigits(std::string_view Text) {
    std::int64_t khz = ReadDecimal(Text);
    khz -= khz % 10;
    khz -= khz % 50;
    return ZeroPadded(khz, OffsetDigits - 3) + "000";
}

// The fields before the name take 39 characters: part digit 1, channel 3, frequency 11, mode,
// lock-out and tone type 1 each, tone numbers 2, 2 and 3, reverse and shift 1 each, offset 9, step
// 2, group 1. Fields are replaced by selector in BuildPart1, so order and widths must stay fixed.
std::string BuildPart0(const TChannelControls& C) {
    std::string record = "0" + ZeroPadded(C.Channel, 3) + MhzTextToHzDigits(C.RxMhz);
    record += ModeDigit(C.RxMode);
    record += C.LockOut ? '1' : '0';
    record += ToneTypeDigit(C);
    // Tone and CTCSS numbers count from 1 in the record, the DCS index from 0; ToneItemOf and
    // DcsItemOf undo this on loading.
    record += ZeroPadded(C.ToneItem + 1, 2) + ZeroPadded(C.CtcssItem + 1, 2) + ZeroPadded(C.DcsItem, 3);
    record += C.Reverse ? '1' : '0';
    record += ShiftCodeDigit(C.Shift);
    record += KhzTextToHzDigits(C.OffsetKhz) + ZeroPadded(C.RxStep, 2) + ZeroPadded(C.Group, 1) + C.Name;
    return record;
}

// Empty unless the channel is split or a range channel. The rest of the record, tones and name
// included, is copied from part 0.
std::string BuildPart1(const TChannelControls& C, std::string_view Part0) {
    const bool split = C.Shift == TShiftButton::Split && !IsRangeChannel(C.Channel);
    if (!split && !IsRangeChannel(C.Channel))
        return {};
    std::string record(Part0);
    record[0] = '1';
    SetRecordField(record, TChannelField::TxFrequency, MhzTextToHzDigits(C.TxMhz));
    // A range end keeps the mode and step of its start; only a split channel has its own.
    if (split) {
        SetRecordField(record, TChannelField::TxMode, std::string(1, ModeDigit(C.TxMode)));
        SetRecordField(record, TChannelField::TxStep, ZeroPadded(C.TxStep, 2));
    }
    return record;
}

// Returns a default result, with the controls unchanged, when a frequency text cannot be read.
// Otherwise the records are built from the corrected controls, and Rounded tells whether either
// frequency was moved.
TApplyResult ApplyChannelRules(const TMainData& Main, TChannelControls& C, bool AmBroadcastStep) {
    auto checked = CheckFrequencies(Main, C, AmBroadcastStep);
    if (!checked)
        return {};
    // These names refer to the members of checked, so rounded goes on collecting the changes made
    // below.
    auto& [rxHz, txHz, band, rounded] = *checked;
    TApplyResult result;
    result.Readable = true;
    // Comes before BuildPart0, which writes the Reverse flag that this call may clear.
    result.ReverseRefused = RefuseReverse(Main, rxHz, band, C);
    result.Part0 = BuildPart0(C);
    // The transmit text is clamped before BuildPart1 reads it. Part 0 does not contain it and can
    // be built earlier.
    if (IsRangeChannel(C.Channel))
        rounded |= ClampRangeEnd(Main, rxHz, txHz, C, AmBroadcastStep);
    else if (C.Shift == TShiftButton::Split)
        rounded |= ClampSplitTransmit(Main, txHz, C, AmBroadcastStep);
    result.Rounded = rounded;
    result.Part1 = BuildPart1(C, result.Part0);
    return result;
}

// Does the checks of ApplyChannelRules without building records, and also updates the layout, for
// use while the dialog stays open.
TRecheckResult RecheckFrequencies(const TMainData& Main, TChannelControls& C, bool AmBroadcastStep) {
    auto checked = CheckFrequencies(Main, C, AmBroadcastStep);
    if (!checked)
        return {};
    auto& [rxHz, txHz, band, rounded] = *checked;
    TRecheckResult result;
    result.Readable = true;
    result.FixedShift = UpdateFixedShiftRadio(Main, band, C.Shift);
    // May turn Split into Simplex on a receive-only frequency, so the shift is tested only after
    // this.
    result.Layout = UpdateChannelLayout(Main, rxHz, C);
    if (C.Shift == TShiftButton::Split) {
        rounded |= ClampSplitTransmit(Main, txHz, C, AmBroadcastStep);
    } else if (IsRangeChannel(C.Channel)) {
        // The clamp may have moved the start into another band; the reverse check below then uses
        // the new one too.
        band = GetBandIndex(Main, rxHz);
        rounded |= ClampRangeEnd(Main, rxHz, txHz, C, AmBroadcastStep);
    }
    result.Rounded = rounded;
    result.ReverseRefused = RefuseReverse(Main, rxHz, band, C);
    return result;
}

// Clamps the receive frequency alone, as its bounds and step depend on the mode. The transmit
// frequency and the offset are left as they are.
TModeChangeResult ReceiveModeChanged(const TMainData& Main, TChannelControls& C, bool AmBroadcastStep) {
    std::string rxHz = C.RxMhz;
    if (!ParseMhzText(rxHz))
        return {};
    int band = 0;
    TModeChangeResult result;
    result.Rounded = ClampReceive(Main, rxHz, band, C, AmBroadcastStep);
    result.Layout = UpdateChannelLayout(Main, rxHz, C);
    return result;
}

// Nothing is clamped or rewritten here; the parsed frequency only decides which controls to show.
std::optional<TChannelLayout> ShiftButtonClicked(const TMainData& Main, TChannelControls& C) {
    std::string rxHz = C.RxMhz;
    if (!ParseMhzText(rxHz))
        return std::nullopt;
    return UpdateChannelLayout(Main, rxHz, C);
}

// Three cases: a range channel shows the end frequency and, in FM, the shifts; a receive-only
// frequency offers no split; any other channel offers split and simplex, with the shifts in FM.
// The function also changes the controls, resetting a shift that the case does not allow.
TChannelLayout UpdateChannelLayout(const TMainData& Main, std::string_view RxHz, TChannelControls& C) {
    const bool fm = C.RxMode == FmModeIndex;
    TChannelLayout layout;
    layout.RangeLabels = IsRangeChannel(C.Channel);
    if (IsRangeChannel(C.Channel)) {
        layout.TxFrequencyShown = true;
        if (fm)
            ShowFmShifts(Main, RxHz, C, layout); // other modes hide the shifts and keep every check mark
        return layout;
    }
    if (IsReceiveOnlyFrequency(RxHz)) {
        // Done before the FM branch, so that ShowFmShifts sees Simplex and hides Reverse.
        if (C.Shift == TShiftButton::Split)
            C.Shift = TShiftButton::Simplex;
        if (fm) {
            ShowFmShifts(Main, RxHz, C, layout);
        } else {
            C.Shift = TShiftButton::Simplex;
            C.Reverse = false;
        }
        return layout;
    }
    layout.SplitShown = true;
    layout.SimplexShown = true;
    if (C.Shift == TShiftButton::Split) {
        layout.TxFrequencyShown = true;
        layout.TxModeStepShown = true;
        if (fm) {
            layout.ShiftShown = true;
            // The shift is Split here, so the call leaves it unchanged and only gives the layout.
            layout.FixedShift = UpdateFixedShiftRadio(Main, GetBandIndex(Main, RxHz), C.Shift);
        }
    } else if (fm) {
        ShowFmShifts(Main, RxHz, C, layout);
    } else {
        C.Shift = TShiftButton::Simplex;
    }
    return layout;
}

// Other destinations have no such button, and their shift is left alone. In Europe only bands 5
// and 6 have a fixed shift, the same two as in FixedMinusShiftHz; elsewhere a chosen one falls
// back to Simplex.
TFixedShiftLayout UpdateFixedShiftRadio(const TMainData& Main, int Band, TShiftButton& Shift) {
    if (!IsEuropeanDestination(Main))
        return {};
    if (Band == 5)
        return {true, true, "-7.6MHz Shift"};
    if (Band == 6)
        return {true, true, "-6MHz Shift"};
    if (Shift == TShiftButton::FixedMinusShift)
        Shift = TShiftButton::Simplex;
    return {true, false, std::nullopt};
}

std::span<const std::string_view> StepListOf(int ModeIndex) {
    if (IsFmAmMode(ModeIndex))
        return FmAmStepTextTable;
    return NarrowStepTextTable;
}

// Tells from the number of items which list a box holds now: too few for FM or AM, or too many for
// the other modes, means it must be refilled. Otherwise nothing is returned and the box can stay
// as it is. A count of 0 gives a list for FM and AM only.
std::optional<std::span<const std::string_view>> StepListToRebuild(int ModeIndex, int ItemCount) {
    const std::span<const std::string_view> list = StepListOf(ModeIndex);
    const bool fmAm = IsFmAmMode(ModeIndex);
    if ((fmAm && ItemCount < static_cast<int>(list.size())) ||
        (!fmAm && ItemCount > static_cast<int>(list.size())))
        return list;
    return std::nullopt;
}

bool IsDigitCharacter(unsigned char C) {
    return C >= '0' && C <= '9';
}

bool IsFrequencyCharacter(unsigned char C) {
    // Allows any number of points; ParseMhzText refuses a text with more than one.
    return IsDigitCharacter(C) || C == '.';
}

// Characters are single bytes. ASCII is judged alike for all destinations, while accented letters
// are accepted for European ones only.
bool IsMemoryNameCharacter(const TMainData& Main, unsigned char C) {
    constexpr unsigned char FirstNonAscii = 0x80;
    if (C < FirstNonAscii) { // all of ASCII but ';' and the control characters, DEL among them
        const char text = static_cast<char>(C);
        return IsCommandSafeText(std::string_view(&text, 1));
    }
    // À-Ö, Ø-Ý, ß-ö, ø-ý, ÿ, Š, Œ, š, œ, Ÿ
    const bool accented = (C >= 192 && C <= 214) || (C >= 216 && C <= 221) || (C >= 223 && C <= 246) ||
                          (C >= 248 && C <= 253) || C == 255 || C == 138 || C == 140 || C == 154 ||
                          C == 156 || C == 159;
    return accented && IsEuropeanDestination(Main);
}

std::optional<std::string> CheckedMemoryName(const TMainData& Main, std::string_view Text,
                                             std::string_view Before) {
    // Passes the same character rule on to CheckedText, so a whole text is judged by the rule for
    // a single typed character.
    return CheckedText(Text, Before, [&Main](unsigned char c) { return IsMemoryNameCharacter(Main, c); });
}
