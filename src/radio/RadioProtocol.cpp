/*
 * Builds the command texts for menu values and channel records and picks the answers out of the
 * received bytes. The menu walk is derived from the catalogue; each of its entries carries what
 * the address, query, write and name functions need. On the way back, AnswerInChunk finds where an
 * answer starts, AnswerPayload strips it, and the predicates at the end judge the payload. Nothing
 * here touches the port or keeps state beyond the walk.
 */
#include "radio/RadioProtocol.h"

#include <algorithm>

#include "channels/ChannelStore.h"
#include "channels/CodeTables.h"
#include "document/ChannelRecord.h"
#include "document/MenuBank.h"
#include "menus/MenuCatalogue.h"

namespace {

constexpr int DtmfMenu = 45;
constexpr int DtmfEntryCount = 2 * DtmfMemoryCount;
constexpr std::size_t EmptyRecordZeros = 41;

// The walk step of a menu by the number of its values in the catalogue.
TTransferStep StepOfMenu(int menuNumber, int valueCount) {
    // Tested ahead of the count, so menu 45 gets its own step however many values it has.
    if (menuNumber == DtmfMenu)
        return TTransferStep::Menu45Value;
    switch (valueCount) {
    case 2:
        return TTransferStep::MenuValueAB;
    case 5:
        return TTransferStep::MenuValueAE;
    case 6:
        return TTransferStep::MenuValueAF;
    // This step's address carries no sub-item, so a menu of several values needs a case of its own
    // above.
    default:
        return TTransferStep::SingleMenuValue;
    }
}

std::array<TMenuWalkEntry, MenuWalkLength> BuildMenuWalk() {
    std::array<TMenuWalkEntry, MenuWalkLength> walk{};
    std::size_t next = 0;
    // The order of the catalogue becomes the order of transfer.
    for (const TMenuItem& item : MenuItemTable) {
        const auto values =
            std::count_if(MenuItemTable.begin(), MenuItemTable.end(),
                          [&](const TMenuItem& other) { return other.MenuNumber == item.MenuNumber; });
        const TTransferStep step = StepOfMenu(item.MenuNumber, static_cast<int>(values));
        const bool dtmfMemories = item.MenuNumber == DtmfMenu && item.SubItem == 0;
        // 45A expands to 20 entries, every other item to one; at() throws if the sum exceeds
        // MenuWalkLength.
        for (int entry = 0; entry < (dtmfMemories ? DtmfEntryCount : 1); ++entry)
            walk.at(next++) = {item.MenuNumber, item.SubItem, entry, step};
    }
    return walk;
}

// The radio's answers of one character and a ";" for nothing there, and for a command it did not carry
// out.
constexpr std::string_view NothingThereAnswers = "?N";
constexpr std::string_view RefusalAnswers = "?EO";

bool IsShortAnswerText(std::string_view Text, std::string_view Answers) {
    return Text.size() == 2 && Text[1] == ';' && Answers.find(Text[0]) != std::string_view::npos;
}

// `Chunk` as one of `Answers` when nothing but line ends stands ahead of it.
std::optional<std::string_view> ShortAnswerAlone(std::string_view Chunk, std::string_view Answers) {
    const std::size_t start = Chunk.find_first_not_of("\r\n");
    if (start == std::string_view::npos || !IsShortAnswerText(Chunk.substr(start), Answers))
        return std::nullopt;
    // A view into the caller's chunk, valid only as long as those bytes are.
    return Chunk.substr(start);
}

} // namespace

std::span<const TMenuWalkEntry, MenuWalkLength> MenuWalk() {
    // Built on the first call and static, so the returned span stays valid.
    static const std::array<TMenuWalkEntry, MenuWalkLength> walk = BuildMenuWalk();
    return walk;
}

std::string MenuValueAddress(const TMenuWalkEntry& Entry) {
    std::string address = ZeroPadded(Entry.MenuNumber, 3);
    if (Entry.Step == TTransferStep::SingleMenuValue)
        return address + "0000";
    // Sub-items count from 1 on the wire. 45A entry 13 gives "045", "01", then "3" and "1" for the
    // number of memory 3: "0450131".
    address += ZeroPadded(Entry.SubItem + 1, 2);
    return address + (Entry.DtmfEntry < DtmfMemoryCount
                          ? std::to_string(Entry.DtmfEntry) + "0"
                          : std::to_string(Entry.DtmfEntry - DtmfMemoryCount) + "1");
}

