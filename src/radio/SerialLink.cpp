#include "radio/SerialLink.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include "radio/ConnectionSettings.h"

namespace {

// The port's error mask when the device failed (hang-up, I/O error).
constexpr int DeviceFailure = 0x0400;

// Indexed by the ordinal of TBaudRate, so both must keep the same order: __19200bps is 6 and gives
// 19200. Parities below depends on TParity in the same way.
constexpr std::array<unsigned, 12> BitsPerSecond{600,   1200,  2400,  4800,  9600,   14400,
                                                 19200, 38400, 56000, 57600, 115200, 128000};

constexpr std::array<TSerialDevice::TLineParity, 5> Parities{
    TSerialDevice::TLineParity::None, TSerialDevice::TLineParity::Odd, TSerialDevice::TLineParity::Even,
    TSerialDevice::TLineParity::Mark, TSerialDevice::TLineParity::Space};

TSerialDevice::TDeadline TransferDeadline(const TCommTimeouts& Timeouts, std::uint32_t Count) {
    return std::chrono::steady_clock::now() + Timeouts.Constant +
           Timeouts.PerByte * static_cast<std::int64_t>(Count);
}

} // namespace

ECommError::ECommError(const std::string& Format, int Value)
    : std::runtime_error([&] {
          std::string message = Format;
          if (const auto at = message.find("%d"); at != std::string::npos)
              message.replace(at, 2, std::to_string(Value));
          return message;
      }()) {}

TReadThread::TReadThread(TSerialLink& Owner, TSerialDevice& Port, std::uint64_t OpenNumber,
                         bool ReportOnEventChar)
    : Port(Port), Owner(Owner), OpenNumber(OpenNumber), ReportOnEventChar(ReportOnEventChar),
      Thread(&TReadThread::Execute, this) {}

TReadThread::~TReadThread() {
    Thread.join();
}

void TReadThread::Execute() {
    std::array<char, 1024> buffer;
    std::size_t room = 0;
    while (Owner.AwaitRoom(room)) {
        const auto waited = Port.WaitForInput();
        if (waited == TSerialDevice::TWaitResult::Woken)
            return;
        if (waited == TSerialDevice::TWaitResult::Data) {
            // Only what the queue takes: the rest stays with the device, which holds the sender back.
            bool report = false;
            const long got =
                Owner.Receive(buffer.data(), std::min(room, buffer.size()), ReportOnEventChar, report);
            if (report)
                Owner.Report(OpenNumber);
            // Nothing read is no fault: a purge may have taken what woke the thread. Only a hang-up
            // (the wait says so) or a read error means the line is gone.
            if (got >= 0 || errno == EAGAIN || errno == EINTR)
                continue;
        }
        Owner.ReaderFailed();     // the line is gone: nothing more will arrive
        Owner.Report(OpenNumber); // the owner learns it at once, not at its next read or write
        return;
    }
}

TSerialLink::TSerialLink(TDeviceLookup DeviceLookup, TDataArrived DataArrived)
    : DeviceLookup(std::move(DeviceLookup)), DataArrived(std::move(DataArrived)) {}

TSerialLink::~TSerialLink() {
    CloseCommport();
}

// Only the name for the next OpenCommport changes. The early return relies on DeviceName starting
// as "COM1", which matches the default Com1.
void TSerialLink::SetCommPort(TCommPort Value) {
    if (Value == Properties.CommPort)
        return;
    Properties.CommPort = Value;
    DeviceName = std::string(CommPortNames.at(static_cast<std::size_t>(Value)));
}

void TSerialLink::SetBaudRate(TBaudRate Value) {
    Properties.BaudRate = Value;
    const unsigned bitsPerSecond = BitsPerSecond.at(static_cast<std::size_t>(Value));
    if (Port.IsOpen() && !Port.SetSpeed(bitsPerSecond))
        throw ECommError("CommSetup Error,invalid BaudRate:%d", static_cast<int>(bitsPerSecond));
}

void TSerialLink::SetParity(TParity Value) {
    Properties.Parity = Value;
    Port.SetParity(Parities.at(static_cast<std::size_t>(Value)));
}

