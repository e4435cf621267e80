#include "radio/ZComm.h"

#include <QMetaObject>

#include "radio/ComPorts.h"

TZComm::TZComm(QObject* Owner)
    : QObject(Owner), TSerialLink(ComPortDevice, [this](std::uint64_t open) {
          // A queued call: the reader thread never waits for the GUI thread. The report keeps the
          // number of its open, so that one of an earlier open fires nothing after a re-open.
          QMetaObject::invokeMethod(
              this, [this, open] { Fire(open); }, Qt::QueuedConnection);
      }) {}

TZComm::~TZComm() {
    CloseCommport(); // ends the reader thread before the object that its reports are posted to goes
}

void TZComm::CreateCommEvent() {
    Fire(CurrentOpen());
}

void TZComm::Fire(std::uint64_t Open) {
    // A lost line fires once even with nothing queued: the handler's next count raises its error.
    std::uint32_t count = ReportCount(Open);
    if ((count == 0 && !ReportsLostLine(Open)) || !OnCommEvent)
        return;
    const TCommEvent handler = OnCommEvent; // the handler may replace OnCommEvent while it runs
    handler(this, count);
}
