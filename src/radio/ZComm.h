#pragma once
// TZComm: one serial port of the machine for its owner. It opens the device, sets the line up from its
// properties, moves blocks of bytes with a deadline, tells its owner through OnCommEvent that data has
// arrived, and closes the port again. Each open port has a reader thread (TReadThread) that moves the
// received bytes into the component's receive queue and reports to the GUI thread; the report runs
// CreateCommEvent there. Faults are thrown as ECommError.

#include <QObject>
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
    explicit ECommError(const std::string& message) : std::runtime_error(message) {}
    // The message is the format text with its "%d" replaced by the value.
    ECommError(const std::string& format, int value);
};

// Sender is the firing component, size the number of bytes in its receive queue.
using TCommEvent = std::function<void(QObject* Sender, std::uint32_t& size)>;

class TZComm;

// The reader thread of one open port: waits for incoming data, moves it into the owner's receive
// queue and reports to the owner's thread. Ends when the port's wait is woken (CloseCommport).
class TReadThread {
public:
    TReadThread(TZComm& owner, SerialDevice& port, std::uint64_t openNumber, bool reportOnEventChar);
    ~TReadThread(); // waits for the thread's end; wake the port first
    TReadThread(const TReadThread&) = delete;
    TReadThread& operator=(const TReadThread&) = delete;

private:
    void Execute();

    SerialDevice& port_;
    TZComm& owner_;
    const std::uint64_t openNumber_;
    const bool reportOnEventChar_;
    std::thread thread_;
};

class TZComm : public QObject {
    Q_OBJECT
public:
    explicit TZComm(QObject* Owner = nullptr);
    ~TZComm() override;

    // Published properties
    TCommPort CommPort() const { return commPort_; }
    TBaudRate BaudRate() const { return baudRate_; }
    TParity Parity() const { return parity_; }
    TByteSize ByteSize() const { return byteSize_; }
    TStopBits StopBits() const { return stopBits_; }
    TFlowControl FlowControl() const { return flowControl_; }
    TEventType EventType() const { return eventType_; }
    std::uint32_t InBuffSize() const { return inBuffSize_; }
    std::uint32_t OutBuffSize() const { return outBuffSize_; }
    std::uint32_t RxThreshold() const { return rxThreshold_; }
    std::uint16_t RxStartSize() const { return rxStartSize_; }
    std::uint16_t RxStopSize() const { return rxStopSize_; }
    std::uint16_t EventChar() const;
    TCommEvent OnCommEvent; // fired on the GUI thread; none after construction

    // Setters. BaudRate, Parity, ByteSize, StopBits, FlowControl and EventChar apply the value to an
    // open port at once; the others are used by the next open or the next event.
    virtual void SetCommPort(TCommPort value);
    virtual void SetBaudRate(TBaudRate value);
    virtual void SetParity(TParity value);
    virtual void SetByteSize(TByteSize value);
    virtual void SetStopBits(TStopBits value);
    virtual void SetFlowControl(TFlowControl value);
    virtual void SetEventType(TEventType value);
    virtual void SetInBuffSize(std::uint32_t value);
    virtual void SetOutBuffSize(std::uint32_t value);
    virtual void SetRxThreshold(std::uint32_t value);
    virtual void SetXonSendSize(std::uint16_t value);
    virtual void SetXoffSendSize(std::uint16_t value);
    virtual void SetEventChar(std::uint16_t value);

    // True when the port can be opened now, or is this component's own open port.
    bool CheckCommportValid(const std::string& portName);
    void OpenCommport();
    void CloseCommport();
    bool GetPortStatus() const { return started_; }
    void ReadData(char* buffer, std::uint32_t count);
    std::string ReadStringData(std::uint32_t count);
    void WriteData(const char* buffer, std::uint32_t count);
    void WriteStringData(const std::string& text);
    void WriteStop();
    void WriteRestart();
    void ClearInBuff();
    void ClearOutBuff();
    std::int32_t CountInBuff();
    std::int32_t CountOutBuff();
    void CreateCommEvent();

private:
    friend class TReadThread;
    // Reader thread side: queue received bytes; true when they call for a report.
    bool Receive(const char* data, std::size_t size, bool reportOnEventChar);
    void ReaderFailed();
    void DeliverReport(std::uint64_t openNumber);
    std::uint32_t TakeErrorMask();
    std::size_t QueuedBytes();

    std::unique_ptr<TReadThread> readThread_;
    SerialDevice port_;
    std::string deviceName_ = "COM1";
    bool started_ = false;
    std::uint64_t openNumber_ = 0;
    char xonChar_ = 0x11;
    char xoffChar_ = 0x13;
    TCommPort commPort_ = TCommPort::Com1;
    TBaudRate baudRate_ = TBaudRate::___9600bps;
    TParity parity_ = TParity::None;
    TByteSize byteSize_ = TByteSize::_8bit;
    TStopBits stopBits_ = TStopBits::_1bit;
    TFlowControl flowControl_ = TFlowControl::Disable;
    std::uint32_t inBuffSize_ = 4096;
    std::uint32_t outBuffSize_ = 4096;
    std::uint32_t rxThreshold_ = 256;
    std::uint16_t rxStartSize_ = 1024;
    std::uint16_t rxStopSize_ = 2048;
    TEventType eventType_ = TEventType::RxEvent;

    // Shared with the reader thread.
    mutable std::mutex rxMutex_;
    std::condition_variable rxArrived_;
    std::deque<char> rxQueue_;
    std::uint32_t rxCapacity_ = 4096;
    std::uint16_t eventChar_ = 65;
    std::uint32_t errorMask_ = 0;
    bool readerFailed_ = false;
};
