#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "platform/LineSpeed.h"
#include "platform/SerialDevice.h"
#include "support/LineSpeedQueue.h"
#include "support/SimRadio.h"

namespace {

using namespace std::chrono_literals;

TSerialDevice::TDeadline In(std::chrono::milliseconds duration) {
    return std::chrono::steady_clock::now() + duration;
}

TEST(SerialDeviceTest, OpenIsExclusiveUntilClose) {
    SimRadio radio;
    TSerialDevice first, second;
    ASSERT_TRUE(first.Open(radio.DevicePath()));
    EXPECT_FALSE(second.Open(radio.DevicePath()));
    // Another program is kept out as well.
    const pid_t child = fork();
    if (child == 0) {
        TSerialDevice other;
        _exit(other.Open(radio.DevicePath()) ? 1 : 0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process opened the held device";
    first.Close();
    EXPECT_TRUE(second.Open(radio.DevicePath()));
}

TEST(SerialDeviceTest, OpensOnlyTerminals) {
    TSerialDevice device;
    EXPECT_FALSE(device.Open("/dev/chanwise-no-such-device"));
    EXPECT_FALSE(device.Open("/dev/null"));
    EXPECT_FALSE(device.IsOpen());
}

TEST(SerialDeviceTest, MovesBytesBothWays) {
    SimRadio radio;
    TSerialDevice device;
    ASSERT_TRUE(device.Open(radio.DevicePath()));
    const termios line = radio.LineSettings();
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_NE(line.c_cflag & (CREAD | CLOCAL), 0u);

    EXPECT_EQ(device.Write("ID;", 3, In(1s)), TSerialDevice::TWriteResult::Done);
    ASSERT_EQ(device.WaitForInput(), TSerialDevice::TWaitResult::Data);
    std::string received;
    char buffer[16];
    while (received.size() < 6) {
        ASSERT_EQ(device.WaitForInput(), TSerialDevice::TWaitResult::Data);
        const long got = device.ReadAvailable(buffer, sizeof buffer);
        ASSERT_GT(got, 0);
        received.append(buffer, static_cast<std::size_t>(got));
    }
    EXPECT_EQ(received, "ID019;");
    EXPECT_EQ(radio.LoggedTexts(), std::vector<std::string>{"ID;"});
}

TEST(SerialDeviceTest, CountsAndPurgesTheReceiveQueue) {
    SimRadio radio;
    TSerialDevice device;
    ASSERT_TRUE(device.Open(radio.DevicePath()));
    radio.Send("abcde");
    ASSERT_EQ(device.WaitForInput(), TSerialDevice::TWaitResult::Data);
    for (int tries = 0; device.BytesWaitingIn() < 5 && tries < 100; ++tries)
        device.WaitForInput(); // data is there: returns at once, the rest follows within the pty
    EXPECT_EQ(device.BytesWaitingIn(), 5);
    device.Purge(true, true);
    EXPECT_EQ(device.BytesWaitingIn(), 0);
}

// Speeds with and without a termios constant; what the line then reports is what counts.
TEST(SerialDeviceTest, SetsSpeedsTheLineTakes) {
    SimRadio radio;
    TSerialDevice device;
    EXPECT_FALSE(device.SetSpeed(9600)) << "closed";
    ASSERT_TRUE(device.Open(radio.DevicePath()));
    for (const unsigned speed : {56000u, 38400u, 128000u, 600u}) {
        EXPECT_TRUE(device.SetSpeed(speed));
        EXPECT_EQ(radio.LineSpeed(), speed);
    }
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    EXPECT_FALSE(SetLineSpeed(pipeEnds[0], 14400)) << "no terminal";
    EXPECT_EQ(LineSpeed(pipeEnds[0]), 0u);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

TEST(SerialDeviceTest, WakeEndsTheWait) {
    SimRadio radio;
    TSerialDevice device;
    ASSERT_TRUE(device.Open(radio.DevicePath()));
    std::thread waker([&] { device.Wake(); });
    EXPECT_EQ(device.WaitForInput(), TSerialDevice::TWaitResult::Woken);
    waker.join();
}

// A pty whose far end reads nothing: a write fills it and then runs into its deadline; a far end that
// closes ends the wait with a failure.
TEST(SerialDeviceTest, WriteDeadlineAndHangUp) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    TSerialDevice device;
    ASSERT_TRUE(device.Open(ptsname(master)));
    const std::string block(1 << 20, 'x');
    EXPECT_EQ(device.Write(block.data(), block.size(), In(200ms)), TSerialDevice::TWriteResult::Timeout);
    ::close(master);
    EXPECT_EQ(device.WaitForInput(), TSerialDevice::TWaitResult::Failed);
    EXPECT_EQ(device.Write("x", 1, In(200ms)), TSerialDevice::TWriteResult::Failed);
}

// Behind a transmit queue that drains at the line speed, a write returns once its last byte has left,
// and a line too slow for the deadline times the write out with its rest still queued.
TEST(SerialDeviceTest, AWriteReturnsOnceItsBytesHaveLeft) {
    SimRadio radio;
    TLineSpeedQueue line;
    TSerialDevice device;
    ASSERT_TRUE(device.Open(radio.DevicePath()));
    ASSERT_TRUE(device.SetSpeed(9600));
    const std::string command = "MW0017" + std::string(39, '0') + "STATION;";
    EXPECT_EQ(device.Write(command.data(), command.size(), In(2s)), TSerialDevice::TWriteResult::Done);
    EXPECT_EQ(device.BytesWaitingOut(), 0);
    ASSERT_EQ(line.Sent().size(), 1u);
    EXPECT_NE(line.Sent()[0].Left, TLineSpeedQueue::Clock::time_point{}) << "its last byte has left";
    ASSERT_TRUE(radio.WaitForCommands(1, 3s));
    EXPECT_EQ(radio.LoggedTexts(), std::vector<std::string>{command});

    ASSERT_TRUE(device.SetSpeed(600)); // 60 bytes a second
    EXPECT_EQ(device.Write(command.data(), command.size(), In(100ms)), TSerialDevice::TWriteResult::Timeout);
    EXPECT_GT(device.BytesWaitingOut(), 0);
    device.Purge(false, true);
    EXPECT_EQ(device.BytesWaitingOut(), 0);
    EXPECT_GT(line.PurgedBytes(), 0u);
}

} // namespace
