#include "radio/Transfer.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "channels/CodeTables.h"
#include "document/ChannelRecord.h"
#include "document/MainData.h"

namespace {

using namespace StepWords;

const std::string InvalidRadioMessage = "The radio is invalid.\nPlease check and try again.";
const std::string TimeoutMessage = "Communication timeout error.";
const std::string RefusedChannelText = ".\nThe channels before it have been written.";

// The steps of both directions: the opening up to the identity, "MF;", the bank selections with their
// preambles, the bank selection put back at the end and a Cancel taken up.
constexpr auto SharedSteps = std::to_array<TStepRow>({
    // step, command, answer awaited or paced, pause, then, what becomes of the bytes in the pause
    {OpeningTc1, "TC 1;", Paced, PacingMs, OpeningPreamble, Holds},
    {OpeningPreamble, ExPreamble, Paced, PacingMs, OpeningAi0},
    {OpeningAi0, "AI0;", Paced, PacingMs, IdentityQuery, Holds},
    {IdentityQuery, "ID;", Query, 0, CheckIdentity},
    // The direction's own steps, then:
    {MenuSelectionQuery, "MF;", Query, 0, SaveMenuSelection},
    {MenuASelection, "MF0;", Paced, PacingMs, MenuATc1, Holds},
    {MenuATc1, "TC 1;", Paced, PacingMs, MenuAPreamble, Holds},
    {MenuAPreamble, ExPreamble, Paced, PacingMs, StartMenuA},
    // the values of Menu A (the direction's own steps), then:
    {MenuBSelection, "MF1;", Paced, PacingMs, MenuBTc1, Holds},
    {MenuBTc1, "TC 1;", Paced, PacingMs, MenuBPreamble, Holds},
    {MenuBPreamble, ExPreamble, Paced, PacingMs, StartMenuB},
    // the values of Menu B, then:
    {MenuSelectionPutBack, Built, Paced, PacingMs, End, Holds}, // the saved selection
    {Cancelled, "", Paced, 0, End},                             // never sent
});

const TStepRow* FindRow(std::span<const TStepRow> rows, TTransferStep step) {
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&](const TStepRow& row) { return row.Step == step; });
    return found == rows.end() ? nullptr : &*found;
}

// The answer to "MF;" keeps its letters, a menu value loses "EX" and its address, every other answer its
// two letters.
std::size_t AnswerSkip(TTransferStep step) {
    switch (step) {
    case TTransferStep::MenuSelectionQuery:
        return 0;
    case TTransferStep::SingleMenuValue:
    case TTransferStep::MenuValueAB:
    case TTransferStep::MenuValueAE:
    case TTransferStep::MenuValueAF:
    case TTransferStep::Menu45Value:
        return 9;
    default:
        return 2;
    }
}

} // namespace

bool MovesChannels(TTransferScope Scope) {
    return Scope == TTransferScope::All || Scope == TTransferScope::Memory;
}

bool MovesMenus(TTransferScope Scope) {
    return Scope != TTransferScope::Memory;
}

// Both arguments are kept as a view and a reference, so the step table and the document must
// outlive the machine.
TTransfer::TTransfer(std::span<const TStepRow> Steps, const TMainData& Main) : Steps(Steps), Document(Main) {}

TTransferOutput TTransfer::Start() {
    CancelRequested = false;
    Position = 0;
    return Send(TTransferStep::OpeningTc1);
}

const TStepRow* TTransfer::Row(TTransferStep Step) const {
    const TStepRow* own = FindRow(Steps, Step);
    return own ? own : FindRow(SharedSteps, Step);
}

TTransferScope TTransfer::Scope() const {
    return Document.TransferScope;
}

void TTransfer::EnterDataPhase() {
    // Two steps for each channel and each menu value of both banks.
    constexpr int channelSteps = 2 * ChannelCount;
    constexpr int menuSteps = 2 * static_cast<int>(MenuWalkLength);
    TransferIndex = 0;
    Max = (MovesChannels(Scope()) ? channelSteps : 0) + (MovesMenus(Scope()) ? menuSteps : 0);
}

bool TTransfer::TakesAnswer() const {
    const TStepRow* row = Row(TransferStep);
    return !Finished && !(row && row->InPause == TPauseAnswers::Held);
}

bool TTransfer::AwaitsAnswer() const {
    const TStepRow* row = Row(TransferStep);
    return !Finished && row && row->Query;
}

TTransferOutput TTransfer::Answer(std::string_view Received) {
    if (!TakesAnswer())
        return {};
    std::string shortAnswer; // "?;" or "N;" heard in these bytes, taken unless the echoed answer follows
    for (const char c : Received) {
        if (c == '\r' || c == '\n')
            continue; // line ends are never part of an answer: noise of the line between answers
        Unanswered.push_back(c);
        if (c != ';')
            continue;
        const std::string chunk = std::exchange(Unanswered, {});
        if (std::optional<TTransferOutput> out = TakeChunk(chunk, shortAnswer)) {
            out->AnswerTaken = true;
            return *out;
        }
    }
    if (!shortAnswer.empty()) {
        Unanswered.clear(); // what follows the taken answer is dropped
        TTransferOutput out = TakeAnswer(shortAnswer);
        out.AnswerTaken = true;
        return out;
    }
    if (Unanswered.size() > AnswerLengthLimit)
        Unanswered.erase(0, Unanswered.size() - AnswerLengthLimit);
    return {};
}

