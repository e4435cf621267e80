/*
 * Drives the sending of the document to the radio as a walk through a step table. A row gives a
 * command or has it built by BuildCommand, and names the action that follows; Act runs that action
 * and answers with the next command or the end. Channels come first and menus second, each only if
 * the transfer scope includes it. TransferIndex, DcStateFlag and Position carry the current
 * channel, the radio's last "DC" state and the progress from one step to the next.
 * FindUnsendableData reads the same records and menu values without sending anything, and gives a
 * message for the first one that cannot go out.
 */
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
constexpr auto WriteSteps = std::to_array<TStepRow>({
    // After the identity:
    {TypeQuery, "TY;", Query, 0, CheckTypeCode},
    {WriteSb1, "SB1;", Paced, LongPacingMs, WriteDc11},
    {WriteDc11, "DC11;", Paced, PacingMs, WriteSc0Fr0InDc11},
    {WriteSc0Fr0InDc11, "SC0;FR0;", Paced, PacingMs, SendDc00InOpening},
    {WriteDc00, "DC00;", Paced, PacingMs, WriteSc0Fr0InDc00},
    {WriteSc0Fr0InDc00, "SC0;FR0;", Paced, PacingMs, WriteFt0},
    {WriteFt0, "FT0;", Paced, PacingMs, StartDataPhase},
    // For each channel, when the radio's "DC" state is not the channel's, first one of:
    {ChannelDc00, "DC00;", Paced, PacingMs, RxRecordAfterDc00},
    {ChannelDc11, "DC11;", Paced, PacingMs, RxRecordAfterDc11},
    // then:
    {MemoryWriteRx, Built, Paced, PacingMs, NextAfterRxRecord, Hears},
    {EmptyChannelWrite, Built, Paced, PacingMs, NextAfterEmptyChannel, Hears},
    {MemoryWriteTx, Built, Paced, PacingMs, NextAfterTxRecord, Hears},
    // After the last channel:
    {ChannelsDoneDc00, "DC00;", Paced, PacingMs, EndChannelPhase},
    // For each value of a bank, after its selection and preamble:
    {SingleMenuValue, Built, Paced, PacingMs, NextMenuValue, Holds},
    {MenuValueAB, Built, Paced, PacingMs, NextMenuValue, Holds},
    {MenuValueAE, Built, Paced, PacingMs, NextMenuValue, Holds},
    {MenuValueAF, Built, Paced, PacingMs, NextMenuValue, Holds},
    {Menu45Value, Built, Paced, PacingMs, NextMenuValue, Holds},
});

std::string Record(const TMainData& Main, int Channel, TChannelField Part) {
    return GetChannelField(Main, Channel, Part);
}

std::string MenuValueOf(const TMainData& Main, int Bank, const TMenuWalkEntry& Entry) {
    std::string value;
    GetMenuValue(Main, Bank, Entry.MenuNumber, Entry.SubItem, Entry.DtmfEntry, value);
    return value;
}

// Has to stay above the two strings that append it, because objects at namespace scope are
// initialized in the order of their definition within a file.
const std::string NothingWritten = "\nNothing has been written.";
const std::string Unsendable =
    " holds a \";\" or a control character that cannot be sent to the radio." + NothingWritten;
const std::string Misnumbered = " holds a record with another channel number." + NothingWritten;

} // namespace

TWriteTransfer::TWriteTransfer(const TMainData& Main) : TTransfer(WriteSteps, Main), Main(Main) {}

std::string TWriteTransfer::BuildCommand(TTransferStep Step) {
    switch (Step) {
    case TTransferStep::MemoryWriteRx:
        return MemoryWrite(TransferIndex, Record(Main, TransferIndex, TChannelField::RxRecordText));
    case TTransferStep::EmptyChannelWrite:
        return MemoryWrite(TransferIndex, {});
    case TTransferStep::MemoryWriteTx:
        return MemoryWrite(TransferIndex, Record(Main, TransferIndex, TChannelField::TxRecordText));
    // The five menu value steps all land here: the walk entry already names the menu and sub-item,
    // so the shape of the menu makes no difference to the call.
    default:
        return MenuValueWrite(WalkEntry(), MenuValueOf(Main, TransferBank, WalkEntry()));
    }
}

