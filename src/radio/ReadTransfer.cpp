#include <array>

#include "channels/ChannelStore.h"
#include "document/MainData.h"
#include "menus/MenuAccess.h"
#include "radio/Transfer.h"

namespace {

using namespace StepWords;

// The read's own steps (the others are shared with the write). On the wire a read of all data is: "TC 1;",
// the preamble, "AI0;", "ID;", "TY;", "DC11;", "SC;", ["SC0;"], "DC00;", "SC;", ["SC0;"], the channel
// queries, "MF;", "MF0;", "TC 1;", the preamble, the queries of Menu A, "MF1;", "TC 1;", the preamble, the
// queries of Menu B, and the selection that "MF;" reported.
constexpr auto ReadSteps = std::to_array<TStepRow>({
    // After the identity:
    {TypeQuery, "TY;", Query, 0, TakeTypeCode},
    {ReadDc11, "DC11;", Paced, PacingMs, ReadScanQueryInDc11},
    {ReadScanQueryInDc11, "SC;", Query, 0, TakeScanStateInDc11},
    {ReadSc0InDc11, "SC0;", Paced, PacingMs, ReadDc00},
    {ReadDc00, "DC00;", Paced, PacingMs, ReadScanQueryInDc00},
    {ReadScanQueryInDc00, "SC;", Query, 0, TakeScanStateInDc00},
    {ReadSc0InDc00, "SC0;", Paced, PacingMs, StartDataPhase},
    // For each channel:
    {MemoryReadRx, Built, Query, 0, TakeRxRecord}, // "MR0" + channel
    {MemoryReadTx, Built, Query, 0, TakeTxRecord}, // "MR1" + channel
    // For each value of a bank, after its selection and preamble:
    {SingleMenuValue, Built, Query, 0, TakeMenuValue}, // "EX" + address
    {MenuValueAB, Built, Query, 0, TakeMenuValue},
    {MenuValueAE, Built, Query, 0, TakeMenuValue},
    {MenuValueAF, Built, Query, 0, TakeMenuValue},
    {Menu45Value, Built, Query, 0, TakeMenuValue},
});

} // namespace

TReadTransfer::TReadTransfer(TMainData& Main) : TTransfer(ReadSteps, Main), Main(Main) {}

std::string TReadTransfer::BuildCommand(TTransferStep Step) {
    switch (Step) {
    case TTransferStep::MemoryReadRx:
        return MemoryReadQuery(0, TransferIndex);
    case TTransferStep::MemoryReadTx:
        return MemoryReadQuery(1, TransferIndex);
    default:
        return MenuValueQuery(WalkEntry());
    }
}

TTransferOutput TReadTransfer::Act(TStepAction Action, std::string_view Payload) {
    switch (Action) {
    case TStepAction::TakeTypeCode:
        StoreTypeCode(Main, Payload);
        return Send(TTransferStep::ReadDc11);
    case TStepAction::TakeScanStateInDc11:
        return Send(Payload == "0" ? TTransferStep::ReadDc00 : TTransferStep::ReadSc0InDc11);
    case TStepAction::TakeScanStateInDc00:
        return Payload == "0" ? StartDataPhase() : Send(TTransferStep::ReadSc0InDc00);
    case TStepAction::StartDataPhase:
        return StartDataPhase();
    case TStepAction::TakeRxRecord:
        if (IsEmptyChannelAnswer(Payload)) {
            Position += 2; // the channel stays cleared
            return NextChannel();
        }
        StoreChannelRecord(Main, TransferIndex, 0, Payload);
        ++Position;
        return Send(TTransferStep::MemoryReadTx);
    case TStepAction::TakeTxRecord:
        if (NeedsTxRecord(Payload, GetChannelField(Main, TransferIndex, TChannelField::RxRecordText),
                          TransferIndex))
            StoreChannelRecord(Main, TransferIndex, 1, Payload);
        ++Position;
        return NextChannel();
    case TStepAction::TakeMenuValue: {
        const TMenuWalkEntry& entry = WalkEntry();
        SetMenuValue(Main, TransferBank, entry.MenuNumber, entry.SubItem, entry.DtmfEntry, Payload);
        return NextMenuValue();
    }
    default:
        UnhandledAction(Action);
    }
}

TTransferOutput TReadTransfer::StartDataPhase() {
    EnterDataPhase();
    if (!MovesChannels(Scope()))
        return Send(TTransferStep::MenuSelectionQuery);
    ClearAllChannels(Main); // only now, after the identity and the type code
    return Send(TTransferStep::MemoryReadRx);
}

TTransferOutput TReadTransfer::NextChannel() {
    if (++TransferIndex < ChannelCount)
        return Send(TTransferStep::MemoryReadRx);
    return MovesMenus(Scope()) ? Send(TTransferStep::MenuSelectionQuery) : Finish(TTransferEnd::Completed);
}
