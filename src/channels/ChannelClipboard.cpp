/*
 * Moves one channel between the channel store and the clipboard as text of two records.
 * ChannelClipboardBlock builds the block to put there; KeepClipboardBlock checks a block that was
 * read and stores an accepted copy in TMainData. IsPasteAllowed, GetClipboardField and
 * PasteChannel work from that copy alone, so a block must be kept before they can see it.
 */
#include "channels/ChannelClipboard.h"

#include <optional>

#include "channels/BandPlan.h"
#include "document/MainData.h"
#include "document/TextSlot.h"

namespace {

constexpr char PartSeparator = '\r';

// Both parts are views into the text that was split, which must outlive them.
struct TClipboardParts {
    std::string_view Part0;
    std::string_view Part1;
};

// The parts of a channel text; nothing when it holds no carriage return.
std::optional<TClipboardParts> SplitParts(std::string_view Text) {
    const std::size_t separator = Text.find(PartSeparator);
    if (separator == std::string_view::npos)
        return std::nullopt;
    // Splits at the first carriage return; a second one stays in part 1, where the check for
    // control characters refuses it.
    return TClipboardParts{Text.substr(0, separator), Text.substr(separator + 1)};
}

bool IsEmptyOrRecord(std::string_view Part) {
    return IsCommandSafeText(Part) && (Part.empty() || IsWholeRecord(Part));
}

// The copy that ClipboardChannelText keeps of a block; the empty text when the block is refused.
std::string ClipboardCopyOf(std::string_view Block) {
    // Two full parts and the separator take 2 * 46 + 1 = 93 characters, so the copy fits the slot.
    static_assert(2 * ClipboardPartLimit + 1 <= ClipboardTextLimit);
    const std::string_view text = Block.substr(0, Block.find('\0'));
    const auto parts = SplitParts(text);
    if (!parts)
        return {};
    const std::string_view part0 = parts->Part0.substr(0, ClipboardPartLimit);
    const std::string_view part1 = parts->Part1.substr(0, ClipboardPartLimit);
    if (!IsEmptyOrRecord(part0) || !IsEmptyOrRecord(part1) || (part0.empty() && !part1.empty()))
        return {};
    return std::string(part0) + PartSeparator + std::string(part1);
}

std::string ClipboardText(const TMainData& Main) {
    return SlotText(Main.ClipboardChannelText);
}

} // namespace

std::string ChannelClipboardBlock(const TMainData& Main, int Channel) {
    const auto record = [&](int Part) {
        return Channel >= 0 && Channel < ChannelCount ? SlotText(Main.ChannelStore[Part][Channel]) : "";
    };
    // An empty channel gives the carriage return and the zero byte alone.
    std::string block = record(0) + PartSeparator + record(1);
    block += '\0';
    return block;
}

void KeepClipboardBlock(TMainData& Main, std::string_view Block) {
    StoreSlotText(Main.ClipboardChannelText, ClipboardCopyOf(Block));
}

bool IsBlockKeptWhole(std::string_view Block) {
    // A refused block gives an empty copy, which cannot equal a block that holds a carriage
    // return.
    return ClipboardCopyOf(Block) + '\0' == Block;
}

std::string GetClipboardField(const TMainData& Main, TChannelField Field) {
    const std::string text = ClipboardText(Main);
    const auto parts = SplitParts(text);
    return parts ? GetRecordField(parts->Part0, parts->Part1, Field) : std::string();
}

bool IsPasteAllowed(const TMainData& Main, int Channel) {
    if (Channel < 0 || Channel >= ChannelCount)
        return false;
    // The copy of an empty channel is the lone separator, length 1. One part with the separator
    // has at most 47 characters, so more than 50 means that both records are there.
    const std::size_t length = ClipboardText(Main).size();
    if (Channel < FirstRangeChannel)
        return length > 1;
    return length > 50 && GetBandIndex(Main, GetClipboardField(Main, TChannelField::RxFrequency)) ==
                              GetBandIndex(Main, GetClipboardField(Main, TChannelField::TxFrequency));
}

void PasteChannel(TMainData& Main, int Channel) {
    Main.DataChanged = true;
    const std::string part0 = GetClipboardField(Main, TChannelField::RxRecordText);
    if (part0.empty())
        return;
    // Cleared before storing, because a copy without part 1 returns early and writes only part 0.
    ClearChannel(Main, Channel);
    StoreChannelRecord(Main, Channel, 0, RenumberedRecord(0, Channel, part0));
    const std::string part1 = GetClipboardField(Main, TChannelField::TxRecordText);
    if (part1.empty())
        return;
    if (Channel < FirstRangeChannel) {
        StoreChannelRecord(Main, Channel, 1, RenumberedRecord(1, Channel, part1));
        return;
    }
    // The range end: the start's record with the other frequency.
    std::string end = RenumberedRecord(1, Channel, part0);
    SetRecordField(end, TChannelField::TxFrequency, GetClipboardField(Main, TChannelField::TxFrequency));
    StoreChannelRecord(Main, Channel, 1, end);
}
