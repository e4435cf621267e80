/*
 * Runs a radio on the master end of a pty. One thread reads the line, cuts it into commands at
 * each ";", logs them, gets the answers from the model and sends them back, delayed, split or
 * padded as the test asked. Mutex guards the model, the log and the misbehaviour settings;
 * WriteMutex guards writing to the line and closing it.
 */
#include "support/SimRadio.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/LineSpeed.h"
#include "support/RadioModel.h"

SimRadio::SimRadio() {
    // Non-blocking, so that a full line makes Send poll, where a stop can wake it, instead of
    // hanging in write.
    MasterFd = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    std::array<char, 128> name{};
    if (MasterFd < 0 || ::grantpt(MasterFd) != 0 || ::unlockpt(MasterFd) != 0 ||
        ::ptsname_r(MasterFd, name.data(), name.size()) != 0)
        throw std::runtime_error("no pty for the simulated radio");
    SlavePath = name.data();
    SlaveFd = ::open(SlavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    if (SlaveFd < 0 || ::tcgetattr(SlaveFd, &tio) != 0)
        throw std::runtime_error("cannot open the pty of the simulated radio");
    ::cfmakeraw(&tio); // no echo of the radio's own answers before the program sets the line up
    ::tcsetattr(SlaveFd, TCSANOW, &tio);
    StopFd = ::eventfd(0, EFD_CLOEXEC);
    HangupFd = ::eventfd(0, EFD_CLOEXEC);
    Thread = std::thread(&SimRadio::Run, this);
}

// StopFd is never read, so one write keeps it readable and wakes the thread from its polls in Run,
// Pause and Send. The descriptors are closed only after the join, when the thread no longer polls
// them.
SimRadio::~SimRadio() {
    ::eventfd_write(StopFd, 1);
    Thread.join();
    ::close(StopFd);
    ::close(HangupFd);
    CloseLine();
}

// Runs on the radio's thread or after its join, so Run may read MasterFd without a lock;
// WriteMutex keeps a Send from another thread off descriptors being closed. The -1 makes a second
// call do nothing.
void SimRadio::CloseLine() {
    std::lock_guard lock(WriteMutex);
    if (MasterFd < 0)
        return;
    ::close(SlaveFd);
    ::close(MasterFd);
    SlaveFd = MasterFd = -1;
}

// Only signals: the radio's thread closes the line when it next polls in Run, so the line may
// still be up on return.
void SimRadio::Hangup() {
    ::eventfd_write(HangupFd, 1);
}

termios SimRadio::LineSettings() const {
    termios tio{};
    ::tcgetattr(SlaveFd, &tio);
    return tio;
}

unsigned SimRadio::LineSpeed() const {
    return ::LineSpeed(SlaveFd);
}

int SimRadio::Undelivered() const {
    int count = 0;
    return ::ioctl(SlaveFd, FIONREAD, &count) == 0 ? count : -1;
}

void SimRadio::SetIdentity(std::string identity) {
    std::lock_guard lock(Mutex);
    State.identity = std::move(identity);
}

void SimRadio::SetTypeCode(std::string typeCode) {
    std::lock_guard lock(Mutex);
    State.typeCode = std::move(typeCode);
}

void SimRadio::SetScanState(std::string state) {
    std::lock_guard lock(Mutex);
    State.scanState = std::move(state);
}

void SimRadio::SetChannel(int channel, std::string rxRecord, std::string txRecord) {
    std::lock_guard lock(Mutex);
    // at() throws for a channel outside 0 to 299, a negative one included, as the cast makes it
    // huge.
    State.channels.at(static_cast<std::size_t>(channel)) = {std::move(rxRecord), std::move(txRecord)};
}

std::string SimRadio::Record(int part, int channel) const {
    std::lock_guard lock(Mutex);
    const RadioModel::Channel& stored = State.channels.at(static_cast<std::size_t>(channel));
    return part == 0 ? stored.rx : stored.tx;
}

void SimRadio::SetMenuValue(int bank, const std::string& address, std::string value) {
    std::lock_guard lock(Mutex);
    State.banks[bank & 1][address] = std::move(value);
}

void SimRadio::RefuseChannels(std::set<int> channels) {
    std::lock_guard lock(Mutex);
    State.refusedChannels = std::move(channels);
}

std::string SimRadio::MenuValue(int bank, const std::string& address) const {
    std::lock_guard lock(Mutex);
    return State.MenuValue(bank, address);
}

RadioModel SimRadio::Model() const {
    std::lock_guard lock(Mutex);
    return State;
}

int SimRadio::SelectedBank() const {
    std::lock_guard lock(Mutex);
    return State.selectedBank;
}

void SimRadio::SelectBank(int bank) {
    std::lock_guard lock(Mutex);
    State.selectedBank = bank & 1;
}

// Counts over the whole log, so 3 silences the third command since the start and those after it; 0
// switches the silence off.
void SimRadio::SilenceFrom(std::size_t commandNumber) {
    std::lock_guard lock(Mutex);
    SilentFrom = commandNumber;
}

void SimRadio::SetAnswerDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(Mutex);
    AnswerDelay = delay;
}

void SimRadio::SplitAnswers(std::size_t pieceLength) {
    std::lock_guard lock(Mutex);
    PieceLength = pieceLength;
}

