#pragma once
// The rules of the channel edit dialog, over the values that its controls show: loading a channel
// into those values, building the two records from them, the re-checks of the frequencies, the layout
// of the split, shift and reverse controls, the step lists and the characters each box takes. The
// dialog reads its controls into a TChannelControls, calls a rule and shows the result.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct TMainData;

// The group of radio buttons "Split", "Simplex", "Plus Shift", "Minus Shift" and the fixed minus shift.
enum class TShiftButton { Split, Simplex, PlusShift, MinusShift, FixedMinusShift };

// What the dialog's controls show. Box texts are Windows-1252 bytes; lists are given by item.
struct TChannelControls {
    int Channel = 0; // the spin position
    std::string RxMhz;
    int RxMode = 0; // mode list item: 0 LSB ... 3 FM, 4 AM ... 7 FSK-R
    int RxStep = 0; // step list item, the record's step code
    std::string OffsetKhz;
    std::string TxMhz; // the split transmit frequency, or the range end of 290-299
    int TxMode = 0;
    int TxStep = 0;
    TShiftButton Shift = TShiftButton::Simplex;
    bool Reverse = false;
    bool Tone = false;
    bool Ctcss = false;
    bool Dcs = false;
    int ToneItem = 7;  // "88.5Hz"
    int CtcssItem = 7; // "88.5Hz"
    int DcsItem = 0;   // "023"
    int Group = 0;
    std::string Name;
    bool LockOut = false;

    bool operator==(const TChannelControls&) const = default;
};

// The fixed minus shift button: shown or hidden, and, where the rule says so, enabled or disabled
// and captioned. What the rule leaves open stays as it was.
struct TFixedShiftLayout {
    bool Shown = false;
    std::optional<bool> Enabled;
    std::optional<std::string_view> Caption; // "-7.6MHz Shift" or "-6MHz Shift"

    bool operator==(const TFixedShiftLayout&) const = default;
};

// What the frequency, split, shift and reverse controls show.
struct TChannelLayout {
    bool RangeLabels = false;  // "Open Freq." and "Close Freq." instead of "Rx Frequency" and "Tx Frequency"
    bool SplitShown = false;   // "Split"
    bool SimplexShown = false; // "Simplex"
    bool ShiftShown = false;   // "Plus Shift" and "Minus Shift"
    TFixedShiftLayout FixedShift;  // the fixed minus shift button
    bool ReverseShown = false;     // "Reverse"
    bool TxFrequencyShown = false; // "Tx Frequency" (or "Close Freq."), its box and "MHz"
    bool TxModeStepShown = false;  // the transmit mode and step with their labels

    bool operator==(const TChannelLayout&) const = default;
};

// The controls for channel `Channel` as loaded from the store, and the layout they get. `Controls`
// comes in with the check marks shown before, which the layout may still change.
TChannelLayout LoadChannelControls(const TMainData& Main, int Channel, TChannelControls& Controls);

// "14.000000" -> "00014000000": the text without its points, padded on the left to 11 digits.
std::string MhzTextToHzDigits(std::string_view Text);
// An offset in kHz, rounded down to a multiple of 50, as 9 digits of Hz: "625" -> "000600000".
std::string KhzTextToHzDigits(std::string_view Text);

// The records that the controls stand for: part 0, and part 1 (a split channel's transmit record,
// a range channel's end, or the empty text).
std::string BuildPart0(const TChannelControls& Controls);
std::string BuildPart1(const TChannelControls& Controls, std::string_view Part0);

// OK's checks: parse both frequency boxes (also a hidden transmit box), normalise the offset, clamp
// and round the frequencies, check the reverse. The boxes and "Reverse" of `Controls` come back as
// the dialog then shows them.
struct TApplyResult {
    bool Readable = false;       // false: a frequency text cannot be read, nothing else was done
    bool Rounded = false;        // a clamp limited or rounded a frequency
    bool ReverseRefused = false; // the reverse frequency is not allowed; "Reverse" is unchecked
    std::string Part0;
    std::string Part1;
};
TApplyResult ApplyChannelRules(const TMainData& Main, TChannelControls& Controls, bool AmBroadcastStep);

