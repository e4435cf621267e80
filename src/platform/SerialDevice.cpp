/*
 * Drives a terminal through two descriptors: the line itself, and an eventfd through which another
 * thread can end a wait. Open prepares both and Close gives both up. The line settings go through
 * a cycle of fetching the terminal state, editing it and storing it, so that a setting made
 * earlier survives the next one. The line stays non-blocking; waiting is left to poll, without
 * limit for input and up to a deadline for output.
 */
#include "platform/SerialDevice.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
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

// The time left, in the form poll takes. Rounding up turns 0.3 ms into 1, so the wait does not end
// before the deadline. A deadline already passed gives 0, with which poll only looks; a negative
// number would make it wait without limit.
int Milliseconds(SerialDevice::Deadline deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, 1 << 30));
}

} // namespace

bool SerialDevice::Open(const std::string& path) {
    if (IsOpen())
        return false;
    // O_NONBLOCK keeps the open from waiting for a carrier and stays set for the reads and writes.
    // O_NOCTTY keeps the device from becoming the controlling terminal of the process.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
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
    // With no minimum count and no timer, a read does not wait for more bytes to arrive.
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
    // The members are set only when everything has succeeded, so a failed Open leaves the object
    // closed. SetControlLines does nothing without fd_, so it has to come after.
    fd_ = fd;
    wakeFd_ = wakeFd;
    SetControlLines(true, true);
    return true;
}

void SerialDevice::Close() {
    if (!IsOpen())
        return;
    // The exclusive flag belongs to the terminal, not to this descriptor: clear it, or the terminal
    // stays barred while someone else (a pty's other end) keeps it alive.
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    ::close(wakeFd_);
    fd_ = wakeFd_ = -1;
}

// Stores the edited state at once, without waiting for queued output to drain. `edit` is a plain
// function pointer, so the lambdas passed in cannot capture; whatever they need has to fit into
// `value`.
bool SerialDevice::Change(void (*edit)(termios&, unsigned), unsigned value) {
    termios tio{};
    if (!IsOpen() || ::tcgetattr(fd_, &tio) != 0)
        return false;
    edit(tio, value);
    return ::tcsetattr(fd_, TCSANOW, &tio) == 0;
}

bool SerialDevice::SetSpeed(unsigned bitsPerSecond) {
    const auto found = std::find_if(SpeedTable.begin(), SpeedTable.end(),
                                    [&](const auto& entry) { return entry.first == bitsPerSecond; });
    // A speed without a termios constant goes through the kernel's arbitrary-speed interface. Either
    // way the driver may take another speed than asked for (its nearest one, or none): what it then
    // reports shows that.
    const bool set =
        found == SpeedTable.end()
            ? IsOpen() && SetLineSpeed(fd_, bitsPerSecond)
            : Change([](termios& tio, unsigned speed) { ::cfsetspeed(&tio, static_cast<speed_t>(speed)); },
                     found->second);
    // A speed the driver only came near counts as failed: with 250000 asked for and 249600
    // reported the result is false, although the line now runs at 249600.
    return set && LineSpeed(fd_) == bitsPerSecond;
}

bool SerialDevice::SetParity(Parity parity) {
    return Change(
        [](termios& tio, unsigned value) {
            const auto chosen = static_cast<Parity>(value);
            // The old parity is cleared first, as the code below only adds bits. PARENB alone
            // means even and PARODD makes it odd. CMSPAR holds the parity bit constant: at 1 with
            // PARODD (Mark), at 0 without it (Space).
            tio.c_cflag &= ~(PARENB | PARODD | CMSPAR);
            tio.c_iflag &= ~INPCK;
            if (chosen == Parity::None)
                return;
            tio.c_cflag |= PARENB;
            tio.c_iflag |= INPCK;
            if (chosen == Parity::Odd || chosen == Parity::Mark)
                tio.c_cflag |= PARODD;
            if (chosen == Parity::Mark || chosen == Parity::Space)
                tio.c_cflag |= CMSPAR;
        },
        static_cast<unsigned>(parity));
}

bool SerialDevice::SetByteSize(int bits) {
    // Also keeps the index into ByteSizeFlags within 0 to 3.
    if (bits < 5 || bits > 8)
        return false;
    return Change(
        [](termios& tio, unsigned index) { tio.c_cflag = (tio.c_cflag & ~CSIZE) | ByteSizeFlags[index]; },
        static_cast<unsigned>(bits - 5));
}

bool SerialDevice::SetTwoStopBits(bool two) {
    return Change(
        [](termios& tio, unsigned on) {
            if (on)
                tio.c_cflag |= CSTOPB;
            else
                tio.c_cflag &= ~CSTOPB;
        },
        two);
}

