#include "platform/ExceptionBox.h"

#include "platform/MessageBox.h"

void ShowExceptionBox(const std::exception& Error) {
    ShowMessage(QApplication::activeWindow(), QString::fromLocal8Bit(Error.what()), TMessageIcon::Stop);
}

bool RunGuarded(const std::function<void()>& Handler) {
    try {
        Handler();
        return true;
    } catch (const std::exception& error) {
        ShowExceptionBox(error);
        return false;
    }
}

bool DeliverGuarded(const std::function<bool()>& Deliver) {
    bool delivered = false;
    return RunGuarded([&] { delivered = Deliver(); }) && delivered;
}

TChanwiseApplication::TChanwiseApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The title that the window system and Qt's own dialogs show for the program.
    setApplicationDisplayName(QStringLiteral("Chanwise"));
}

bool TChanwiseApplication::notify(QObject* Receiver, QEvent* Event) {
    return DeliverGuarded([&] { return QApplication::notify(Receiver, Event); });
}
