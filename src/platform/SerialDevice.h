#pragma once
// A serial device on POSIX termios: an exclusive open in raw mode with DTR on, the line settings,
// non-blocking reads, writes with a deadline that wait until the bytes have left, the queue counts,
// purge and break, and a wait for incoming data that Wake() ends from another thread. Nothing spins.

#include <chrono>
#include <cstddef>
#include <string>

// The driver's transmit queue of the serial devices: where written bytes go, how many of them wait to
// leave at the line speed, and its purge. The system's by default. A pty's queue always reads empty, so
// a test puts one in its place that drains at the line speed, as a real port does.
class TTransmitQueue {
public:
    virtual ~TTransmitQueue() = default;
    virtual long Write(int Fd, const char* Data, std::size_t Size) = 0; // as write(2)
    virtual int Waiting(int Fd) = 0;                                    // bytes not yet on the line
    virtual void Purge(int Fd) = 0;                                     // throws them away
};
// Every device uses `Queue` from now on; nullptr: the system's again.
void SetTransmitQueue(TTransmitQueue* Queue);

class TSerialDevice {
public:
    using TDeadline = std::chrono::steady_clock::time_point;
    enum class TLineParity { None, Odd, Even, Mark, Space };
    enum class THandshake { None, RtsCts, XonXoff };
    enum class TWaitResult { Data, Woken, Failed };
    enum class TWriteResult { Done, Timeout, Failed };

    TSerialDevice() = default;
    ~TSerialDevice() { Close(); }
    TSerialDevice(const TSerialDevice&) = delete;
    TSerialDevice& operator=(const TSerialDevice&) = delete;

    // Opens the device for reading and writing, held exclusively (TIOCEXCL and an flock) until Close:
    // a second open, by this process or another, fails. Raw mode, receiver on, modem status ignored,
    // DTR and RTS on. False when the device is missing, no terminal or held elsewhere.
    bool Open(const std::string& Path);
    void Close();
    bool IsOpen() const { return Fd >= 0; }

    // Line settings; each changes only its own part of the terminal state. False when the system
    // refuses it; for the speed also when the driver runs the line at another speed than asked for.
    bool SetSpeed(unsigned BitsPerSecond);
    bool SetParity(TLineParity Parity);
    bool SetByteSize(int Bits);    // 5 ... 8
    bool SetTwoStopBits(bool Two); // termios has no 1.5: two stop bits stand in for it
    bool SetHandshake(THandshake Handshake, char Xon, char Xoff);
    void SetControlLines(bool Dtr, bool Rts);

    // Reads what is there, without waiting: the number of bytes, 0 when nothing waits (a hang-up shows
    // in WaitForInput), -1 on an error (errno).
    long ReadAvailable(char* Buffer, std::size_t Size);
    // Waits until data can be read, Wake() was called (it stays woken until the next Open) or the
    // line failed (hang-up, error).
    TWaitResult WaitForInput();
    void Wake();
    // Hands the bytes to the driver and waits until its transmit queue has emptied: the bytes have left
    // the computer. Timeout when they have not by the deadline (the line is held up).
    TWriteResult Write(const char* Data, std::size_t Size, TDeadline Deadline);

    int BytesWaitingIn() const;  // in the driver's receive queue
    int BytesWaitingOut() const; // in the driver's transmit queue
    void Purge(bool Input, bool Output);
    void SetBreak(bool On);

private:
    bool Change(void (*Edit)(struct termios&, unsigned), unsigned Value);
    TWriteResult WaitUntilSent(TDeadline Deadline);

    int Fd = -1;
    int WakeFd = -1;
};
