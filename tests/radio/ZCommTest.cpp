// The component on the GUI thread: port names through the settings, and the link's reports carried
// over to the GUI thread as OnCommEvent. What the link does below it is tested in SerialLinkTest.
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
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

TEST(ComPortsTest, PortNamesLeadToDevices) {
    EXPECT_EQ(ComPortDevice("COM4"), "/dev/ttyS3");
    EXPECT_EQ(ComPortDevice("COM5"), "");
    SetComPortDevice("COM2", "/dev/ttyUSB0");
    EXPECT_EQ(ComPortDevice("COM2"), "/dev/ttyUSB0");
}

TEST_F(ZCommTest, PortNamesLeadThroughTheSettings) {
    EXPECT_FALSE(TZComm().OnCommEvent);
    SetComPortDevice("COM2", "/dev/chanwise-no-such-device");
    EXPECT_FALSE(comm.CheckCommportValid("COM2"));
    EXPECT_TRUE(comm.CheckCommportValid("COM1"));
    comm.OpenCommport();
    EXPECT_EQ(link.Exchange("ID;"), "ID019;");
}

// One event per answer, on the GUI thread, with the whole answer in the queue; the third answer is the
// sentinel: a late second event of the first two would have come before it.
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
    EXPECT_EQ(link.Exchange("TY;"), "xTY600;");
    EXPECT_EQ(sizes, (std::vector<std::uint32_t>{7, 5, 7}));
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

TEST_F(ZCommTest, CreateCommEventFiresOnlyForAQueueThatCallsForIt) {
    comm.SetEventType(TEventType::RxEvent);
    comm.CreateCommEvent(); // closed: nothing fires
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
    PumpPosted(); // the closed port's reports that are still queued
    EXPECT_EQ(link.answers.size(), fired);
    sender.join();
    comm.OpenCommport(); // and the port opens again
    EXPECT_TRUE(comm.GetPortStatus());
}

TEST_F(ZCommTest, AReportOfAnEarlierOpenFiresNothing) {
    comm.OpenCommport();
    radio.Send("x;");
    ASSERT_TRUE(AwaitCount(comm, 2)); // its report is still waiting in the event queue
    comm.CloseCommport();
    comm.OpenCommport();
    radio.Send("ID0");
    ASSERT_TRUE(AwaitCount(comm, 3));
    PumpPosted();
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
    PumpPosted(); // reports posted to the destroyed component go with it
    TZComm next;
    EXPECT_TRUE(next.CheckCommportValid("COM1"));
}

} // namespace
