/*
 * Pins down, through tables of literal inputs and results, how a type code and a frequency text
 * lead to a band index, bounds, step rounding, receive-only ranges and the reverse check. The
 * tests build their own documents, so nothing carries over between them. GetBandIndex picks the
 * band that the clamps and the reverse check take as an argument; the clamp and reverse tables
 * pass it as a literal, so a row can pair a band with a frequency outside it. Frequencies are
 * decimal texts in Hz, normally 11 digits, and the clamps and ParseMhzText rewrite them in place.
 */
#include <gtest/gtest.h>

#include "channels/BandPlan.h"
#include "channels/ChannelStore.h"
#include "document/MainData.h"
#include "document/MenuBank.h"
#include "document/TextSlot.h"
#include "menus/MenuAccess.h"

namespace {

// Gives a document that is default apart from two slots. Unit "1" lets GetBandIndex return band 6
// from 1000 MHz up; with the default "0" the same frequency stays in band 5. The clamps still
// apply the band 6 bounds with unit "0", because they take the band from their caller.
TMainData WithType(std::string_view TypeCode, std::string_view Unit = "0") {
    TMainData main;
    StoreSlotText(main.TypeCode, TypeCode);
    StoreSlotText(main.Has1200MHzUnit, Unit);
    return main;
}

TEST(BandPlanTest, TypeCodeTable) {
    // Flags is the first character read as an upper-case hexadecimal digit: "E20" gives 14, while
    // "a20" and the empty code give 0. The two Clear columns test bits 8 and 2 of that number, so
    // 9 (binary 1001) has bit 8 set and bit 2 clear. Destination and Wide need their own columns:
    // "E20" and "a20" share destination E but differ in Wide, and "E2" without a third character
    // falls to J.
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
    // Pairs of rows sit on both sides of an edge, such as 29999999 in band 0 and 30000000 in band
    // 1. The type matters between 200 and 300 MHz: 250 MHz is band 4 for "600" but band 5 for
    // "E20". No row yields band 2, so the indexes have a gap. An empty text counts as 0 Hz and
    // lands in band 0.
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

// Mode index 1 represents the modes that are clamped but not rounded to a step. FM and AM can
// select other bounds and are rounded afterwards, which is why the same band needs rows for both
// kinds.
constexpr int Usb = 1;
constexpr int Fm = FmModeIndex;
constexpr int Am = AmModeIndex;

// One clamp: type code, band, mode index, step index, frequency in and out, whether it reported a change.
struct ClampCase {
    std::string_view Type;
    int Band, Mode, Step;
    std::string_view In, Out;
    // This is the clamp's return value, not a comparison of In and Out. In band 4 with Usb,
    // 151999999 comes back as the same text and still reports true, and a short text that is
    // merely padded to 11 digits reports false.
    bool Changed;
};

using TClamp = bool (*)(const TMainData&, std::string&, int, int, int, bool);

// Runs one table through either clamp, so the receive and transmit tables share a row format. The
// type is set per row, while the unit slot keeps its default.
void ExpectClamps(TClamp Clamp, std::initializer_list<ClampCase> Cases) {
    for (const ClampCase& c : Cases) {
        const TMainData main = WithType(c.Type);
        // The clamp edits its argument, so the row's text is copied into a string of its own
        // first.
        std::string hz(c.In);
        // The clamp takes the step before the mode, whereas ClampCase lists the mode before the
        // step. Both are int, so swapping them would compile without a word. The final false
        // switches the 9 kHz broadcast step off; RoundingPrecedence covers it switched on.
        EXPECT_EQ(Clamp(main, hz, c.Band, c.Step, c.Mode, false), c.Changed)
            << c.Type << " band " << c.Band << " mode " << c.Mode << " " << c.In;
        EXPECT_EQ(hz, c.Out) << c.Type << " band " << c.Band << " mode " << c.Mode << " " << c.In;
    }
}

TEST(BandPlanTest, ReceiveBoundsAtEveryRow) {
    // Step index 0 rounds FM and AM down to 5 kHz after clamping, so an upper edge of 173999999
    // shows up as 173995000 while Usb keeps a last digit of 9. Band 4 has no range for Usb: 250
    // MHz drops to the top of the band 3 range, 151999999 for "600" and 145999999 for "E20". A
    // band without bounds still rounds, so 5 Hz in FM becomes 0.
    ExpectClamps(ClampRxFrequency, {
                                       // bands 0 and 1, any type and mode
                                       {"600", 0, Usb, 0, "00000029999", "00000030000", true},
                                       {"F82", 0, Usb, 0, "00000030000", "00000030000", false},
                                       {"600", 1, Usb, 0, "00060000000", "00060000000", false},
                                       {"E20", 1, Usb, 0, "00060000001", "00060000000", true},
                                       // band 3
                                       {"600", 3, Fm, 0, "00117999999", "00118000000", true},
                                       {"600", 3, Fm, 0, "00118000000", "00118000000", false},
                                       {"600", 3, Fm, 0, "00165000000", "00165000000", false},
                                       {"600", 3, Fm, 0, "00173995000", "00173995000", false},
                                       {"600", 3, Fm, 0, "00180000000", "00173995000", true},
                                       {"600", 3, Fm, 0, "00100000000", "00118000000", true},
                                       {"E20", 3, Am, 0, "00143999999", "00144000000", true},
                                       {"E20", 3, Fm, 0, "00145995000", "00145995000", false},
                                       {"E20", 3, Fm, 0, "00146000000", "00145995000", true},
                                       {"600", 3, Usb, 0, "00141999999", "00142000000", true},
                                       {"600", 3, Usb, 0, "00151999999", "00151999999", false},
                                       {"600", 3, Usb, 0, "00152000000", "00151999999", true},
                                       {"F82", 3, Usb, 0, "00143999999", "00144000000", true},
                                       {"F82", 3, Usb, 0, "00145999999", "00145999999", false},
                                       {"F82", 3, Usb, 0, "00146000000", "00145999999", true},
                                       // band 4
                                       {"600", 4, Fm, 0, "00219999999", "00220000000", true},
                                       {"600", 4, Fm, 0, "00511995000", "00511995000", false},
                                       {"600", 4, Am, 0, "00512000000", "00511995000", true},
                                       {"600", 4, Usb, 0, "00250000000", "00151999999", true},
                                       {"600", 4, Usb, 0, "00151999999", "00151999999", true},
                                       {"E20", 4, Usb, 0, "00250000000", "00145999999", true},
                                       {"E20", 4, Fm, 0, "00250000000", "00145995000", true},
                                       // band 5
                                       {"600", 5, Fm, 0, "00219999999", "00220000000", true},
                                       {"600", 5, Fm, 0, "00511995000", "00511995000", false},
                                       {"600", 5, Fm, 0, "00512000000", "00511995000", true},
                                       {"600", 5, Usb, 0, "00419999999", "00420000000", true},
                                       {"600", 5, Usb, 0, "00449999999", "00449999999", false},
                                       {"600", 5, Usb, 0, "00450000000", "00449999999", true},
                                       {"E20", 5, Usb, 0, "00429999999", "00430000000", true},
                                       {"E20", 5, Usb, 0, "00439999999", "00439999999", false},
                                       {"F82", 5, Fm, 0, "00440000000", "00439995000", true},
                                       {"E60", 5, Usb, 0, "00440000000", "00439999999", true},
                                       {"E90", 5, Usb, 0, "00431999999", "00432000000", true},
                                       {"E90", 5, Usb, 0, "00437999999", "00437999999", false},
                                       {"E90", 5, Fm, 0, "00438000000", "00437995000", true},
                                       // band 6
                                       {"F82", 6, Usb, 0, "01259999999", "01260000000", true},
                                       {"F82", 6, Usb, 0, "01299999999", "01299999999", false},
                                       {"F82", 6, Usb, 0, "01300000000", "01299999999", true},
                                       {"600", 6, Usb, 0, "01239999999", "01240000000", true},
                                       {"E20", 6, Usb, 0, "01240000000", "01240000000", false},
                                       {"E20", 6, Usb, 0, "01300000000", "01299999999", true},
                                       // a band without bounds
                                       {"600", 2, Usb, 0, "00000000005", "00000000005", false},
                                       {"600", 2, Fm, 0, "00000000005", "00000000000", true},
                                   });
}

TEST(BandPlanTest, TransmitBoundsAtEveryRow) {
    // The transmit bounds are tighter than the receive bounds in FM: for "600", 160 MHz in band 3
    // is pulled down to 151995000, and band 5 starts at 420 MHz instead of 220 MHz. Bands 0 and 1
    // are bounded on one side here: 99999999 passes in band 0 and 1 Hz passes in band 1. Band 7
    // shows that an index past the known bands leaves the text alone.
    ExpectClamps(ClampTxFrequency, {
                                       {"600", 0, Usb, 0, "00000029999", "00000030000", true},
                                       {"600", 0, Usb, 0, "00000030000", "00000030000", false},
                                       {"600", 0, Usb, 0, "00099999999", "00099999999", false},
                                       {"600", 1, Usb, 0, "00000000001", "00000000001", false},
                                       {"600", 1, Usb, 0, "00060000000", "00060000000", false},
                                       {"600", 1, Usb, 0, "00060000001", "00060000000", true},
                                       {"600", 3, Fm, 0, "00160000000", "00151995000", true},
                                       {"600", 3, Usb, 0, "00141999999", "00142000000", true},
                                       {"600", 3, Usb, 0, "00151999999", "00151999999", false},
                                       {"600", 3, Usb, 0, "00152000000", "00151999999", true},
                                       {"E20", 3, Usb, 0, "00143999999", "00144000000", true},
                                       {"E20", 3, Usb, 0, "00145999999", "00145999999", false},
                                       {"E20", 3, Usb, 0, "00146000000", "00145999999", true},
                                       {"600", 4, Fm, 0, "00250000000", "00151995000", true},
                                       {"600", 4, Usb, 0, "00250000000", "00151999999", true},
                                       {"F82", 4, Usb, 0, "00250000000", "00145999999", true},
                                       {"600", 5, Fm, 0, "00219999999", "00420000000", true},
                                       {"600", 5, Usb, 0, "00449999999", "00449999999", false},
                                       {"600", 5, Usb, 0, "00450000000", "00449999999", true},
                                       {"E20", 5, Usb, 0, "00429999999", "00430000000", true},
                                       {"E20", 5, Usb, 0, "00439999999", "00439999999", false},
                                       {"E20", 5, Usb, 0, "00440000000", "00439999999", true},
                                       {"E90", 5, Usb, 0, "00431999999", "00432000000", true},
                                       {"E90", 5, Usb, 0, "00437999999", "00437999999", false},
                                       {"E90", 5, Usb, 0, "00438000000", "00437999999", true},
                                       {"F82", 6, Usb, 0, "01259999999", "01260000000", true},
                                       {"F82", 6, Usb, 0, "01300000000", "01299999999", true},
                                       {"600", 6, Usb, 0, "01239999999", "01240000000", true},
                                       {"600", 6, Usb, 0, "01299999999", "01299999999", false},
                                       {"600", 7, Usb, 0, "00000000001", "00000000001", false},
                                   });
}

TEST(BandPlanTest, FrequenciesBeyondThirtyTwoBitsAreAboveEveryBand) {
    // The unit slot must be "1" here, or GetBandIndex would answer 5 for this frequency and the
    // expected upper bound would be a different one.
    TMainData main = WithType("600", "1");
    std::string hz = "99999999999";
    const int band = GetBandIndex(main, hz);
    EXPECT_EQ(band, 6);
    EXPECT_TRUE(ClampRxFrequency(main, hz, band, 0, Usb, false));
    EXPECT_EQ(hz, "01299999999");
    // 2147483648 is one more than a signed 32-bit integer can hold. If it wrapped to a negative
    // number, the clamp would pick the lower bound, 420 MHz, instead of the upper one. The upper
    // bound 449999999 rounded down to 5 kHz gives 449995000.
    hz = "2147483648";
    EXPECT_TRUE(ClampTxFrequency(main, hz, 5, 0, Fm, false));
    EXPECT_EQ(hz, "00449995000");
    // Thirty digits exceed even 64 bits, so the conversion has to saturate or otherwise keep such
    // a text above the band. The expected result is the upper FM bound of band 3, not the lower
    // one of 118 MHz.
    hz = "123456789012345678901234567890";
    EXPECT_TRUE(ClampRxFrequency(main, hz, 3, 0, Fm, false));
    EXPECT_EQ(hz, "00173995000");
    // A short digit text comes back with 11 digits.
    hz = "145000000";
    EXPECT_FALSE(ClampRxFrequency(main, hz, 3, 0, Fm, false));
    EXPECT_EQ(hz, "00145000000");
}

TEST(BandPlanTest, RoundingPrecedence) {
    TMainData main; // menu 05 on in Menu B only
    // Both banks are written explicitly, so rows that differ just in ShownBank differ in this
    // setting too. ASSERT stops the test if a value is refused, because the rows below would then
    // fail for an unrelated reason.
    ASSERT_TRUE(SetMenuValue(main, 1, 5, 0, 0, "1"));
    ASSERT_TRUE(SetMenuValue(main, 0, 5, 0, 0, "0"));
    // The 9 kHz rule wins over the step index: with step 9, 1709999 becomes 1701000, which is 189
    // times 9000. It covers 522000 to 1710000 Hz, both multiples of 9000, and just outside it
    // 521999 goes to 521990 by the 10 Hz rule. Rounding is downward throughout. In the zero row
    // the input is first raised to 30000 and then rounded back to 0, so the text is unchanged but
    // the result is true.
    const struct {
        int ShownBank, Band, Mode, Step;
        std::string_view In, Out;
        bool Changed;
    } cases[] = {
        // 9 kHz steps in the AM broadcast band when the shown bank has menu 05 on
        {1, 0, Am, 0, "00001000000", "00000999000", true},
        {0, 0, Am, 0, "00001000000", "00001000000", false},
        {1, 0, Am, 0, "00001710000", "00001710000", false},
        {1, 0, Am, 0, "00000522001", "00000522000", true},
        {1, 0, Am, 9, "00001709999", "00001701000", true},
        // outside it, or with menu 05 off, AM in bands 0 and 1 goes to 10 Hz
        {1, 0, Am, 0, "00001711000", "00001711000", false},
        {1, 0, Am, 0, "00001711005", "00001711000", true},
        {1, 0, Am, 0, "00000521999", "00000521990", true},
        {0, 0, Am, 0, "00001000005", "00001000000", true},
        {1, 1, Am, 9, "00030000010", "00030000010", false},
        // FM everywhere and AM from band 3 up follow the step table
        {1, 3, Am, 9, "00120050000", "00120000000", true},
        {1, 0, Fm, 2, "00001005000", "00001000000", true},
        {1, 0, Fm, 0, "00001001000", "00001000000", true},
        {1, 3, Fm, 1, "00145006250", "00145006250", false},
        {1, 3, Fm, 3, "00145006250", "00145000000", true},
        // rounding follows the bounds and can go below the lower one
        {1, 0, Fm, 9, "00000000000", "00000000000", true},
        // narrow modes are not rounded; a step index outside the table rounds nothing
        {1, 3, Usb, 0, "00145001234", "00145001234", false},
        {1, 3, Fm, -1, "00145001234", "00145001234", false},
        {1, 3, Fm, 10, "00145001234", "00145001234", false},
    };
    // The type has to allow 120.05 MHz in band 3, so that rounding alone moves it to 120 MHz. With
    // "E20" the receive range starts at 144 MHz and the row would show a clamp instead.
    StoreSlotText(main.TypeCode, "600");
    for (const auto& c : cases) {
        std::string hz(c.In);
        // The last argument comes from the document through AmBroadcastStepOn, so these rows also
        // check that the menu value of the shown bank reaches the clamp.
        EXPECT_EQ(ClampRxFrequency(main, hz, c.Band, c.Step, c.Mode, AmBroadcastStepOn(main, c.ShownBank)),
                  c.Changed)
            << c.In;
        EXPECT_EQ(hz, c.Out) << c.In << " bank " << c.ShownBank;
    }
}

TEST(BandPlanTest, AmBroadcastStepReadsTheShownBank) {
    TMainData main;
    // A new document has the setting off in Menu A, so the true result below must come from the
    // value stored next.
    EXPECT_FALSE(AmBroadcastStepOn(main, 0));
    SetMenuValue(main, 0, 5, 0, 0, "1");
    EXPECT_TRUE(AmBroadcastStepOn(main, 0));
    EXPECT_FALSE(AmBroadcastStepOn(main, 1));
    // Swapping the two values shows that the answer follows the bank index. An implementation that
    // read one fixed bank, or combined both, would pass the first half and fail here.
    SetMenuValue(main, 1, 5, 0, 0, "1");
    SetMenuValue(main, 0, 5, 0, 0, "0");
    EXPECT_FALSE(AmBroadcastStepOn(main, 0));
    EXPECT_TRUE(AmBroadcastStepOn(main, 1));
    EXPECT_TRUE(AmBroadcastStepOn(main, 7)); // any index but 0 is Menu B
}

TEST(BandPlanTest, ParseMhzText) {
    // The digits before the point are MHz, and those after it are padded or cut to six places:
    // ".5" gives 500000 Hz, and the seventh decimal of "145.1234567" is dropped. Without a point
    // the number may be at most 1299; "1300" becomes 1999999999, which lies above the top of band
    // 6, whereas "1300.0" is taken literally. Leading zeros do not count towards the length, but
    // "123456.7" has six MHz digits, too many for 11 digits in Hz.
    const struct {
        std::string_view In;
        bool Ok;
        std::string_view Out;
    } cases[] = {
        {"14.195", true, "00014195000"},
        {".5", true, "00000500000"},
        {"0145.525", true, "00145525000"},
        {"145", true, "00145000000"},
        {"1300", true, "01999999999"},
        {"1299", true, "01299000000"},
        {"1300.0", true, "01300000000"},
        {"1.2.3", false, "1.2.3"},
        {"", true, "00000000000"},
        {"145.1234567", true, "00145123456"},
        {"0.5", true, "00000500000"},
        {"00000145.5", true, "00145500000"},
        {"145.", true, "00145000000"},
        {"99999.999999", true, "99999999999"},
        {"123456.7", true, "01999999999"},
        {"00000000000", true, "00000000000"},
        {"..", false, ".."},
        {"99999999999", true, "01999999999"},
    };
    for (const auto& c : cases) {
        std::string text(c.In);
        // A second point makes the parser return false, and the expected text then equals the
        // input, so a caller can still show what was typed.
        EXPECT_EQ(ParseMhzText(text), c.Ok) << c.In;
        EXPECT_EQ(text, c.Out) << c.In;
    }
}

TEST(BandPlanTest, NormalizeOffsetKhz) {
    // Offsets go down to a multiple of 50 kHz and are capped at 59950: 620 becomes 600, and 99999
    // becomes 59950, not 99950. "0600" keeps its leading zero, so a value that already fits is not
    // rewritten, while an empty text becomes "0".
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"620", "600"}, {"60000", "59950"}, {"99999", "59950"}, {"59999", "59950"}, {"600", "600"},
        {"", "0"},      {"49", "0"},        {"0600", "0600"},   {"50", "50"},
    };
    for (const auto& [in, out] : cases) {
        std::string text(in);
        NormalizeOffsetKhz(text);
        EXPECT_EQ(text, out) << in;
    }
}

