// Chanwise: the program entry. It builds the main window (settings, first-run dialog, the initial
// document), shows the welcome splash and the data file named on the command line, then runs the
// message loop until the main window closes.
#include <QIcon>
#include <memory>

#include "app/MainForm.h"
#include "app/Pictures.h"
#include "platform/ExceptionBox.h"

int main(int argc, char** argv) {
    TChanwiseApplication app(argc, argv);
    app.setWindowIcon(ProgramIcon());
    app.setDesktopFileName(QStringLiteral("chanwise"));     // the installed desktop entry, for its icon
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita")); // where the desktop's theme lacks an icon

    std::unique_ptr<TMainForm> mainForm;
    try {
        mainForm = std::make_unique<TMainForm>();
    } catch (const std::exception& error) {
        ShowExceptionBox(error); // the settings could not be loaded: the program ends
        return 0;
    }
    const QStringList arguments = app.arguments().mid(1);
    DeliverGuarded([&] {
        mainForm->FormShow(arguments);
        return true;
    });
    mainForm->show();
    app.exec();
    return 0;
}
