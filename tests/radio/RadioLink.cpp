#include "radio/RadioLink.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

bool PumpUntil(const std::function<bool()>& done, std::vector<std::string>* errors,
               std::chrono::milliseconds timeout) {
    const QDeadlineTimer deadline(timeout);
    // Each pass handles what has arrived, as the program's event loop does, and otherwise sleeps until
    // the next event; the short timer wakes it for what changes without an event of this thread (the
    // radio's log, the deadline).
    QTimer wake;
    wake.start(5);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        try {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } catch (const ECommError& error) {
            if (errors)
                errors->push_back(error.what());
        }
    }
    return true;
}

void PumpPosted(std::vector<std::string>* errors) {
    // If the wait times out, the marker's destruction drops the pending call, which would
    // otherwise write to a dead local.
    QObject marker;
    bool reached = false;
    QMetaObject::invokeMethod(
        &marker, [&] { reached = true; }, Qt::QueuedConnection);
    PumpUntil([&] { return reached; }, errors);
}

RadioLink::RadioLink() {
    radio.UseAs("COM1");
    ApplyDialogSettings(comm);
    comm.OnCommEvent = [this](QObject*, std::uint32_t&) { answers.push_back(DrainReceiveQueue(comm)); };
}

std::string RadioLink::Exchange(const std::string& command) {
    const std::size_t before = answers.size();
    comm.WriteStringData(command);
    if (!PumpUntil([&] { return answers.size() > before; }, &errors))
        return {};
    return answers.back();
}
