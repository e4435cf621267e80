/*
 * Drives a TSerialLink for tests and collects its answers. The link's callback pushes the number
 * of an open into LinkReports, a locked queue, and the test's side takes it out with a timeout.
 * NextAnswer then empties the receive queue into a string.
 */
#include "radio/LinkFixture.h"

#include <thread>

void ApplyDialogSettings(TSerialLink& link) {
    link.SetFlowControl(TFlowControl::RtsCts);
    link.SetEventType(TEventType::CharEvent);
    link.SetInBuffSize(1024);
    link.SetOutBuffSize(1024);
    link.SetXonSendSize(256);
    link.SetXoffSendSize(768);
    link.SetEventChar(59);
}

std::string DrainReceiveQueue(TSerialLink& link) {
    std::string text;
    while (link.CountInBuff() > 0) {
        char byte = 0;
        link.ReadData(&byte, 1);
        text.push_back(byte);
    }
    link.ClearInBuff();
    return text;
}

bool AwaitState(const std::function<bool()>& reached) {
    // With a pause of at least 1 ms per try, the wait gives up after roughly three seconds or
    // more.
    for (int tries = 0; tries < 3000; ++tries) {
        if (reached())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

bool AwaitCount(TSerialLink& link, std::int32_t count) {
    return AwaitState([&] { return link.CountInBuff() == count; });
}

void LinkReports::Push(std::uint64_t open) {
    {
        std::lock_guard lock(mutex);
        waiting.push_back(open);
        ++total;
    }
    // Notified after the lock is released, so the woken thread need not wait for it.
    pushed.notify_all();
}

std::optional<std::uint64_t> LinkReports::Next(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    // The condition is checked under the lock, so a report pushed before the call is found at
    // once.
    if (!pushed.wait_for(lock, timeout, [&] { return !waiting.empty(); }))
        return std::nullopt;
    const std::uint64_t open = waiting.front();
    waiting.pop_front();
    return open;
}

std::size_t LinkReports::Total() const {
    std::lock_guard lock(mutex);
    return total;
}

SimRadioLink::SimRadioLink()
    : link(
          [this](const std::string& name) {
              const auto found = devices.find(name);
              // An unknown port name maps to an empty path.
              return found == devices.end() ? std::string() : found->second;
          },
          [this](std::uint64_t open) { reports.Push(open); }) {
    ApplyDialogSettings(link);
}

std::string SimRadioLink::Exchange(const std::string& command) {
    link.WriteStringData(command);
    return NextAnswer();
}

std::string SimRadioLink::NextAnswer() {
    while (const auto open = reports.Next()) {
        // Reports whose count is zero are passed over; if none follows in time, the answer is
        // empty.
        if (link.ReportCount(*open) != 0)
            return DrainReceiveQueue(link);
    }
    return {};
}
