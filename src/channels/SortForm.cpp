#include "channels/SortForm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "channels/ChannelSort.h"
#include "platform/FormLook.h"

// Main is kept by reference and must outlive the dialog. In the constructor body, ChannelsMoved
// names the parameter, already moved from, and not the member.
TSortForm::TSortForm(TMainData& Main, std::function<void()> ChannelsMoved, QWidget* Parent)
    : QDialog(Parent), Main(Main), ChannelsMoved(std::move(ChannelsMoved)) {
    setObjectName(QStringLiteral("SortForm"));
    setWindowTitle(QStringLiteral("Memory Channel Sort"));
    // A title bar without buttons; Esc and the window manager's close still cancel.
    setWindowFlags(CaptionOnlyDialogWindowFlags);
    setFont(FormFont());

    // Radio buttons with the same parent exclude each other, so testing RadioButton1 alone tells
    // which key is chosen.
    RadioButton1 = new QRadioButton(QStringLiteral("Rx Frequency"), this);
    RadioButton2 = new QRadioButton(QStringLiteral("Memory Name"), this);
    RadioButton1->setChecked(true);
    Button1 = new QPushButton(QStringLiteral("&Sort"), this);
    Button2 = new QPushButton(QStringLiteral("&Cancel"), this);
    for (QPushButton* button : {Button1, Button2}) {
        button->setAutoDefault(false); // Enter presses no button
        button->setDefault(false);
        button->setFixedWidth(65);
    }
    connect(Button1, &QPushButton::clicked, this, &TSortForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TSortForm::Button2Click);

    auto* choices = new QVBoxLayout;
    choices->addWidget(RadioButton1);
    choices->addWidget(RadioButton2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addLayout(choices);
    layout->addLayout(buttons);
    // 186 x 96, or what the captions need in the fonts of this desktop.
    setFixedSize(sizeHint().expandedTo(QSize(186, 96)));
}

void TSortForm::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // On the screen, not on the main window; the window system's own showing again (after the main
    // window was iconified) leaves it where it is.
    if (!Event->spontaneous())
        CentreOnScreen(*this);
}

void TSortForm::Button1Click() {
    SortChannels(Main, RadioButton1->isChecked() ? TSortKey::RxFrequency : TSortKey::MemoryName);
    // The callback must be set, since calling an empty std::function throws. It runs after the
    // sort so that the owner reads the new order.
    ChannelsMoved();
    accept();
}

void TSortForm::Button2Click() {
    reject();
}