// The re-check after a click of the shift buttons or "Reverse" and on Enter in a frequency box. It
// clamps and rounds the frequencies shown, lays the controls out and checks the reverse; it stores
// nothing. `FixedShift` is the fixed minus shift rule for the band of the receive frequency typed,
// which the dialog shows before `Layout`.
struct TRecheckResult {
    bool Readable = false;
    bool Rounded = false;
    bool ReverseRefused = false;
    TFixedShiftLayout FixedShift;
    TChannelLayout Layout;
};
TRecheckResult RecheckFrequencies(const TMainData& Main, TChannelControls& Controls, bool AmBroadcastStep);

// A new receive mode in `Controls.RxMode`: the receive frequency clamped for it, with the step item
// still selected from the previous mode's list, and the layout for it. A receive box that cannot be
// read is left alone and lays nothing out.
struct TModeChangeResult {
    bool Rounded = false;
    std::optional<TChannelLayout> Layout;
};
TModeChangeResult ReceiveModeChanged(const TMainData& Main, TChannelControls& Controls, bool AmBroadcastStep);

// The layout after a click of a split or shift button; nothing while the receive box cannot be read.
std::optional<TChannelLayout> ShiftButtonClicked(const TMainData& Main, TChannelControls& Controls);

// The layout of the frequency, split, shift and reverse controls for the channel, the receive
// frequency `RxHz` (11 digits of Hz) and the receive mode; it may change the check marks.
TChannelLayout UpdateChannelLayout(const TMainData& Main, std::string_view RxHz, TChannelControls& Controls);
// The fixed minus shift button for a receive frequency in `Band`; it may check "Simplex" instead.
TFixedShiftLayout UpdateFixedShiftRadio(const TMainData& Main, int Band, TShiftButton& Shift);

// The step list that a mode has: the ten FM and AM steps, or the four of the other modes.
std::span<const std::string_view> StepListOf(int ModeIndex);
// The list to put into a step list of `ItemCount` items when its mode becomes `ModeIndex`, or nothing
// when the list already is of the mode's kind (its selection then stays).
std::optional<std::span<const std::string_view>> StepListToRebuild(int ModeIndex, int ItemCount);

// The characters that the boxes take, as Windows-1252 bytes (Backspace and Enter aside).
bool IsDigitCharacter(unsigned char C);     // channel number and offset
bool IsFrequencyCharacter(unsigned char C); // digits and '.'
// A channel name's and a DTMF memory name's characters: 32-126 but ';', and for the destinations E to
// E5 also the accented letters of Windows-1252.
bool IsMemoryNameCharacter(const TMainData& Main, unsigned char C);

// The characters of `Before` that `Allowed` refuses, counted: an edit may keep each as often as it
// stood there.
class THeldCharacters {
public:
    template <typename TAllowed> THeldCharacters(std::string_view Before, TAllowed Allowed) {
        for (unsigned char c : Before)
            if (!Allowed(c))
                ++Counts[c];
    }
    // Takes one `C` from those held; false when none is left.
    bool Take(unsigned char C) { return Counts[C]-- > 0; }

private:
    std::array<int, 256> Counts{};
};

// The text of a box after the user's edit (a paste, say), or nothing when the edit adds a character
// that `Allowed` refuses. `Before` is the text that the box held: a character that it already held
// (one that a data file brought) does not count as added, so the user can still edit around it or
// delete it.
template <typename TAllowed>
std::optional<std::string> CheckedText(std::string_view Text, std::string_view Before, TAllowed Allowed) {
    THeldCharacters held(Before, Allowed);
    for (unsigned char c : Text)
        if (!Allowed(c) && !held.Take(c))
            return std::nullopt;
    return std::string(Text);
}

// A channel name's or a DTMF memory name's text after the user's edit, by IsMemoryNameCharacter.
std::optional<std::string> CheckedMemoryName(const TMainData& Main, std::string_view Text,
                                             std::string_view Before);
