#include "radio/Transfer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "document/ChannelRecord.h"
#include "document/MainData.h"

namespace {

const std::string InvalidRadioMessage = "The radio is invalid.\nPlease check and try again.";
const std::string TimeoutMessage = "Communication timeout error.";

constexpr int IdentityStep = 3;
constexpr int MenuSelectionStep = 30;
constexpr int FirstMenuStep = 34;
constexpr int LastMenuStep = 38;
constexpr int MenuASelectionStep = 32; // "MF0;"
constexpr int MenuBSelectionStep = 33; // "MF1;"
constexpr int PutBackSelectionStep = 31;

using namespace StepWords;

// The steps of both directions: the opening up to the type query, "MF;", the bank selections with their
// preambles, the bank selection put back at the end and a Cancel taken up.
constexpr std::array<TStepRow, 14> SharedSteps{{
    {1, "TC 1;", Paced, PacingMs, 17, Holds},
    {17, ExPreamble, Paced, PacingMs, 2, false},
    {2, "AI0;", Paced, PacingMs, 3, Holds},
    {IdentityStep, "ID;", Query, 0, Computed, false},
    {4, "TY;", Query, 0, Computed, false},
    {MenuSelectionStep, "MF;", Query, 0, Computed, false},
    {MenuASelectionStep, "MF0;", Paced, PacingMs, 5, Holds},
    {5, "TC 1;", Paced, PacingMs, 18, Holds},
    {18, ExPreamble, Paced, PacingMs, Computed, false}, // then Menu A
    {MenuBSelectionStep, "MF1;", Paced, PacingMs, 6, Holds},
    {6, "TC 1;", Paced, PacingMs, 19, Holds},
    {19, ExPreamble, Paced, PacingMs, Computed, false},           // then Menu B
    {PutBackSelectionStep, "", Paced, PacingMs, Computed, Holds}, // the saved selection: the end
    {CancelledStep, "", Paced, 0, Computed, false},
}};

const TStepRow* FindRow(std::span<const TStepRow> rows, int step) {
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&](const TStepRow& row) { return row.Step == step; });
    return found == rows.end() ? nullptr : &*found;
}

} // namespace

TTransfer::TTransfer(std::span<const TStepRow> Steps, const TMainData& Main) : Steps(Steps), Document(Main) {}

TTransferOutput TTransfer::Start() {
    CancelRequested = false;
    Position = 0;
    return Send(1);
}

const TStepRow* TTransfer::Row(int StepNumber) const {
    const TStepRow* own = FindRow(Steps, StepNumber);
    return own ? own : FindRow(SharedSteps, StepNumber);
}

int TTransfer::Scope() const {
    return Document.TransferScope;
}

void TTransfer::EnterDataPhase() {
    // Two steps for each channel and each menu value of both banks.
    constexpr int channelSteps = 2 * ChannelCount;
    constexpr int menuSteps = 2 * static_cast<int>(MenuWalkLength);
    TransferIndex = 0;
    Max = Scope() == 0 ? channelSteps + menuSteps : Scope() == 1 ? channelSteps : menuSteps;
}

bool TTransfer::TakesAnswer() const {
    const TStepRow* row = Row(TransferStep);
    return !Finished && !(row && row->HoldsData);
}

bool TTransfer::AwaitsAnswer() const {
    const TStepRow* row = Row(TransferStep);
    return !Finished && row && row->Query;
}

TTransferOutput TTransfer::Answer(std::string_view Received) {
    if (!TakesAnswer())
        return {};
    const bool query = AwaitsAnswer();
    for (const char c : Received) {
        if (c == '\r' || c == '\n')
            continue; // line ends are never part of an answer: noise of the line between answers
        if (c == ';' || Unanswered.size() < AnswerLengthLimit)
            Unanswered.push_back(c);
        if (c != ';')
            continue;
        const std::string answer = std::exchange(Unanswered, {});
        // A late or repeated answer to an earlier command is not this query's answer. A Cancel is
        // taken up by any answer.
        if (query && !CancelRequested && EchoesAnotherCommand(answer, InFlight))
            continue;
        TTransferOutput out = TakeAnswer(answer);
        out.AnswerTaken = true;
        return out;
    }
    return {};
}

TTransferOutput TTransfer::TakeAnswer(std::string_view Received) {
    if (CancelRequested)
        TransferStep = CancelledStep;
    // The answer to "MF;" keeps its letters, a menu value loses "EX" and its address, every other answer
    // its two letters.
    const std::size_t skip = TransferStep == MenuSelectionStep                               ? 0
                             : TransferStep >= FirstMenuStep && TransferStep <= LastMenuStep ? 9
                                                                                             : 2;
    const std::string payload = AnswerPayload(Received, skip);
    switch (TransferStep) {
    case CancelledStep:
        return Finish(TTransferEnd::Cancelled);
    case IdentityStep:
        return payload == RadioIdentity ? Send(4) : InvalidRadio();
    case MenuSelectionStep:
        SavedMenuSelection = payload.substr(0, MenuSelectionLength);
        return Send(MenuASelectionStep);
    default:
        return OnAnswer(payload);
    }
}

TTransferOutput TTransfer::Tick() {
    if (Finished)
        return {};
    if (CancelRequested)
        TransferStep = CancelledStep;
    const TStepRow* row = Row(TransferStep);
    if (row && !row->Query && row->Next != Computed)
        return Send(row->Next);
    return OnTick();
}

TTransferOutput TTransfer::TimeOut() {
    if (Finished)
        return {};
    return Finish(TTransferEnd::TimedOut, TimeoutMessage);
}

void TTransfer::Cancel() {
    CancelRequested = true;
}

TTransferOutput TTransfer::Send(int StepNumber) {
    TransferStep = StepNumber;
    const TStepRow* row = Row(StepNumber);
    TTransferOutput out;
    out.Command = row && !row->Command.empty() ? std::string(row->Command) : BuildCommand(StepNumber);
    InFlight = out.Command;
    Unanswered.clear(); // nothing received before the command answers it
    out.PacingMs = row && !row->Query ? row->PacingMs : 0;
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
    return Finish(TransferStep == CancelledStep ? TTransferEnd::Cancelled : TTransferEnd::Completed);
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
        return Send(MenuBSelectionStep);
    // Only a selection the radio can take back as a command is put back.
    if (IsMenuSelection(SavedMenuSelection))
        return Send(PutBackSelectionStep);
    return Finish(TTransferEnd::Completed);
}

std::string TTransfer::SavedSelectionCommand() const {
    return SavedMenuSelection + ";";
}