bool SerialDevice::SetHandshake(Handshake handshake, char xon, char xoff) {
    // Packs three values into the single number that Change passes on: the handshake in bits 0-7,
    // xon in 8-15, xoff in 16-23. RtsCts (1) with 0x11 and 0x13 gives 0x131101. Going through
    // unsigned char stops a negative char from spreading its sign over the other fields.
    const unsigned packed = static_cast<unsigned>(handshake) | static_cast<unsigned char>(xon) << 8 |
                            static_cast<unsigned>(static_cast<unsigned char>(xoff)) << 16;
    return Change(
        [](termios& tio, unsigned value) {
            const auto chosen = static_cast<Handshake>(value & 0xFF);
            tio.c_cflag &= ~CRTSCTS;
            tio.c_iflag &= ~(IXON | IXOFF | IXANY);
            if (chosen == Handshake::RtsCts)
                tio.c_cflag |= CRTSCTS;
            if (chosen == Handshake::XonXoff)
                tio.c_iflag |= IXON | IXOFF;
            // The cast keeps the low byte: 0x131101 shifted by 8 is 0x1311, which leaves 0x11.
            // Both characters are stored whatever the handshake.
            tio.c_cc[VSTART] = static_cast<cc_t>(value >> 8);
            tio.c_cc[VSTOP] = static_cast<cc_t>(value >> 16);
        },
        packed);
}

void SerialDevice::SetControlLines(bool dtr, bool rts) {
    if (!IsOpen())
        return;
    // A pty has no modem lines and refuses these; a real port takes them.
    int on = (dtr ? TIOCM_DTR : 0) | (rts ? TIOCM_RTS : 0);
    // Each line falls into exactly one mask: DTR on with RTS off puts DTR into `on` and RTS into
    // `off`. The two requests touch only the bits they are given.
    int off = (dtr ? 0 : TIOCM_DTR) | (rts ? 0 : TIOCM_RTS);
    if (on)
        ::ioctl(fd_, TIOCMBIS, &on);
    if (off)
        ::ioctl(fd_, TIOCMBIC, &off);
}

long SerialDevice::ReadAvailable(char* buffer, std::size_t size) {
    if (!IsOpen()) {
        // No system call is made here, so errno is set by hand to give the caller a cause.
        errno = EBADF;
        return -1;
    }
    return ::read(fd_, buffer, size);
}

// Call it only on an open device: poll skips negative descriptors, so nothing could end the wait.
SerialDevice::WaitResult SerialDevice::WaitForInput() {
    for (;;) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return WaitResult::Failed;
        }
        // Looked at first, so a wake wins over waiting data, which stays in the queue.
        if (fds[1].revents != 0)
            return WaitResult::Woken;
        // A hang-up also reports the line readable; what is left of the data is read first.
        const bool failed = (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
        // A hang-up with 3 bytes queued still gives Data; once they are read the count is 0 and
        // the next call gives Failed. Without the count a dead line could report Data again and
        // again.
        if ((fds[0].revents & POLLIN) && !(failed && BytesWaitingIn() == 0))
            return WaitResult::Data;
        return WaitResult::Failed;
    }
}

// Nothing reads the counter back, so a single call keeps wakeFd_ readable and the later waits
// return Woken too.
void SerialDevice::Wake() {
    if (wakeFd_ >= 0)
        ::eventfd_write(wakeFd_, 1);
}

// Sends the data in as many pieces as the driver takes: if it accepts 60 of 100 bytes, the loop
// goes on with the other 40. The deadline counts only when the driver takes nothing. After Timeout
// or Failed a part may already have been sent, and the result does not tell how much.
SerialDevice::WriteResult SerialDevice::Write(const char* data, std::size_t size, Deadline deadline) {
    while (size > 0) {
        const ssize_t written = IsOpen() ? ::write(fd_, data, size) : -1;
        if (written > 0) {
            data += written;
            size -= static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        // EAGAIN means that the transmit queue is full; it goes on to the wait for room below.
        if (written < 0 && errno != EAGAIN)
            return WriteResult::Failed;
        pollfd out{fd_, POLLOUT, 0};
        const int ready = ::poll(&out, 1, Milliseconds(deadline));
        if (ready == 0)
            return WriteResult::Timeout;
        // An interrupted wait starts over with the time left worked out afresh, so signals do not
        // move the deadline.
        if (ready < 0 && errno != EINTR)
            return WriteResult::Failed;
    }
    return WriteResult::Done;
}

// Gives 0 for a failed query as well as for an empty queue; WaitForInput then takes a failed line
// as having nothing left to read.
int SerialDevice::BytesWaitingIn() const {
    int count = 0;
    return IsOpen() && ::ioctl(fd_, FIONREAD, &count) == 0 ? count : 0;
}

int SerialDevice::BytesWaitingOut() const {
    int count = 0;
    return IsOpen() && ::ioctl(fd_, TIOCOUTQ, &count) == 0 ? count : 0;
}

void SerialDevice::Purge(bool input, bool output) {
    // With neither queue chosen the expression below would still pick TCOFLUSH, so that case has
    // to leave here.
    if (!IsOpen() || !(input || output))
        return;
    ::tcflush(fd_, input && output ? TCIOFLUSH : input ? TCIFLUSH : TCOFLUSH);
}

// No timer runs here: the caller ends the break with a second call.
void SerialDevice::SetBreak(bool on) {
    if (IsOpen())
        ::ioctl(fd_, on ? TIOCSBRK : TIOCCBRK);
}
