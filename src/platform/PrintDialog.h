#pragma once
// The printers of the platform and its print dialog, through one seam that a test can answer: whether
// the platform knows any printer, and the dialog that confirms the printer (and its copies, paper and
// so on) for a print job. A test answers both, and may point the printer at a PDF file.

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

struct TPrintDialogHandler {
    bool PrinterKnown; // whether the platform's printer list holds a printer
    // Stands in for the dialog: true when confirmed. It may set up `Printer` as the user would.
    std::function<bool(QPrinter& Printer)> Dialog;
};

// Whether the platform (CUPS) knows a printer, or the installed handler's answer.
bool PrinterKnown();

// Runs the platform's print dialog on `Printer` (or the installed handler); true when it was confirmed.
bool RunPrintDialog(QWidget* Parent, QPrinter& Printer);

// Replaces the printer list and the dialog by `Handler` until it is reset with nothing.
void SetPrintDialogHandler(std::optional<TPrintDialogHandler> Handler);
