/*
 * Tells whether a printer exists and runs the dialog for a print job. Both functions look first at
 * one shared optional handler and turn to Qt only when it holds nothing.
 */
#include "platform/PrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

std::optional<TPrintDialogHandler>& InstalledHandler() {
    static std::optional<TPrintDialogHandler> handler;
    return handler;
}

} // namespace

bool PrinterKnown() {
    if (const std::optional<TPrintDialogHandler>& handler = InstalledHandler())
        return handler->PrinterKnown;
    return !QPrinterInfo::availablePrinters().isEmpty();
}

bool RunPrintDialog(QWidget* Parent, QPrinter& Printer) {
    // A handler must fill in Dialog as well: calling an empty std::function throws.
    if (const std::optional<TPrintDialogHandler>& handler = InstalledHandler())
        return handler->Dialog(Printer);
    QPrintDialog dialog(&Printer, Parent);
    // The listing is printed whole: the dialog offers no range of pages.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

void SetPrintDialogHandler(std::optional<TPrintDialogHandler> Handler) {
    InstalledHandler() = std::move(Handler);
}