void TSerialLink::SetByteSize(TByteSize Value) {
    Properties.ByteSize = Value;
    // The ordinals start at five bits, so _8bit is 3 and gives 8.
    Port.SetByteSize(5 + static_cast<int>(Value));
}

void TSerialLink::SetStopBits(TStopBits Value) {
    Properties.StopBits = Value;
    // One and a half stop bits are set as two.
    Port.SetTwoStopBits(Value != TStopBits::_1bit);
}

void TSerialLink::SetFlowControl(TFlowControl Value) {
    Properties.FlowControl = Value;
    if (!Port.IsOpen())
        return;
    // termios has no DTR/DSR handshake: that choice runs without handshake, DTR held on as always.
    const auto handshake = Value == TFlowControl::RtsCts    ? TSerialDevice::THandshake::RtsCts
                           : Value == TFlowControl::XonXoff ? TSerialDevice::THandshake::XonXoff
                                                            : TSerialDevice::THandshake::None;
    Port.SetHandshake(handshake, XonChar, XoffChar);
    Port.SetControlLines(true, true);
    ApplyReceiveLimits();
}

void TSerialLink::SetEventType(TEventType Value) {
    Properties.EventType = Value;
}
void TSerialLink::SetInBuffSize(std::uint32_t Value) {
    Properties.InBuffSize = Value;
}
void TSerialLink::SetOutBuffSize(std::uint32_t Value) {
    Properties.OutBuffSize = Value;
}
void TSerialLink::SetRxThreshold(std::uint32_t Value) {
    Properties.RxThreshold = Value;
}
void TSerialLink::SetXonSendSize(std::uint16_t Value) {
    Properties.RxStartSize = Value;
}
void TSerialLink::SetXoffSendSize(std::uint16_t Value) {
    Properties.RxStopSize = Value;
}

void TSerialLink::SetEventChar(std::uint16_t Value) {
    Properties.EventChar = Value;
    // The reader compares against this character in Receive, hence the lock. Only the low byte
    // counts: 0x0141 becomes 0x41.
    std::lock_guard lock(RxMutex);
    RxEventChar = static_cast<char>(Value & 0xFF);
}

bool TSerialLink::CheckCommportValid(const std::string& PortName) {
    if (Started && DeviceName == PortName)
        return true;
    TSerialDevice trial;
    return trial.Open(DeviceLookup(PortName));
}

void TSerialLink::OpenCommport() {
    if (Port.IsOpen())
        return;
    if (!Port.Open(DeviceLookup(DeviceName)))
        throw ECommError("CommOpen Error,invalid HANDLE:0xFFFFFFFF");
    try {
        {
            // Leftovers of an earlier open must go before the new reader starts: a ReaderEnding
            // still set would end it at once, and a ReaderLost still set would make ReadData
            // throw.
            std::lock_guard lock(RxMutex);
            RxQueue.clear();
            ReaderEnding = false;
            ReaderLost = false;
        }
        // The setters run again because values chosen while the port was closed have not reached
        // the device yet.
        SetBaudRate(Properties.BaudRate);
        SetParity(Properties.Parity);
        SetByteSize(Properties.ByteSize);
        SetStopBits(Properties.StopBits);
        SetFlowControl(Properties.FlowControl);
        SetEventChar(Properties.EventChar);
        Port.Purge(true, true);
        // The reader starts after the purge, so it sees no bytes from before the line was set up.
        // OpenNumber is raised first, so that its reports carry the new number.
        ReadThread = std::make_unique<TReadThread>(*this, Port, ++OpenNumber,
                                                   Properties.EventType == TEventType::CharEvent);
    } catch (...) {
        CloseCommport(); // no half-open port: the device is free again
        throw;
    }
    Started = true;
}

