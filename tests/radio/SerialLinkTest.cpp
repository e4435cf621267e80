// The serial link on a pty with the simulated radio at the other end, without Qt: the test's thread
// takes the reader thread's reports as the GUI thread would.
#include <algorithm>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <termios.h>
#include <thread>
#include <vector>

#include "radio/LinkFixture.h"

namespace {

using namespace std::chrono_literals;

class SerialLinkTest : public ::testing::Test {
protected:
    SimRadioLink fixture;
    TSerialLink& link = fixture.link;
    SimRadio& radio = fixture.radio;
    LinkReports& reports = fixture.reports;
};

// A thread that sends bytes as the radio does, joined on every path out of a test: after a failed
// assertion the line may still be full and the sender held back, so the receive queue is drained (for up
// to 10 s) until it is through.
class TSender {
public:
    TSender(TSerialLink& Link, std::function<void()> Send)
        : Link(Link), Thread([this, Send = std::move(Send)] {
              Send();
              Done = true;
          }) {}
    TSender(const TSender&) = delete;
    TSender& operator=(const TSender&) = delete;
    ~TSender() {
        for (int tries = 0; !Done && tries < 10000; ++tries) {
            try {
                DrainReceiveQueue(Link);
            } catch (const ECommError&) {
            }
            std::this_thread::sleep_for(1ms);
        }
        Join();
    }
    void Join() {
        if (Thread.joinable())
            Thread.join();
    }

private:
    TSerialLink& Link;
    std::atomic<bool> Done = false;
    std::thread Thread; // last: it starts once the members it uses are there
};

void ExpectCommError(const std::function<void()>& action, const std::string& text) {
    try {
        action();
        ADD_FAILURE() << "no ECommError, expected \"" << text << "\"";
    } catch (const ECommError& error) {
        EXPECT_EQ(error.what(), text);
    }
}

TEST_F(SerialLinkTest, Defaults) {
    const TSerialLink fresh({}, {});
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
    EXPECT_EQ(fresh.CommTimeouts().Constant, 1000ms);
    EXPECT_EQ(fresh.CommTimeouts().PerByte, 5ms);
    EXPECT_FALSE(fresh.GetPortStatus());
}

TEST_F(SerialLinkTest, OpensClosesAndOpensAgain) {
    link.OpenCommport();
    EXPECT_TRUE(link.GetPortStatus());
    EXPECT_EQ(link.CountInBuff(), 0);
    EXPECT_EQ(link.CountOutBuff(), 0);
    link.WriteStop(); // a pty takes no break; a real line does
    link.WriteRestart();
    link.ClearOutBuff();
    link.OpenCommport(); // already open: nothing happens
    EXPECT_EQ(fixture.Exchange("ID;"), "ID019;");
    link.CloseCommport();
    link.CloseCommport(); // already closed: nothing happens
    EXPECT_FALSE(link.GetPortStatus());
    EXPECT_EQ(link.CountInBuff(), -1);
    link.OpenCommport();
    EXPECT_EQ(fixture.Exchange("TY;"), "TY600;");
}

TEST_F(SerialLinkTest, ProbesPorts) {
    fixture.devices["COM2"] = "/dev/chanwise-no-such-device";
    EXPECT_FALSE(link.CheckCommportValid("COM2"));
    EXPECT_FALSE(link.CheckCommportValid("COM3")) << "leads nowhere";
    EXPECT_TRUE(link.CheckCommportValid("COM1"));

    TSerialLink other([&](const std::string&) { return radio.DevicePath(); }, {});
    other.OpenCommport();
    EXPECT_FALSE(link.CheckCommportValid("COM1")) << "held open by another link";
    // Its own open port passes; a trial open would fail against its own lock.
    EXPECT_TRUE(other.CheckCommportValid("COM1"));
    other.CloseCommport();
    EXPECT_TRUE(link.CheckCommportValid("COM1"));
}

TEST_F(SerialLinkTest, MissingDeviceLeavesThePortClosed) {
    link.SetCommPort(TCommPort::Com3);
    ExpectCommError([&] { link.OpenCommport(); }, "CommOpen Error,invalid HANDLE:0xFFFFFFFF");
    EXPECT_FALSE(link.GetPortStatus());
    EXPECT_EQ(link.CountInBuff(), -1);
    EXPECT_EQ(link.CountOutBuff(), -1);
    char byte = 0;
    ExpectCommError([&] { link.ReadData(&byte, 1); }, "Have not started communications");
    ExpectCommError([&] { link.WriteData("ID;", 3); }, "Have not started communications");
    // The operations that need no open port do nothing.
    link.ClearInBuff();
    link.ClearOutBuff();
    link.WriteStop();
    link.WriteRestart();
    EXPECT_EQ(link.ReportCount(link.CurrentOpen()), 0u);
}

// A line that does not take the speed, as a real port may refuse one (a pty takes every speed). The
// open sets the line up through the setters.
class SpeedRefusingLink : public TSerialLink {
public:
    using TSerialLink::TSerialLink;
    void SetBaudRate(TBaudRate Value) override {
        TSerialLink::SetBaudRate(Value);
        if (CountInBuff() >= 0) // the port is open
            throw ECommError("CommSetup Error,invalid BaudRate:%d", 9600);
    }
};

TEST_F(SerialLinkTest, AnErrorWhileOpeningLeavesNoHalfOpenPort) {
    SpeedRefusingLink failing([&](const std::string&) { return radio.DevicePath(); }, {});
    ExpectCommError([&] { failing.OpenCommport(); }, "CommSetup Error,invalid BaudRate:9600");
    EXPECT_FALSE(failing.GetPortStatus());
    EXPECT_EQ(failing.CountInBuff(), -1) << "the device must be closed";
    EXPECT_TRUE(link.CheckCommportValid("COM1")) << "the device must be free for others";
    link.OpenCommport();
    EXPECT_EQ(fixture.Exchange("ID;"), "ID019;");
}

TEST_F(SerialLinkTest, WriteMustBeShorterThanTheTransmitQueue) {
    link.OpenCommport();
    ExpectCommError([&] { link.WriteStringData(std::string(1024, 'A')); }, "Too much write data");
    link.WriteStringData(std::string(1022, 'A') + ";");
    ASSERT_TRUE(radio.WaitForCommands(1, 3s));
    EXPECT_EQ(radio.Log()[0].text, std::string(1022, 'A') + ";");
}

TEST_F(SerialLinkTest, LineSettingsApplyAtOpenAndAtOnceWhileOpen) {
    link.SetBaudRate(TBaudRate::__57600bps); // closed: stored for the next open
    EXPECT_EQ(link.BaudRate(), TBaudRate::__57600bps);
    link.OpenCommport();
    termios line = radio.LineSettings();
    EXPECT_EQ(cfgetospeed(&line), B57600);
    EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB), 0u);
    EXPECT_NE(line.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO), 0u);

    // A pty keeps speed, stop bits and handshake; it always runs 8 bits without parity.
    link.SetBaudRate(TBaudRate::__19200bps);
    link.SetStopBits(TStopBits::_2bit);
    link.SetFlowControl(TFlowControl::Disable);
    line = radio.LineSettings();
    EXPECT_EQ(cfgetospeed(&line), B19200);
    EXPECT_EQ(line.c_cflag & (CSTOPB | CRTSCTS), static_cast<tcflag_t>(CSTOPB));
}

