#pragma once
// TZComm: one serial port of the machine for its owner, as a component of the GUI thread. The serial
// link under it (TSerialLink) opens the device, sets the line up from the properties, runs the reader
// thread and moves blocks of bytes with a deadline; TZComm carries the link's "data arrived" reports
// over to the GUI thread, where CreateCommEvent fires OnCommEvent. Faults are thrown as ECommError.

#include <QObject>
#include <cstdint>
#include <functional>

#include "radio/SerialLink.h"

// Sender is the firing component, size the number of bytes in its receive queue.
using TCommEvent = std::function<void(QObject* Sender, std::uint32_t& size)>;

class TZComm : public QObject, public TSerialLink {
    Q_OBJECT
public:
    explicit TZComm(QObject* Owner = nullptr);
    ~TZComm() override;

    TCommEvent OnCommEvent; // fired on the GUI thread; none after construction

    // Fires OnCommEvent when the receive queue calls for it.
    void CreateCommEvent();

private:
    void Fire(std::uint64_t Open);
};
