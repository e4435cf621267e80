#pragma once
// The serial link under the port component: it opens the device behind a port name, sets the line up
// from its properties, runs the reader thread (TReadThread) that moves received bytes into the receive
// queue, and moves blocks of bytes with a deadline. It reports "data arrived" to its owner through a
// callback on the reader thread; the owner takes the report on its own thread. Faults are thrown as
// ECommError. Plain C++: the Qt side (TZComm) only carries the report over to the GUI thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/SerialDevice.h"

enum class TCommPort : std::uint8_t { Com1, Com2, Com3, Com4 };
enum class TBaudRate : std::uint8_t {
    ____600bps,
    ___1200bps,
    ___2400bps,
    ___4800bps,
    ___9600bps,
    __14400bps,
    __19200bps,
    __38400bps,
    __56000bps,
    __57600bps,
    _115200bps,
    _128000bps
};
enum class TParity : std::uint8_t { None, Odd, Even, Mark, Space };
enum class TByteSize : std::uint8_t { _5bit, _6bit, _7bit, _8bit };
enum class TStopBits : std::uint8_t { _1bit, _1_5bit, _2bit };
enum class TFlowControl : std::uint8_t { Disable, DtrDsr, XonXoff, RtsCts };
enum class TEventType : std::uint8_t { RxEvent, CharEvent };

class ECommError : public std::runtime_error {
public:
    explicit ECommError(const std::string& Message) : std::runtime_error(Message) {}
    // The message is the format text with its "%d" replaced by the value.
    ECommError(const std::string& Format, int Value);
};

// The longest a ReadData or WriteData of n bytes may take: Constant + n * PerByte.
struct TCommTimeouts {
    std::chrono::milliseconds Constant{1000};
    std::chrono::milliseconds PerByte{5};
};

class TSerialLink;

// The reader thread of one open port: waits for incoming data and moves it into the owner's receive
// queue, no more than the queue takes, and reports to the owner. Ends when the port is closed.
class TReadThread {
public:
    TReadThread(TSerialLink& Owner, TSerialDevice& Port, std::uint64_t OpenNumber, bool ReportOnEventChar);
    ~TReadThread(); // waits for the thread's end; ask it to end first (TSerialLink::CloseCommport)
    TReadThread(const TReadThread&) = delete;
    TReadThread& operator=(const TReadThread&) = delete;

private:
    void Execute();

    TSerialDevice& Port;
    TSerialLink& Owner;
    const std::uint64_t OpenNumber;
    const bool ReportOnEventChar;
    std::thread Thread;
};

class TSerialLink {
public:
    // The device path that a port name ("COM1") leads to; empty for none.
    using TDeviceLookup = std::function<std::string(const std::string& PortName)>;
    // Runs on the reader thread when received data calls for a report, with the number of the open it
    // belongs to; the owner hands that number to ReportCount on its own thread.
    using TDataArrived = std::function<void(std::uint64_t OpenNumber)>;

    TSerialLink(TDeviceLookup DeviceLookup, TDataArrived DataArrived);
    virtual ~TSerialLink();
    TSerialLink(const TSerialLink&) = delete;
    TSerialLink& operator=(const TSerialLink&) = delete;

    // Published properties
    TCommPort CommPort() const { return Properties.CommPort; }
    TBaudRate BaudRate() const { return Properties.BaudRate; }
    TParity Parity() const { return Properties.Parity; }
    TByteSize ByteSize() const { return Properties.ByteSize; }
    TStopBits StopBits() const { return Properties.StopBits; }
    TFlowControl FlowControl() const { return Properties.FlowControl; }
    TEventType EventType() const { return Properties.EventType; }
    std::uint32_t InBuffSize() const { return Properties.InBuffSize; }
    std::uint32_t OutBuffSize() const { return Properties.OutBuffSize; }
    std::uint32_t RxThreshold() const { return Properties.RxThreshold; }
    std::uint16_t RxStartSize() const { return Properties.RxStartSize; }
    std::uint16_t RxStopSize() const { return Properties.RxStopSize; }
    std::uint16_t EventChar() const { return Properties.EventChar; }

    // Setters. BaudRate, Parity, ByteSize, StopBits, FlowControl and EventChar apply the value to an
    // open port at once (a speed that the line does not take raises ECommError); the others are used
    // by the next open, the next application of FlowControl or the next report.
    virtual void SetCommPort(TCommPort Value);
    virtual void SetBaudRate(TBaudRate Value);
    virtual void SetParity(TParity Value);
    virtual void SetByteSize(TByteSize Value);
    virtual void SetStopBits(TStopBits Value);
    virtual void SetFlowControl(TFlowControl Value);
    virtual void SetEventType(TEventType Value);
    virtual void SetInBuffSize(std::uint32_t Value);
    virtual void SetOutBuffSize(std::uint32_t Value);
    virtual void SetRxThreshold(std::uint32_t Value);
    virtual void SetXonSendSize(std::uint16_t Value);
    virtual void SetXoffSendSize(std::uint16_t Value);
    virtual void SetEventChar(std::uint16_t Value);