// Every speed reaches the line, those without a termios constant through the arbitrary-speed
// interface. (A pty takes any speed; a real port that cannot run one raises the error instead.)
TEST_F(SerialLinkTest, EverySpeedReachesTheLine) {
    const std::vector<std::pair<TBaudRate, unsigned>> speeds{
        {TBaudRate::____600bps, 600},   {TBaudRate::__14400bps, 14400},  {TBaudRate::___9600bps, 9600},
        {TBaudRate::__56000bps, 56000}, {TBaudRate::_115200bps, 115200}, {TBaudRate::_128000bps, 128000}};
    link.OpenCommport();
    for (const auto& [rate, bitsPerSecond] : speeds) {
        link.SetBaudRate(rate);
        EXPECT_EQ(radio.LineSpeed(), bitsPerSecond);
    }
    link.CloseCommport();
    link.SetBaudRate(TBaudRate::__14400bps);
    link.OpenCommport();
    EXPECT_EQ(radio.LineSpeed(), 14400u);
    EXPECT_EQ(fixture.Exchange("ID;"), "ID019;");
}

TEST_F(SerialLinkTest, ANewPortIsUsedFromTheNextOpen) {
    SimRadio second;
    second.SetIdentity("020");
    fixture.devices["COM2"] = second.DevicePath();
    link.OpenCommport();
    link.SetCommPort(TCommPort::Com2);
    EXPECT_EQ(fixture.Exchange("ID;"), "ID019;");
    link.CloseCommport();
    link.OpenCommport();
    EXPECT_EQ(fixture.Exchange("ID;"), "ID020;");
}

