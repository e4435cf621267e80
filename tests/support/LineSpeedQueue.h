#pragma once
// A transmit queue that drains at the line speed, as a real serial port's driver does: while it is set
// up, what the program writes to a serial device waits here and goes out onto the device a byte at a
// time, each after the time that ten bits take at the speed the device is set to. It logs every write
// with the moment it was handed over and the moment its last byte left, and counts what purges of the
// queue found, so that a test can tell that nothing written was thrown away.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/SerialDevice.h"

class TLineSpeedQueue : public TTransmitQueue {
public:
    using Clock = std::chrono::steady_clock;
    struct TSent {
        std::string Text;
        Clock::time_point Started; // handed to the queue
        Clock::time_point Left{};  // its last byte; none while it waits, or when a purge took it
    };

    TLineSpeedQueue(); // takes the place of the system's queue until its end
    ~TLineSpeedQueue() override;
    TLineSpeedQueue(const TLineSpeedQueue&) = delete;
    TLineSpeedQueue& operator=(const TLineSpeedQueue&) = delete;

    long Write(int Fd, const char* Data, std::size_t Size) override;
    int Waiting(int Fd) override;
    void Purge(int Fd) override;

    std::vector<TSent> Sent() const;
    std::size_t PurgedBytes() const; // what the purges found queued, in all

private:
    void Drain();

    mutable std::mutex Mutex;
    std::condition_variable Queued;
    std::deque<char> Bytes;
    std::vector<TSent> Log;
    std::vector<std::size_t> LogEnds; // of each write: the number of bytes queued in all up to its end
    std::size_t Taken = 0;            // bytes that left or were purged, in all
    std::size_t FirstUnsent = 0;      // the first write whose last byte has not been taken
    int Fd = -1;                      // the device of the bytes queued
    Clock::time_point LineFree;       // when the byte last on the line has left
    std::size_t Purged = 0;
    bool Ending = false;
    std::thread Drainer;
};
