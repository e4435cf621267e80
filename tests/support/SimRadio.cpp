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
    masterFd_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    std::array<char, 128> name{};
    if (masterFd_ < 0 || ::grantpt(masterFd_) != 0 || ::unlockpt(masterFd_) != 0 ||
        ::ptsname_r(masterFd_, name.data(), name.size()) != 0)
        throw std::runtime_error("no pty for the simulated radio");
    devicePath_ = name.data();
    slaveFd_ = ::open(devicePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    if (slaveFd_ < 0 || ::tcgetattr(slaveFd_, &tio) != 0)
        throw std::runtime_error("cannot open the pty of the simulated radio");
    ::cfmakeraw(&tio); // no echo of the radio's own answers before the program sets the line up
    ::tcsetattr(slaveFd_, TCSANOW, &tio);
    stopFd_ = ::eventfd(0, EFD_CLOEXEC);
    hangupFd_ = ::eventfd(0, EFD_CLOEXEC);
    thread_ = std::thread(&SimRadio::Run, this);
}

SimRadio::~SimRadio() {
    ::eventfd_write(stopFd_, 1);
    thread_.join();
    ::close(stopFd_);
    ::close(hangupFd_);
    CloseLine();
}

void SimRadio::CloseLine() {
    std::lock_guard lock(writeMutex_);
    if (masterFd_ < 0)
        return;
    ::close(slaveFd_);
    ::close(masterFd_);
    slaveFd_ = masterFd_ = -1;
}

void SimRadio::Hangup() {
    ::eventfd_write(hangupFd_, 1);
}

termios SimRadio::LineSettings() const {
    termios tio{};
    ::tcgetattr(slaveFd_, &tio);
    return tio;
}

unsigned SimRadio::LineSpeed() const {
    return ::LineSpeed(slaveFd_);
}

int SimRadio::Undelivered() const {
    int count = 0;
    return ::ioctl(slaveFd_, FIONREAD, &count) == 0 ? count : -1;
}

void SimRadio::SetIdentity(std::string identity) {
    std::lock_guard lock(mutex_);
    model_.identity = std::move(identity);
}

void SimRadio::SetTypeCode(std::string typeCode) {
    std::lock_guard lock(mutex_);
    model_.typeCode = std::move(typeCode);
}

void SimRadio::SetScanState(std::string state) {
    std::lock_guard lock(mutex_);
    model_.scanState = std::move(state);
}

void SimRadio::SetChannel(int channel, std::string rxRecord, std::string txRecord) {
    std::lock_guard lock(mutex_);
    model_.channels.at(static_cast<std::size_t>(channel)) = {std::move(rxRecord), std::move(txRecord)};
}

std::string SimRadio::Record(int part, int channel) const {
    std::lock_guard lock(mutex_);
    const RadioModel::Channel& stored = model_.channels.at(static_cast<std::size_t>(channel));
    return part == 0 ? stored.rx : stored.tx;
}

void SimRadio::SetMenuValue(int bank, const std::string& address, std::string value) {
    std::lock_guard lock(mutex_);
    model_.banks[bank & 1][address] = std::move(value);
}

std::string SimRadio::MenuValue(int bank, const std::string& address) const {
    std::lock_guard lock(mutex_);
    return model_.MenuValue(bank, address);
}

RadioModel SimRadio::Model() const {
    std::lock_guard lock(mutex_);
    return model_;
}

int SimRadio::SelectedBank() const {
    std::lock_guard lock(mutex_);
    return model_.selectedBank;
}

void SimRadio::SelectBank(int bank) {
    std::lock_guard lock(mutex_);
    model_.selectedBank = bank & 1;
}

void SimRadio::SilenceFrom(std::size_t commandNumber) {
    std::lock_guard lock(mutex_);
    silentFrom_ = commandNumber;
}

void SimRadio::SetAnswerDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    delay_ = delay;
}

void SimRadio::SplitAnswers(std::size_t pieceLength) {
    std::lock_guard lock(mutex_);
    pieceLength_ = pieceLength;
}

