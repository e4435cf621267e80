/*
 * Paces what the program writes to a serial device: writes land in a byte queue, and a background
 * thread lets each byte out once its time on the line is over. The queue, its log and the running
 * totals are shared under one mutex. Comparing the bytes taken so far with the end position of
 * each logged write tells which writes are finished.
 */
#include "support/LineSpeedQueue.h"

#include <algorithm>
#include <unistd.h>

#include "platform/LineSpeed.h"

TLineSpeedQueue::TLineSpeedQueue() : Drainer(&TLineSpeedQueue::Drain, this) {
    SetTransmitQueue(this);
}

// Unregisters first, then stops the thread; bytes still queued when the thread sees Ending never
// reach the device.
TLineSpeedQueue::~TLineSpeedQueue() {
    SetTransmitQueue(nullptr);
    {
        std::lock_guard lock(Mutex);
        Ending = true;
    }
    Queued.notify_all();
    Drainer.join();
}

long TLineSpeedQueue::Write(int Device, const char* Data, std::size_t Size) {
    {
        std::lock_guard lock(Mutex);
        const Clock::time_point now = Clock::now();
        if (Bytes.empty())
            LineFree = std::max(LineFree, now); // an idle line starts sending at once
        Fd = Device;
        Bytes.insert(Bytes.end(), Data, Data + Size);
        Log.push_back({std::string(Data, Size), now});
        // Taken plus what is queued is this write's end in the whole stream: 10 taken, 3 waiting
        // and 5 new give 18.
        LogEnds.push_back(Taken + Bytes.size());
    }
    Queued.notify_all();
    return static_cast<long>(Size);
}

int TLineSpeedQueue::Waiting(int Device) {
    std::lock_guard lock(Mutex);
    return Device == Fd ? static_cast<int>(Bytes.size()) : 0;
}

void TLineSpeedQueue::Purge(int Device) {
    std::lock_guard lock(Mutex);
    if (Device != Fd)
        return;
    Purged += Bytes.size();
    Taken += Bytes.size();
    Bytes.clear();
    while (FirstUnsent < Log.size() && LogEnds[FirstUnsent] <= Taken)
        ++FirstUnsent; // never left
}

std::vector<TLineSpeedQueue::TSent> TLineSpeedQueue::Sent() const {
    std::lock_guard lock(Mutex);
    return Log;
}

std::size_t TLineSpeedQueue::PurgedBytes() const {
    std::lock_guard lock(Mutex);
    return Purged;
}

void TLineSpeedQueue::Drain() {
    std::unique_lock lock(Mutex);
    for (;;) {
        Queued.wait(lock, [&] { return Ending || !Bytes.empty(); });
        if (Ending)
            return;
        // Ten bits in nanoseconds: 9600 bit/s gives 1,041,666 ns a byte. The max keeps a speed of
        // 0 from dividing by zero.
        const auto byteTime = std::chrono::nanoseconds(10'000'000'000LL / std::max(1u, LineSpeed(Fd)));
        const Clock::time_point due = LineFree + byteTime;
        // Sleeps without the lock: the program counts and purges meanwhile, and a purge may come first.
        lock.unlock();
        std::this_thread::sleep_until(due);
        lock.lock();
        // Every byte whose time has come goes out, in one write to the device.
        std::string leaving;
        // A purge during the sleep may have emptied the queue, and a late wake-up may owe several
        // bytes. LineFree steps by byteTime rather than to the present, so lateness does not add
        // up.
        while (!Bytes.empty() && LineFree + byteTime <= Clock::now()) {
            leaving.push_back(Bytes.front());
            Bytes.pop_front();
            LineFree += byteTime;
            for (++Taken; FirstUnsent < Log.size() && LogEnds[FirstUnsent] <= Taken; ++FirstUnsent)
                Log[FirstUnsent].Left = LineFree;
        }
        for (std::size_t at = 0; at < leaving.size();) {
            const long written = ::write(Fd, leaving.data() + at, leaving.size() - at);
            if (written <= 0)
                break; // the line is gone, and what was due with it
            at += static_cast<std::size_t>(written);
        }
    }
}
