#pragma once
// A serial device on POSIX termios: an exclusive open in raw mode with DTR on, the line settings,
// non-blocking reads, writes with a deadline, the queue counts, purge and break, and a wait for
// incoming data that Wake() ends from another thread. Waits use poll; nothing spins.

#include <chrono>
#include <cstddef>
#include <string>

class SerialDevice {
public:
    using Deadline = std::chrono::steady_clock::time_point;
    enum class Parity { None, Odd, Even, Mark, Space };
    enum class Handshake { None, RtsCts, XonXoff };
    enum class WaitResult { Data, Woken, Failed };
    enum class WriteResult { Done, Timeout, Failed };

    SerialDevice() = default;
    ~SerialDevice() { Close(); }
    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;

    // Opens the device for reading and writing, held exclusively (TIOCEXCL and an flock) until Close:
    // a second open, by this process or another, fails. Raw mode, receiver on, modem status ignored,
    // DTR and RTS on. False when the device is missing, no terminal or held elsewhere.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // Line settings; each changes only its own part of the terminal state. False when the system
    // refuses it; for the speed also when the driver runs the line at another speed than asked for.
    bool SetSpeed(unsigned bitsPerSecond);
    bool SetParity(Parity parity);
    bool SetByteSize(int bits);    // 5 ... 8
    bool SetTwoStopBits(bool two); // termios has no 1.5: two stop bits stand in for it
    bool SetHandshake(Handshake handshake, char xon, char xoff);
    void SetControlLines(bool dtr, bool rts);

    // Reads what is there, without waiting: the number of bytes, 0 when nothing waits (a hang-up shows
    // in WaitForInput), -1 on an error (errno).
    long ReadAvailable(char* buffer, std::size_t size);
    // Waits until data can be read, Wake() was called (it stays woken until the next Open) or the
    // line failed (hang-up, error).
    WaitResult WaitForInput();
    void Wake();
    WriteResult Write(const char* data, std::size_t size, Deadline deadline);

    int BytesWaitingIn() const;  // in the driver's receive queue
    int BytesWaitingOut() const; // in the driver's transmit queue
    void Purge(bool input, bool output);
    void SetBreak(bool on);

private:
    bool Change(void (*edit)(struct termios&, unsigned), unsigned value);

    int fd_ = -1;
    int wakeFd_ = -1;
};