TEST(BandPlanTest, ReceiveOnlyRanges) {
    // The ranges include their lower edge and exclude their upper one: 118 to 142, 152 to 174, 200
    // to 420 and 450 to 512 MHz. The function receives no document, so the type code has no
    // influence. Texts outside these ranges, including an empty one, give false, which means not
    // receive-only rather than valid.
    const std::pair<std::string_view, bool> cases[] = {
        {"00117999999", false},
        {"00118000000", true},
        {"00141999999", true},
        {"00142000000", false},
        {"00151999999", false},
        {"00152000000", true},
        {"00173999999", true},
        {"00174000000", false},
        {"00199999999", false},
        {"00200000000", true},
        {"00419999999", true},
        {"00420000000", false},
        {"00449999999", false},
        {"00450000000", true},
        {"00511999999", true},
        {"00512000000", false},
        {"", false},
        {"99999999999", false},
    };
    for (const auto& [hz, receiveOnly] : cases)
        EXPECT_EQ(IsReceiveOnlyFrequency(hz), receiveOnly) << hz;
}

TEST(BandPlanTest, TransmitFrequencyOfAChannel) {
    TMainData main;
    // 0 Hz lies in none of the receive-only ranges, so an unused channel counts as one that may
    // transmit.
    EXPECT_TRUE(IsTransmitFrequency(main, 0)); // empty: 0 Hz
    const std::pair<std::string_view, bool> cases[] = {
        {"00118000000", false}, {"00142000000", true}, {"00173999999", false}, {"00174000000", true}};
    for (const auto& [hz, transmits] : cases) {
        // The record begins with the part digit 0 and the channel number 005, followed by the 11
        // frequency digits. The same channel is overwritten in each round, so the result must
        // follow the record stored last.
        StoreChannelRecord(main, 5, 0, "0005" + std::string(hz) + "40000000000000000000000000");
        EXPECT_EQ(IsTransmitFrequency(main, 5), transmits) << hz;
    }
}

