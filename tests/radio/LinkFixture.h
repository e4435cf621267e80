#pragma once
// Fixtures of the serial link without Qt: the transfer dialogs' settings, the reports of a link's
// reader thread as a queue that the test's thread takes them from (as the GUI thread would), and a
// link whose "COM1" leads to a simulated radio.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "radio/SerialLink.h"
#include "support/SimRadio.h"

void ApplyDialogSettings(TSerialLink& link);

// Empties the receive queue as the dialogs' answer handlers do: byte by byte while CountInBuff counts
// any, then ClearInBuff. The bytes read.
std::string DrainReceiveQueue(TSerialLink& link);

// Wait for the reader thread and the device, not for the owner (no report is taken): true once the
// condition holds, or CountInBuff gives count; false when that does not happen within 3 s.
bool AwaitState(const std::function<bool()>& reached);
bool AwaitCount(TSerialLink& link, std::int32_t count);

class LinkReports {
public:
    void Push(std::uint64_t open);
    // The open number of the next report, waiting for it up to the timeout; none when none came.
    std::optional<std::uint64_t> Next(std::chrono::milliseconds timeout = std::chrono::seconds(3));
    std::size_t Total() const; // reports made so far, taken or not

private:
    mutable std::mutex mutex;
    std::condition_variable pushed;
    std::deque<std::uint64_t> waiting;
    std::size_t total = 0;
};

struct SimRadioLink {
    SimRadio radio;
    LinkReports reports;
    std::map<std::string, std::string> devices{{"COM1", radio.DevicePath()}}; // port name -> device
    TSerialLink link;

    SimRadioLink();
    // Writes the command, then takes reports until one fires: the queue's text then, drained; "" when
    // none fired within the timeout.
    std::string Exchange(const std::string& command);
    std::string NextAnswer();
};
