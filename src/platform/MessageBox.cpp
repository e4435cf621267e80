#include "platform/MessageBox.h"

#include <QMessageBox>

namespace {

// Built on first use, so a handler can be installed even while other globals are still being
// initialised.
TMessageHandler& InstalledHandler() {
    static TMessageHandler handler;
    return handler;
}

QMessageBox::Icon BoxIcon(TMessageIcon Icon) {
    switch (Icon) {
    case TMessageIcon::Stop:
        return QMessageBox::Critical;
    case TMessageIcon::Exclamation:
        return QMessageBox::Warning;
    case TMessageIcon::Information:
        return QMessageBox::Information;
    case TMessageIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The buttons and the answer that Esc or the close box gives.
std::pair<QMessageBox::StandardButtons, QMessageBox::StandardButton> BoxButtons(TMessageButtons Buttons) {
    switch (Buttons) {
    case TMessageButtons::Ok:
        return {QMessageBox::Ok, QMessageBox::Ok};
    case TMessageButtons::YesNo:
        return {QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
    case TMessageButtons::YesNoCancel:
        return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel};
    }
    return {QMessageBox::Ok, QMessageBox::Ok};
}

TMessageAnswer Answer(int Button) {
    switch (Button) {
    case QMessageBox::Yes:
        return TMessageAnswer::Yes;
    case QMessageBox::No:
        return TMessageAnswer::No;
    case QMessageBox::Cancel:
        return TMessageAnswer::Cancel;
    default:
        return TMessageAnswer::Ok;
    }
}

} // namespace

const QString MessageCaption = QStringLiteral("Chanwise");

TMessageAnswer ShowMessage(QWidget* Parent, const QString& Text, TMessageIcon Icon, TMessageButtons Buttons) {
    // An empty std::function tests false, which is how a reset brings the real box back.
    if (const TMessageHandler& handler = InstalledHandler())
        return handler({Text, Icon, Buttons});
    const auto [buttons, escape] = BoxButtons(Buttons);
    QMessageBox box(BoxIcon(Icon), MessageCaption, Text, buttons, Parent);
    // Esc on a Yes/No box therefore answers No, and on a box with Cancel it answers Cancel.
    box.setEscapeButton(escape);
    return Answer(box.exec());
}

void SetMessageHandler(TMessageHandler Handler) {
    InstalledHandler() = std::move(Handler);
}
