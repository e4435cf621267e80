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
#include <span>
#include <string>
#include <string_view>

#include "radio/RadioProtocol.h"

struct TMainData;

enum class TTransferEnd {
    None,         // the transfer goes on
    Completed,    // every value of the scope was moved
    Cancelled,    // Cancel taken up at a tick or an answer
    InvalidRadio, // wrong identity (or, writing, wrong type)
    TimedOut,     // no answer to a query
};

struct TTransferOutput {
    // Written to the port in one write of its full length; empty: nothing is sent.
    std::string Command;
    // Above 0: a paced command. Timer2 gets this interval and is started before the write.
    int PacingMs = 0;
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

// One row of a step table: the step's command (empty: built by the machine), whether its answer is
// awaited, and the step that follows its tick (Computed: the machine decides).
struct TStepRow {
    int Step;
    std::string_view Command;
    bool Query;
    int PacingMs;   // paced steps: the pause after the command
    int Next;       // paced steps: the step sent at the tick, or Computed
    bool HoldsData; // the answer handler leaves received bytes queued (the tick purges them)
};

inline constexpr int Computed = -1;
inline constexpr int CancelledStep = 999;
inline constexpr int EmptyChannelStep = 998; // the write of an empty channel

// The words of the step tables.
namespace StepWords {
inline constexpr bool Query = true;
inline constexpr bool Paced = false;
inline constexpr bool Holds = true;
} // namespace StepWords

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
    // An answer event: the bytes drained from the receive queue. They are taken as answers one by one,
    // each up to its ";", line ends left out: one that repeats another command than the query in flight
    // is dropped, the first other one is taken, and what follows it is dropped. The start of an answer
    // whose ";" has not come yet is kept for the next event.
    TTransferOutput Answer(std::string_view Received);
    TTransferOutput Tick();
    TTransferOutput TimeOut();
    // Cancel pressed: the next tick or answer ends the transfer.
    void Cancel();

    bool Ended() const { return Finished; }
    int CurrentStep() const { return TransferStep; }
    int Progress() const { return Position; }
    int ProgressMax() const { return Max; }

protected:
    // `Steps`: the direction's own steps, beside the steps that both directions share.
    TTransfer(std::span<const TStepRow> Steps, const TMainData& Main);

    // The step's command text and what its answer or its tick does, for the steps the table leaves to
    // the machine.
    virtual std::string BuildCommand(int StepNumber) = 0;
    virtual TTransferOutput OnAnswer(std::string_view Payload) = 0;
    virtual TTransferOutput OnTick() = 0;

    TTransferOutput Send(int StepNumber);
    TTransferOutput TakeAnswer(std::string_view Received);
    TTransferOutput Finish(TTransferEnd End, std::string Message = {});
    // The end at a tick that has no step to follow: the normal end after the last command, or Cancel.
    TTransferOutput FinishAtTick();
    std::string SavedSelectionCommand() const; // step 31
    TTransferOutput InvalidRadio();            // a wrong identity or type code
    const TStepRow* Row(int StepNumber) const;
    int Scope() const; // TransferScope of the document: 0 All, 1 Memory, 2 Menu
    bool MovesChannels() const { return Scope() == 0 || Scope() == 1; }
    // The first channel, and the progress maximum of the scope: 820 (All), 600 (Memory), 220 (Menu).
    void EnterDataPhase();

    // The menu phase: bank `Bank` from its first value, the walk entry now moved, and the step after it
    // (the next value, or the bank selection after the bank's last value).
    TTransferOutput StartBank(int Bank);
    const TMenuWalkEntry& WalkEntry() const { return MenuWalk()[WalkPosition]; }
    // After a value: progress + 1, then the next value or, after the bank's last, its bank selection.
    TTransferOutput NextMenuValue();

    int TransferStep = 0;
    int TransferIndex = 0; // channel 0-299 in the channel phase
    int TransferBank = 0;
    std::size_t WalkPosition = 0;
    bool CancelRequested = false;
    std::string SavedMenuSelection;
    int Position = 0;
    int Max = 100;

private:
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
    std::string BuildCommand(int StepNumber) override;
    TTransferOutput OnAnswer(std::string_view Payload) override;
    TTransferOutput OnTick() override;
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
    std::string BuildCommand(int StepNumber) override;
    TTransferOutput OnAnswer(std::string_view Payload) override;
    TTransferOutput OnTick() override;
    TTransferOutput StartDataPhase();
    TTransferOutput BeginChannelWrite(int Channel);
    TTransferOutput SendReceiveRecord(); // step 25, or 998 for an empty channel
    TTransferOutput NextChannel();

    const TMainData& Main;
    bool DcStateFlag = true; // the radio's "DC" state: true after "DC00;", false after "DC11;"
};

// What a write of the document's TransferScope would send wrongly: a ";" or a control character in a
// channel record or a menu value (it cannot stand in a command), or a channel record whose part digit
// and channel number are not its own (the radio would store it in another channel). The message naming
// the first such channel or menu value, or the empty text when everything can be sent.
std::string FindUnsendableData(const TMainData& Main);
