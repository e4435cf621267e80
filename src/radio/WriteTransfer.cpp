#include <array>

#include "channels/BandPlan.h"
#include "channels/ChannelStore.h"
#include "channels/CodeTables.h"
#include "document/MainData.h"
#include "document/TextSlot.h"
#include "menus/MenuAccess.h"
#include "radio/Transfer.h"

namespace {

using namespace StepWords;

// The write's own steps (the others are shared with the read). On the wire a write of all data is: "TC 1;",
// the preamble, "AI0;", "ID;", "TY;", "SB1;" (500 ms pause), "DC11;", "SC0;FR0;", "DC00;", "SC0;FR0;",
// "FT0;", for each channel an optional "DC11;" or "DC00;" and its one or two memory writes, "DC00;", "MF;",
// "MF0;", "TC 1;", the preamble, the values of Menu A, "MF1;", "TC 1;", the preamble, the values of Menu B,
// and the selection that "MF;" reported.
constexpr std::array<TStepRow, 17> WriteSteps{{
    {8, "SB1;", Paced, LongPacingMs, 9, false},
    {9, "DC11;", Paced, PacingMs, 10, false},
    {10, "SC0;FR0;", Paced, PacingMs, Computed, false}, // then "DC00;"
    {11, "DC00;", Paced, PacingMs, 12, false},
    {12, "SC0;FR0;", Paced, PacingMs, 13, false},
    {13, "FT0;", Paced, PacingMs, Computed, false},  // the data phase
    {15, "DC00;", Paced, PacingMs, Computed, false}, // before a channel
    {16, "DC11;", Paced, PacingMs, Computed, false}, // before a channel
    {25, "", Paced, PacingMs, Computed, Holds},      // the receive record
    {EmptyChannelStep, "", Paced, PacingMs, Computed, false},
    {26, "", Paced, PacingMs, Computed, Holds}, // the transmit record
    {14, "DC00;", Paced, PacingMs, Computed, false},
    {34, "", Paced, PacingMs, Computed, Holds}, // the menu-value writes
    {35, "", Paced, PacingMs, Computed, Holds},
    {36, "", Paced, PacingMs, Computed, Holds},
    {37, "", Paced, PacingMs, Computed, Holds},
    {38, "", Paced, PacingMs, Computed, Holds},
}};

std::string Record(const TMainData& Main, int Channel, TChannelField Part) {
    return GetChannelField(Main, Channel, Part);
}

std::string MenuValueOf(const TMainData& Main, int Bank, const TMenuWalkEntry& Entry) {
    std::string value;
    GetMenuValue(Main, Bank, Entry.MenuNumber, Entry.SubItem, Entry.DtmfEntry, value);
    return value;
}

const std::string NothingWritten = "\nNothing has been written.";
const std::string Unsendable =
    " holds a \";\" or a control character that cannot be sent to the radio." + NothingWritten;
const std::string Misnumbered = " holds a record with another channel number." + NothingWritten;

} // namespace

TWriteTransfer::TWriteTransfer(const TMainData& Main) : TTransfer(WriteSteps, Main), Main(Main) {}

std::string TWriteTransfer::BuildCommand(int StepNumber) {
    switch (StepNumber) {
    case 25:
        return MemoryWrite(TransferIndex, Record(Main, TransferIndex, TChannelField::RxRecordText));
    case EmptyChannelStep:
        return MemoryWrite(TransferIndex, {});
    case 26:
        return MemoryWrite(TransferIndex, Record(Main, TransferIndex, TChannelField::TxRecordText));
    case 31:
        return SavedSelectionCommand();
    default:
        return MenuValueWrite(WalkEntry(), MenuValueOf(Main, TransferBank, WalkEntry()));
    }
}

TTransferOutput TWriteTransfer::OnAnswer(std::string_view Payload) {
    if (TransferStep != 4)
        return {}; // read and dropped
    const std::string typeCode = LoadTypeCode(Main);
    if (Payload.substr(0, 2) != std::string_view(typeCode).substr(0, 2))
        return InvalidRadio();
    return Send(8);
}

TTransferOutput TWriteTransfer::OnTick() {
    switch (TransferStep) {
    case 10: {
        TTransferOutput out = Send(11);
        DcStateFlag = true;
        return out;
    }
    case 13:
        return StartDataPhase();
    case 15:
        DcStateFlag = true;
        return SendReceiveRecord();
    case 16:
        DcStateFlag = false;
        return SendReceiveRecord();
    case 25:
        ++Position;
        if (Record(Main, TransferIndex, TChannelField::TxRecordText).empty()) {
            ++Position; // the transmit step counts all the same
            return NextChannel();
        }
        return Send(26);
    case 26:
        ++Position;
        return NextChannel();
    case EmptyChannelStep:
        Position += 2;
        return NextChannel();
    case 14:
        return Scope() == 1 ? Finish(TTransferEnd::Completed) : Send(30);
    case 18:
        return StartBank(0);
    case 19:
        return StartBank(1);
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
        return NextMenuValue();
    default:
        return FinishAtTick();
    }
}

TTransferOutput TWriteTransfer::StartDataPhase() {
    EnterDataPhase(); // nothing in the document is cleared or changed
    return MovesChannels() ? BeginChannelWrite(0) : Send(30);
}

TTransferOutput TWriteTransfer::BeginChannelWrite(int Channel) {
    TransferIndex = Channel;
    const bool transmit = IsTransmitFrequency(Main, Channel);
    if (transmit == DcStateFlag)
        return SendReceiveRecord();
    return Send(DcStateFlag ? 16 : 15);
}

TTransferOutput TWriteTransfer::SendReceiveRecord() {
    const bool empty = Record(Main, TransferIndex, TChannelField::RxRecordText).empty();
    return Send(empty ? EmptyChannelStep : 25);
}

TTransferOutput TWriteTransfer::NextChannel() {
    if (++TransferIndex < ChannelCount)
        return BeginChannelWrite(TransferIndex);
    return Send(14);
}

std::string FindUnsendableData(const TMainData& Main) {
    const int scope = Main.TransferScope;
    if (scope == 0 || scope == 1)
        for (int channel = 0; channel < ChannelCount; ++channel) {
            const std::string rx = Record(Main, channel, TChannelField::RxRecordText);
            const std::string tx =
                rx.empty() ? std::string() : Record(Main, channel, TChannelField::TxRecordText);
            if (!IsCommandSafeText(rx) || !IsCommandSafeText(tx))
                return "Channel " + ZeroPadded(channel, 3) + Unsendable;
            if ((!rx.empty() && !IsRecordOf(0, channel, rx)) || (!tx.empty() && !IsRecordOf(1, channel, tx)))
                return "Channel " + ZeroPadded(channel, 3) + Misnumbered;
        }
    if (scope != 1)
        for (int bank = 0; bank < 2; ++bank)
            for (const TMenuWalkEntry& entry : MenuWalk())
                if (!IsCommandSafeText(MenuValueOf(Main, bank, entry)))
                    return std::string(bank == 0 ? "Menu A " : "Menu B ") + MenuWalkEntryName(entry) +
                           Unsendable;
    return {};
}
