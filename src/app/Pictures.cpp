/*
 * Paints the banner and the icon with QPainter at run time instead of loading image files. Both
 * pictures share three colours and one antenna routine, which scales its strokes and distances
 * from a height. That routine leaves its own pen and brush in the painter, so a caller sets them
 * again before it draws more. QPixmap needs the QGuiApplication to exist first.
 */
#include "app/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor Sky(0x1f, 0x5f, 0xa8);
const QColor Deep(0x0b, 0x23, 0x4a);
const QColor Wave(0xf2, 0xb1, 0x34);

// An antenna mast with three wave arcs on each side, centred on (CentreX, CentreY), `Height` high.
void DrawAntenna(QPainter& Painter, qreal CentreX, qreal CentreY, qreal Height) {
    const qreal top = CentreY - Height / 2;
    Painter.setPen(QPen(Qt::white, Height / 12, Qt::SolidLine, Qt::RoundCap));
    Painter.drawLine(QPointF(CentreX, top + Height * 0.25), QPointF(CentreX, CentreY + Height / 2));
    Painter.drawLine(QPointF(CentreX - Height * 0.18, CentreY + Height / 2),
                     QPointF(CentreX + Height * 0.18, CentreY + Height / 2));
    Painter.setBrush(Wave);
    Painter.setPen(Qt::NoPen);
    Painter.drawEllipse(QPointF(CentreX, top + Height * 0.25), Height * 0.09, Height * 0.09);
    Painter.setBrush(Qt::NoBrush);
    Painter.setPen(QPen(Wave, Height / 14, Qt::SolidLine, Qt::RoundCap));
    // The radii are 0.13, 0.26 and 0.39 of the height, centred on the ball at the mast's tip.
    // drawArc takes sixteenths of a degree, anticlockwise from three o'clock: -40 to 40 degrees is
    // the right side, 140 to 220 the left.
    for (int i = 1; i <= 3; ++i) {
        const qreal r = Height * 0.13 * i;
        const QRectF arc(CentreX - r, top + Height * 0.25 - r, 2 * r, 2 * r);
        Painter.drawArc(arc, -40 * 16, 80 * 16);
        Painter.drawArc(arc, 140 * 16, 80 * 16);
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
    // A new pixmap holds undefined pixels; clearing them keeps the corners outside the rounded
    // square transparent.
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
    // Each size is drawn afresh, not scaled from one bitmap.
    for (int size : ProgramIconSizes)
        icon.addPixmap(ProgramPicture(size));
    return icon;
}