void TSerialLink::CloseCommport() {
    if (!Port.IsOpen())
        return;
    // End the reader and wait for it, so that it never touches the closed device and none of its
    // reports counts any more.
    {
        // Set under the lock so that a reader about to wait in AwaitRoom cannot miss it. The
        // reader may be waiting in either of two places: RxTaken covers the full queue, Wake the
        // wait at the device.
        std::lock_guard lock(RxMutex);
        ReaderEnding = true;
    }
    RxTaken.notify_all();
    Port.Wake();
    // Joins the thread. After an open that failed before the reader was created, there is nothing
    // to join.
    ReadThread.reset();
    // Every write returns once its bytes have left, so the transmit queue holds something only after a
    // write that timed out or failed: those bytes are dropped, or the close would wait for a line that
    // is held up or gone.
    Port.Purge(true, true);
    Port.Close();
    {
        std::lock_guard lock(RxMutex);
        RxQueue.clear();
    }
    Started = false;
}

// Takes what is queued piece by piece until Count bytes are there. Bytes copied before a timeout
// or failure have already left the queue. A Count of 0 returns at once.
void TSerialLink::ReadData(char* Buffer, std::uint32_t Count) {
    if (!Port.IsOpen())
        throw ECommError("Have not started communications");
    const auto deadline = TransferDeadline(Timeouts, Count);
    std::unique_lock lock(RxMutex);
    for (std::uint32_t done = 0;;) {
        const auto taken = std::min<std::size_t>(Count - done, RxQueue.size());
        TakeFromQueue(taken, Buffer + done);
        done += static_cast<std::uint32_t>(taken);
        if (done == Count)
            return;
        // Checked only after the queue has been drained, so bytes that came before the line failed
        // are still delivered.
        if (ReaderLost)
            throw ECommError("Communication Read Error  ErrorMask=%d", DeviceFailure);
        // Bytes that arrive just as the deadline passes are still taken by one more round; the
        // timeout is thrown only when the queue is empty.
        if (RxArrived.wait_until(lock, deadline) == std::cv_status::timeout && RxQueue.empty())
            throw ECommError("Read data Timeout");
    }
}

std::string TSerialLink::ReadStringData(std::uint32_t Count) {
    std::string text(Count, '\0');
    ReadData(text.data(), Count);
    return text;
}

void TSerialLink::WriteData(const char* Buffer, std::uint32_t Count) {
    if (!Port.IsOpen())
        throw ECommError("Have not started communications");
    const auto waiting = static_cast<std::uint32_t>(Port.BytesWaitingOut());
    const std::uint32_t room = waiting >= Properties.OutBuffSize ? 0 : Properties.OutBuffSize - waiting;
    if (room <= Count)
        throw ECommError("Too much write data");
    switch (Port.Write(Buffer, Count, TransferDeadline(Timeouts, Count))) {
    case TSerialDevice::TWriteResult::Done:
        return;
    case TSerialDevice::TWriteResult::Timeout:
        throw ECommError("Write data Timeout");
    case TSerialDevice::TWriteResult::Failed:
        throw ECommError("Communication Write Error  ErrorMask=%d", DeviceFailure);
    }
}

void TSerialLink::WriteStringData(const std::string& Text) {
    WriteData(Text.data(), static_cast<std::uint32_t>(Text.size()));
}

void TSerialLink::WriteStop() {
    Port.SetBreak(true);
}
void TSerialLink::WriteRestart() {
    Port.SetBreak(false);
}

void TSerialLink::ClearInBuff() {
    if (!Port.IsOpen())
        return;
    std::lock_guard lock(RxMutex);
    Port.Purge(true, false);
    TakeFromQueue(RxQueue.size(), nullptr);
}

void TSerialLink::ClearOutBuff() {
    Port.Purge(false, true);
}

std::int32_t TSerialLink::CountInBuff() {
    if (!Port.IsOpen())
        return -1;
    return static_cast<std::int32_t>(QueuedBytes());
}

void TSerialLink::CheckLine() {
    if (Port.IsOpen() && LineLost())
        throw ECommError("Communication Read Error  ErrorMask=%d", DeviceFailure);
}

std::int32_t TSerialLink::CountOutBuff() {
    if (!Port.IsOpen())
        return -1;
    return Port.BytesWaitingOut();
}

void TSerialLink::Report(std::uint64_t Open) {
    if (DataArrived)
        DataArrived(Open);
}

bool TSerialLink::ReportsLostLine(std::uint64_t Open) {
    return Port.IsOpen() && Open == OpenNumber && LineLost();
}

