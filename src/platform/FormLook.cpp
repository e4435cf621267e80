#include "platform/FormLook.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QFont FormFont() {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(12);
    return font;
}

void CentreOnScreen(QWidget& Form) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        Form.move(screen->availableGeometry().center() - Form.rect().center());
}