std::optional<TTransferOutput> TTransfer::TakeChunk(std::string_view Chunk, std::string& ShortAnswer) {
    if (CancelRequested) { // taken up by anything that arrives
        TransferStep = TTransferStep::Cancelled;
        return Finish(TTransferEnd::Cancelled);
    }
    const TStepRow* row = Row(TransferStep);
    if (row && row->Query) {
        const std::optional<std::string_view> answer = AnswerInChunk(Chunk, InFlight);
        if (!answer)
            return std::nullopt; // line noise, or an answer to another command
        if (IsShortAnswer(*answer)) {
            if (ShortAnswer.empty())
                ShortAnswer = *answer; // an answer with the echo may follow it in the same bytes
            return std::nullopt;
        }
        return TakeAnswer(*answer);
    }
    if (row && row->InPause == TPauseAnswers::Heard) {
        if (!IsRefusal(Chunk))
            return std::nullopt;
        const std::string what = TransferStep == TTransferStep::MemoryWriteTx
                                     ? "The radio refused the transmit record of channel "
                                     : "The radio refused channel ";
        return Finish(TTransferEnd::Refused, what + ZeroPadded(TransferIndex, 3) + RefusedChannelText);
    }
    return TTransferOutput{}; // dropped; the pacing tick still comes
}

TTransferOutput TTransfer::TakeAnswer(std::string_view Answer) {
    return Follow(*Row(TransferStep), AnswerPayload(Answer, AnswerSkip(TransferStep)));
}

TTransferOutput TTransfer::Tick() {
    if (Finished)
        return {};
    if (CancelRequested)
        TransferStep = TTransferStep::Cancelled;
    const TStepRow* row = Row(TransferStep);
    if (!row || row->Query)
        return FinishAtTick();
    return Follow(*row, {});
}

TTransferOutput TTransfer::Follow(const TStepRow& StepRow, std::string_view Payload) {
    switch (StepRow.Then.Action) {
    case TStepAction::SendNext:
        return Send(StepRow.Then.Next);
    case TStepAction::CheckIdentity:
        return Payload == RadioIdentity ? Send(TTransferStep::TypeQuery) : InvalidRadio();
    case TStepAction::SaveMenuSelection:
        SavedMenuSelection = Payload.substr(0, MenuSelectionLength);
        return Send(TTransferStep::MenuASelection);
    case TStepAction::StartMenuA:
        return StartBank(0);
    case TStepAction::StartMenuB:
        return StartBank(1);
    case TStepAction::NextMenuValue:
        return NextMenuValue();
    case TStepAction::End:
        return FinishAtTick();
    default:
        return Act(StepRow.Then.Action, Payload);
    }
}

void TTransfer::UnhandledAction(TStepAction Action) {
    throw std::logic_error("A transfer step leads to action " + std::to_string(static_cast<int>(Action)) +
                           ", which this direction does not carry out.");
}

TTransferOutput TTransfer::TimeOut() {
    if (Finished)
        return {};
    return Finish(TTransferEnd::TimedOut, TimeoutMessage);
}

void TTransfer::Cancel() {
    CancelRequested = true;
}

TTransferOutput TTransfer::Send(TTransferStep Step) {
    TransferStep = Step;
    const TStepRow* row = Row(Step);
    TTransferOutput out;
    if (row && !row->Command.empty())
        out.Command = row->Command;
    else
        out.Command =
            Step == TTransferStep::MenuSelectionPutBack ? SavedSelectionCommand() : BuildCommand(Step);
    InFlight = out.Command;
    Unanswered.clear(); // nothing received before the command answers it
    out.PacingMs = row && !row->Query ? row->PacingMs : 0;
    out.AnswerWindowMs = row && row->InPause == TPauseAnswers::Heard ? AnswerWindowMs : 0;
    out.StartAnswerTimer = true;
    return out;
}

TTransferOutput TTransfer::Finish(TTransferEnd End, std::string Message) {
    Finished = true;
    TTransferOutput out;
    out.End = End;
    out.Message = std::move(Message);
    return out;
}

TTransferOutput TTransfer::InvalidRadio() {
    return Finish(TTransferEnd::InvalidRadio, InvalidRadioMessage);
}

TTransferOutput TTransfer::FinishAtTick() {
    return Finish(TransferStep == TTransferStep::Cancelled ? TTransferEnd::Cancelled
                                                           : TTransferEnd::Completed);
}

TTransferOutput TTransfer::StartBank(int Bank) {
    TransferBank = Bank;
    WalkPosition = 0;
    return Send(WalkEntry().Step);
}

TTransferOutput TTransfer::NextMenuValue() {
    ++Position;
    if (++WalkPosition < MenuWalkLength)
        return Send(WalkEntry().Step);
    if (TransferBank == 0)
        return Send(TTransferStep::MenuBSelection);
    // Only a selection the radio can take back as a command is put back.
    if (IsMenuSelection(SavedMenuSelection))
        return Send(TTransferStep::MenuSelectionPutBack);
    return Finish(TTransferEnd::Completed);
}

std::string TTransfer::SavedSelectionCommand() const {
    return SavedMenuSelection + ";";
}
