/*
 * Turns the document into a list of text lines, each with the page and slot where it is drawn.
 * LayOutListing walks the channels and then both menu banks, gets each line from FormatChannelLine
 * or FormatMenuPrintRow, and alone advances the page and slot counters. FormatMenuPrintRow maps a
 * print row to a catalogue item and joins the item's label to ValueText, which goes by the item's
 * listing format first and by its editor kind otherwise. The document is taken as const
 * throughout.
 */
#include "app/Listing.h"

#include "channels/ChannelStore.h"
#include "channels/CodeTables.h"
#include "document/MainData.h"
#include "menus/MenuAccess.h"
#include "menus/MenuCatalogue.h"

namespace {

// Slot 1 stays empty between the header and the text.
constexpr int FirstBodySlot = 2;
constexpr int FirstDtmfRow = DtmfItem;             // rows 52-61: item 45A, one row per DTMF memory
constexpr int RowsPastItems = DtmfMemoryCount - 1; // rows 62-99 show items 53-90
// From this line on, a bank's empty slot, its caption and its first row no longer fit on the page.
constexpr int LastMenuSlot = 58;

// " : " + the item's choice of the value's first digit (choice 0 for every other value), or the
// listing's own text for that choice.
std::string ChoiceText(const TMenuItem& Item, std::string_view Value) {
    const std::span<const std::string_view> choices = Item.Choices;
    int choice = Value.empty() ? 0 : Value[0] - '0';
    if (choice < 1 || choice >= static_cast<int>(choices.size()))
        choice = 0;
    // Tested after the fallback, so an unusable value also gets the listing's own text when that
    // text belongs to choice 0.
    if (choice == Item.ListingChoice)
        return std::string(Item.ListingText);
    return choices.empty() ? std::string() : " : " + std::string(choices[choice]);
}

// The programmable-key name of a function code: codes 0-90 name their functions, 99 is "OFF".
std::string PfKeyNameOfCode(const TMainData& Main, std::int64_t Code) {
    // The code for "OFF" lies above PfKeyAN and is not a table position, so it is mapped to its
    // entry before the range test would reject it.
    if (Code == PfKeyOff)
        return PfKeyName(Main, PfKeyOffEntry);
    if (Code < 0 || Code > PfKeyAN)
        return {};
    return PfKeyName(Main, static_cast<int>(Code));
}

// " : " + Text, or the empty value text when Text is empty (a value outside the tables).
std::string Shown(const std::string& Text) {
    return Text.empty() ? std::string() : " : " + Text;
}

std::string ValueText(const TMainData& Main, int Bank, int Item, int Memory) {
    const TMenuItem& item = MenuItemTable[Item];
    std::string value;
    GetMenuValue(Main, Bank, item.MenuNumber, item.SubItem, 0, value);
    const std::int64_t number = ReadDecimal(value);
    switch (item.Listing) {
    case TListingFormat::Value:
        return " : " + value;
    case TListingFormat::Seconds:
        return " : " + std::to_string(number) + "s";
    case TListingFormat::Pitch:
        // Value 8 gives 8 * 50 + 400 = 800Hz.
        return " : " + std::to_string(number * 50 + 400) + "Hz";
    case TListingFormat::Weighting: {
        if (value == "00")
            return " : OFF";
        // The sum counts tenths and the point is put in as text: "01" gives 25 and prints 2.5,
        // "16" gives 40 and prints 4.0.
        const std::string digits = std::to_string(number + 24);
        return digits.size() < 2 ? std::string() : " : " + digits.substr(0, 1) + "." + digits.substr(1, 1);
    }
    case TListingFormat::PlusOne:
        return " : " + std::to_string(number + 1);
    case TListingFormat::ByKind:
        // Leaves the format switch; the editor kind decides below.
        break;
    }
    switch (item.Kind) {
    case MenuEditorKind::TwoButtons:
    case MenuEditorKind::ThreeButtons:
    case MenuEditorKind::ListChoice:
    case MenuEditorKind::TwoDigitList:
        return ChoiceText(item, value);
    case MenuEditorKind::ToneList:
        return Shown(ToneNumberText(value));
    case MenuEditorKind::PfKeyList:
        return Shown(PfKeyNameOfCode(Main, number));
    case MenuEditorKind::IdCodeEditor:
    case MenuEditorKind::CallSignEditor:
        return " : " + value;
    case MenuEditorKind::DtmfMemoryEditor: {
        // The names take entries 0-9 and the codes entries 10-19: memory 3 has its name at entry 3
        // and its code at entry 13. Without a code the row stops after "3ch " and the name is left
        // out.
        std::string code;
        std::string name;
        GetMenuValue(Main, Bank, item.MenuNumber, 0, DtmfMemoryCount + Memory, code);
        GetMenuValue(Main, Bank, item.MenuNumber, 0, Memory, name);
        std::string text = " : " + std::to_string(Memory) + "ch ";
        if (!code.empty())
            text += code + " Name:" + name;
        return text;
    }
    }
    return {};
}

} // namespace