std::string MenuValueQuery(const TMenuWalkEntry& Entry) {
    return "EX" + MenuValueAddress(Entry) + ";";
}

std::string MenuValueWrite(const TMenuWalkEntry& Entry, std::string_view Value) {
    const std::string_view value =
        Value.empty() && Entry.Step != TTransferStep::SingleMenuValue ? " " : Value;
    return "EX" + MenuValueAddress(Entry) + std::string(value) + ";";
}

std::string MenuWalkEntryName(const TMenuWalkEntry& Entry) {
    std::string name = ZeroPadded(Entry.MenuNumber, 2);
    if (Entry.Step != TTransferStep::SingleMenuValue)
        name += static_cast<char>('A' + Entry.SubItem);
    if (Entry.MenuNumber == DtmfMenu && Entry.SubItem == 0)
        name += ", DTMF memory " + std::to_string(Entry.DtmfEntry % DtmfMemoryCount) +
                (Entry.DtmfEntry < DtmfMemoryCount ? " name" : " number");
    return name;
}

std::string MemoryReadQuery(int Part, int Channel) {
    return "MR" + std::to_string(Part) + ZeroPadded(Channel, 3) + ";";
}

std::string MemoryWrite(int Channel, std::string_view Record) {
    if (Record.empty())
        return "MW0" + ZeroPadded(Channel, 3) + std::string(EmptyRecordZeros, '0') + ";";
    return "MW" + std::string(Record) + ";";
}

std::optional<std::string_view> AnswerInChunk(std::string_view Chunk, std::string_view Query) {
    const std::string_view echo = Query.substr(0, Query.find(';'));
    const bool channel = echo.starts_with("MR");
    // Resuming one character further on, not behind the echo, lets a later echo be tried when the
    // record check fails at this one.
    for (std::size_t at = Chunk.find(echo); at != std::string_view::npos; at = Chunk.find(echo, at + 1)) {
        const std::string_view answer = Chunk.substr(at);
        if (!channel)
            return answer;
        // Dropping only "MR" keeps the part digit and channel number, which the record checks
        // expect in front.
        const std::string record = AnswerPayload(answer, 2);
        if (IsWholeRecord(record) || IsEmptyChannelAnswer(record))
            return answer;
    }
    return ShortAnswerAlone(Chunk, NothingThereAnswers);
}

bool IsShortAnswer(std::string_view Answer) {
    return IsShortAnswerText(Answer, NothingThereAnswers);
}

bool IsRefusal(std::string_view Chunk) {
    // Only the last two bytes count, so "x?;" is a refusal here although AnswerInChunk rejects it.
    return Chunk.size() >= 2 && IsShortAnswerText(Chunk.substr(Chunk.size() - 2), RefusalAnswers);
}

std::string AnswerPayload(std::string_view Received, std::size_t Skip) {
    std::string payload;
    for (const char c : Received) {
        // Semicolons go before the skip is counted, so one inside the prefix does not shift the
        // payload: "EX0450131ABC;" with Skip 9 gives "ABC".
        if (c == ';')
            continue;
        if (Skip > 0) {
            --Skip;
            continue;
        }
        // Tested after the skip: a zero byte within the skipped prefix is dropped and does not end
        // the payload.
        if (c == '\0' || payload.size() == PayloadLength)
            break;
        payload.push_back(c);
    }
    return payload;
}

bool IsEmptyChannelAnswer(std::string_view Payload) {
    // The first four characters are the part digit and channel number. "N;" with two characters
    // skipped leaves an empty payload, which therefore counts as an empty channel.
    return Payload.size() <= 4 || Payload.find_first_not_of('0', 4) == std::string_view::npos;
}

bool NeedsTxRecord(std::string_view Payload, std::string_view RxRecord, int Channel) {
    const auto afterNumber = [](std::string_view record) {
        // The part digit differs between the two records, so the comparison starts behind the
        // number; the min keeps substr from throwing on a shorter record.
        return record.substr(std::min<std::size_t>(4, record.size()));
    };
    return Channel >= FirstRangeChannel || afterNumber(Payload) != afterNumber(RxRecord);
}

bool IsMenuSelection(std::string_view Saved) {
    return Saved == "MF0" || Saved == "MF1";
}
