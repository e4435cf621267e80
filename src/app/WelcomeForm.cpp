/*
 * Shows the banner and three lines of text on black, then closes itself without user action. A
 * show event reaches FormShow through showEvent and starts a two-second single-shot timer, whose
 * timeout accepts the dialog.
 */
#include "app/WelcomeForm.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "app/Pictures.h"
#include "platform/FormLook.h"

TWelcomeForm::TWelcomeForm(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("WelcomeForm"));
    setWindowTitle(QStringLiteral("Welcome"));
    setWindowFlags(DialogWindowFlags);
    setFixedSize(353, 138);
    setAutoFillBackground(true);
    // The labels are children of the dialog and inherit their white text from this palette.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 10, 11, 10);
    layout->setSpacing(4);
    Image1 = new QLabel(this);
    Image1->setPixmap(BannerPicture());
    Image1->setFixedSize(330, 44);
    layout->addWidget(Image1, 0, Qt::AlignHCenter);

    QFont bold = font();
    bold.setBold(true);
    Label1 = new QLabel(QStringLiteral("Chanwise"), this);
    Label2 = new QLabel(QStringLiteral("Chanwise for Sorvane(X)/Quorel"), this);
    Label3 = new QLabel(QStringLiteral("Memory channels and menu settings"), this);
    for (QLabel* label : {Label1, Label2, Label3}) {
        label->setAlignment(Qt::AlignHCenter);
        layout->addWidget(label);
    }
    Label1->setFont(bold);
    Label2->setFont(bold);
    // Takes up the spare height, so that the labels stay packed under the banner.
    layout->addStretch();

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TWelcomeForm::Timer1Timer);
}

void TWelcomeForm::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    FormShow();
}

void TWelcomeForm::FormShow() {
    // Starting a running timer restarts it, so a further show event gives the full 2000 ms again.
    Timer1->setInterval(2000);
    Timer1->start();
}

void TWelcomeForm::Timer1Timer() {
    Timer1->stop();
    accept();
}
