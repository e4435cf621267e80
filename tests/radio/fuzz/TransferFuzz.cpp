// Arbitrary bytes as the radio's answers: the transfer machines must neither crash nor write past a
// slot, and each answer to a query that they take must bring the next command or end the transfer. The
// first byte chooses the direction and the scope; the rest is split at line feeds into the answers, each
// arriving when the machine awaits one (an answer to a command that awaits none comes before its tick).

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size == 0)
        return 0;
    TMainData main;
    StoreTypeCode(main, "600");
    main.TransferScope = static_cast<TTransferScope>(Data[0] % 3);
    StoreChannelRecord(main, 1, 0, "0001001455000004000000000000000000000CLUB");
    const bool write = (Data[0] & 0x10) != 0;
    TReadTransfer read(main);
    TWriteTransfer writer(main);
    TTransfer& machine = write ? static_cast<TTransfer&>(writer) : read;

    std::string_view rest(reinterpret_cast<const char*>(Data + 1), Size - 1);
    TTransferOutput out = machine.Start();
    for (int inputs = 0; out.End == TTransferEnd::None; ++inputs) {
        Check(!out.Command.empty() && inputs < 100000);
        Check(machine.Progress() >= 0 && machine.Progress() <= machine.ProgressMax());
        std::string_view answer;
        if (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            answer = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        if (out.PacingMs > 0) {
            if (!answer.empty() && machine.TakesAnswer())
                Check(machine.Answer(answer).Command.empty());
            out = machine.Tick();
        } else if (answer.empty() && rest.empty()) {
            out = machine.TimeOut();
        } else if (TTransferOutput next = machine.Answer(answer); next.AnswerTaken) {
            out = next;
        } else {
            Check(next.Command.empty() && next.End == TTransferEnd::None); // the query still waits
        }
    }
    Check(machine.Ended());
    Check(LoadTypeCode(main).size() <= 4);
    for (const auto& part : main.ChannelStore)
        for (const TChannelRecord& record : part)
            Check(SlotText(record).size() < record.size());
    return 0;
}
