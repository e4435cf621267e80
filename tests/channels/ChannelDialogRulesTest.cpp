/*
 * Checks the rules that turn a stored channel record into the contents of the channel dialog and
 * back. No dialog is built: a TChannelControls value stands for its boxes and buttons, and the
 * rule functions change it in place. A typical test sets the type code, loads a channel, edits a
 * few controls, calls a rule and compares both the returned result and the changed controls.
 * Frequencies are MHz text in the controls but eleven digits of Hz in a record, so many checks
 * cross between the two forms.
 */
#include <gtest/gtest.h>

#include "channels/ChannelDialogRules.h"
#include "channels/ChannelStore.h"
#include "document/MainData.h"
#include "document/TextSlot.h"
#include "support/TestDocument.h"

namespace {

using enum TShiftButton;

// The type code and the unit flag are the settings these tests vary. The channels of the new
// document are empty until a test stores a record.
TMainData WithType(std::string_view TypeCode, std::string_view Unit = "0") {
    TMainData main;
    StoreSlotText(main.TypeCode, TypeCode);
    StoreSlotText(main.Has1200MHzUnit, Unit);
    return main;
}

// Drops the layout that loading returns, for tests that need just the control values. The controls
// start fresh, so nothing carries over from another channel.
TChannelControls Loaded(const TMainData& Main, int Channel) {
    TChannelControls controls;
    LoadChannelControls(Main, Channel, controls);
    return controls;
}

TEST(ChannelDialogRulesTest, TextConversions) {
    EXPECT_EQ(MhzTextToHzDigits("14.000000"), "00014000000");
    EXPECT_EQ(MhzTextToHzDigits("0.030000"), "00000030000");
    EXPECT_EQ(MhzTextToHzDigits("1999.999999"), "01999999999");
    // An offset is cut down to a whole multiple of 50 kHz, not rounded to the nearest: 649 becomes
    // 600, and 650 stays. The result has nine digits of Hz.
    const std::pair<std::string_view, std::string_view> offsets[] = {
        {"600", "000600000"}, {"625", "000600000"}, {"649", "000600000"},
        {"650", "000650000"}, {"0", "000000000"},   {"59950", "059950000"},
    };
    for (const auto& [khz, hz] : offsets)
        EXPECT_EQ(KhzTextToHzDigits(khz), hz) << khz;
}

TEST(ChannelDialogRulesTest, AnEmptyChannelLoadsTheDefaultsAndOkStoresThem) {
    TMainData main = WithType("600");
    TChannelControls controls;
    controls.Reverse = true; // left from the channel shown before
    const TChannelLayout layout = LoadChannelControls(main, 5, controls);
    // A fresh object with four fields set. Comparing whole objects also catches a field that
    // loading failed to reset, such as the Reverse mark set above.
    TChannelControls expected;
    expected.Channel = 5;
    expected.RxMhz = "14.000000";
    expected.OffsetKhz = "600";
    expected.TxMhz = "14.000000";
    EXPECT_EQ(controls, expected);
    EXPECT_TRUE(layout.SplitShown && layout.SimplexShown);
    EXPECT_FALSE(layout.ShiftShown || layout.FixedShift.Shown || layout.ReverseShown);
    EXPECT_FALSE(layout.TxFrequencyShown || layout.TxModeStepShown || layout.RangeLabels);

    const TApplyResult result = ApplyChannelRules(main, controls, false);
    ASSERT_TRUE(result.Readable);
    EXPECT_FALSE(result.Rounded || result.ReverseRefused);
    // The record starts with part 0 and channel 005, followed by 14 MHz as 00014000000. The nine
    // digits from index 27 are the 600 kHz offset, 000600000.
    EXPECT_EQ(result.Part0, "000500014000000100080800000000600000000");
    EXPECT_EQ(result.Part0.size(), 39u);
    // A simplex channel has no transmit record.
    EXPECT_EQ(result.Part1, "");
}

TEST(ChannelDialogRulesTest, LoadingReadsEveryField) {
    TMainData main = WithType("600");
    // Numbers in a record and items in a list do not always start alike. Tone "39" is item 38, as
    // tones count from one, while DCS "103" is item 103. Values outside a list fall back: tone
    // "00" and CTCSS "39" to item 7, DCS "104" to 0. For DCS "09x" the leading digits count,
    // giving 9. Mode '9' is item 7, but mode '8' has no item of its own and gives 0.
    const struct {
        TRecordFields Fields;
        int Mode, Step, Tone, Ctcss, Dcs, Group;
    } cases[] = {
        {{.Mode = '4', .Step = "05"}, 3, 5, 7, 7, 0, 3},
        {{.Mode = '1', .Step = "05"}, 0, 0, 7, 7, 0, 3}, // past the end of the four steps
        {{.Mode = '9', .Step = "03"}, 7, 3, 7, 7, 0, 3},
        {{.Mode = '8'}, 0, 2, 7, 7, 0, 3},
        {{.ToneNumber = "39", .CtcssNumber = "38", .DcsIndex = "103", .Group = '9'}, 3, 2, 38, 37, 103, 9},
        {{.ToneNumber = "00", .CtcssNumber = "39", .DcsIndex = "104", .Group = 'x'}, 3, 2, 7, 7, 0, 0},
        // Seven characters of name; the reverse mark of a simplex channel, read after its layout.
        {{.Reverse = '1', .Shift = '0', .Name = "SEVENCH"}, 3, 2, 7, 7, 0, 3},
        {{.ToneNumber = "01", .CtcssNumber = "01", .DcsIndex = "09x"}, 3, 2, 0, 0, 9, 3},
    };
    for (const auto& c : cases) {
        // Each case overwrites channel 20, so the checks after the loop read the record of the
        // last case. That case changes just the tone, CTCSS and DCS numbers.
        StoreChannelRecord(main, 20, 0, MakeRecord(20, c.Fields));
        const TChannelControls controls = Loaded(main, 20);
        const std::string where = MakeRecord(20, c.Fields);
        EXPECT_EQ(controls.RxMode, c.Mode) << where;
        EXPECT_EQ(controls.RxStep, c.Step) << where;
        EXPECT_EQ(controls.ToneItem, c.Tone) << where;
        EXPECT_EQ(controls.CtcssItem, c.Ctcss) << where;
        EXPECT_EQ(controls.DcsItem, c.Dcs) << where;
        EXPECT_EQ(controls.Group, c.Group) << where;
        EXPECT_EQ(controls.Name, c.Fields.Name) << where;
        EXPECT_EQ(controls.Reverse, c.Fields.Reverse == '1') << where;
    }
    // The default record: minus shift of 600 kHz, tone type Tone, the name CLUB.
    const TChannelControls controls = Loaded(main, 20);
    EXPECT_EQ(controls.Shift, MinusShift);
    EXPECT_TRUE(controls.Tone && !controls.Ctcss && !controls.Dcs);
    EXPECT_EQ(controls.Name, "CLUB");
    EXPECT_EQ(controls.RxMhz, "145.500000");
}

TEST(ChannelDialogRulesTest, SplitAndRangeChannelsRoundTrip) {
    TMainData main = WithType("600");
    // Both parts carry shift '0'; it is the presence of part 1 that makes channel 12 load as
    // Split.
    const std::string part0 = MakeRecord(12, {.Shift = '0'});
    const std::string part1 =
        MakeRecord(12, {.Part = '1', .Frequency = "00145100000", .Mode = '1', .Shift = '0', .Step = "01"});
    StoreChannelRecord(main, 12, 0, part0);
    StoreChannelRecord(main, 12, 1, part1);
    TChannelControls controls = Loaded(main, 12);
    EXPECT_EQ(controls.Shift, Split);
    EXPECT_EQ(controls.TxMhz, "145.100000");
    EXPECT_EQ(controls.TxMode, 0);
    EXPECT_EQ(controls.TxStep, 1);
    // Applying unedited controls must give back both records character for character, or opening a
    // channel and pressing OK would alter it.
    TApplyResult result = ApplyChannelRules(main, controls, false);
    EXPECT_EQ(result.Part0, part0);
    EXPECT_EQ(result.Part1, part1);
    EXPECT_FALSE(result.Rounded);

    // 295: the range end is clamped into the band of the clamped range start, with the start's step.
    StoreChannelRecord(main, 295, 0, MakeRecord(295, {.Shift = '0'}));
    StoreChannelRecord(main, 295, 1,
                       MakeRecord(295, {.Part = '1', .Frequency = "00150000000", .Shift = '0'}));
    controls = Loaded(main, 295);
    // In a range channel part 1 holds the end of the range, so its presence does not select Split
    // as it does for channel 12.
    EXPECT_EQ(controls.Shift, Simplex);
    controls.RxMhz = "90"; // band 1: clamped to 60 MHz
    controls.TxMhz = "433.123456";
    controls.TxMode = 1; // what the hidden transmit lists hold is not the range end's
    controls.TxStep = 3;
    result = ApplyChannelRules(main, controls, false);
    EXPECT_TRUE(result.Rounded);
    EXPECT_EQ(result.Part0.substr(4, 11), "00060000000");
    // Part 1 is the start's record with another part digit and its own frequency. Everything from
    // index 15 on is copied, which is why the transmit mode and step set above must leave no
    // trace.
    EXPECT_EQ(result.Part1, "1" + result.Part0.substr(1, 3) + "00060000000" + result.Part0.substr(15));
    EXPECT_EQ(controls.TxMhz, "60.000000");
}

// The band of the clamped range start, not of the start as typed: USB at 250 MHz becomes 151.999999 MHz
// (band 3), where 145 MHz stays; in band 4 it would have become 151.999999 MHz too.
TEST(ChannelDialogRulesTest, TheRangeEndTakesTheBandOfTheClampedStart) {
    const TMainData main = WithType("600");
    const struct {
        int Mode;
        const char *Start, *End, *StartAfter, *EndAfter;
    } cases[] = {
        {1, "250", "145", "151.999999", "145.000000"},
        {3, "90", "433.123456", "60.000000", "60.000000"},
    };
    for (const auto& c : cases) {
        TChannelControls controls = Loaded(main, 295);
        controls.RxMode = c.Mode;
        controls.RxStep = 0;
        controls.RxMhz = c.Start;
        controls.TxMhz = c.End;
        // Copied before the apply, which changes `controls`. The recheck has to reach the same
        // frequencies from the same typed text.
        TChannelControls recheck = controls;
        const TApplyResult result = ApplyChannelRules(main, controls, false);
        EXPECT_TRUE(result.Rounded) << c.Start;
        EXPECT_EQ(controls.RxMhz, c.StartAfter) << c.Start;
        EXPECT_EQ(controls.TxMhz, c.EndAfter) << c.Start;
        EXPECT_EQ(result.Part1.substr(4, 11), MhzTextToHzDigits(c.EndAfter)) << c.Start;
        EXPECT_TRUE(RecheckFrequencies(main, recheck, false).Rounded) << c.Start;
        EXPECT_EQ(recheck.RxMhz, c.StartAfter) << c.Start;
        EXPECT_EQ(recheck.TxMhz, c.EndAfter) << c.Start;
    }
}

TEST(ChannelDialogRulesTest, UnreadableFrequenciesStopTheApplyAndTheRecheck) {
    const TMainData main = WithType("600");
    for (const auto& [rx, tx] : {std::pair{"1.2.3", "14"}, std::pair{"14", "1..4"}}) {
        TChannelControls controls = Loaded(main, 0);
        controls.RxMhz = rx;
        controls.TxMhz = tx; // read also while the transmit box is hidden
        // An unreadable text in either box must leave everything as it was, including the box that
        // could be read.
        const TChannelControls before = controls;
        EXPECT_FALSE(ApplyChannelRules(main, controls, false).Readable) << rx << " " << tx;
        EXPECT_FALSE(RecheckFrequencies(main, controls, false).Readable) << rx << " " << tx;
        EXPECT_EQ(controls, before);
    }
    // The mode change and a shift button leave an unreadable receive box alone and lay nothing out.
    TChannelControls controls = Loaded(main, 0);
    controls.RxMhz = "1.2.3";
    controls.RxMode = 3;
    const TChannelControls before = controls;
    // An empty layout tells the caller that there is no frequency to choose a layout from.
    EXPECT_EQ(ReceiveModeChanged(main, controls, false).Layout, std::nullopt);
    EXPECT_FALSE(ShiftButtonClicked(main, controls).has_value());
    EXPECT_EQ(controls, before);
}

TEST(ChannelDialogRulesTest, ReverseChecks) {
    const TMainData main = WithType("600");
    TChannelControls controls = Loaded(main, 0);
    controls.RxMode = 3;
    // In FM the first step item is 5 kHz. 173.800 MHz is a multiple of it, so the first check
    // involves no rounding.
    controls.RxStep = 0;
    controls.Shift = PlusShift;
    controls.Reverse = true;
    controls.RxMhz = "173.800000"; // 174.4 MHz reversed: outside band 3
    TApplyResult result = ApplyChannelRules(main, controls, false);
    EXPECT_TRUE(result.ReverseRefused);
    // Refusing clears the mark in the controls and in the record, where index 25 holds it. The
    // plus shift at index 26 stays.
    EXPECT_FALSE(controls.Reverse);
    EXPECT_EQ(result.Part0[25], '0');
    EXPECT_EQ(result.Part0[26], '1');

    // Set again because the refusal cleared it. With the 600 kHz offset 145 MHz reverses to 145.6
    // MHz, which is still in the band.
    controls.Reverse = true;
    controls.RxMhz = "145";
    result = ApplyChannelRules(main, controls, false);
    EXPECT_FALSE(result.ReverseRefused);
    EXPECT_EQ(result.Part0[25], '1');

    // The recheck: rounding to the step, then the reverse of the clamped frequency.
    controls.RxMhz = "173.801";
    const TRecheckResult recheck = RecheckFrequencies(main, controls, false);
    EXPECT_TRUE(recheck.Rounded);
    EXPECT_TRUE(recheck.ReverseRefused);
    // The order matters: 173.801 is first cut to 173.800 by the 5 kHz step, and the reverse is
    // then judged from that value.
    EXPECT_EQ(controls.RxMhz, "173.800000");
    EXPECT_FALSE(controls.Reverse);

    // A split channel with a hidden, checked Reverse: the band and mode of the receive frequency.
    controls.Shift = Split;
    controls.Reverse = true;
    controls.RxMhz = "145";
    controls.TxMhz = "160";
    controls.TxMode = 0;
    // Judged at 145 MHz the mark is accepted, while the transmit frequency is clamped on its own:
    // 160 MHz in mode 0 ends at 151.999999.
    EXPECT_FALSE(RecheckFrequencies(main, controls, false).ReverseRefused);
    EXPECT_EQ(controls.TxMhz, "151.999999");
}

TEST(ChannelDialogRulesTest, LayoutTable) {
    struct TCase {
        std::string_view Type;
        int Channel;
        std::string_view RxHz;
        int Mode;
        TShiftButton Shift;
        bool Reverse;
        TShiftButton ShiftAfter;
        bool ReverseAfter;
        TChannelLayout Layout;
    };
    // Stands for the fixed shift button in the rows where it is not shown. The layouts in the
    // table are filled by position, so they depend on the order of the fields in TChannelLayout.
    const TFixedShiftLayout hidden{};
    // clang-format off
    const TCase cases[] = {
        // Receive only: Split gives way to Simplex; USB hides the shifts and Reverse.
        {"600", 10, "00120000000", 1, Split, true, Simplex, false, {}},
        {"600", 10, "00120000000", 3, Split, true, Simplex, false, {false, false, true, true, hidden, false, false, false}},
        {"600", 10, "00120000000", 3, PlusShift, true, PlusShift, true, {false, false, true, true, hidden, true, false, false}},
        // FM at 145 MHz for K: no fixed shift; Reverse only with a shift.
        {"600", 10, "00145000000", 3, PlusShift, true, PlusShift, true,
         {false, true, true, true, hidden, true, false, false}},
        {"600", 10, "00145000000", 3, Simplex, true, Simplex, false,
         {false, true, true, true, hidden, false, false, false}},
        {"600", 10, "00145000000", 3, Split, true, Split, true, {false, true, true, true, hidden, false, true, true}},
        {"600", 10, "00145000000", 1, Split, true, Split, true, {false, true, true, false, hidden, false, true, true}},
        {"600", 10, "00014000000", 1, MinusShift, true, Simplex, true, {false, true, true, false, hidden, false, false, false}},
        // E2: the fixed shift by band.
        {"E10", 10, "00435000000", 3, FixedMinusShift, false, FixedMinusShift, false,
         {false, true, true, true, {true, true, "-7.6MHz Shift"}, true, false, false}},
        {"E10", 10, "00145000000", 3, FixedMinusShift, true, Simplex, false,
         {false, true, true, true, {true, false, std::nullopt}, false, false, false}},
        // Range channels: both boxes, no transmit mode and step, no Split; USB keeps every check mark.
        {"600", 295, "00145000000", 3, MinusShift, true, MinusShift, true,
         {true, false, true, true, hidden, true, true, false}},
        {"600", 295, "00014000000", 1, MinusShift, true, MinusShift, true,
         {true, false, false, false, hidden, false, true, false}},
    };
    // clang-format on
    for (const TCase& c : cases) {
        const TMainData main = WithType(c.Type);
        TChannelControls controls;
        controls.Channel = c.Channel;
        controls.RxMode = c.Mode;
        controls.Shift = c.Shift;
        controls.Reverse = c.Reverse;
        // The frequency is passed as digits and does not come from the controls. The call may also
        // change the shift and the mark: for "E10" at 145 MHz the fixed shift gives way to
        // Simplex, and without a shift Reverse is cleared too.
        const TChannelLayout layout = UpdateChannelLayout(main, c.RxHz, controls);
        const std::string where = std::string(c.Type) + " " + std::to_string(c.Channel) + " " +
                                  std::string(c.RxHz) + " mode " + std::to_string(c.Mode) + " shift " +
                                  std::to_string(int(c.Shift));
        EXPECT_EQ(layout, c.Layout) << where;
        EXPECT_EQ(controls.Shift, c.ShiftAfter) << where;
        EXPECT_EQ(controls.Reverse, c.ReverseAfter) << where;
    }
}

TEST(ChannelDialogRulesTest, FixedMinusShiftByDestinationAndBand) {
    // Where the button is shown but cannot be used, as for "E90" in band 3, a selected fixed shift
    // falls back to Simplex. Where the type has no such button, the selection is left alone.
    const struct {
        std::string_view Type, Unit;
        int Band;
        TShiftButton ShiftAfter;
        TFixedShiftLayout Layout;
    } cases[] = {
        {"E10", "0", 5, FixedMinusShift, {true, true, "-7.6MHz Shift"}},
        {"E20", "1", 6, FixedMinusShift, {true, true, "-6MHz Shift"}},
        {"E90", "0", 3, Simplex, {true, false, std::nullopt}},
        {"600", "0", 5, FixedMinusShift, {}},
        {"F82", "0", 3, FixedMinusShift, {}},
    };
    for (const auto& c : cases) {
        // Passed by reference and possibly changed, so it starts again from the fixed shift in
        // every case.
        TShiftButton shift = FixedMinusShift;
        EXPECT_EQ(UpdateFixedShiftRadio(WithType(c.Type, c.Unit), c.Band, shift), c.Layout)
            << c.Type << c.Band;
        EXPECT_EQ(shift, c.ShiftAfter) << c.Type << c.Band;
    }
}

TEST(ChannelDialogRulesTest, StepListsFollowTheKindOfMode) {
    // The number of entries now in the list tells which kind it is. Modes 3 and 4 need ten steps
    // and the other modes here need four; a list of the right length is not rebuilt, so mode 3
    // with ten entries gives nothing.
    const struct {
        int Mode, Count;
        std::optional<std::size_t> Rebuilt;
    } cases[] = {
        {3, 4, 10}, {4, 4, 10}, {3, 10, std::nullopt}, {4, 10, std::nullopt},
        {1, 10, 4}, {0, 10, 4}, {1, 4, std::nullopt},  {7, 4, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto list = StepListToRebuild(c.Mode, c.Count);
        EXPECT_EQ(list ? std::optional(list->size()) : std::nullopt, c.Rebuilt) << c.Mode << " " << c.Count;
    }
    EXPECT_EQ(StepListOf(3).front(), "5kHz");
    EXPECT_EQ(StepListOf(2).front(), "1kHz");
}

TEST(ChannelDialogRulesTest, ReceiveModeChangeClampsWithThePreviousStepItem) {
    const TMainData main = WithType("600");
    TChannelControls controls = Loaded(main, 10);
    // The step item keeps its index while its meaning changes with the mode. At 12.5 kHz the
    // neighbours of 145.010 are 145.000 and 145.0125; the lower one is taken although the upper
    // one is nearer.
    controls.RxMhz = "145.010";
    controls.RxMode = 3; // USB "10kHz" (item 3) to FM: the 12.5 kHz step
    controls.RxStep = 3;
    const TModeChangeResult result = ReceiveModeChanged(main, controls, false);
    EXPECT_TRUE(result.Rounded);
    EXPECT_EQ(controls.RxMhz, "145.000000");
    // Must hold before the layout is dereferenced on the next line.
    ASSERT_TRUE(result.Layout);
    EXPECT_TRUE(result.Layout->ShiftShown);
}

TEST(ChannelDialogRulesTest, NameCharacters) {
    const TMainData k = WithType("600");
    const TMainData e3 = WithType("EA0");
    // Codes above 127 are read as Windows-1252: 233 and 138 are accented letters and pass for
    // "EA0", while 215 and 128 are signs and do not. For "600" none of them passes. The semicolon
    // is refused for both types although it is printable.
    const struct {
        unsigned char C;
        bool K, E3;
    } cases[] = {
        {'A', true, true},   {' ', true, true},  {'~', true, true},  {';', false, false}, {22, false, false},
        {127, false, false}, {233, false, true}, {138, false, true}, {215, false, false}, {128, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsMemoryNameCharacter(k, c.C), c.K) << int(c.C);
        EXPECT_EQ(IsMemoryNameCharacter(e3, c.C), c.E3) << int(c.C);
    }
}

} // namespace
