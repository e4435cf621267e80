// Arbitrary bytes as a document and the radio's answers: the transfer machines must neither crash nor
// write past a slot, and each answer to a query that they take must bring the next command or end the
// transfer. The first byte chooses the direction and the scope; the second how many channels the
// document holds (0-7), each then chosen by four bytes: its number (two bytes), its kind (a transmit
// record, a receive-only frequency, a record numbered for the next channel) and one character of its
// name. A write starts only when the write's check lets the document go. The rest is split at line feeds
// into the answers, each arriving when the machine awaits one (an answer to a command that awaits none
// comes before its tick); a line of the one byte 0x18 (CAN) presses Cancel instead, after which the
// transfer must end as cancelled at the next tick or answer, or by the cancel's completion, without
// sending anything more. The corpus holds a whole read of all data (about 33 KB): run it with a
// -max_len that holds it.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "channels/ChannelStore.h"
#include "document/MainData.h"
#include "document/TextSlot.h"
#include "radio/Transfer.h"

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

constexpr std::size_t ChannelBytes = 4;
constexpr std::string_view CancelLine = "\x18";
const std::string RecordTemplate = "000000145500000401080800002000600000023CLUB";

// The channels that `Bytes` choose; what is left of them afterwards.
std::string_view FillChannels(TMainData& Main, std::string_view Bytes) {
    if (Bytes.empty())
        return Bytes;
    const int count = static_cast<unsigned char>(Bytes[0]) % 8;
    Bytes.remove_prefix(1);
    for (int i = 0; i < count && Bytes.size() >= ChannelBytes; ++i, Bytes.remove_prefix(ChannelBytes)) {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(Bytes[at]); };
        const int channel = (byte(0) << 8 | byte(1)) % ChannelCount;
        const unsigned kind = byte(2);
        const int numbered = kind & 4 ? (channel + 1) % ChannelCount : channel;
        std::string rx = RenumberedRecord(0, numbered, RecordTemplate);
        SetRecordField(rx, TChannelField::RxFrequency, kind & 2 ? "00120000000" : "00145500000");
        SetRecordField(rx, TChannelField::MemoryName, std::string("CH") + Bytes[3]);
        StoreChannelRecord(Main, channel, 0, rx);
        if (kind & 1) {
            std::string tx = RenumberedRecord(1, numbered, rx);
            SetRecordField(tx, TChannelField::TxFrequency, "00146000000");
            StoreChannelRecord(Main, channel, 1, tx);
        }
    }
    return Bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size == 0)
        return 0;
    TMainData main;
    StoreTypeCode(main, "600");
    main.TransferScope = static_cast<TTransferScope>(Data[0] % 3);
    std::string_view rest =
        FillChannels(main, std::string_view(reinterpret_cast<const char*>(Data + 1), Size - 1));
    const bool write = (Data[0] & 0x10) != 0;
    if (write && !FindUnsendableData(main).empty())
        return 0; // nothing is sent
    TReadTransfer read(main);
    TWriteTransfer writer(main);
    TTransfer& machine = write ? static_cast<TTransfer&>(writer) : read;

    TTransferOutput out = machine.Start();
    bool cancelled = false;
    for (int inputs = 0; out.End == TTransferEnd::None; ++inputs) {
        Check(!out.Command.empty() && inputs < 100000);
        Check(machine.Progress() >= 0 && machine.Progress() <= machine.ProgressMax());
        std::string_view answer;
        if (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            answer = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        if (answer == CancelLine) {
            machine.Cancel(); // and the answer time-out stops
            cancelled = true;
            continue;
        }
        TTransferOutput next;
        if (out.PacingMs > 0) {
            TTransferOutput heard;
            if (!answer.empty() && machine.TakesAnswer())
                heard = machine.Answer(answer);
            Check(heard.Command.empty());
            next = heard.End != TTransferEnd::None ? heard : machine.Tick();
        } else if (answer.empty() && rest.empty()) {
            if (cancelled)
                break; // no time-out after Cancel: its completion ends the transfer
            next = machine.TimeOut();
        } else if (TTransferOutput taken = machine.Answer(answer); taken.AnswerTaken) {
            next = taken;
        } else {
            Check(taken.Command.empty() && taken.End == TTransferEnd::None); // the query still waits
            continue;
        }
        Check(!cancelled || (next.End == TTransferEnd::Cancelled && next.Command.empty()));
        out = next;
    }
    Check(machine.Ended() || cancelled);
    Check(out.End != TTransferEnd::Refused || write);
    Check(LoadTypeCode(main).size() <= 4);
    for (const auto& part : main.ChannelStore)
        for (const TChannelRecord& record : part)
            Check(SlotText(record).size() < record.size());
    return 0;
}
