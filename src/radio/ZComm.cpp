#include "radio/ZComm.h"

#include <QMetaObject>
#include <array>
#include <cerrno>
#include <chrono>
#include <utility>

#include "radio/ComPorts.h"
#include "radio/ConnectionSettings.h"

namespace {

// Bits of the port's error mask.
constexpr std::uint32_t ReceiveOverflow = 0x0001; // the receive queue was full; bytes were dropped
constexpr std::uint32_t DeviceFailure = 0x0400;   // the device failed (hang-up, I/O error)

constexpr std::array<unsigned, 12> BitsPerSecond{600,   1200,  2400,  4800,  9600,   14400,
                                                 19200, 38400, 56000, 57600, 115200, 128000};

constexpr std::array<SerialDevice::Parity, 5> Parities{SerialDevice::Parity::None, SerialDevice::Parity::Odd,
                                                       SerialDevice::Parity::Even, SerialDevice::Parity::Mark,
                                                       SerialDevice::Parity::Space};

// A read or a write ends at the latest 1000 ms plus 5 ms per byte after it started.
SerialDevice::Deadline TransferDeadline(std::uint32_t count) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(1000) +
           std::chrono::milliseconds(5) * static_cast<std::int64_t>(count);
}

} // namespace

ECommError::ECommError(const std::string& format, int value)
    : std::runtime_error([&] {
          std::string message = format;
          if (const auto at = message.find("%d"); at != std::string::npos)
              message.replace(at, 2, std::to_string(value));
          return message;
      }()) {}

TReadThread::TReadThread(TZComm& owner, SerialDevice& port, std::uint64_t openNumber, bool reportOnEventChar)
    : port_(port), owner_(owner), openNumber_(openNumber), reportOnEventChar_(reportOnEventChar),
      thread_(&TReadThread::Execute, this) {}

TReadThread::~TReadThread() {
    thread_.join();
}