    TCommTimeouts CommTimeouts() const { return Timeouts; }
    void SetCommTimeouts(TCommTimeouts Value) { Timeouts = Value; }

    // True when the port can be opened now, or is this link's own open port.
    bool CheckCommportValid(const std::string& PortName);
    // Opens the port and sets the line up; an error on the way closes it again before it is thrown.
    void OpenCommport();
    void CloseCommport();
    bool GetPortStatus() const { return Started; }
    void ReadData(char* Buffer, std::uint32_t Count);
    std::string ReadStringData(std::uint32_t Count);
    // Returns once the bytes have left the computer ("Write data Timeout" when they have not within the
    // time-outs), so that no command ever waits in the transmit queue behind another.
    void WriteData(const char* Buffer, std::uint32_t Count);
    void WriteStringData(const std::string& Text);
    void WriteStop();
    void WriteRestart();
    void ClearInBuff();
    void ClearOutBuff();
    std::int32_t CountInBuff();
    // Raises the read error when the line is gone (hang-up, I/O error): nothing more will arrive.
    void CheckLine();
    std::int32_t CountOutBuff();

    // The number of the current open (each open has a new one).
    std::uint64_t CurrentOpen() const { return OpenNumber; }
    // For a report of the given open: the receive queue's count that it fires with, or 0 when it fires
    // nothing (the port was closed or opened again since, the queue is empty, or with RxEvent the count
    // is below RxThreshold).
    std::uint32_t ReportCount(std::uint64_t Open);
    // Whether a report of the given open tells that the line is gone: the reader makes one report then,
    // whatever the queue holds.
    bool ReportsLostLine(std::uint64_t Open);

protected:
    // The reader thread's read from the device: what is there, without waiting (see
    // TSerialDevice::ReadAvailable). A class that overrides it closes the port in its own destructor.
    virtual long ReadFromDevice(char* Buffer, std::size_t Size);

private:
    friend class TReadThread;
    struct TProperties {
        TCommPort CommPort = TCommPort::Com1;
        TBaudRate BaudRate = TBaudRate::___9600bps;
        TParity Parity = TParity::None;
        TByteSize ByteSize = TByteSize::_8bit;
        TStopBits StopBits = TStopBits::_1bit;
        TFlowControl FlowControl = TFlowControl::Disable;
        TEventType EventType = TEventType::RxEvent;
        std::uint32_t InBuffSize = 4096;
        std::uint32_t OutBuffSize = 4096;
        std::uint32_t RxThreshold = 256;
        std::uint16_t RxStartSize = 1024;
        std::uint16_t RxStopSize = 2048;
        std::uint16_t EventChar = 65;
    };

    // Reader thread side. Room: how many bytes the receive queue takes now; it waits while the queue is
    // full (false: the thread is to end). Receive reads what the device holds, at most Size bytes, into
    // the queue; the result of the read, and Report set when the bytes call for a report.
    bool AwaitRoom(std::size_t& Room);
    long Receive(char* Buffer, std::size_t Size, bool ReportOnEventChar, bool& Report);
    void Report(std::uint64_t Open); // to the owner, when it takes reports
    void ReaderFailed();
    bool LineLost();
    void ApplyReceiveLimits();
    void TakeFromQueue(std::size_t Count, char* Into);
    std::size_t QueuedBytes();

    const TDeviceLookup DeviceLookup;
    const TDataArrived DataArrived;
    TProperties Properties;
    TCommTimeouts Timeouts;
    std::unique_ptr<TReadThread> ReadThread;
    TSerialDevice Port;
    std::string DeviceName = "COM1";
    bool Started = false;
    std::uint64_t OpenNumber = 0;
    static constexpr char XonChar = 0x11;
    static constexpr char XoffChar = 0x13;

    // Shared with the reader thread. The reader stops taking bytes from the device while the queue
    // holds StopLevel bytes (and reports that it is full), and goes on once it holds fewer than
    // StartLevel.
    std::mutex RxMutex;
    std::condition_variable RxArrived;
    std::condition_variable RxTaken;
    std::deque<char> RxQueue;
    std::size_t StopLevel = 2048;
    std::size_t StartLevel = 1024;
    char RxEventChar = 65;
    bool ReaderEnding = false;
    bool ReaderLost = false;
};