void SimRadio::SetJunk(std::string junk) {
    std::lock_guard lock(Mutex);
    Junk = std::move(junk);
}

void SimRadio::SetOverlongAnswers(std::size_t extraCharacters) {
    std::lock_guard lock(Mutex);
    ExtraCharacters = extraCharacters;
}

void SimRadio::SetReply(Reply reply) {
    std::lock_guard lock(Mutex);
    CustomReply = std::move(reply);
}

std::vector<SimRadio::Command> SimRadio::Log() const {
    std::lock_guard lock(Mutex);
    return CommandLog;
}

std::vector<std::string> SimRadio::LoggedTexts() const {
    std::vector<std::string> texts;
    // Log() locks and copies by itself; holding Mutex here as well would deadlock.
    for (const Command& command : Log())
        texts.push_back(command.text);
    return texts;
}

bool SimRadio::WaitForCommands(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(Mutex);
    return CommandLogged.wait_for(lock, timeout, [&] { return CommandLog.size() >= count; });
}

// WriteMutex is held for the whole call, so bytes from a test do not land inside a piece that the
// radio is sending.
void SimRadio::Send(std::string_view bytes) {
    std::lock_guard lock(WriteMutex);
    while (!bytes.empty() && MasterFd >= 0) {
        const ssize_t written = ::write(MasterFd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR)
            return;
        // The program's side is full: wait until it takes more, or the radio is stopped.
        pollfd fds[2] = {{MasterFd, POLLOUT, 0}, {StopFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) > 0 && fds[1].revents != 0)
            return;
    }
}

bool SimRadio::Pause(std::chrono::milliseconds duration) const {
    pollfd stop{StopFd, POLLIN, 0};
    // Poll gives 0 when the time ran out; a stop makes StopFd readable and cuts the pause short.
    return ::poll(&stop, 1, static_cast<int>(duration.count())) == 0;
}

void SimRadio::Run() {
    std::array<char, 512> buffer;
    std::size_t reads = 0;
    for (;;) {
        pollfd fds[3] = {{StopFd, POLLIN, 0}, {HangupFd, POLLIN, 0}, {MasterFd, POLLIN, 0}};
        if (::poll(fds, MasterFd < 0 ? 2 : 3, -1) < 0 && errno != EINTR)
            return;
        if (fds[0].revents != 0)
            return;
        if (fds[1].revents != 0) {
            eventfd_t ignored;
            ::eventfd_read(HangupFd, &ignored);
            CloseLine();
            continue;
        }
        if (MasterFd < 0 || !(fds[2].revents & POLLIN))
            continue;
        const ssize_t got = ::read(MasterFd, buffer.data(), buffer.size());
        if (got <= 0)
            continue;
        ++reads;
        Pending.append(buffer.data(), static_cast<std::size_t>(got));
        // Reads need not match commands: "ID;M" yields "ID;" and leaves "M" in Pending for a later
        // read to finish.
        for (std::size_t end; (end = Pending.find(';')) != std::string::npos;) {
            const std::string command = Pending.substr(0, end + 1);
            Pending.erase(0, end + 1);
            std::string answer;
            std::size_t index;
            Reply reply;
            {
                std::lock_guard lock(Mutex);
                index = CommandLog.size();
                CommandLog.push_back({command, Clock::now(), reads});
                // The model runs even for a silenced command, so its state changes though the
                // answer is dropped.
                answer = State.Answer(command);
                if (SilentFrom != 0 && CommandLog.size() >= SilentFrom)
                    answer.clear();
                // Copied so that it runs without the lock and may call this object's locking
                // methods.
                reply = CustomReply;
            }
            CommandLogged.notify_all();
            if (reply)
                answer = reply(command, answer);
            if (!answer.empty())
                Respond(std::move(answer), index);
        }
    }
}

// Runs on the radio's thread, so a delay also holds back the reading and logging of later
// commands.
void SimRadio::Respond(std::string answer, std::size_t logIndex) {
    std::chrono::milliseconds delay;
    std::size_t pieceLength;
    {
        std::lock_guard lock(Mutex);
        delay = AnswerDelay;
        pieceLength = PieceLength;
        // Padding goes before the final character: "ID019;" with 2 extra becomes "ID01900;". The
        // answer must not be empty, or size() - 1 would wrap; Run passes on none that is.
        answer.insert(answer.size() - 1, std::string(ExtraCharacters, '0'));
        answer.insert(0, Junk);
    }
    if (delay.count() > 0 && !Pause(delay))
        return;
    if (pieceLength == 0)
        pieceLength = answer.size();
    for (std::size_t at = 0; at < answer.size(); at += pieceLength) {
        // A short gap between the pieces, so that each reaches the other end as a read of its own.
        if (at > 0 && !Pause(std::chrono::milliseconds(5)))
            return;
        // Stamped before the last piece goes out, so a test that has read the whole answer finds
        // the time set. Ten characters in pieces of 4 start at 0, 4 and 8, and 8 + 4 reaches the
        // end.
        if (at + pieceLength >= answer.size()) {
            std::lock_guard lock(Mutex);
            CommandLog[logIndex].answered = Clock::now();
        }
        Send(std::string_view(answer).substr(at, pieceLength));
    }
}
