#pragma once
// The simulated radio: the far end of a pty that answers the radio's command protocol. It keeps 300
// channels and two menu banks of its own, so that a write followed by a read gives the same data back,
// logs every command with the time it arrived, and misbehaves on request. Point a port name at
// DevicePath() (UseAs) and the program talks to it as to the radio.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <termios.h>
#include <thread>
#include <vector>

#include "support/RadioModel.h"

class SimRadio {
public:
    using Clock = std::chrono::steady_clock;
    struct Command {
        std::string text; // with its ";"
        Clock::time_point arrived;
        std::size_t read;             // the number of the read from the line that completed it
        Clock::time_point answered{}; // when the last piece of its answer went out; none without one
    };
    static constexpr int ChannelCount = RadioModel::ChannelCount;

    SimRadio();
    ~SimRadio();
    SimRadio(const SimRadio&) = delete;
    SimRadio& operator=(const SimRadio&) = delete;

    const std::string& DevicePath() const { return SlavePath; }
    // Points the port name of the settings here (in the Qt-side fixtures: the settings are Qt's).
    void UseAs(const std::string& portName = "COM1") const;
    termios LineSettings() const; // the terminal state of the pty's line
    unsigned LineSpeed() const;   // its speed in bits per second, also one without a termios constant

    // The radio's own state.
    void SetIdentity(std::string identity); // "019"
    void SetTypeCode(std::string typeCode); // "600"
    void SetScanState(std::string state);   // "0"
    void SetChannel(int channel, std::string rxRecord, std::string txRecord = {});
    std::string Record(int part, int channel) const; // as stored; empty for an empty part
    void SetMenuValue(int bank, const std::string& address, std::string value);
    void RefuseChannels(std::set<int> channels); // memory writes into them answered "?;", not stored
    std::string MenuValue(int bank, const std::string& address) const; // "0" when never written
    int SelectedBank() const;
    void SelectBank(int bank);
    RadioModel Model() const; // a copy of the radio's whole state

    // Misbehaviour.
    void SilenceFrom(std::size_t commandNumber);          // no answer to this command (from 1) and later
    void SetAnswerDelay(std::chrono::milliseconds delay); // every answer this much later
    void SplitAnswers(std::size_t pieceLength);           // each answer in writes of this many bytes
    void SetJunk(std::string junk);                       // written before every answer
    void SetOverlongAnswers(std::size_t extraCharacters); // answers padded before their ";"
    // Replaces what the radio sends for each command (the model's answer, "" for none) by what
    // `reply` gives: answers twice, late, wrong, with noise around them. Runs on the radio's thread.
    using Reply = std::function<std::string(const std::string& command, const std::string& answer)>;
    void SetReply(Reply reply);
    // The line goes away, as a USB adapter that is pulled: the program's side sees a hang-up.
    void Hangup();

    std::vector<Command> Log() const;
    std::vector<std::string> LoggedTexts() const;
    // Waits (without spinning) until at least count commands have arrived; false after the timeout.
    bool WaitForCommands(std::size_t count, std::chrono::milliseconds timeout) const;
    // Bytes straight onto the line, as if the radio sent them.
    void Send(std::string_view bytes);
    // Bytes sent that wait in the line's receive buffer for the program to read them.
    int Undelivered() const;

private:
    void Run();
    void CloseLine();
    void Respond(std::string answer, std::size_t logIndex);
    bool Pause(std::chrono::milliseconds duration) const; // false when the radio is being stopped

    int MasterFd = -1;
    int SlaveFd = -1; // held so that the line stays up while the program has it closed
    int StopFd = -1;
    int HangupFd = -1;
    std::string SlavePath;

    mutable std::mutex Mutex;
    mutable std::condition_variable CommandLogged;
    std::mutex WriteMutex;
    std::string Pending;
    std::vector<Command> CommandLog;
    RadioModel State;
    std::size_t SilentFrom = 0;
    std::chrono::milliseconds AnswerDelay{0};
    std::size_t PieceLength = 0;
    std::string Junk;
    std::size_t ExtraCharacters = 0;
    Reply CustomReply;
    std::thread Thread;
};