// The dialogs' settings: one report per answer, made once its ";" is in the queue, with the whole
// answer there. The next answer is the sentinel: a second report of the first would come before it.
TEST_F(SerialLinkTest, ReportsOncePerAnswerWithTheWholeAnswer) {
    radio.SplitAnswers(2);
    radio.SetJunk("x");
    link.OpenCommport();
    EXPECT_EQ(fixture.Exchange("ID;"), "xID019;");
    EXPECT_EQ(fixture.Exchange("MF;"), "xMF0;");
    EXPECT_EQ(reports.Total(), 2u);
}

TEST_F(SerialLinkTest, RxEventReportsFromTheThreshold) {
    link.SetEventType(TEventType::RxEvent);
    link.OpenCommport();
    radio.Send(std::string(10, 'a'));
    ASSERT_TRUE(reports.Next()) << "every byte received is reported";
    ASSERT_TRUE(AwaitCount(link, 10));
    EXPECT_EQ(link.ReportCount(link.CurrentOpen()), 0u) << "10 of 256";
    radio.Send(std::string(300, 'b'));
    ASSERT_TRUE(AwaitCount(link, 310));
    EXPECT_EQ(link.ReportCount(link.CurrentOpen()), 310u);
    link.ClearInBuff();
    EXPECT_EQ(link.ReportCount(link.CurrentOpen()), 0u) << "empty queue";
}

// Far more than the queue takes, and the ";" last: the reader stops at RxStopSize (768), the pty holds
// the sender back, and the full queue is reported, so that its owner reads; as it reads, the reader goes
// on. Nothing is lost, and the ";" is reported once it is in the queue, not while it still waits in the
// device.
TEST_F(SerialLinkTest, AFullQueueHoldsTheSenderBackAndLosesNothing) {
    std::string block(5000, ' ');
    std::iota(block.begin(), block.end(), '\0');
    std::replace(block.begin(), block.end(), ';', ':');
    link.OpenCommport();
    TSender sender(link, [&] { radio.Send(block + ";"); });
    ASSERT_TRUE(AwaitState([&] {
        const int waiting = radio.Undelivered();
        return waiting > 3000 && link.CountInBuff() == 768 + waiting;
    })) << "the reader stops with 768 bytes queued; the line holds the rest";
    const auto full = reports.Next();
    ASSERT_TRUE(full) << "a full queue is reported";
    EXPECT_EQ(link.ReportCount(*full), std::uint32_t(link.CountInBuff()));
    EXPECT_EQ(reports.Total(), 1u) << "once: the reader takes nothing more until the owner reads";
    EXPECT_EQ(link.ReadStringData(5000), block);
    EXPECT_EQ(link.ReadStringData(1), ";");
    sender.Join();
    EXPECT_EQ(fixture.Exchange("ID;"), "ID019;"); // the sentinel
}

TEST_F(SerialLinkTest, ReadTimesOutWhenTooFewBytesArrive) {
    link.SetCommTimeouts({20ms, 1ms});
    link.OpenCommport();
    radio.Send("ab;");
    ASSERT_TRUE(reports.Next());
    ExpectCommError([&] { link.ReadStringData(4); }, "Read data Timeout");
    EXPECT_TRUE(link.GetPortStatus()) << "a failed read leaves the port open";
    EXPECT_EQ(fixture.Exchange("ID;"), "ID019;");
}

