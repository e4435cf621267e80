/*
 * Paints the banner and the square program picture with QPainter instead of loading image files.
 * Both lay a blue gradient and then call DrawAntenna over it, so the background has to come first.
 * The icon is the square picture painted afresh for each listed size rather than one bitmap
 * scaled.
 */
#include "app/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor Sky(0x1f, 0x5f, 0xa8);
const QColor Deep(0x0b, 0x23, 0x4a);
const QColor Wave(0xf2, 0xb1, 0x34);

// An antenna mast with three wave arcs on each side, centred on (cx, cy), `h` high.
void DrawAntenna(QPainter& p, qreal cx, qreal cy, qreal h) {
    // Every measure below is a fraction of `h`, so the antenna keeps its proportions at any size.
    const qreal top = cy - h / 2;
    p.setPen(QPen(Qt::white, h / 12, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx, top + h * 0.25), QPointF(cx, cy + h / 2));
    p.drawLine(QPointF(cx - h * 0.18, cy + h / 2), QPointF(cx + h * 0.18, cy + h / 2));
    p.setBrush(Wave);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(cx, top + h * 0.25), h * 0.09, h * 0.09);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Wave, h / 14, Qt::SolidLine, Qt::RoundCap));
    for (int i = 1; i <= 3; ++i) {
        // For `h` = 34 the radii are 4.42, 8.84 and 13.26, all centred on the ball at the mast's
        // tip.
        const qreal r = h * 0.13 * i;
        const QRectF arc(cx - r, top + h * 0.25 - r, 2 * r, 2 * r);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock:
        // this one spans -40 to 40 degrees, the next 140 to 220.
        p.drawArc(arc, -40 * 16, 80 * 16);
        p.drawArc(arc, 140 * 16, 80 * 16);
    }
}

} // namespace

QPixmap BannerPicture() {
    QPixmap pixmap(330, 44);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 330, 0);
    fill.setColorAt(0, Deep);
    fill.setColorAt(1, Sky);
    p.fillRect(pixmap.rect(), fill);
    DrawAntenna(p, 26, 22, 34);
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the text fitted to the fixed 44-pixel height whatever the screen's
    // DPI.
    font.setPixelSize(24);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(56, 0, 274, 44), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("CHANWISE"));
    p.setPen(QPen(Wave, 2));
    p.drawLine(QPointF(58, 37), QPointF(318, 37));
    return pixmap;
}

QPixmap ProgramPicture(int Size) {
    QPixmap pixmap(Size, Size);
    // A new pixmap's content is undefined, and the rounded square leaves its corners unpainted.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, Size);
    fill.setColorAt(0, Sky);
    fill.setColorAt(1, Deep);
    p.setBrush(fill);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, Size, Size), Size * 0.18, Size * 0.18);
    DrawAntenna(p, Size / 2.0, Size / 2.0, Size * 0.72);
    return pixmap;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : ProgramIconSizes)
        icon.addPixmap(ProgramPicture(size));
    return icon;
}
