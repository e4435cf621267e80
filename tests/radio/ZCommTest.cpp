#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <termios.h>
#include <thread>

#include "radio/ComPorts.h"
#include "radio/RadioLink.h"

namespace {

using namespace std::chrono_literals;

class ZCommTest : public ::testing::Test {
protected:
    RadioLink link;
    TZComm& comm = link.comm;
    SimRadio& radio = link.radio;
};

void ExpectCommError(const std::function<void()>& action, const std::string& text) {
    try {
        action();
        ADD_FAILURE() << "no ECommError, expected \"" << text << "\"";
    } catch (const ECommError& error) {
        EXPECT_EQ(error.what(), text);
    }
}

TEST_F(ZCommTest, OpensClosesAndOpensAgain) {
    EXPECT_FALSE(comm.GetPortStatus());
    comm.OpenCommport();
    EXPECT_TRUE(comm.GetPortStatus());
    EXPECT_EQ(comm.CountInBuff(), 0);
    EXPECT_EQ(comm.CountOutBuff(), 0);
    comm.WriteStop(); // a pty takes no break; a real line does
    comm.WriteRestart();
    comm.ClearOutBuff();
    comm.OpenCommport(); // already open: nothing happens
    EXPECT_EQ(link.Exchange("ID;"), "ID019;");
    comm.CloseCommport();
    comm.CloseCommport(); // already closed: nothing happens
    EXPECT_FALSE(comm.GetPortStatus());
    EXPECT_EQ(comm.CountInBuff(), -1);
    comm.OpenCommport();
    EXPECT_EQ(link.Exchange("TY;"), "TY600;");
}

TEST(ComPortsTest, PortNamesLeadToDevices) {
    EXPECT_EQ(ComPortDevice("COM4"), "/dev/ttyS3");
    EXPECT_EQ(ComPortDevice("COM5"), "");
    SetComPortDevice("COM2", "/dev/ttyUSB0");
    EXPECT_EQ(ComPortDevice("COM2"), "/dev/ttyUSB0");
}

TEST_F(ZCommTest, ProbesPorts) {
    SetComPortDevice("COM2", "/dev/chanwise-no-such-device");
    EXPECT_FALSE(comm.CheckCommportValid("COM2"));
    EXPECT_TRUE(comm.CheckCommportValid("COM1"));

    TZComm other;
    other.OpenCommport();
    EXPECT_FALSE(comm.CheckCommportValid("COM1")) << "held open by another component";
    // Its own open port passes; a trial open would fail against its own lock.
    EXPECT_TRUE(other.CheckCommportValid("COM1"));
    other.CloseCommport();
    EXPECT_TRUE(comm.CheckCommportValid("COM1"));
}

TEST_F(ZCommTest, MissingDeviceLeavesThePortClosed) {
    SetComPortDevice("COM3", "/dev/chanwise-no-such-device");
    comm.SetCommPort(TCommPort::Com3);
    ExpectCommError([&] { comm.OpenCommport(); }, "CommOpen Error,invalid HANDLE:0xFFFFFFFF");
    EXPECT_FALSE(comm.GetPortStatus());
    EXPECT_EQ(comm.CountInBuff(), -1);
    EXPECT_EQ(comm.CountOutBuff(), -1);
    char byte = 0;
    ExpectCommError([&] { comm.ReadData(&byte, 1); }, "Have not started communications");
    ExpectCommError([&] { comm.WriteData("ID;", 3); }, "Have not started communications");
    // The operations that need no open port do nothing.
    comm.ClearInBuff();
    comm.ClearOutBuff();
    comm.WriteStop();
    comm.WriteRestart();
    comm.CreateCommEvent();
    EXPECT_TRUE(link.answers.empty());
}

TEST_F(ZCommTest, WriteMustBeShorterThanTheTransmitQueue) {
    comm.OpenCommport();
    ExpectCommError([&] { comm.WriteStringData(std::string(1024, 'A')); }, "Too much write data");
    comm.WriteStringData(std::string(1022, 'A') + ";");
    ASSERT_TRUE(radio.WaitForCommands(1, 3s));
    EXPECT_EQ(radio.Log()[0].text, std::string(1022, 'A') + ";");
}

TEST_F(ZCommTest, FiresOncePerAnswerWithTheWholeAnswerOnTheGuiThread) {
    radio.SplitAnswers(2);
    radio.SetJunk("x");
    std::vector<Qt::HANDLE> threads;
    std::vector<std::uint32_t> sizes;
    const auto drain = comm.OnCommEvent;
    comm.OnCommEvent = [&](QObject* sender, std::uint32_t& size) {
        EXPECT_EQ(sender, &comm);
        threads.push_back(QThread::currentThreadId());
        sizes.push_back(size);
        drain(sender, size);
    };
    comm.OpenCommport();
    EXPECT_EQ(link.Exchange("ID;"), "xID019;");
    EXPECT_EQ(link.Exchange("MF;"), "xMF0;");
    PumpUntil([] { return false; }, nullptr, 100ms); // a late second event would show here
    EXPECT_EQ(sizes, (std::vector<std::uint32_t>{7, 5}));
    EXPECT_EQ(link.answers.size(), 2u);
    for (const Qt::HANDLE thread : threads)
        EXPECT_EQ(thread, QThread::currentThreadId());
}

TEST_F(ZCommTest, AHandlerThatThrowsDoesNotStopTheNextEvent) {
    const auto drain = comm.OnCommEvent;
    comm.OnCommEvent = [&](QObject* sender, std::uint32_t& size) {
        drain(sender, size);
        if (link.answers.size() == 1)
            throw ECommError("Read data Timeout");
    };
    comm.OpenCommport();
    EXPECT_EQ(link.Exchange("ID;"), "ID019;");
    EXPECT_EQ(link.errors, std::vector<std::string>{"Read data Timeout"});
    EXPECT_EQ(link.Exchange("TY;"), "TY600;");
}

TEST_F(ZCommTest, LineSettingsApplyAtOpenAndAtOnceWhileOpen) {
    comm.SetBaudRate(TBaudRate::__57600bps); // closed: stored for the next open
    EXPECT_EQ(comm.BaudRate(), TBaudRate::__57600bps);
    comm.OpenCommport();
    termios line = radio.LineSettings();
    EXPECT_EQ(cfgetospeed(&line), B57600);
    EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB), 0u);
    EXPECT_NE(line.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO), 0u);

    // A pty keeps speed, stop bits and handshake; it always runs 8 bits without parity.
    comm.SetBaudRate(TBaudRate::__19200bps);
    comm.SetStopBits(TStopBits::_2bit);
    comm.SetFlowControl(TFlowControl::Disable);
    line = radio.LineSettings();
    EXPECT_EQ(cfgetospeed(&line), B19200);
    EXPECT_EQ(line.c_cflag & (CSTOPB | CRTSCTS), static_cast<tcflag_t>(CSTOPB));
}