void TReadThread::Execute() {
    std::array<char, 1024> buffer;
    for (;;) {
        const auto waited = port_.WaitForInput();
        if (waited == SerialDevice::WaitResult::Woken)
            return;
        if (waited == SerialDevice::WaitResult::Data) {
            const long got = port_.ReadAvailable(buffer.data(), buffer.size());
            if (got > 0) {
                if (owner_.Receive(buffer.data(), static_cast<std::size_t>(got), reportOnEventChar_))
                    QMetaObject::invokeMethod(
                        &owner_, [owner = &owner_, number = openNumber_] { owner->DeliverReport(number); },
                        Qt::QueuedConnection);
                continue;
            }
            if (got < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
        }
        owner_.ReaderFailed(); // the line is gone: nothing more will arrive
        return;
    }
}

TZComm::TZComm(QObject* Owner) : QObject(Owner) {}

TZComm::~TZComm() {
    CloseCommport();
}

std::uint16_t TZComm::EventChar() const {
    std::lock_guard lock(rxMutex_);
    return eventChar_;
}

void TZComm::SetCommPort(TCommPort value) {
    commPort_ = value;
    deviceName_ = std::string(CommPortNames[static_cast<std::size_t>(value)]);
}

void TZComm::SetBaudRate(TBaudRate value) {
    baudRate_ = value;
    port_.SetSpeed(BitsPerSecond.at(static_cast<std::size_t>(value)));
}

void TZComm::SetParity(TParity value) {
    parity_ = value;
    port_.SetParity(Parities.at(static_cast<std::size_t>(value)));
}

void TZComm::SetByteSize(TByteSize value) {
    byteSize_ = value;
    port_.SetByteSize(5 + static_cast<int>(value));
}

void TZComm::SetStopBits(TStopBits value) {
    stopBits_ = value;
    port_.SetTwoStopBits(value != TStopBits::_1bit);
}

void TZComm::SetFlowControl(TFlowControl value) {
    flowControl_ = value;
    // termios has no DTR/DSR handshake: that choice runs without handshake, DTR held on as always.
    const auto handshake = value == TFlowControl::RtsCts    ? SerialDevice::Handshake::RtsCts
                           : value == TFlowControl::XonXoff ? SerialDevice::Handshake::XonXoff
                                                            : SerialDevice::Handshake::None;
    port_.SetHandshake(handshake, xonChar_, xoffChar_);
    port_.SetControlLines(true, true);
}

void TZComm::SetEventType(TEventType value) {
    eventType_ = value;
}
void TZComm::SetInBuffSize(std::uint32_t value) {
    inBuffSize_ = value;
}
void TZComm::SetOutBuffSize(std::uint32_t value) {
    outBuffSize_ = value;
}
void TZComm::SetRxThreshold(std::uint32_t value) {
    rxThreshold_ = value;
}
void TZComm::SetXonSendSize(std::uint16_t value) {
    rxStartSize_ = value;
}
void TZComm::SetXoffSendSize(std::uint16_t value) {
    rxStopSize_ = value;
}

void TZComm::SetEventChar(std::uint16_t value) {
    std::lock_guard lock(rxMutex_);
    eventChar_ = value;
}

bool TZComm::CheckCommportValid(const std::string& portName) {
    if (started_ && deviceName_ == portName)
        return true;
    SerialDevice trial;
    return trial.Open(ComPortDevice(portName));
}

void TZComm::OpenCommport() {
    if (port_.IsOpen())
        return;
    if (!port_.Open(ComPortDevice(deviceName_)))
        throw ECommError("CommOpen Error,invalid HANDLE:0xFFFFFFFF");
    {
        std::lock_guard lock(rxMutex_);
        rxQueue_.clear();
        rxCapacity_ = inBuffSize_;
        errorMask_ = 0;
        readerFailed_ = false;
    }
    SetBaudRate(baudRate_);
    SetParity(parity_);
    SetByteSize(byteSize_);
    SetStopBits(stopBits_);
    SetFlowControl(flowControl_);
    SetEventChar(EventChar());
    port_.Purge(true, true);
    readThread_ =
        std::make_unique<TReadThread>(*this, port_, ++openNumber_, eventType_ == TEventType::CharEvent);
    started_ = true;
}

void TZComm::CloseCommport() {
    if (!port_.IsOpen())
        return;
    // Wake the reader and wait for its end, so that it never touches the closed device.
    port_.Wake();
    readThread_.reset();
    port_.Purge(true, true);
    port_.Close();
    {
        std::lock_guard lock(rxMutex_);
        rxQueue_.clear();
    }
    started_ = false;
}

void TZComm::ReadData(char* buffer, std::uint32_t count) {
    if (!port_.IsOpen())
        throw ECommError("Have not started communications");
    const auto deadline = TransferDeadline(count);
    std::unique_lock lock(rxMutex_);
    for (std::uint32_t done = 0;;) {
        while (done < count && !rxQueue_.empty()) {
            buffer[done++] = rxQueue_.front();
            rxQueue_.pop_front();
        }
        if (done == count)
            return;
        if (readerFailed_) {
            const auto mask = std::exchange(errorMask_, 0) | DeviceFailure;
            throw ECommError("Communication Read Error  ErrorMask=%d", static_cast<int>(mask));
        }
        if (rxArrived_.wait_until(lock, deadline) == std::cv_status::timeout && rxQueue_.empty())
            throw ECommError("Read data Timeout");
    }
}

std::string TZComm::ReadStringData(std::uint32_t count) {
    std::string text(count, '\0');
    ReadData(text.data(), count);
    return text;
}

void TZComm::WriteData(const char* buffer, std::uint32_t count) {
    if (!port_.IsOpen())
        throw ECommError("Have not started communications");
    TakeErrorMask();
    const auto waiting = static_cast<std::uint32_t>(port_.BytesWaitingOut());
    const std::uint32_t room = waiting >= outBuffSize_ ? 0 : outBuffSize_ - waiting;
    if (room <= count)
        throw ECommError("Too much write data");
    switch (port_.Write(buffer, count, TransferDeadline(count))) {
    case SerialDevice::WriteResult::Done:
        return;
    case SerialDevice::WriteResult::Timeout:
        throw ECommError("Write data Timeout");
    case SerialDevice::WriteResult::Failed:
        throw ECommError("Communication Write Error  ErrorMask=%d",
                         static_cast<int>(TakeErrorMask() | DeviceFailure));
    }
}

void TZComm::WriteStringData(const std::string& text) {
    WriteData(text.data(), static_cast<std::uint32_t>(text.size()));
}

void TZComm::WriteStop() {
    port_.SetBreak(true);
}
void TZComm::WriteRestart() {
    port_.SetBreak(false);
}

void TZComm::ClearInBuff() {
    if (!port_.IsOpen())
        return;
    port_.Purge(true, false);
    std::lock_guard lock(rxMutex_);
    rxQueue_.clear();
}

void TZComm::ClearOutBuff() {
    port_.Purge(false, true);
}

std::int32_t TZComm::CountInBuff() {
    if (!port_.IsOpen())
        return -1;
    TakeErrorMask();
    return static_cast<std::int32_t>(QueuedBytes());
}

std::int32_t TZComm::CountOutBuff() {
    if (!port_.IsOpen())
        return -1;
    TakeErrorMask();
    return port_.BytesWaitingOut();
}

void TZComm::CreateCommEvent() {
    if (!port_.IsOpen())
        return;
    TakeErrorMask();
    auto count = static_cast<std::uint32_t>(QueuedBytes());
    if (count == 0 || (eventType_ == TEventType::RxEvent && count < rxThreshold_) || !OnCommEvent)
        return;
    const TCommEvent handler = OnCommEvent; // the handler may replace OnCommEvent while it runs
    handler(this, count);
}

bool TZComm::Receive(const char* data, std::size_t size, bool reportOnEventChar) {
    bool report = !reportOnEventChar;
    {
        std::lock_guard lock(rxMutex_);
        const auto eventChar = static_cast<char>(eventChar_ & 0xFF);
        for (std::size_t i = 0; i < size; ++i) {
            report = report || data[i] == eventChar;
            if (rxQueue_.size() < rxCapacity_)
                rxQueue_.push_back(data[i]);
            else
                errorMask_ |= ReceiveOverflow;
        }
    }
    rxArrived_.notify_all();
    return report;
}

void TZComm::ReaderFailed() {
    {
        std::lock_guard lock(rxMutex_);
        readerFailed_ = true;
        errorMask_ |= DeviceFailure;
    }
    rxArrived_.notify_all();
}

void TZComm::DeliverReport(std::uint64_t openNumber) {
    // A report of an earlier open, or one that arrives after the close, fires nothing.
    if (openNumber == openNumber_)
        CreateCommEvent();
}

std::uint32_t TZComm::TakeErrorMask() {
    std::lock_guard lock(rxMutex_);
    return std::exchange(errorMask_, 0);
}

std::size_t TZComm::QueuedBytes() {
    std::lock_guard lock(rxMutex_);
    return rxQueue_.size() + static_cast<std::size_t>(port_.BytesWaitingIn());
}