std::string FormatChannelLine(const TMainData& Main, int Channel) {
    const auto field = [&](TChannelField which) { return GetChannelField(Main, Channel, which); };
    using enum TChannelField;
    std::string line = field(ChannelNumber) + " [" + field(MemoryGroup) + "] ";
    line += FormatMhz(field(RxFrequency)) + "MHz " + ModePrintText(field(RxMode));
    line += " " + StepText(field(RxMode), field(RxStep));
    // Only a channel with a transmit record of its own prints a second frequency, mode and step.
    if (!field(TxRecordText).empty()) {
        line += " " + FormatMhz(field(TxFrequency)) + "MHz " + ModePrintText(field(TxMode)) + " " +
                StepText(field(TxMode), field(TxStep));
    }
    // With code "0" the whole part is dropped, offset included. The reverse mark stands between
    // symbol and colon, as in "-R:600kHz".
    if (field(ShiftCode) != "0") {
        line += " " + ShiftSymbol(field(ShiftCode));
        if (field(ReverseFlag) == "1")
            line += "R";
        line += ":" + FormatKhz(field(OffsetHz)) + "kHz";
    }
    if (const TToneSetting tone =
            ToneSetting(field(ToneType), field(ToneNumber), field(CtcssNumber), field(DcsIndex));
        !tone.Kind.empty())
        line += " " + tone.Kind + ":" + tone.Tone;
    if (const std::string name = field(MemoryName); !name.empty())
        line += " " + name;
    if (field(LockOut) == "1")
        line += " *";
    return line;
}

std::string FormatMenuPrintRow(const TMainData& Main, int Bank, int Row) {
    if (Row < 0 || Row >= MenuPrintRowCount)
        return {};
    // Row 60 is memory 8 of the DTMF item. Row 62 gives memory 10, past the ten, and so item 62 -
    // 9 = 53. Rows before 52 give a negative memory and are their own item number.
    const int memory = Row - FirstDtmfRow;
    const bool dtmfRow = memory >= 0 && memory < DtmfMemoryCount;
    const int item = dtmfRow ? DtmfItem : Row < FirstDtmfRow ? Row : Row - RowsPastItems;
    if (!IsMenuItemShown(Main, item))
        return {};
    return MenuLabel(Main, item) + ValueText(Main, Bank, item, dtmfRow ? memory : 0);
}

std::vector<TListingLine> LayOutListing(const TMainData& Main, std::string_view Comment,
                                        std::string_view Caption) {
    std::vector<TListingLine> lines;
    int page = 0;
    int line = FirstBodySlot;
    const auto print = [&](std::string text) { lines.push_back({page, line++, std::move(text)}); };
    const auto header = [&] { lines.push_back({page, HeaderSlot, std::string(Caption)}); };
    const auto newPage = [&](int firstLine) {
        ++page;
        header();
        line = firstLine;
    };
    // Before each channel and each row: a full page gives way to a new one.
    const auto nextPageWhenFull = [&] {
        if (line >= PageSlots)
            newPage(FirstBodySlot);
    };

    header();
    if (!Comment.empty()) {
        print("Comment");
        print(std::string(Comment));
        // One slot stays free below the comment: its caption is in slot 2, its text in slot 3, and
        // "Memory Channel" follows in slot 5.
        ++line;
    }
    print("Memory Channel");
    for (int channel = 0; channel < ChannelCount; ++channel) {
        nextPageWhenFull();
        // A receive record of one character or none marks an unused channel, which takes no slot.
        if (GetChannelField(Main, channel, TChannelField::RxRecordText).size() > 1)
            print(FormatChannelLine(Main, channel));
    }
    for (int bank = 0; bank < 2; ++bank) {
        if (line >= LastMenuSlot)
            newPage(FirstBodySlot - 1);
        ++line; // an empty slot above the bank's caption
        print(bank == 0 ? "Menu A" : "Menu B");
        for (int row = 0; row < MenuPrintRowCount; ++row) {
            nextPageWhenFull();
            if (std::string text = FormatMenuPrintRow(Main, bank, row); !text.empty())
                print(std::move(text));
        }
    }
    return lines;
}
