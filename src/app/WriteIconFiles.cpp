// Writes the program icon into an icon theme folder, for the install: <folder>/<N>x<N>/apps/chanwise.png
// at each size of the program icon. Run by the build; it needs no display.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "app/Pictures.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <icon theme folder>\n", argv[0]);
        return 2;
    }
    for (int size : ProgramIconSizes) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (!QDir().mkpath(folder) || !ProgramPicture(size).save(folder + QStringLiteral("/chanwise.png"))) {
            std::fprintf(stderr, "cannot write the icon into %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
