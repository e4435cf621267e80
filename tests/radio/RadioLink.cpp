#include "radio/RadioLink.h"

#include <QDeadlineTimer>
#include <QTest>

void ApplyDialogSettings(TZComm& comm) {
    comm.SetFlowControl(TFlowControl::RtsCts);
    comm.SetEventType(TEventType::CharEvent);
    comm.SetInBuffSize(1024);
    comm.SetOutBuffSize(1024);
    comm.SetXonSendSize(256);
    comm.SetXoffSendSize(768);
    comm.SetEventChar(59);
}

bool PumpUntil(const std::function<bool()>& done, std::vector<std::string>* errors,
               std::chrono::milliseconds timeout) {
    const QDeadlineTimer deadline(timeout);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        try {
            if (QTest::qWaitFor(done, static_cast<int>(deadline.remainingTime())))
                return true;
        } catch (const ECommError& error) {
            if (errors)
                errors->push_back(error.what());
        }
    }
    return true;
}

RadioLink::RadioLink() {
    radio.UseAs("COM1");
    ApplyDialogSettings(comm);
    comm.OnCommEvent = [this](QObject*, std::uint32_t&) {
        std::string text;
        while (comm.CountInBuff() != 0) {
            char byte = 0;
            comm.ReadData(&byte, 1);
            text.push_back(byte);
        }
        comm.ClearInBuff();
        answers.push_back(text);
    };
}

std::string RadioLink::Exchange(const std::string& command) {
    const std::size_t before = answers.size();
    comm.WriteStringData(command);
    if (!PumpUntil([&] { return answers.size() > before; }, &errors))
        return {};
    return answers.back();
}