TEST(BandPlanTest, ReverseCheck) {
    // With Reverse set and no shift flag, the frequency is checked as it stands. That makes this
    // state suitable for probing the exact range edges further down.
    const TShiftState split{.Reverse = true, .OffsetKhz = ""};
    const TShiftState plus600{.PlusShift = true, .Reverse = true, .OffsetKhz = "600"};
    const TShiftState minus600{.MinusShift = true, .Reverse = true, .OffsetKhz = "600"};
    const TShiftState fixed{.FixedMinusShift = true, .Reverse = true, .OffsetKhz = ""};
    // The check applies in FM with Reverse on and Simplex off; otherwise the answer is true, even
    // for 173.8 MHz plus 600 kHz, which ends at 174.4 MHz outside the range. Minus 600 kHz takes
    // 142.5 MHz to 141.9, too low, and 142.6 MHz to exactly 142.0, still valid. The fixed shift
    // depends on the band: 1270 MHz passes and 1265 MHz fails against a lower edge of 1260, while
    // 145 MHz passes against 144. A negative result is refused even in band 2, which has no range.
    const struct {
        std::string_view Type;
        std::string_view Hz;
        int Band, Mode;
        TShiftState Shift;
        bool Valid;
    } cases[] = {
        // what decides whether the check applies at all
        {"600", "00173800000", 3, Fm, plus600, false},
        {"600", "00173800000", 3, Usb, plus600, true},
        {"600", "00173800000", 3, Fm, {.Simplex = true, .Reverse = true, .OffsetKhz = ""}, true},
        {"600", "00173800000", 3, Fm, {.PlusShift = true, .OffsetKhz = "600"}, true},
        // the shifted frequency
        {"600", "00145000000", 3, Fm, plus600, true},
        {"600", "00142500000", 3, Fm, minus600, false},
        {"600", "00142600000", 3, Fm, minus600, true},
        {"600", "00145000000", 3, Fm, {.PlusShift = true, .Reverse = true, .OffsetKhz = ""}, true},
        {"600", "00430000000", 5, Fm, fixed, true},
        {"E20", "00430000000", 5, Fm, fixed, false},
        {"F82", "01270000000", 6, Fm, fixed, true},
        {"F82", "01265000000", 6, Fm, fixed, false},
        {"E20", "00145000000", 3, Fm, fixed, true},
        {"600", "00000100000", 0, Fm, minus600, false},
        {"600", "00000100000", 2, Fm, minus600, false},
        {"600", "00000100000", 2, Fm, split, true},
        // the ranges, split (no shift) at each edge
        {"600", "00000029999", 0, Fm, split, false},
        {"600", "00000030000", 0, Fm, split, true},
        {"600", "00029999999", 0, Fm, split, true},
        {"600", "00030000000", 0, Fm, split, false},
        {"600", "00029999999", 1, Fm, split, false},
        {"600", "00030000000", 1, Fm, split, true},
        {"600", "00060000000", 1, Fm, split, true},
        {"600", "00060000001", 1, Fm, split, false},
        {"600", "00141999999", 3, Fm, split, false},
        {"600", "00142000000", 3, Fm, split, true},
        {"600", "00173999999", 3, Fm, split, true},
        {"600", "00174000000", 3, Fm, split, false},
        {"E20", "00143999999", 3, Fm, split, false},
        {"E20", "00144000000", 3, Fm, split, true},
        {"E20", "00145999999", 3, Fm, split, true},
        {"E20", "00146000000", 3, Fm, split, false},
        {"600", "00219999999", 4, Fm, split, false},
        {"600", "00220000000", 4, Fm, split, true},
        {"600", "00511999999", 5, Fm, split, true},
        {"600", "00512000000", 5, Fm, split, false},
        {"E20", "00429999999", 4, Fm, split, false},
        {"F82", "00430000000", 5, Fm, split, true},
        {"E60", "00439999999", 5, Fm, split, true},
        {"E20", "00440000000", 5, Fm, split, false},
        {"E90", "00431999999", 5, Fm, split, false},
        {"E90", "00432000000", 4, Fm, split, true},
        {"E90", "00437999999", 5, Fm, split, true},
        {"E90", "00438000000", 5, Fm, split, false},
        {"F82", "01259999999", 6, Fm, split, false},
        {"F82", "01260000000", 6, Fm, split, true},
        {"F82", "01299999999", 6, Fm, split, true},
        {"F82", "01300000000", 6, Fm, split, false},
        {"600", "01239999999", 6, Fm, split, false},
        {"600", "01240000000", 6, Fm, split, true},
        {"600", "99999999999", 6, Fm, split, false},
    };
    // Bands 4 and 5 share their ranges here, so the edges of one range may be tested under either
    // index. For "600" in band 3 the check accepts 142 to 174 MHz, which is neither the FM receive
    // range from 118 MHz nor the transmit range up to 152 MHz.
    for (const auto& c : cases)
        EXPECT_EQ(CheckReverseFrequency(WithType(c.Type), c.Hz, c.Band, c.Mode, c.Shift), c.Valid)
            << c.Type << " " << c.Hz << " band " << c.Band;
}

} // namespace
