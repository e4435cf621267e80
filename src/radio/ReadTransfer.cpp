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
constexpr std::array<TStepRow, 13> ReadSteps{{
    {16, "DC11;", Paced, PacingMs, 20, false},
    {20, "SC;", Query, 0, Computed, false},
    {21, "SC0;", Paced, PacingMs, 15, false},
    {15, "DC00;", Paced, PacingMs, 22, false},
    {22, "SC;", Query, 0, Computed, false},
    {23, "SC0;", Paced, PacingMs, Computed, false}, // the data phase
    {25, "", Query, 0, Computed, false},            // "MR0" + channel
    {26, "", Query, 0, Computed, false},            // "MR1" + channel
    {34, "", Query, 0, Computed, false},            // the menu-value queries
    {35, "", Query, 0, Computed, false},
    {36, "", Query, 0, Computed, false},
    {37, "", Query, 0, Computed, false},
    {38, "", Query, 0, Computed, false},
}};

} // namespace

TReadTransfer::TReadTransfer(TMainData& Main) : TTransfer(ReadSteps, Main), Main(Main) {}

std::string TReadTransfer::BuildCommand(int StepNumber) {
    switch (StepNumber) {
    case 25:
        return MemoryReadQuery(0, TransferIndex);
    case 26:
        return MemoryReadQuery(1, TransferIndex);
    case 31:
        return SavedSelectionCommand();
    default:
        return MenuValueQuery(WalkEntry());
    }
}

TTransferOutput TReadTransfer::OnAnswer(std::string_view Payload) {
    switch (TransferStep) {
    case 4:
        StoreTypeCode(Main, Payload);
        return Send(16);
    case 20:
        return Send(Payload == "0" ? 15 : 21);
    case 22:
        return Payload == "0" ? StartDataPhase() : Send(23);
    case 25:
        if (IsEmptyChannelAnswer(Payload)) {
            Position += 2; // the channel stays cleared
            return NextChannel();
        }
        StoreChannelRecord(Main, TransferIndex, 0, Payload);
        ++Position;
        return Send(26);
    case 26:
        if (NeedsTxRecord(Payload, GetChannelField(Main, TransferIndex, TChannelField::RxRecordText),
                          TransferIndex))
            StoreChannelRecord(Main, TransferIndex, 1, Payload);
        ++Position;
        return NextChannel();
    case 34:
    case 35:
    case 36:
    case 37:
    case 38: {
        const TMenuWalkEntry& entry = WalkEntry();
        SetMenuValue(Main, TransferBank, entry.MenuNumber, entry.SubItem, entry.DtmfEntry, Payload);
        return NextMenuValue();
    }
    default:
        return {}; // dropped; the pacing tick still comes
    }
}

TTransferOutput TReadTransfer::OnTick() {
    switch (TransferStep) {
    case 23:
        return StartDataPhase();
    case 18:
        return StartBank(0);
    case 19:
        return StartBank(1);
    default:
        return FinishAtTick();
    }
}

TTransferOutput TReadTransfer::StartDataPhase() {
    EnterDataPhase();
    if (!MovesChannels())
        return Send(30);
    ClearAllChannels(Main); // only now, after the identity and the type code
    return Send(25);
}

TTransferOutput TReadTransfer::NextChannel() {
    if (++TransferIndex < ChannelCount)
        return Send(25);
    return Scope() == 1 ? Finish(TTransferEnd::Completed) : Send(30);
}
