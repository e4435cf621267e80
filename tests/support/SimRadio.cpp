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

namespace {

// Commands that the radio takes without an answer.
constexpr std::array<std::string_view, 7> Accepted{"TC 1", "AI0", "DC11", "DC00", "SB1", "FR0", "FT0"};
constexpr std::size_t EmptyRecordZeros = 41;

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The channel number of "pccc..." (p the part digit), or -1.
int ChannelOf(std::string_view record) {
    if (record.size() < 4 || (record[0] != '0' && record[0] != '1') || !IsDigits(record.substr(1, 3)))
        return -1;
    const int channel = std::stoi(std::string(record.substr(1, 3)));
    return channel < SimRadio::ChannelCount ? channel : -1;
}

// A menu value as the radio holds it; "0" for one never written.
std::string ValueIn(const std::map<std::string, std::string>& bank, const std::string& address) {
    const auto found = bank.find(address);
    return found == bank.end() ? "0" : found->second;
}

std::string EmptyRecord(char part, int channel) {
    char number[8];
    std::snprintf(number, sizeof number, "%03d", channel);
    return part + std::string(number) + std::string(EmptyRecordZeros, '0');
}

} // namespace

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
    thread_ = std::thread(&SimRadio::Run, this);
}

SimRadio::~SimRadio() {
    ::eventfd_write(stopFd_, 1);
    thread_.join();
    ::close(stopFd_);
    ::close(slaveFd_);
    ::close(masterFd_);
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
    identity_ = std::move(identity);
}

void SimRadio::SetTypeCode(std::string typeCode) {
    std::lock_guard lock(mutex_);
    typeCode_ = std::move(typeCode);
}

void SimRadio::SetScanState(std::string state) {
    std::lock_guard lock(mutex_);
    scanState_ = std::move(state);
}

void SimRadio::SetChannel(int channel, std::string rxRecord, std::string txRecord) {
    std::lock_guard lock(mutex_);
    channels_.at(static_cast<std::size_t>(channel)) = {std::move(rxRecord), std::move(txRecord)};
}

std::string SimRadio::Record(int part, int channel) const {
    std::lock_guard lock(mutex_);
    const Channel& stored = channels_.at(static_cast<std::size_t>(channel));
    return part == 0 ? stored.rx : stored.tx;
}

void SimRadio::SetMenuValue(int bank, const std::string& address, std::string value) {
    std::lock_guard lock(mutex_);
    banks_[bank & 1][address] = std::move(value);
}

std::string SimRadio::MenuValue(int bank, const std::string& address) const {
    std::lock_guard lock(mutex_);
    return ValueIn(banks_[bank & 1], address);
}

int SimRadio::SelectedBank() const {
    std::lock_guard lock(mutex_);
    return selectedBank_;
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
    while (!bytes.empty()) {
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
    for (;;) {
        pollfd fds[2] = {{masterFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        if (fds[1].revents != 0)
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        const ssize_t got = ::read(masterFd_, buffer.data(), buffer.size());
        if (got <= 0)
            continue;
        pending_.append(buffer.data(), static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending_.find(';')) != std::string::npos;) {
            const std::string command = pending_.substr(0, end + 1);
            pending_.erase(0, end + 1);
            std::string answer;
            {
                std::lock_guard lock(mutex_);
                log_.push_back({command, Clock::now()});
                answer = Answer(command);
                if (silentFrom_ != 0 && log_.size() >= silentFrom_)
                    answer.clear();
            }
            logged_.notify_all();
            if (!answer.empty())
                Respond(std::move(answer));
        }
    }
}

std::string SimRadio::Answer(const std::string& command) {
    const std::string body = command.substr(0, command.size() - 1);
    const std::string_view letters = std::string_view(body).substr(0, 2);
    if (body == "ID")
        return "ID" + identity_ + ";";
    if (body == "TY")
        return "TY" + typeCode_ + ";";
    if (body == "SC")
        return "SC" + scanState_ + ";";
    if (body == "MF")
        return "MF" + std::to_string(selectedBank_) + ";";
    if (body == "MF0" || body == "MF1") {
        selectedBank_ = body[2] - '0';
        return {};
    }
    if (letters == "SC" && body.size() == 3 && IsDigits(body.substr(2))) {
        scanState_ = body.substr(2);
        return {};
    }
    if (letters == "MR" && body.size() == 6 && ChannelOf(body.substr(2)) >= 0) {
        const char part = body[2];
        const int number = ChannelOf(body.substr(2));
        const Channel& channel = channels_[static_cast<std::size_t>(number)];
        if (part == '0')
            return "MR" + (channel.rx.empty() ? EmptyRecord('0', number) : channel.rx) + ";";
        if (!channel.tx.empty())
            return "MR" + channel.tx + ";";
        // A simplex channel answers its receive record as the transmit part.
        return "MR" + (channel.rx.empty() ? EmptyRecord('1', number) : '1' + channel.rx.substr(1)) + ";";
    }
    if (letters == "MW" && ChannelOf(body.substr(2)) >= 0) {
        const std::string record = body.substr(2);
        Channel& channel = channels_[static_cast<std::size_t>(ChannelOf(record))];
        if (record[0] == '1') {
            channel.tx = record;
        } else {
            const bool empty = record.find_first_not_of('0', 4) == std::string::npos;
            channel = {empty ? std::string() : record, {}}; // a new receive record is simplex until MW1
        }
        return {};
    }
    if (letters == "EX" && body.size() >= 9 && IsDigits(body.substr(2, 7))) {
        const std::string address = body.substr(2, 7);
        auto& bank = banks_[selectedBank_];
        if (body.size() == 9)
            return "EX" + address + ValueIn(bank, address) + ";";
        bank[address] = body.substr(9);
        return {};
    }
    if (std::find(Accepted.begin(), Accepted.end(), body) != Accepted.end())
        return {};
    return "?;";
}

void SimRadio::Respond(std::string answer) {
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
        Send(std::string_view(answer).substr(at, pieceLength));
    }
}