TTransferOutput TWriteTransfer::Act(TStepAction Action, std::string_view Payload) {
    switch (Action) {
    case TStepAction::CheckTypeCode: {
        const std::string typeCode = LoadTypeCode(Main);
        // Only the first two characters count: with a type code of "600", a payload starting with
        // "60" passes and "61" is refused. A payload of one character is refused too, since substr
        // shortens instead of throwing.
        if (Payload.substr(0, 2) != std::string_view(typeCode).substr(0, 2))
            return InvalidRadio();
        return Send(TTransferStep::WriteSb1);
    }
    case TStepAction::SendDc00InOpening: {
        TTransferOutput out = Send(TTransferStep::WriteDc00);
        // True stands for "DC00;", false for "DC11;". No later command of the opening changes it,
        // so the first channel is compared with true.
        DcStateFlag = true;
        return out;
    }
    case TStepAction::StartDataPhase:
        return StartDataPhase();
    case TStepAction::RxRecordAfterDc00:
        DcStateFlag = true;
        return SendReceiveRecord();
    case TStepAction::RxRecordAfterDc11:
        DcStateFlag = false;
        return SendReceiveRecord();
    case TStepAction::NextAfterRxRecord:
        // Each channel adds two to Position whichever way it goes: one per record, or both at once
        // when it is empty. The progress therefore does not depend on how many transmit records
        // exist.
        ++Position;
        if (Record(Main, TransferIndex, TChannelField::TxRecordText).empty()) {
            ++Position; // the transmit step counts all the same
            return NextChannel();
        }
        return Send(TTransferStep::MemoryWriteTx);
    case TStepAction::NextAfterTxRecord:
        ++Position;
        return NextChannel();
    case TStepAction::NextAfterEmptyChannel:
        Position += 2;
        return NextChannel();
    case TStepAction::EndChannelPhase:
        return MovesMenus(Scope()) ? Send(TTransferStep::MenuSelectionQuery)
                                   : Finish(TTransferEnd::Completed);
    default:
        UnhandledAction(Action);
    }
}

TTransferOutput TWriteTransfer::StartDataPhase() {
    EnterDataPhase(); // nothing in the document is cleared or changed
    return MovesChannels(Scope()) ? BeginChannelWrite(0) : Send(TTransferStep::MenuSelectionQuery);
}

TTransferOutput TWriteTransfer::BeginChannelWrite(int Channel) {
    TransferIndex = Channel;
    const bool transmit = IsTransmitFrequency(Main, Channel);
    // Saves a command when the radio is already in the right state. After the opening, a
    // receive-only channel 0 gets "DC11;" first, a receive-only channel 1 then goes out directly,
    // and a transmit channel 2 needs "DC00;" again.
    if (transmit == DcStateFlag)
        return SendReceiveRecord();
    return Send(DcStateFlag ? TTransferStep::ChannelDc11 : TTransferStep::ChannelDc00);
}

TTransferOutput TWriteTransfer::SendReceiveRecord() {
    // Empty channels are written too, by a step of their own whose follow-up action never looks at
    // a transmit record.
    const bool empty = Record(Main, TransferIndex, TChannelField::RxRecordText).empty();
    return Send(empty ? TTransferStep::EmptyChannelWrite : TTransferStep::MemoryWriteRx);
}

TTransferOutput TWriteTransfer::NextChannel() {
    // The index moves before the comparison, so after the last channel it equals ChannelCount and
    // must not be used to read a record.
    if (++TransferIndex < ChannelCount)
        return BeginChannelWrite(TransferIndex);
    return Send(TTransferStep::ChannelsDoneDc00);
}

std::string FindUnsendableData(const TMainData& Main) {
    if (MovesChannels(Main.TransferScope))
        for (int channel = 0; channel < ChannelCount; ++channel) {
            const std::string rx = Record(Main, channel, TChannelField::RxRecordText);
            // A transmit record beside an empty receive record is left out of the check because
            // the write does not send it.
            const std::string tx =
                rx.empty() ? std::string() : Record(Main, channel, TChannelField::TxRecordText);
            // A ";" ends a command, so one inside a record would split it into two.
            if (!IsCommandSafeText(rx) || !IsCommandSafeText(tx))
                return "Channel " + ZeroPadded(channel, 3) + Unsendable;
            // Empty records carry no number to compare. A mismatch in channel 7 is reported as
            // "Channel 007".
            if ((!rx.empty() && !IsRecordOf(0, channel, rx)) || (!tx.empty() && !IsRecordOf(1, channel, tx)))
                return "Channel " + ZeroPadded(channel, 3) + Misnumbered;
        }
    if (MovesMenus(Main.TransferScope))
        for (int bank = 0; bank < 2; ++bank)
            for (const TMenuWalkEntry& entry : MenuWalk())
                if (!IsCommandSafeText(MenuValueOf(Main, bank, entry)))
                    return std::string(bank == 0 ? "Menu A " : "Menu B ") + MenuWalkEntryName(entry) +
                           Unsendable;
    return {};
}
