/*
 * Builds the shared form font; a pixel size does not follow the screen's dots per inch.
 */
#include "platform/FormLook.h"

QFont FormFont() {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(12);
    return font;
}
