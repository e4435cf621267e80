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
    // The program's title: Qt's own dialogs show it (as the display name, which follows it) where they
    // have no caption of their own. The display name itself stays unset: Qt would add it to the caption
    // of every window, "Chanwise [Untitled] \u2014 Chanwise".
    setApplicationName(QStringLiteral("Chanwise"));
}

bool TChanwiseApplication::notify(QObject* Receiver, QEvent* Event) {
    return DeliverGuarded([&] { return QApplication::notify(Receiver, Event); });
}
