#pragma once
// The standard exception box: an exception of ours that leaves an event handler is shown with its
// message and the stop icon, and the program goes on.

#include <QApplication>
#include <exception>
#include <functional>

// Shows the exception's message in a message box (caption "Chanwise", stop icon, OK).
void ShowExceptionBox(const std::exception& Error);

// Runs a command's handler; an exception that leaves it ends the handler there and is shown in the
// exception box, so that none leaves through a signal-slot call. True when the handler ran to its end.
bool RunGuarded(const std::function<void()>& Handler);

// Runs `Deliver`; when it throws, shows the exception box and gives false.
bool DeliverGuarded(const std::function<bool()>& Deliver);

// The application object of Chanwise: its title is "Chanwise", and an exception that reaches the
// event loop is shown in the exception box.
class TChanwiseApplication : public QApplication {
public:
    TChanwiseApplication(int& argc, char** argv);
    bool notify(QObject* Receiver, QEvent* Event) override;
};
