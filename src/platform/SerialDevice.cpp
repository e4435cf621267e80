#include "platform/SerialDevice.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "platform/LineSpeed.h"

namespace {

// SetSpeed looks here first: 9600 is found and gives B9600, while a speed such as 250000 is not
// and goes to SetLineSpeed.
constexpr std::array<std::pair<unsigned, speed_t>, 9> SpeedTable{{{600, B600},
                                                                  {1200, B1200},
                                                                  {2400, B2400},
                                                                  {4800, B4800},
                                                                  {9600, B9600},
                                                                  {19200, B19200},
                                                                  {38400, B38400},
                                                                  {57600, B57600},
                                                                  {115200, B115200}}};

// Indexed by the data bits less 5: 8 bits give index 3, CS8.
constexpr std::array<tcflag_t, 4> ByteSizeFlags{CS5, CS6, CS7, CS8};

// A byte on the line: start bit, eight data bits, stop bit. A line with parity or two stop bits takes a
// little longer, which the next look at the queue finds.
constexpr unsigned BitsPerByte = 10;

class TSystemTransmitQueue : public TTransmitQueue {
public:
    long Write(int Fd, const char* Data, std::size_t Size) override { return ::write(Fd, Data, Size); }
    int Waiting(int Fd) override {
        int count = 0;
        return ::ioctl(Fd, TIOCOUTQ, &count) == 0 ? count : 0;
    }
    void Purge(int Fd) override { ::tcflush(Fd, TCOFLUSH); }
};

TSystemTransmitQueue SystemTransmitQueue;
std::atomic<TTransmitQueue*> ChosenTransmitQueue{&SystemTransmitQueue};

TTransmitQueue& TransmitQueue() {
    return *ChosenTransmitQueue.load();
}

int Milliseconds(TSerialDevice::TDeadline Deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, 1 << 30));
}

} // namespace

void SetTransmitQueue(TTransmitQueue* Queue) {
    ChosenTransmitQueue.store(Queue ? Queue : &SystemTransmitQueue);
}

bool TSerialDevice::Open(const std::string& Path) {
    if (IsOpen())
        return false;
    const int fd = ::open(Path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    termios tio{};
    // flock is taken on the open file, so it also keeps out a second open within this process;
    // TIOCEXCL keeps out other programs that do not lock.
    if (!::isatty(fd) || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd, TIOCEXCL) != 0 ||
        ::tcgetattr(fd, &tio) != 0) {
        ::close(fd);
        return false;
    }
    ::cfmakeraw(&tio);
    tio.c_cflag |= CREAD | CLOCAL;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    const int wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0 || ::tcsetattr(fd, TCSANOW, &tio) != 0) {
        if (wakeFd >= 0)
            ::close(wakeFd);
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
        return false;
    }
    Fd = fd;
    WakeFd = wakeFd;
    SetControlLines(true, true);
    return true;
}

void TSerialDevice::Close() {
    if (!IsOpen())
        return;
    // The exclusive flag belongs to the terminal, not to this descriptor: clear it, or the terminal
    // stays barred while someone else (a pty's other end) keeps it alive.
    ::ioctl(Fd, TIOCNXCL);
    ::close(Fd);
    ::close(WakeFd);
    Fd = WakeFd = -1;
}

bool TSerialDevice::Change(void (*Edit)(termios&, unsigned), unsigned Value) {
    termios tio{};
    if (!IsOpen() || ::tcgetattr(Fd, &tio) != 0)
        return false;
    Edit(tio, Value);
    return ::tcsetattr(Fd, TCSANOW, &tio) == 0;
}

bool TSerialDevice::SetSpeed(unsigned BitsPerSecond) {
    const auto found = std::find_if(SpeedTable.begin(), SpeedTable.end(),
                                    [&](const auto& entry) { return entry.first == BitsPerSecond; });
    // A speed without a termios constant goes through the kernel's arbitrary-speed interface. Either
    // way the driver may take another speed than asked for (its nearest one, or none): what it then
    // reports shows that.
    const bool set =
        found == SpeedTable.end()
            ? IsOpen() && SetLineSpeed(Fd, BitsPerSecond)
            : Change([](termios& tio, unsigned speed) { ::cfsetspeed(&tio, static_cast<speed_t>(speed)); },
                     found->second);
    return set && LineSpeed(Fd) == BitsPerSecond;
}

bool TSerialDevice::SetParity(TLineParity Parity) {
    return Change(
        [](termios& tio, unsigned value) {
            const auto chosen = static_cast<TLineParity>(value);
            tio.c_cflag &= ~(PARENB | PARODD | CMSPAR);
            tio.c_iflag &= ~INPCK;
            if (chosen == TLineParity::None)
                return;
            tio.c_cflag |= PARENB;
            tio.c_iflag |= INPCK;
            if (chosen == TLineParity::Odd || chosen == TLineParity::Mark)
                tio.c_cflag |= PARODD;
            if (chosen == TLineParity::Mark || chosen == TLineParity::Space)
                tio.c_cflag |= CMSPAR;
        },
        static_cast<unsigned>(Parity));
}

