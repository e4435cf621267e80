#include "platform/ExceptionBox.h"

#include "platform/MessageBox.h"

void ShowExceptionBox(const std::exception& Error) {
    ShowMessage(QApplication::activeWindow(), QString::fromLocal8Bit(Error.what()), TMessageIcon::Stop);
}

bool DeliverGuarded(const std::function<bool()>& Deliver) {
    try {
        return Deliver();
    } catch (const std::exception& error) {
        ShowExceptionBox(error);
        return false;
    }
}

TChanwiseApplication::TChanwiseApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The title that the window system and Qt's own dialogs show for the program.
    setApplicationDisplayName(QStringLiteral("Chanwise"));
}

bool TChanwiseApplication::notify(QObject* Receiver, QEvent* Event) {
    return DeliverGuarded([&] { return QApplication::notify(Receiver, Event); });
}
