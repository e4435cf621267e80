#include "menus/MenuCatalogue.h"

#include "channels/BandPlan.h"
#include "channels/CodeTables.h"
#include "document/MainData.h"

namespace {

using TChoices = std::span<const std::string_view>;

// Choice lists that count up: an optional first text, then Count numbers from First in steps of Step,
// written with a point before the last digit when Tenths, each followed by Suffix.
struct TNumberList {
    std::string_view Lead;
    int First;
    int Step;
    bool Tenths;
    std::string_view Suffix;
};

using TChoiceText = std::array<char, 8>;

// Builds Count texts, each in an eight-character array that starts as all zeros. The zero left
// after a text is what TextViews takes as its end, so a text may have at most seven characters.
// The numbers must not be negative, since the digit loop below handles no sign.
template <std::size_t Count> constexpr std::array<TChoiceText, Count> NumberTexts(TNumberList List) {
    std::array<TChoiceText, Count> texts{};
    for (std::size_t i = 0; i < Count; ++i) {
        TChoiceText& text = texts[i];
        std::size_t length = 0;
        const auto append = [&](std::string_view part) {
            for (char c : part)
                text[length++] = c;
        };
        const bool lead = !List.Lead.empty() && i == 0;
        if (lead) {
            append(List.Lead);
            continue;
        }
        // A lead text takes position 0 and moves the numbers one position on. Weightings has
        // "AUTO" first, so position 1 gives 25 + 1 * 0 = 25 and position 16 gives 25 + 1 * 15 =
        // 40.
        const int value = List.First + List.Step * static_cast<int>(i - (List.Lead.empty() ? 0 : 1));
        char digits[8]{};
        int count = 0;
        // Collects the digits from last to first. The count == 0 test forces one pass for the
        // value 0, which "0s" needs; without it the number would be missing.
        for (int rest = value; count == 0 || rest > 0; rest /= 10)
            digits[count++] = static_cast<char>('0' + rest % 10);
        // Writes the digits back in reading order. With one digit left, the point goes in ahead of
        // it: 25 is held as 5, 2 and comes out as "2.5".
        while (count > 0) {
            if (List.Tenths && count == 1)
                text[length++] = '.';
            text[length++] = digits[--count];
        }
        append(List.Suffix);
    }
    return texts;
}

// Gives each text as a view that ends at its first zero. The views point into Texts and own
// nothing, so Texts must outlive them; the arrays passed below have static storage, which also
// lets the views be constants.
template <std::size_t Count>
constexpr std::array<std::string_view, Count> TextViews(const std::array<TChoiceText, Count>& Texts) {
    std::array<std::string_view, Count> views{};
    for (std::size_t i = 0; i < Count; ++i)
        views[i] = std::string_view(Texts[i].data());
    return views;
}

// Has 61 entries so that the position equals the number of seconds; the clamp "60" of item 29B is
// therefore the last position.
constexpr auto SecondTexts = NumberTexts<61>({"", 0, 1, false, "s"});
constexpr auto PitchTexts = NumberTexts<13>({"", 400, 50, false, "Hz"});
constexpr auto WeightingTexts = NumberTexts<17>({"AUTO", 25, 1, true, ""});
// Runs from "1" to "16", one above the position: the stored "07" of item 59 shows as "8", the same
// number that the listing format PlusOne writes.
constexpr auto ContrastTexts = NumberTexts<16>({"", 1, 1, false, ""});
constexpr auto Intervals = TextViews(SecondTexts);
constexpr auto Pitches = TextViews(PitchTexts);
constexpr auto Weightings = TextViews(WeightingTexts);
constexpr auto Contrasts = TextViews(ContrastTexts);

// In this list and the literal ones after it the order is data: the position of a text is the
// value stored for it. Inserting or reordering a text would change the meaning of values already
// stored.
constexpr std::string_view OffOn[] = {"OFF", "ON"};
constexpr std::string_view TuningRate[] = {"500", "1000"};
constexpr std::string_view Brightness[] = {"OFF", "1", "2", "3", "4"};
constexpr std::string_view SlowScanRange[] = {"100Hz", "200Hz", "300Hz", "400Hz", "500Hz"};
constexpr std::string_view ScanResume[] = {"TO", "CO"};
constexpr std::string_view VisualScanRange[] = {"31ch", "61ch", "91ch", "181ch"};
constexpr std::string_view Volume[] = {"OFF", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr std::string_view OutputConfiguration[] = {"0", "1", "2"};
constexpr std::string_view HangTime[] = {"OFF", "125ms", "250ms", "500ms"};
constexpr std::string_view Equalizer[] = {"OFF", "H BOOST", "F PASS", "B BOOST", "CONVEN", "USER"};
constexpr std::string_view TxFilter[] = {"2.0kHz", "2.2kHz", "2.4kHz", "2.6kHz", "2.8kHz", "3.0kHz"};
constexpr std::string_view TimeOut[] = {"OFF", "3min", "5min", "10min", "20min", "30min"};
constexpr std::string_view Relay[] = {"OFF", "1", "2"};
constexpr std::string_view RiseTime[] = {"1ms", "2ms", "4ms", "6ms"};
constexpr std::string_view FskShift[] = {"170Hz", "200Hz", "425Hz", "850Hz"};
constexpr std::string_view FskPolarity[] = {"NORMAL", "INVERS"};
constexpr std::string_view FskTone[] = {"1275Hz", "2125Hz"};
constexpr std::string_view MicGain[] = {"LOW", "MID", "HIGH"};
constexpr std::string_view ToneType[] = {"BURST", "CONT"};
constexpr std::string_view DtmfSpeed[] = {"SLOW", "FAST"};
constexpr std::string_view PauseDuration[] = {"100ms",  "250ms",  "500ms", "750ms",
                                              "1000ms", "1500ms", "2000ms"};
constexpr std::string_view MainSub[] = {"MAIN", "SUB"};
constexpr std::string_view TransferRate[] = {"1200bps", "9600bps"};
// The doubled ampersand is for the radio button, where Qt takes a single one as the mark of a
// shortcut key and shows two as one. Item 48 gives the listing its own text with one ampersand.
constexpr std::string_view DcdSense[] = {"TNC BAND", "MAIN&&SUB"};
constexpr std::string_view ClusterTune[] = {"AUTO", "MANUAL"};
constexpr std::string_view ConfirmationTone[] = {"OFF", "MORSE", "VOICE"};
constexpr std::string_view Level[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr std::string_view ComSpeed[] = {"4800bps", "9600bps", "19200bps", "38400bps", "57600bps"};
constexpr std::string_view PowerOff[] = {"OFF", "60min", "120min", "180min"};
constexpr std::string_view PanelFont[] = {"FONT1", "FONT2"};
constexpr std::string_view DisplayReversal[] = {"NEGATIVE", "POSITIVE"};
constexpr std::string_view RepeaterMode[] = {"OFF", "LOCKED", "CROSS"};
constexpr std::string_view TransceiverDefine[] = {"OFF", "CLIENT", "COMMAND", "T-PORTER"};

// The first ToneComboCount entries of the tone table.
constexpr TChoices Tones(ToneTable.data(), ToneComboCount);

using enum MenuEditorKind;
using enum TListingFormat;
constexpr bool RO = true; // read-only on the Menu page

} // namespace

// The index in this table is the item number that the gates, the list rows and MenuItemSlot use,
// so the order must stay. MenuNumber and SubItem are the item's address in a bank. An example of
// the clamp: item 08 has ClampAbove "4" and ShownInstead "0", so a stored "7" is shown as choice
// 0, "100Hz". With a row missing, the last entry would have an empty label, which
// LabelsMatchAddresses rejects.
constexpr std::array<TMenuItem, MenuItemCount> MenuItemTable = {{
    // Label, MenuNumber, SubItem, Kind, ReadOnly, Choices, ClampAbove, ShownInstead, Default[, Listing,
    // ListingChoice, ListingText]
    {"00:DISPLAY BRIGHTNESS", 0, 0, ListChoice, false, Brightness, "4", "3", "3", ByKind, 4, " [4]"},
    {"01:KEY ILLUMINATION", 1, 0, TwoButtons, false, OffOn, "", "", "1"},
    {"02:TUNING CONTROL CHANGE RATE PER REVOLUTION", 2, 0, TwoButtons, false, TuningRate, "", "", "1"},
    {"03:TUNING CONTROL WITH MULTI/CH CONTROL FREQUENCY STEP SIZE", 3, 0, TwoButtons, false, OffOn, "", "",
     "1"},
    {"04:FREQUENCY ROUNDING OFF WHEN USING MULTI/CH CONTROL", 4, 0, TwoButtons, false, OffOn, "", "", "1"},
    {"05:MULTI/CH CONTROL 9kHz STEP CHANGE IN AM BROADCAST BAND", 5, 0, TwoButtons, false, OffOn, "", "",
     "1"},
    {"06A:MEMORY-VFO SPLIT OPERATION", 6, 0, TwoButtons, false, OffOn, "", "", "0"},
    {"06B:TEMPORARY FREQUENCY CHANGE AFTER MEMORY RECALL", 6, 1, TwoButtons, false, OffOn, "", "", "0"},
    {"07:PROGRAM SCAN PARTIALLY SLOWED", 7, 0, TwoButtons, false, OffOn, "", "", "0"},
    {"08:PROGRAM SLOW-SCAN RANGE", 8, 0, ListChoice, false, SlowScanRange, "4", "0", "0"},
    {"09:PROGRAM SCAN HOLD", 9, 0, TwoButtons, false, OffOn, "", "", "0"},
    {"10:SCAN RESUME METHOD", 10, 0, TwoButtons, false, ScanResume, "", "", "0"},
    {"11:VISUAL SCAN RANGE", 11, 0, ListChoice, false, VisualScanRange, "3", "1", "1"},
    {"12:BEEP VOLUME", 12, 0, ListChoice, false, Volume, "9", "4", "4"},
    {"13:SIDETONE VOLUME", 13, 0, ListChoice, false, Volume, "9", "4", "4"},
    {"14:MESSAGE PLAYBACK VOLUME", 14, 0, ListChoice, false, Volume, "9", "4", "4"},
    {"15:VOICE VOLUME", 15, 0, ListChoice, false, Volume, "9", "4", "4"},
    {"16:OUTPUT CONFIGURATION FOR SP2 OR HEADPHONES", 16, 0, ListChoice, false, OutputConfiguration, "2", "0",
     "0", Value},
    {"17:REVERSED OUTPUT CONFIGURATION FOR SP2 OR HEADPHONES", 17, 0, TwoButtons, false, OffOn, "", "", "0"},
    {"18:RX-DEDICATED ANTENNA", 18, 0, TwoButtons, false, OffOn, "", "", "0"},
    {"19A:FM S-METER SQUELCH", 19, 0, TwoButtons, false, OffOn, "", "", "0"},
    {"19B:FM S-METER SQUELCH HANG TIME", 19, 1, ListChoice, false, HangTime, "3", "0", "0"},
    {"20:RX EQUALIZER", 20, 0, ListChoice, false, Equalizer, "5", "0", "0"},
    {"21:TX EQUALIZER", 21, 0, ListChoice, false, Equalizer, "5", "0", "0"},
    {"22:TX FILTER BANDWIDTH FOR SSB OR AM", 22, 0, ListChoice, false, TxFilter, "5", "2", "2"},
    {"23:FINE TRANSMIT POWER CHANGE STEP", 23, 0, TwoButtons, false, OffOn, "", "", "0"},
    {"24:TIME-OUT TIMER", 24, 0, ListChoice, false, TimeOut, "5", "0", "0"},
    {"25:TRANSVERTER FREQUENCY DISPLAY", 25, 0, TwoButtons, false, OffOn, "", "", "0"},
    {"26:TX HOLD; ANTENNA TUNER", 26, 0, TwoButtons, false, OffOn, "", "", "0"},
    {"27:ANTENNA TUNER WHILE RECEIVING", 27, 0, TwoButtons, false, OffOn, "", "", "0"},
    {"28A:HF LINEAR AMPLIFIER CONTROL RELAY", 28, 0, ThreeButtons, false, Relay, "", "", "0"},
    {"28B:50MHz LINEAR AMPLIFIER CONTROL RELAY", 28, 1, ThreeButtons, false, Relay, "", "", "0"},
    {"28C:144MHz LINEAR AMPLIFIER CONTROL RELAY", 28, 2, ThreeButtons, false, Relay, "", "", "0"},
    {"28D:430MHz LINEAR AMPLIFIER CONTROL RELAY", 28, 3, ThreeButtons, false, Relay, "", "", "0"},
    {"28E:1.2GHz LINEAR AMPLIFIER CONTROL RELAY", 28, 4, ThreeButtons, false, Relay, "", "", "0"},
    {"29A:PLAYBACK REPEAT", 29, 0, TwoButtons, false, OffOn, "", "", "0"},
    {"29B:PLAYBACK INTERVAL", 29, 1, TwoDigitList, false, Intervals, "60", "10", "10", Seconds},
    {"30:KEYING PRIORITY OVER PLAYBACK", 30, 0, TwoButtons, false, OffOn, "", "", "0"},
    {"31:CW RX PITCH/TX SIDETONE FREQUENCY", 31, 0, TwoDigitList, false, Pitches, "12", "08", "08", Pitch},
    {"32:CW RISE TIME", 32, 0, ListChoice, false, RiseTime, "3", "3", "3"},
    {"33:CW WEIGHTING", 33, 0, TwoDigitList, false, Weightings, "16", "00", "00", Weighting},
    {"34:REVERSED CW WEIGHTING", 34, 0, TwoButtons, false, OffOn, "", "", "0"},
    {"35:BUG KEY FUNCTION", 35, 0, TwoButtons, false, OffOn, "", "", "0"},
    {"36:AUTO CW TX WHEN KEYING IN SSB", 36, 0, TwoButtons, false, OffOn, "", "", "0"},
    {"37:FREQUENCY CORRECTION FOR SSB-TO-CW CHANGE", 37, 0, TwoButtons, false, OffOn, "", "", "0"},
    {"38:FSK SHIFT", 38, 0, ListChoice, false, FskShift, "3", "0", "0"},
    {"39:FSK KEY-DOWN POLARITY", 39, 0, TwoButtons, false, FskPolarity, "", "", "0"},
    {"40:FSK TONE FREQUENCY", 40, 0, TwoButtons, false, FskTone, "", "", "1"},
    {"41:FM MIC GAIN", 41, 0, ThreeButtons, false, MicGain, "", "", "1"},
    {"42:FM TONE TYPE", 42, 0, TwoButtons, false, ToneType, "", "", "1", ByKind, 1, " : CONST"},
    {"43:AUTO REPEATER OFFSET", 43, 0, TwoButtons, false, OffOn, "", "", "1"},
    {"44:TX HOLD; 1750Hz TONE", 44, 0, TwoButtons, false, OffOn, "", "", "0"},
    {"45A:DTMF NUMBER MEMORY STORE", 45, 0, DtmfMemoryEditor, false, {}, "", "", ""},
    {"45B:TX SPEED FOR STORED DTMF NUMBER", 45, 1, TwoButtons, false, DtmfSpeed, "", "", "1"},
    {"45C:PAUSE DURATION FOR STORED DTMF NUMBER", 45, 2, ListChoice, false, PauseDuration, "6", "0", "2",
     ByKind, 0, " : 100sm"},
    {"45D:MIC CONTROL", 45, 3, TwoButtons, false, OffOn, "", "", "0"},
    {"46:MAIN/ SUB BAND; BUILT-IN TNC", 46, 0, TwoButtons, false, MainSub, "", "", "1"},
    {"47:DATA TRANSFER RATE; BUILT-IN TNC", 47, 0, TwoButtons, false, TransferRate, "", "", "0"},
    {"48:DCD SENSE", 48, 0, TwoButtons, false, DcdSense, "", "", "0", ByKind, 1, " : MAIN&SUB"},
    {"49A:PACKETCLUSTER TUNE", 49, 0, TwoButtons, false, ClusterTune, "", "", "1"},
    {"49B:PACKETCLUSTER RX CONFIRMATION TONE", 49, 1, ThreeButtons, false, ConfirmationTone, "", "", "1"},
    {"50A:PACKET FILTER BANDWIDTH", 50, 0, TwoButtons, false, OffOn, "", "", "0"},
    {"50B:AF INPUT LEVEL FOR PACKET", 50, 1, ListChoice, false, Level, "9", "0", "4", Value},
    {"50C:MAIN BAND AF OUTPUT LEVEL FOR PACKET", 50, 2, ListChoice, false, Level, "9", "0", "4", Value},
    {"50D:SUB BAND AF OUTPUT LEVEL FOR PACKET", 50, 3, ListChoice, false, Level, "9", "0", "4", Value},
    {"50E:MAIN/ SUB BAND; EXTERNAL TNC", 50, 4, TwoButtons, false, MainSub, "", "", "0"},
    {"50F:DATA TRANSFER RATE; EXTERNAL TNC", 50, 5, TwoButtons, false, TransferRate, "", "", "0"},
    {"51A:FRONT PANEL PF KEY PROGRAM", 51, 0, PfKeyList, false, {}, "", "", "63"},
    {"51B:MIC PF1 KEY PROGRAM", 51, 1, PfKeyList, false, {}, "", "", "71"},
    {"51C:MIC PF2 KEY PROGRAM", 51, 2, PfKeyList, false, {}, "", "", "69"},
    {"51D:MIC PF3 KEY PROGRAM", 51, 3, PfKeyList, false, {}, "", "", "72"},
    {"51E:MIC PF4 KEY PROGRAM", 51, 4, PfKeyList, false, {}, "", "", "65"},
    {"52:SETTINGS COPY TO ANOTHER TRANSCEIVER", 52, 0, TwoButtons, false, OffOn, "", "", "0"},
    {"53:SETTINGS COPY TO VFO", 53, 0, TwoButtons, false, OffOn, "", "", "0"},
    {"54:TX INHIBIT", 54, 0, TwoButtons, false, OffOn, "", "", "0"},
    {"55:PACKET OPERATION", 55, 0, TwoButtons, RO, OffOn, "", "", "0"},
    {"56:COM CONNECTOR PARAMETERS", 56, 0, ListChoice, false, ComSpeed, "4", "0", "1"},
    {"57:AUTO POWER OFF", 57, 0, ListChoice, false, PowerOff, "3", "0", "0"},
    {"58:DETACHABLE-PANEL DISPLAY FONT IN EASY OPERATION MODE", 58, 0, TwoButtons, false, PanelFont, "", "",
     "0"},
    {"59:PANEL DISPLAY CONTRAST", 59, 0, TwoDigitList, false, Contrasts, "15", "00", "07", PlusOne},
    {"60:DETACHABLE-PANEL DISPLAY REVERSAL", 60, 0, TwoButtons, false, DisplayReversal, "", "", "0"},
    {"61A:REPEATER MODE SELECT", 61, 0, ThreeButtons, RO, RepeaterMode, "", "", "0"},
    {"61B:TX HOLD; REPEATER", 61, 1, TwoButtons, false, OffOn, "", "", "0"},
    {"61C:REMOTE CONTROL ID CODE", 61, 2, IdCodeEditor, false, {}, "", "", "000"},
    {"61D:REMOTE CONTROL ACKNOWLEDGE", 61, 3, TwoButtons, false, OffOn, "", "", "0"},
    {"61E:REMOTE CONTROL", 61, 4, TwoButtons, RO, OffOn, "", "", "0"},
    {"62A:COMMANDER CALLSIGN", 62, 0, CallSignEditor, false, {}, "", "", NoCallSign},
    {"62B:TRANSPORTER CALLSIGN", 62, 1, CallSignEditor, false, {}, "", "", NoCallSign},
    {"62C:TELVARO TONE FREQUENCY ", 62, 2, ToneList, false, Tones, "38", "01", "08"},
    {"62D:TELVARO COMMUNICATION SPEED", 62, 3, TwoButtons, false, TransferRate, "", "", "0"},
    {"62E:TRANSCEIVER DEFINE", 62, 4, ListChoice, RO, TransceiverDefine, "3", "0", "0"},
}};

// The extern declaration in the header gives this table external linkage; a constexpr variable
// without one would be local to this file. Copying the labels at compile time means that a changed
// label needs one edit.
constexpr std::array<std::string_view, MenuItemCount> MenuLabelTable = [] {
    std::array<std::string_view, MenuItemCount> labels{};
    for (int item = 0; item < MenuItemCount; ++item)
        labels[item] = MenuItemTable[item].Label;
    return labels;
}();

// For entries 0 to 90 the index is the stored function code: 63 menus, then 28 other functions
// from "VOICE1" at 63 to "A.N." at 90. So the default "71" of item 51B means "A/B". "OFF" breaks
// the pattern: it sits at 91 and is stored as 99.
constexpr std::array<std::string_view, PfKeyNameCount> PfKeyNameTable = {
    "MENU 00", "MENU 01", "MENU 02", "MENU 03",  "MENU 04", "MENU 05", "MENU 06", "MENU 07", "MENU 08",
    "MENU 09", "MENU 10", "MENU 11", "MENU 12",  "MENU 13", "MENU 14", "MENU 15", "MENU 16", "MENU 17",
    "MENU 18", "MENU 19", "MENU 20", "MENU 21",  "MENU 22", "MENU 23", "MENU 24", "MENU 25", "MENU 26",
    "MENU 27", "MENU 28", "MENU 29", "MENU 30",  "MENU 31", "MENU 32", "MENU 33", "MENU 34", "MENU 35",
    "MENU 36", "MENU 37", "MENU 38", "MENU 39",  "MENU 40", "MENU 41", "MENU 42", "MENU 43", "MENU 44",
    "MENU 45", "MENU 46", "MENU 47", "MENU 48",  "MENU 49", "MENU 50", "MENU 51", "MENU 52", "MENU 53",
    "MENU 54", "MENU 55", "MENU 56", "MENU 57",  "MENU 58", "MENU 59", "MENU 60", "MENU 61", "MENU 62",
    "VOICE1",  "VOICE2",  "RX MONI", "DSP MONI", "Q MR",    "QM.IN",   "SPLIT",   "TF-SET",  "A/B",
    "VFO/M",   "A=B",     "SCAN",    "M>VFO",    "M.IN",    "CW TUNE", "CH1",     "CH2",     "CH3",
    "FINE",    "CLR",     "CALL",    "CTRL",     "1MHz",    "ANT 1/2", "NB",      "N.R.",    "B.C.",
    "A.N.",    "OFF",
};

namespace {

// Each label starts with its address: two digits of the menu number, then the sub-item letter when the
// menu has sub-items; it fits its text slot.
constexpr bool LabelsMatchAddresses() {
    for (const TMenuItem& item : MenuItemTable) {
        const std::string_view label = item.Label;
        // The lower limit has to be tested first, because the tests below read label[0] to
        // label[3]. The upper one allows at most 69 characters.
        if (label.size() >= MenuLabelWidth || label.size() < 4)
            return false;
        if (label[0] != '0' + item.MenuNumber / 10 || label[1] != '0' + item.MenuNumber % 10)
            return false;
        // A colon in third place means that there is no letter, and then SubItem must be 0.
        // Otherwise the letter counts from 'A' and a colon must follow: "28C:" has 'A' + 2 and so
        // needs SubItem 2.
        const bool lettered = label[2] != ':';
        if (lettered ? label[2] != 'A' + item.SubItem || label[3] != ':' : item.SubItem != 0)
            return false;
    }
    return true;
}
static_assert(LabelsMatchAddresses());

// Limits the names to PfKeyNameWidth - 1 = 8 characters and pins four entries to their constants.
// A name dropped between two of them shifts the later ones and stops the build.
constexpr bool PfKeyNamesFit() {
    for (std::string_view name : PfKeyNameTable)
        if (name.size() >= PfKeyNameWidth)
            return false;
    return PfKeyNameTable[PfKeyMenu62] == "MENU 62" && PfKeyNameTable[PfKeyVoice1] == "VOICE1" &&
           PfKeyNameTable[PfKeyAN] == "A.N." && PfKeyNameTable[PfKeyOffEntry] == "OFF";
}
static_assert(PfKeyNamesFit());

// A programmable-key item's default is a function code that every type's list holds.
constexpr bool PfKeyDefaultsAreCodes() {
    for (const TMenuItem& item : MenuItemTable) {
        if (item.Kind != MenuEditorKind::PfKeyList)
            continue;
        const std::string_view code = item.Default;
        // Two-digit texts compare in the same order as their numbers, so no conversion is needed.
        // The range leaves out MENU 61 and MENU 62, which some types hide.
        if (code.size() != 2 || code < "63" || code > "90")
            return false;
    }
    return true;
}
static_assert(PfKeyDefaultsAreCodes());

} // namespace

namespace {

// Which type codes have a menu: 61A and 61B need option bit 8 clear, 61C to 62E also a destination
// other than "J". The programmable-key functions MENU 61 and MENU 62 follow the same rule.
enum class TMenuGate { Always, Flag8Clear, Flag8ClearNotJ };

// A position in MenuItemTable, which has to move when an item is added or removed ahead of it. The
// assertion further down compares this constant and the next with the table's addresses.
constexpr int FirstFlag8Item = 81; // 61A
constexpr int FirstNotJItem = 83;  // 61C

// Asks Main afresh on each call and keeps nothing, so a changed type code counts from the next
// call on.
bool GateOpen(const TMainData& Main, TMenuGate Gate) {
    switch (Gate) {
    case TMenuGate::Always:
        return true;
    case TMenuGate::Flag8Clear:
        return IsTypeFlag8Clear(Main);
    case TMenuGate::Flag8ClearNotJ:
        return IsTypeFlag8Clear(Main) && GetDestination(Main) != "J";
    }
    return false;
}

// The higher threshold is tested first, because items from 83 up also satisfy >= 81. Item 80 gets
// Always, item 82 (61B) Flag8Clear and item 83 (61C) Flag8ClearNotJ. A gate holds up to the next
// threshold or the end of the table, which keeps the hidden items at the end. The range of Item is
// checked in IsMenuItemShown.
TMenuGate ItemGate(int Item) {
    return Item >= FirstNotJItem    ? TMenuGate::Flag8ClearNotJ
           : Item >= FirstFlag8Item ? TMenuGate::Flag8Clear
                                    : TMenuGate::Always;
}

// Compares for equality, unlike ItemGate, since the gated entries lie in the middle of the table.
// Hiding them moves the later names up, so a list position is not a code: with both hidden,
// "VOICE1" (63) stands at position 61.
TMenuGate PfKeyGate(int Entry) {
    return Entry == PfKeyMenu62   ? TMenuGate::Flag8ClearNotJ
           : Entry == PfKeyMenu61 ? TMenuGate::Flag8Clear
                                  : TMenuGate::Always;
}

static_assert(MenuItemTable[FirstFlag8Item].MenuNumber == 61 && MenuItemTable[FirstFlag8Item].SubItem == 0 &&
              MenuItemTable[FirstNotJItem].MenuNumber == 61 && MenuItemTable[FirstNotJItem].SubItem == 2);

// The PfKeyNameTable entries of the current type's programmable-key list, in list order.
std::vector<int> PfKeyListEntries(const TMainData& Main) {
    std::vector<int> entries;
    // Going up through the table puts "OFF", entry 91 with an open gate, in last place, and both
    // conversions below count on that. The list has 92 entries, 91 without MENU 62 and 90 without
    // either menu.
    for (int entry = 0; entry < PfKeyNameCount; ++entry)
        if (IsPfKeyEntryShown(Main, entry))
            entries.push_back(entry);
    return entries;
}

// An index outside the table gives an empty text, so a row of -1 for no selection can be passed
// in.
template <std::size_t Count>
std::string TableText(const std::array<std::string_view, Count>& Table, int Index) {
    if (Index < 0 || Index >= static_cast<int>(Count))
        return {};
    return std::string(Table[Index]);
}

} // namespace

std::string MenuLabel(const TMainData&, int Item) {
    return TableText(MenuLabelTable, Item);
}

std::string PfKeyName(const TMainData&, int Entry) {
    return TableText(PfKeyNameTable, Entry);
}

bool IsMenuItemShown(const TMainData& Main, int Item) {
    return Item >= 0 && Item < MenuItemCount && GateOpen(Main, ItemGate(Item));
}

// Takes an entry of PfKeyNameTable, not a stored code: "OFF" is asked for as 91, while its code 99
// gives false.
bool IsPfKeyEntryShown(const TMainData& Main, int Entry) {
    return Entry >= 0 && Entry < PfKeyNameCount && GateOpen(Main, PfKeyGate(Entry));
}

// Row n of the result is item n, since the hidden items are the last ones. The list has 81 lines
// when option bit 8 is not clear, 83 when it is clear and the destination is "J", and otherwise
// 91.
std::vector<std::string> MenuItemListEntries(const TMainData& Main) {
    std::vector<std::string> lines;
    for (int item = 0; item < MenuItemCount; ++item)
        if (IsMenuItemShown(Main, item))
            lines.push_back(MenuLabel(Main, item));
    return lines;
}

std::vector<std::string> PfKeyComboEntries(const TMainData& Main) {
    std::vector<std::string> names;
    for (int entry : PfKeyListEntries(Main))
        names.push_back(PfKeyName(Main, entry));
    return names;
}

// ToneText takes the number as text, here "0" to "37". Rows count from 0 while item 62C stores the
// row plus one, so its default "08" is row 7.
std::vector<std::string> ToneComboEntries() {
    std::vector<std::string> tones;
    for (int n = 0; n < ToneComboCount; ++n)
        tones.push_back(ToneText(std::to_string(n)));
    return tones;
}

// Searches the list as the current type shows it. With MENU 61 and MENU 62 hidden, code 63 gives
// 61, code 99 gives the last position, 89, and code 61 gives nullopt. The caller has to tell
// nullopt, a hidden code, from a negative position.
std::optional<int> PfKeyCodeToIndex(const TMainData& Main, int Code) {
    if (Code < 0)
        return Code;
    const std::vector<int> entries = PfKeyListEntries(Main);
    if (Code > PfKeyAN)
        return static_cast<int>(entries.size()) - 1; // "OFF"
    for (std::size_t position = 0; position < entries.size(); ++position)
        if (entries[position] == Code)
            return static_cast<int>(position);
    return std::nullopt;
}

int PfKeyIndexToCode(const TMainData& Main, int Position) {
    if (Position < 0)
        return Position;
    const std::vector<int> entries = PfKeyListEntries(Main);
    // The last position must not reach the lookup: its entry is 91, an index of PfKeyNameTable,
    // while the stored code is 99. A position past the end stops here too, which keeps the index
    // within the vector. Other positions give their entry, so with both menus hidden 61 gives 63.
    if (Position >= static_cast<int>(entries.size()) - 1)
        return PfKeyOff;
    return entries[Position];
}
