#pragma once
// The read and the write transfer as state machines without Qt and without real time. A transfer
// dialog holds the port and three timers and feeds its machine with what happens: an answer (the
// bytes drained from the receive queue), the pacing tick, the answer time-out and Cancel. Each input
// gives what to do next: the command to send and the timers to arm around it, or the end of the
// transfer with its message. The machine also keeps the progress figures.
//
// The timers of the dialog: Timer1 the answer time-out (AnswerTimeoutMs), Timer2 the pacing tick,
// Timer3 the completion of a Cancel. An answer that the machine takes stops Timer1; a tick stops
// Timer1 and Timer2; Cancel stops Timer1 and starts Timer3; an end stops Timer1 and Timer2.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "radio/RadioProtocol.h"
#include "radio/TransferStep.h"

struct TMainData;
enum class TTransferScope;

enum class TTransferEnd {
    None,         // the transfer goes on
    Completed,    // every value of the scope was moved
    Cancelled,    // Cancel taken up at a tick or an answer
    InvalidRadio, // wrong identity (or, writing, wrong type)
    TimedOut,     // no answer to a query
    Refused,      // the radio refused a channel that was written to it
};

struct TTransferOutput {
    // Written to the port in one write of its full length; empty: nothing is sent.
    std::string Command;
    // Above 0: a paced command. Its pause, Timer2, lasts this long from the start of the write,
    int PacingMs = 0;
    // and at least this long after the write has completed (its bytes have left).
    int AnswerWindowMs = 0;
    // Timer1 is started after the write (every command sent arms the answer time-out).
    bool StartAnswerTimer = false;
    // The transfer is over: stop the timers, close the port, show Message (when not empty) and close
    // the dialog.
    TTransferEnd End = TTransferEnd::None;
    std::string Message;
    // Of an answer event: an answer was taken (Timer1 stops; what else was queued is dropped). False
    // while no complete answer to the command in flight has come: the time-out runs on.
    bool AnswerTaken = false;
};

// What the machine does after a step, where its table gives no fixed next step: at the answer to a
// query, or at the tick after a paced command.
enum class TStepAction {
    SendNext, // the row's next step
    // Both directions.
    CheckIdentity,     // then the type query, or the end for a wrong radio
    SaveMenuSelection, // then Menu A's selection
    StartMenuA,        // its first value
    StartMenuB,
    NextMenuValue,  // after the bank's last value, Menu B's selection or the selection put back
    StartDataPhase, // each direction's own
    End,
    // The read's own.
    TakeTypeCode,
    TakeScanStateInDc11, // "0": no "SC0;"
    TakeScanStateInDc00,
    TakeRxRecord, // then the transmit record, or the next channel for an empty one
    TakeTxRecord,
    TakeMenuValue,
    // The write's own.
    CheckTypeCode,
    SendDc00InOpening, // and the "DC" state is DC00
    RxRecordAfterDc00,
    RxRecordAfterDc11,
    NextAfterRxRecord, // the transmit record, or the next channel when there is none
    NextAfterTxRecord,
    NextAfterEmptyChannel,
    EndChannelPhase, // the end of a Memory write, or the menu phase
};

// A step table's "then": the next step, or what the machine does.
struct TStepThen {
    constexpr TStepThen(TTransferStep Step) : Next(Step) {}
    constexpr TStepThen(TStepAction Action) : Action(Action) {}
    TTransferStep Next = TTransferStep::None;
    TStepAction Action = TStepAction::SendNext;
};

// What the answer handler does with the bytes that arrive in the pause after a paced command.
enum class TPauseAnswers {
    Dropped, // taken and dropped; the tick still comes
    Held,    // left queued: the tick purges them
    Heard,   // a refusal of the radio ("?;", "E;", "O;") ends the transfer; anything else is dropped
};

// One row of a step table: the step's command (empty: built by the machine), whether its answer is
// awaited, the pause after a paced command, what follows its answer or its tick, and what becomes of
// the bytes that arrive in its pause.
struct TStepRow {
    TTransferStep Step;
    std::string_view Command;
    bool Query;
    int PacingMs;
    TStepThen Then;
    TPauseAnswers InPause = TPauseAnswers::Dropped;
};

// The words of the step tables: the steps, the actions and these.
namespace StepWords {
using enum TTransferStep;
using enum TStepAction;
inline constexpr bool Query = true;
inline constexpr bool Paced = false;
inline constexpr TPauseAnswers Holds = TPauseAnswers::Held;
inline constexpr TPauseAnswers Hears = TPauseAnswers::Heard;
inline constexpr std::string_view Built{};
} // namespace StepWords

// Which parts of the document a transfer of `Scope` moves.
bool MovesChannels(TTransferScope Scope);
bool MovesMenus(TTransferScope Scope);

// The steps and answer handling that both directions share.
class TTransfer {
public:
    TTransfer(const TTransfer&) = delete;
    TTransfer& operator=(const TTransfer&) = delete;
    virtual ~TTransfer() = default;