bool TSerialDevice::SetByteSize(int Bits) {
    if (Bits < 5 || Bits > 8)
        return false;
    return Change(
        [](termios& tio, unsigned index) { tio.c_cflag = (tio.c_cflag & ~CSIZE) | ByteSizeFlags[index]; },
        static_cast<unsigned>(Bits - 5));
}

bool TSerialDevice::SetTwoStopBits(bool Two) {
    return Change(
        [](termios& tio, unsigned on) {
            if (on)
                tio.c_cflag |= CSTOPB;
            else
                tio.c_cflag &= ~CSTOPB;
        },
        Two);
}

bool TSerialDevice::SetHandshake(THandshake Handshake, char Xon, char Xoff) {
    const unsigned packed = static_cast<unsigned>(Handshake) | static_cast<unsigned char>(Xon) << 8 |
                            static_cast<unsigned>(static_cast<unsigned char>(Xoff)) << 16;
    return Change(
        [](termios& tio, unsigned value) {
            const auto chosen = static_cast<THandshake>(value & 0xFF);
            tio.c_cflag &= ~CRTSCTS;
            tio.c_iflag &= ~(IXON | IXOFF | IXANY);
            if (chosen == THandshake::RtsCts)
                tio.c_cflag |= CRTSCTS;
            if (chosen == THandshake::XonXoff)
                tio.c_iflag |= IXON | IXOFF;
            tio.c_cc[VSTART] = static_cast<cc_t>(value >> 8);
            tio.c_cc[VSTOP] = static_cast<cc_t>(value >> 16);
        },
        packed);
}

void TSerialDevice::SetControlLines(bool Dtr, bool Rts) {
    if (!IsOpen())
        return;
    // A pty has no modem lines and refuses these; a real port takes them.
    int on = (Dtr ? TIOCM_DTR : 0) | (Rts ? TIOCM_RTS : 0);
    int off = (Dtr ? 0 : TIOCM_DTR) | (Rts ? 0 : TIOCM_RTS);
    if (on)
        ::ioctl(Fd, TIOCMBIS, &on);
    if (off)
        ::ioctl(Fd, TIOCMBIC, &off);
}

long TSerialDevice::ReadAvailable(char* Buffer, std::size_t Size) {
    if (!IsOpen()) {
        errno = EBADF;
        return -1;
    }
    return ::read(Fd, Buffer, Size);
}

TSerialDevice::TWaitResult TSerialDevice::WaitForInput() {
    for (;;) {
        pollfd fds[2] = {{Fd, POLLIN, 0}, {WakeFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return TWaitResult::Failed;
        }
        if (fds[1].revents != 0)
            return TWaitResult::Woken;
        // A hang-up also reports the line readable; what is left of the data is read first.
        const bool failed = (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
        if ((fds[0].revents & POLLIN) && !(failed && BytesWaitingIn() == 0))
            return TWaitResult::Data;
        return TWaitResult::Failed;
    }
}

void TSerialDevice::Wake() {
    if (WakeFd >= 0)
        ::eventfd_write(WakeFd, 1);
}

TSerialDevice::TWriteResult TSerialDevice::Write(const char* Data, std::size_t Size, TDeadline Deadline) {
    while (Size > 0) {
        const long written = IsOpen() ? TransmitQueue().Write(Fd, Data, Size) : -1;
        if (written > 0) {
            Data += written;
            Size -= static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno != EAGAIN)
            return TWriteResult::Failed;
        pollfd out{Fd, POLLOUT, 0};
        const int ready = ::poll(&out, 1, Milliseconds(Deadline));
        if (ready == 0)
            return TWriteResult::Timeout;
        if (ready < 0 && errno != EINTR)
            return TWriteResult::Failed;
    }
    return WaitUntilSent(Deadline);
}

TSerialDevice::TWriteResult TSerialDevice::WaitUntilSent(TDeadline Deadline) {
    // The driver tells no moment at which its queue empties: look again after about the time that what
    // it holds takes on the line (between 1 and 20 ms, whatever speed the driver reports). What sits in
    // a UART's own FIFO once the queue is empty leaves within a few milliseconds more.
    const unsigned speed = std::max(1u, LineSpeed(Fd));
    for (int waiting; (waiting = BytesWaitingOut()) > 0;) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= Deadline)
            return TWriteResult::Timeout;
        const auto onTheLine =
            std::chrono::microseconds(1'000'000ull * BitsPerByte * unsigned(waiting) / speed);
        const TDeadline::duration look = std::clamp<TDeadline::duration>(
            onTheLine, std::chrono::milliseconds(1), std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::min(look, Deadline - now));
    }
    return TWriteResult::Done;
}

int TSerialDevice::BytesWaitingIn() const {
    int count = 0;
    return IsOpen() && ::ioctl(Fd, FIONREAD, &count) == 0 ? count : 0;
}

int TSerialDevice::BytesWaitingOut() const {
    return IsOpen() ? TransmitQueue().Waiting(Fd) : 0;
}

void TSerialDevice::Purge(bool Input, bool Output) {
    if (!IsOpen())
        return;
    if (Input)
        ::tcflush(Fd, TCIFLUSH);
    if (Output)
        TransmitQueue().Purge(Fd);
}

void TSerialDevice::SetBreak(bool On) {
    if (IsOpen())
        ::ioctl(Fd, On ? TIOCSBRK : TIOCCBRK);
}