TEST_F(ZCommTest, ComponentDefaults) {
    TZComm fresh;
    EXPECT_EQ(fresh.CommPort(), TCommPort::Com1);
    EXPECT_EQ(fresh.BaudRate(), TBaudRate::___9600bps);
    EXPECT_EQ(fresh.Parity(), TParity::None);
    EXPECT_EQ(fresh.ByteSize(), TByteSize::_8bit);
    EXPECT_EQ(fresh.StopBits(), TStopBits::_1bit);
    EXPECT_EQ(fresh.FlowControl(), TFlowControl::Disable);
    EXPECT_EQ(fresh.EventType(), TEventType::RxEvent);
    EXPECT_EQ(fresh.InBuffSize(), 4096u);
    EXPECT_EQ(fresh.OutBuffSize(), 4096u);
    EXPECT_EQ(fresh.RxThreshold(), 256u);
    EXPECT_EQ(fresh.RxStartSize(), 1024);
    EXPECT_EQ(fresh.RxStopSize(), 2048);
    EXPECT_EQ(fresh.EventChar(), 65);
    EXPECT_FALSE(fresh.OnCommEvent);
}

TEST_F(ZCommTest, ANewPortIsUsedFromTheNextOpen) {
    SimRadio second;
    second.SetIdentity("020");
    second.UseAs("COM2");
    comm.OpenCommport();
    comm.SetCommPort(TCommPort::Com2);
    EXPECT_EQ(link.Exchange("ID;"), "ID019;");
    comm.CloseCommport();
    comm.OpenCommport();
    EXPECT_EQ(link.Exchange("ID;"), "ID020;");
}