TEST(SerialLinkLineTest, ALostLineFailsReadsAndWrites) {
    auto radio = std::make_unique<SimRadio>();
    TSerialLink link([path = radio->DevicePath()](const std::string&) { return path; }, {});
    link.OpenCommport();
    radio.reset(); // the far end goes away
    char byte = 0;
    ExpectCommError([&] { link.ReadData(&byte, 1); }, "Communication Read Error  ErrorMask=1024");
    ExpectCommError([&] { link.WriteData("ID;", 3); }, "Communication Write Error  ErrorMask=1024");
    link.CloseCommport();
}

// A purge that takes the bytes which woke the reader, between its wake-up and its read: the read then
// finds nothing, which is no fault of the line, and the reader goes on. The first read here finds
// nothing, as after such a purge.
class PurgedLink : public TSerialLink {
public:
    using TSerialLink::TSerialLink;
    ~PurgedLink() override { CloseCommport(); }
    std::atomic<int> EmptyReadsDue{0};
    std::atomic<int> EmptyReads{0};

protected:
    long ReadFromDevice(char* Buffer, std::size_t Size) override {
        if (EmptyReadsDue > 0) {
            --EmptyReadsDue;
            ++EmptyReads;
            return 0;
        }
        return TSerialLink::ReadFromDevice(Buffer, Size);
    }
};

TEST_F(SerialLinkTest, AReadThatFindsNothingAfterAPurgeLeavesTheReaderRunning) {
    PurgedLink purged([&](const std::string&) { return radio.DevicePath(); },
                      [&](std::uint64_t open) { reports.Push(open); });
    ApplyDialogSettings(purged);
    purged.EmptyReadsDue = 1;
    purged.OpenCommport();
    radio.Send("x;");
    ASSERT_TRUE(AwaitState([&] { return purged.EmptyReads == 1; }));
    const auto open = reports.Next();
    ASSERT_TRUE(open) << "the reader has ended";
    EXPECT_EQ(purged.ReportCount(*open), 2u);
    EXPECT_EQ(DrainReceiveQueue(purged), "x;");
}

// As the dialogs do it: a command, then a purge of what came back, round after round. Answers arrive
// around every purge; none of them may stop the reader.
TEST_F(SerialLinkTest, SendsAndPurgesRoundAfterRoundKeepTheReaderRunning) {
    link.OpenCommport();
    for (int round = 0; round < 5000; ++round) {
        link.WriteStringData("?;");
        link.ClearInBuff();
    }
    link.WriteStringData("ID;");
    // Read what comes, without a purge now, up to the identity's answer.
    std::string received;
    while (!received.ends_with("ID019;")) {
        const auto open = reports.Next();
        ASSERT_TRUE(open) << "the reader has ended after " << radio.Log().size() << " commands";
        if (const std::uint32_t count = link.ReportCount(*open); count > 0)
            received += link.ReadStringData(count);
    }
    EXPECT_FALSE(link.ReportsLostLine(link.CurrentOpen()));
}

TEST_F(SerialLinkTest, AHangUpIsReportedAsTheLostLine) {
    link.OpenCommport();
    link.CheckLine(); // a live line raises nothing
    EXPECT_EQ(fixture.Exchange("ID;"), "ID019;");
    radio.Hangup();
    const auto open = reports.Next();
    ASSERT_TRUE(open) << "the loss must be reported, with nothing queued";
    EXPECT_TRUE(link.ReportsLostLine(*open));
    EXPECT_EQ(link.ReportCount(*open), 0u);
    ExpectCommError([&] { link.CheckLine(); }, "Communication Read Error  ErrorMask=1024");
    link.CloseCommport();
    EXPECT_FALSE(link.ReportsLostLine(*open)) << "closed";
    link.CheckLine(); // a closed port has no line to lose
}

TEST_F(SerialLinkTest, AReportOfAnEarlierOpenOrAfterTheCloseCountsNothing) {
    link.OpenCommport();
    radio.Send("x;");
    const auto first = reports.Next();
    ASSERT_TRUE(first);
    link.CloseCommport();
    EXPECT_EQ(link.ReportCount(*first), 0u) << "closed";
    link.OpenCommport();
    radio.Send("ID0");
    ASSERT_TRUE(AwaitCount(link, 3));
    EXPECT_EQ(link.ReportCount(*first), 0u) << "the old report must not hand over half an answer";
    radio.Send("19;");
    EXPECT_EQ(fixture.NextAnswer(), "ID019;");
}

} // namespace
