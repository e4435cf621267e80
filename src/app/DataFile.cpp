#include "app/DataFile.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "channels/ChannelStore.h"
#include "document/MainData.h"
#include "document/TextSlot.h"
#include "menus/MenuAccess.h"
#include "menus/MenuCatalogue.h"

namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view CommentHeader = "COMMENT";
constexpr std::string_view MemoryHeader = "MEMORY DATA";
constexpr std::array<std::string_view, 2> BankHeaders = {"MENU A DATA", "MENU B DATA"};

// The shortest record text that the writer keeps: a record of 4 characters or fewer is not written.
constexpr std::size_t MinRecordLength = 5;
// Of a line, the reader keeps this many bytes; the rest up to the line end is dropped. It is longer
// than every slot and every header, so the cut changes neither what is stored nor what is a header.
constexpr std::size_t LineLimit = 128;

struct TBankPosition {
    int Item; // catalogue item, for the gating by type code
    int MenuNumber;
    int SubItem;
    int DtmfEntry;
};

// The order of a bank's value lines: the catalogue's items in slot order, item 45A as its twenty
// DTMF entries (the ten names, then the ten numbers), menu 51 as 51A alone.
const std::vector<TBankPosition>& BankOrder() {
    static const std::vector<TBankPosition> order = [] {
        std::vector<TBankPosition> positions;
        for (int item = 0; item < MenuItemCount; ++item) {
            const TMenuItem& entry = MenuItemTable[item];
            if (entry.MenuNumber == 51 && entry.SubItem != 0)
                continue;
            const int entries = item == DtmfItem ? 2 * DtmfMemoryCount : 1;
            for (int dtmf = 0; dtmf < entries; ++dtmf)
                positions.push_back({item, entry.MenuNumber, entry.SubItem, dtmf});
        }
        return positions;
    }();
    return order;
}

// What the writer writes of a text: the text up to its first LF, so that no text (a comment, a channel
// name from the clipboard, a radio answer) can break the file's lines. A CR stays: only CR LF and LF end
// a line, and the reader keeps a CR that no LF follows, so a text that ends in CR comes back whole.
std::string_view LineText(std::string_view Text) {
    return Text.substr(0, Text.find('\n'));
}

void WriteLine(std::ostream& Stream, std::string_view Text) {
    Stream << LineText(Text) << LineEnd;
}

enum class TSection { Memory, MenuA, MenuB };

// The reader's state for one file.
class TDataFileReader {
public:
    explicit TDataFileReader(TMainData& Main) : Main(Main) {}

    void HandleLine(std::string_view Line) {
        const int number = LineCount++;
        if (number == 0)
            return;
        // A line's text ends at its first NUL byte, for the headers as for what is stored: a slot ends
        // at a NUL, so a value that held one would be written back as what stands before it, perhaps a
        // header.
        Line = Line.substr(0, Line.find('\0'));
        if (number == 1) {
            Comment = std::string(Line.substr(0, CommentWidth));
            return;
        }
        if (Line == MemoryHeader) {
            Section = TSection::Memory;
        } else if (Line == BankHeaders[0] || Line == BankHeaders[1]) {
            Section = Line == BankHeaders[0] ? TSection::MenuA : TSection::MenuB;
            Position = 0;
        } else if (Section == TSection::Memory) {
            StoreRecordLine(Line);
        } else {
            StoreValueLine(Line);
        }
    }

    // Whether the next line is the third or a later one, whose TABs are read as commas.
    bool TabsAreCommas() const { return LineCount >= 2; }

    std::optional<std::string> Comment;

private:
    void StoreRecordLine(std::string_view Line) {
        if (Line.size() < 4)
            return; // no part digit and channel number: also the empty line
        const auto digit = [&](std::size_t at) {
            const char c = Line[at];
            return c >= '0' && c <= '9' ? c - '0' : -1;
        };
        if (digit(1) < 0 || digit(2) < 0 || digit(3) < 0)
            return;
        // StoreChannelRecord ignores a part other than 0 and 1 and a channel outside 0-299.
        StoreChannelRecord(Main, digit(1) * 100 + digit(2) * 10 + digit(3), digit(0), Line);
    }

    void StoreValueLine(std::string_view Line) {
        const std::vector<TBankPosition>& order = BankOrder();
        if (Position >= order.size())
            return;
        const TBankPosition& at = order[Position++];
        SetMenuValue(Main, Section == TSection::MenuA ? 0 : 1, at.MenuNumber, at.SubItem, at.DtmfEntry, Line);
    }

    TMainData& Main;
    int LineCount = 0;
    TSection Section = TSection::Memory;
    std::size_t Position = 0;
};

} // namespace

bool WriteDataFile(TMainData& Main, std::ostream& Stream, std::string_view Comment) {
    WriteLine(Stream, CommentHeader);
    WriteLine(Stream, Comment);
    WriteLine(Stream, MemoryHeader);
    for (int channel = 0; channel < ChannelCount; ++channel) {
        for (int part = 0; part < 2; ++part) {
            const std::string slot = SlotText(Main.ChannelStore[part][channel]);
            const std::string_view record = LineText(slot);
            if (record.size() >= MinRecordLength)
                WriteLine(Stream, record);
        }
    }
    for (int bank = 0; bank < 2; ++bank) {
        WriteLine(Stream, BankHeaders[bank]);
        for (const TBankPosition& at : BankOrder()) {
            if (!IsMenuItemShown(Main, at.Item))
                continue;
            std::string value;
            GetMenuValue(Main, bank, at.MenuNumber, at.SubItem, at.DtmfEntry, value);
            WriteLine(Stream, value);
        }
    }
    if (!Stream.flush())
        return false;
    Main.DataChanged = false;
    return true;
}

std::optional<std::string> ReadDataFile(TMainData& Main, std::istream& Stream) {
    TDataFileReader reader(Main);
    std::string line;       // the line's first LineLimit bytes
    std::size_t length = 0; // the line's length, line end excluded
    const auto finishLine = [&](bool AtLineFeed) {
        if (AtLineFeed && length <= LineLimit && length > 0 && line.back() == '\r')
            line.pop_back(); // the CR of a CR LF line end; any other CR is part of the text
        reader.HandleLine(line);
        line.clear();
        length = 0;
    };
    for (auto it = std::istreambuf_iterator<char>(Stream); it != std::istreambuf_iterator<char>(); ++it) {
        const char c = *it;
        if (c == '\n') {
            finishLine(true);
            continue;
        }
        if (length++ < LineLimit)
            line.push_back(c == '\t' && reader.TabsAreCommas() ? ',' : c);
    }
    if (length > 0) // a last line without a line end
        finishLine(false);
    return reader.Comment;
}

std::string DataFolderOfPath(std::string_view Path) {
    const std::size_t separator = Path.rfind('/');
    return separator == std::string_view::npos ? std::string() : std::string(Path.substr(0, separator + 1));
}