    // The port has been opened: the first step.
    TTransferOutput Start();
    // Whether an answer event is taken now; when not, the bytes stay queued for the tick.
    bool TakesAnswer() const;
    // Whether the command in flight is a query: its answer, or the time-out, moves the transfer on.
    bool AwaitsAnswer() const;
    // An answer event: the bytes drained from the receive queue. They are cut into chunks, each up to its
    // ";", line ends left out. While a query is in flight, the first chunk that holds its answer
    // (AnswerInChunk) is taken and what follows it is dropped; chunks without one are line noise. A
    // short answer without the echo ("?;", "N;") is taken only at the end of the bytes, when no chunk
    // after it holds the answer with the echo: that one outranks it. In the pause after a paced command
    // the bytes are dropped, or heard for a refusal. The start of a chunk whose ";" has not come yet is
    // kept for the next event.
    TTransferOutput Answer(std::string_view Received);
    TTransferOutput Tick();
    TTransferOutput TimeOut();
    // Cancel pressed: the next tick or answer ends the transfer.
    void Cancel();

    bool Ended() const { return Finished; }
    TTransferStep CurrentStep() const { return TransferStep; }
    int Progress() const { return Position; }
    int ProgressMax() const { return Max; }

protected:
    // `Steps`: the direction's own steps, beside the steps that both directions share.
    TTransfer(std::span<const TStepRow> Steps, const TMainData& Main);

    // The command of a step that its table leaves to the machine, and the direction's own actions
    // (`Payload`: the answer's, empty at a tick).
    virtual std::string BuildCommand(TTransferStep Step) = 0;
    virtual TTransferOutput Act(TStepAction Action, std::string_view Payload) = 0;

    TTransferOutput Send(TTransferStep Step);
    TTransferOutput Finish(TTransferEnd End, std::string Message = {});
    // The end at a tick that has no step to follow: the normal end after the last command, or Cancel.
    TTransferOutput FinishAtTick();
    TTransferOutput InvalidRadio(); // a wrong identity or type code
    TTransferScope Scope() const;   // TransferScope of the document
    // The first channel, and the progress maximum of the scope: 820 (All), 600 (Memory), 220 (Menu).
    void EnterDataPhase();
    // An action that the direction does not carry out: a step table that names it is wired wrongly.
    [[noreturn]] static void UnhandledAction(TStepAction Action);

    // The menu phase: bank `Bank` from its first value, the walk entry now moved, and the step after it
    // (the next value, or the bank selection after the bank's last value).
    TTransferOutput StartBank(int Bank);
    const TMenuWalkEntry& WalkEntry() const { return MenuWalk()[WalkPosition]; }
    // After a value: progress + 1, then the next value or, after the bank's last, its bank selection.
    TTransferOutput NextMenuValue();

    TTransferStep TransferStep = TTransferStep::None;
    int TransferIndex = 0; // channel 0-299 in the channel phase
    int TransferBank = 0;
    std::size_t WalkPosition = 0;
    bool CancelRequested = false;
    std::string SavedMenuSelection;
    int Position = 0;
    int Max = 100;

private:
    // What a chunk (up to and with its ";") does at the step in flight; nothing when it is dropped, or
    // when it is a short answer to the query, which is then kept in `ShortAnswer` (the first one only).
    std::optional<TTransferOutput> TakeChunk(std::string_view Chunk, std::string& ShortAnswer);
    // What follows an answer to the query in flight (AnswerInChunk), cut down to its payload.
    TTransferOutput TakeAnswer(std::string_view Answer);
    // What follows the step of `StepRow`: at its answer (a query) or at its tick (a paced step).
    TTransferOutput Follow(const TStepRow& StepRow, std::string_view Payload);
    const TStepRow* Row(TTransferStep Step) const;
    std::string SavedSelectionCommand() const;

    std::span<const TStepRow> Steps;
    const TMainData& Document;
    bool Finished = false;
    std::string InFlight;   // the command sent last
    std::string Unanswered; // received bytes of an answer whose ";" has not come yet
};

// The read: the radio's identity and type code, then its channels, its two menu banks or both into the
// document.
class TReadTransfer : public TTransfer {
public:
    explicit TReadTransfer(TMainData& Main);

private:
    std::string BuildCommand(TTransferStep Step) override;
    TTransferOutput Act(TStepAction Action, std::string_view Payload) override;
    TTransferOutput StartDataPhase();
    TTransferOutput NextChannel();

    TMainData& Main;
};

// The write: the document's channels, its menu banks or both into the radio. Nothing in the document
// changes.
class TWriteTransfer : public TTransfer {
public:
    explicit TWriteTransfer(const TMainData& Main);

private:
    std::string BuildCommand(TTransferStep Step) override;
    TTransferOutput Act(TStepAction Action, std::string_view Payload) override;
    TTransferOutput StartDataPhase();
    TTransferOutput BeginChannelWrite(int Channel);
    TTransferOutput SendReceiveRecord(); // or, for an empty channel, its empty receive record
    TTransferOutput NextChannel();

    const TMainData& Main;
    bool DcStateFlag = true; // the radio's "DC" state: true after "DC00;", false after "DC11;"
};

// What a write of the document's TransferScope would send wrongly: a ";" or a control character in a
// channel record or a menu value (it cannot stand in a command), or a channel record whose part digit
// and channel number are not its own (the radio would store it in another channel). The message naming
// the first such channel or menu value, or the empty text when everything can be sent.
std::string FindUnsendableData(const TMainData& Main);