TEST_F(ZCommTest, RxEventFiresFromTheThreshold) {
    comm.SetEventType(TEventType::RxEvent);
    comm.OpenCommport();
    radio.Send(std::string(10, 'a'));
    ASSERT_TRUE(PumpUntil([&] { return comm.CountInBuff() == 10; }));
    comm.CreateCommEvent(); // 10 of 256: nothing fires
    EXPECT_TRUE(link.answers.empty());
    radio.Send(std::string(300, 'b'));
    ASSERT_TRUE(PumpUntil([&] { return !link.answers.empty(); }));
    EXPECT_GE(link.answers[0].size(), 256u);
    ASSERT_TRUE(PumpUntil([&] { return comm.CountInBuff() == 0; }));
    comm.CreateCommEvent(); // empty queue: nothing fires
    EXPECT_EQ(link.answers.size(), 1u);
}

TEST_F(ZCommTest, ReceiveQueueHoldsInBuffSize) {
    comm.SetInBuffSize(16);
    comm.OpenCommport();
    radio.Send(std::string(40, 'a'));
    ASSERT_TRUE(PumpUntil([&] { return comm.CountInBuff() == 16; }));
    EXPECT_EQ(comm.ReadStringData(16), std::string(16, 'a'));
    comm.ClearInBuff();
    EXPECT_EQ(comm.CountInBuff(), 0);
}

TEST_F(ZCommTest, ReadTimesOutWhenTooFewBytesArrive) {
    comm.OpenCommport();
    radio.Send("ab");
    ExpectCommError([&] { comm.ReadStringData(3); }, "Read data Timeout");
    EXPECT_TRUE(comm.GetPortStatus()) << "a failed read leaves the port open";
}

TEST(ZCommLineTest, ALostLineFailsReadsAndWrites) {
    auto radio = std::make_unique<SimRadio>();
    radio->UseAs("COM1");
    TZComm comm;
    comm.OpenCommport();
    radio.reset(); // the far end goes away
    char byte = 0;
    ExpectCommError([&] { comm.ReadData(&byte, 1); }, "Communication Read Error  ErrorMask=1024");
    ExpectCommError([&] { comm.WriteData("ID;", 3); }, "Communication Write Error  ErrorMask=1024");
    comm.CloseCommport();
}

TEST_F(ZCommTest, ClosingWhileTheRadioSendsEndsTheReaderAndFiresNothingMore) {
    comm.SetEventType(TEventType::RxEvent);
    comm.SetRxThreshold(1);
    comm.OpenCommport();
    std::thread sender([&] {
        for (int i = 0; i < 200; ++i)
            radio.Send(std::string(100, 'x') + ";");
    });
    ASSERT_TRUE(PumpUntil([&] { return !link.answers.empty(); }));
    comm.CloseCommport();
    const std::size_t fired = link.answers.size();
    sender.join();
    PumpUntil([] { return false; }, nullptr, 100ms); // reports still queued must fire nothing
    EXPECT_EQ(link.answers.size(), fired);
    comm.OpenCommport(); // and the port opens again
    EXPECT_TRUE(comm.GetPortStatus());
}

// Waits for the reader thread to queue count bytes while the GUI thread's events stay unhandled.
bool AwaitQueued(TZComm& comm, std::int32_t count) {
    for (int tries = 0; tries < 3000; ++tries) {
        if (comm.CountInBuff() == count)
            return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

TEST_F(ZCommTest, AReportOfAnEarlierOpenFiresNothing) {
    comm.OpenCommport();
    radio.Send("x;");
    ASSERT_TRUE(AwaitQueued(comm, 2)); // its report is still waiting in the event queue
    comm.CloseCommport();
    comm.OpenCommport();
    radio.Send("ID0");
    ASSERT_TRUE(AwaitQueued(comm, 3));
    PumpUntil([] { return false; }, nullptr, 100ms);
    EXPECT_TRUE(link.answers.empty()) << "the old report must not hand over half an answer";
    radio.Send("19;");
    ASSERT_TRUE(PumpUntil([&] { return !link.answers.empty(); }));
    EXPECT_EQ(link.answers, std::vector<std::string>{"ID019;"});
}

TEST(ZCommLifeTest, DestroyingAnOpenComponentClosesItsPort) {
    SimRadio radio;
    radio.UseAs("COM1");
    auto comm = std::make_unique<TZComm>();
    comm->SetRxThreshold(1);
    comm->OnCommEvent = [](QObject*, std::uint32_t&) {}; // leaves the queue full: reports keep coming
    comm->OpenCommport();
    radio.Send("ID019;TY600;");
    ASSERT_TRUE(PumpUntil([&] { return comm->CountInBuff() > 0; }));
    comm.reset();
    PumpUntil([] { return false; }, nullptr, 50ms);
    TZComm next;
    EXPECT_TRUE(next.CheckCommportValid("COM1"));
}

} // namespace