void SimRadio::SetJunk(std::string junk) {
    std::lock_guard lock(mutex_);
    junk_ = std::move(junk);
}

void SimRadio::SetOverlongAnswers(std::size_t extraCharacters) {
    std::lock_guard lock(mutex_);
    overlong_ = extraCharacters;
}

void SimRadio::SetReply(Reply reply) {
    std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
}

std::vector<SimRadio::Command> SimRadio::Log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

std::vector<std::string> SimRadio::LoggedTexts() const {
    std::vector<std::string> texts;
    for (const Command& command : Log())
        texts.push_back(command.text);
    return texts;
}

bool SimRadio::WaitForCommands(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return logged_.wait_for(lock, timeout, [&] { return log_.size() >= count; });
}

void SimRadio::Send(std::string_view bytes) {
    std::lock_guard lock(writeMutex_);
    while (!bytes.empty() && masterFd_ >= 0) {
        const ssize_t written = ::write(masterFd_, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR)
            return;
        // The program's side is full: wait until it takes more, or the radio is stopped.
        pollfd fds[2] = {{masterFd_, POLLOUT, 0}, {stopFd_, POLLIN, 0}};
        if (::poll(fds, 2, -1) > 0 && fds[1].revents != 0)
            return;
    }
}

bool SimRadio::Pause(std::chrono::milliseconds duration) const {
    pollfd stop{stopFd_, POLLIN, 0};
    return ::poll(&stop, 1, static_cast<int>(duration.count())) == 0;
}

void SimRadio::Run() {
    std::array<char, 512> buffer;
    std::size_t reads = 0;
    for (;;) {
        pollfd fds[3] = {{stopFd_, POLLIN, 0}, {hangupFd_, POLLIN, 0}, {masterFd_, POLLIN, 0}};
        if (::poll(fds, masterFd_ < 0 ? 2 : 3, -1) < 0 && errno != EINTR)
            return;
        if (fds[0].revents != 0)
            return;
        if (fds[1].revents != 0) {
            eventfd_t ignored;
            ::eventfd_read(hangupFd_, &ignored);
            CloseLine();
            continue;
        }
        if (masterFd_ < 0 || !(fds[2].revents & POLLIN))
            continue;
        const ssize_t got = ::read(masterFd_, buffer.data(), buffer.size());
        if (got <= 0)
            continue;
        ++reads;
        pending_.append(buffer.data(), static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending_.find(';')) != std::string::npos;) {
            const std::string command = pending_.substr(0, end + 1);
            pending_.erase(0, end + 1);
            std::string answer;
            std::size_t index;
            Reply reply;
            {
                std::lock_guard lock(mutex_);
                index = log_.size();
                log_.push_back({command, Clock::now(), reads});
                answer = model_.Answer(command);
                if (silentFrom_ != 0 && log_.size() >= silentFrom_)
                    answer.clear();
                reply = reply_;
            }
            logged_.notify_all();
            if (reply)
                answer = reply(command, answer);
            if (!answer.empty())
                Respond(std::move(answer), index);
        }
    }
}

void SimRadio::Respond(std::string answer, std::size_t logIndex) {
    std::chrono::milliseconds delay;
    std::size_t pieceLength;
    {
        std::lock_guard lock(mutex_);
        delay = delay_;
        pieceLength = pieceLength_;
        answer.insert(answer.size() - 1, std::string(overlong_, '0'));
        answer.insert(0, junk_);
    }
    if (delay.count() > 0 && !Pause(delay))
        return;
    if (pieceLength == 0)
        pieceLength = answer.size();
    for (std::size_t at = 0; at < answer.size(); at += pieceLength) {
        // A short gap between the pieces, so that each reaches the other end as a read of its own.
        if (at > 0 && !Pause(std::chrono::milliseconds(5)))
            return;
        if (at + pieceLength >= answer.size()) {
            std::lock_guard lock(mutex_);
            log_[logIndex].answered = Clock::now();
        }
        Send(std::string_view(answer).substr(at, pieceLength));
    }
}
