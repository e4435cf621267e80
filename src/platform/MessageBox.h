#pragma once
// Every message box of the program goes through ShowMessage: caption "Chanwise", one of four icons and
// one of three button sets. A test installs a handler that answers in place of the user and sees
// the text and the icon it was shown.

#include <QString>
#include <functional>

class QWidget;

enum class TMessageIcon { Stop, Exclamation, Information, Question };
enum class TMessageButtons { Ok, YesNo, YesNoCancel };
enum class TMessageAnswer { Ok, Yes, No, Cancel };

struct TMessageRequest {
    QString Text;
    TMessageIcon Icon;
    TMessageButtons Buttons;
};

using TMessageHandler = std::function<TMessageAnswer(const TMessageRequest&)>;

extern const QString MessageCaption; // "Chanwise"

TMessageAnswer ShowMessage(QWidget* Parent, const QString& Text, TMessageIcon Icon,
                           TMessageButtons Buttons = TMessageButtons::Ok);

// Replaces the message box by `Handler` until it is reset with an empty handler.
void SetMessageHandler(TMessageHandler Handler);
