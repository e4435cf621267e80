// The print job of the main window: the listing of the document on the printer chosen in the print
// dialog, 60 line slots to a page in the printer's own device units.
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "app/Listing.h"
#include "app/MainForm.h"
#include "platform/MessageBox.h"
#include "platform/PrintDialog.h"
#include "platform/Windows1252.h"

namespace {

constexpr int LineLeft = 200; // device units from the left edge of the printable area
constexpr int CellGap = 5;    // device units of a slot that the character cell leaves free

// `Font` at the largest pixel size whose line height on `Device` (the whole character cell, ascent
// and descent) is at most `Cell`. A pixel size is the em height, which is smaller than the cell.
QFont FontOfCellHeight(QFont Font, int Cell, const QPaintDevice* Device) {
    const auto height = [&](int size) {
        Font.setPixelSize(size);
        return QFontMetrics(Font, Device).height();
    };
    Cell = std::max(Cell, 1);
    int size = std::max(1, Cell * Cell / std::max(1, height(Cell)));
    while (size > 1 && height(size) > Cell)
        --size;
    while (size < Cell && height(size + 1) <= Cell)
        ++size;
    Font.setPixelSize(size);
    return Font;
}

// Draws the lines on their pages and slots; false when the job could not start or failed.
bool PrintLines(QPrinter& Printer, const std::vector<TListingLine>& Lines) {
    QPainter painter;
    if (!painter.begin(&Printer))
        return false;
    const int slotHeight = Printer.height() / PageSlots; // the printable height
    painter.setFont(FontOfCellHeight(painter.font(), slotHeight - CellGap, &Printer));
    const int ascent = painter.fontMetrics().ascent(); // drawText takes the baseline, not the top
    int page = 0;
    for (const TListingLine& line : Lines) {
        if (line.Page != page) {
            if (!Printer.newPage()) {
                Printer.abort();
                return false;
            }
            page = line.Page;
        }
        // The header is the window's caption (as UTF-8); every other line holds the document's
        // Windows-1252 bytes.
        const QString text =
            line.Slot == HeaderSlot ? QString::fromStdString(line.Text) : FromWindows1252(line.Text);
        painter.drawText(QPoint(LineLeft, line.Slot * slotHeight + ascent), text);
    }
    return painter.end();
}

} // namespace

void TMainForm::Print1Click() {
    if (!PrinterKnown()) {
        ShowMessage(this, QStringLiteral("There is no default printer."), TMessageIcon::Exclamation);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!RunPrintDialog(this, printer))
        return;
    printer.setDocName(QStringLiteral("Chanwise"));
    const std::vector<TListingLine> lines = LayOutListing(*this, CommentBytes(), windowTitle().toStdString());
    if (!PrintLines(printer, lines))
        ShowMessage(this, QStringLiteral("The listing could not be printed."), TMessageIcon::Stop);
}
