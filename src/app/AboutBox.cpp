/*
 * Builds the modal "About Chanwise" dialog in its constructor: a sunken panel with the icon, name,
 * version and a short description, above a single OK button. The widgets belong to Qt parents, so
 * nothing here is deleted by hand.
 */
#include "app/AboutBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Pictures.h"
#include "platform/FormLook.h"

TAboutBox::TAboutBox(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Chanwise"));
    setWindowFlags(DialogWindowFlags);
    setFixedSize(337, 164);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(14);

    ProgramIcon = new QLabel(panel);
    ProgramIcon->setPixmap(ProgramPicture(48));
    ProgramIcon->setFixedSize(48, 48);
    // The icon spans the three text rows beside it and is held at the top, so a tall description
    // does not pull it down.
    grid->addWidget(ProgramIcon, 0, 0, 3, 1, Qt::AlignTop);
    ProductName = new QLabel(QStringLiteral("Chanwise for Sorvane(X)/Quorel"), panel);
    QFont bold = ProductName->font();
    bold.setBold(true);
    ProductName->setFont(bold);
    Version = new QLabel(QStringLiteral("Version 0.00 Beta"), panel);
    Comments = new QLabel(QStringLiteral("Reads, edits, keeps and writes back the memory channels and "
                                         "menu settings of the radio."),
                          panel);
    Comments->setWordWrap(true);
    grid->addWidget(ProductName, 0, 1);
    grid->addWidget(Version, 1, 1);
    grid->addWidget(Comments, 2, 1);
    // Only row 2 stretches: spare height goes to the wrapped description, and the name and version
    // lines stay together at the top.
    grid->setRowStretch(2, 1);
    layout->addWidget(panel, 1);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
}
