#pragma once
// The look that the forms of Chanwise share: the frame of the dialogs, the font of the forms and their
// place on the screen.

#include <QFont>
#include <Qt>

class QWidget;

// A dialog of fixed size with a caption and a close box, and no other frame buttons.
inline constexpr Qt::WindowFlags DialogWindowFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                                     Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                     Qt::WindowCloseButtonHint;

// A dialog of fixed size with a caption and no frame buttons at all: no system menu, no close box.
inline constexpr Qt::WindowFlags CaptionOnlyDialogWindowFlags =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// The font of the forms: Times New Roman, 12 pixels.
QFont FormFont();

// Places `Form` in the middle of the screen, where every form of Chanwise comes up.
void CentreOnScreen(QWidget& Form);