long TSerialLink::ReadFromDevice(char* Buffer, std::size_t Size) {
    return Port.ReadAvailable(Buffer, Size);
}

bool TSerialLink::LineLost() {
    std::lock_guard lock(RxMutex);
    return ReaderLost;
}

std::uint32_t TSerialLink::ReportCount(std::uint64_t Open) {
    // The report was made on the reader thread, so the port may have been closed or reopened by
    // now; the number tells an old report from a current one.
    if (!Port.IsOpen() || Open != OpenNumber)
        return 0;
    const auto count = static_cast<std::uint32_t>(QueuedBytes());
    // With the default threshold of 256, 255 bytes give 0 for RxEvent but 255 for CharEvent.
    return Properties.EventType == TEventType::RxEvent && count < Properties.RxThreshold ? 0 : count;
}

bool TSerialLink::AwaitRoom(std::size_t& Room) {
    std::unique_lock lock(RxMutex);
    // The gap between the two levels keeps the reader from stopping and starting at every byte:
    // with the defaults it stops at 2048 and goes on at 1023.
    if (RxQueue.size() >= StopLevel)
        RxTaken.wait(lock, [&] { return ReaderEnding || RxQueue.size() < StartLevel; });
    // The queue can still be full here when the wait ended because of closing; the 1 keeps the
    // subtraction from wrapping.
    Room = StopLevel > RxQueue.size() ? StopLevel - RxQueue.size() : 1;
    return !ReaderEnding;
}

long TSerialLink::Receive(char* Buffer, std::size_t Size, bool ReportOnEventChar, bool& Report) {
    long got = 0;
    {
        // Read and queued under the lock: a count or a purge of the owner finds the bytes either still
        // in the device or in the queue, never on their way between the two.
        std::lock_guard lock(RxMutex);
        got = ReadFromDevice(Buffer, Size);
        if (got <= 0)
            return got;
        char* end = Buffer + got;
        RxQueue.insert(RxQueue.end(), Buffer, end);
        // A full queue is reported too, even without the event character: the reader takes no more until
        // the owner reads, and an answer behind a burst of noise would otherwise never arrive.
        Report =
            !ReportOnEventChar || std::find(Buffer, end, RxEventChar) != end || RxQueue.size() >= StopLevel;
    }
    RxArrived.notify_all();
    return got;
}

void TSerialLink::ReaderFailed() {
    {
        std::lock_guard lock(RxMutex);
        // ReadData waits on RxArrived for bytes, so it must be woken here too, or it would sleep
        // until its deadline.
        ReaderLost = true;
    }
    RxArrived.notify_all();
}

void TSerialLink::ApplyReceiveLimits() {
    // The queue holds at most InBuffSize bytes; a limit of 0 would never take a byte.
    const std::size_t stop =
        std::max<std::size_t>(1, std::min<std::size_t>(Properties.RxStopSize, Properties.InBuffSize));
    std::lock_guard lock(RxMutex);
    StopLevel = stop;
    // A start level of 0 could never be met and would hold the reader until closing, and one above
    // the stop level would end its wait with the queue still full. A RxStartSize of 3000 with a
    // stop of 2048 becomes 2048.
    StartLevel = std::clamp<std::size_t>(Properties.RxStartSize, 1, stop);
    RxTaken.notify_all();
}

// The caller must hold RxMutex and ask for no more than the queue holds. A null Into discards the
// bytes.
void TSerialLink::TakeFromQueue(std::size_t Count, char* Into) {
    if (Into)
        std::copy_n(RxQueue.begin(), Count, Into);
    RxQueue.erase(RxQueue.begin(), RxQueue.begin() + static_cast<std::ptrdiff_t>(Count));
    if (Count > 0)
        RxTaken.notify_all();
}

// Adds the bytes the device still holds to those already queued. It takes RxMutex itself, so it
// must not be called with that lock held.
std::size_t TSerialLink::QueuedBytes() {
    std::lock_guard lock(RxMutex);
    return RxQueue.size() + static_cast<std::size_t>(Port.BytesWaitingIn());
}
