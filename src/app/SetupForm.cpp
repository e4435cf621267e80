/*
 * Lets the user pick one of four regions and tick a unit box, then hands the two choices out as
 * short strings. The constructor builds the region buttons from the Regions table, and the Chosen
 * methods read the widgets as they stand, so the answers remain available after the dialog has
 * closed. The position in Regions ties a caption, a button and a type code together.
 */
#include "app/SetupForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

#include "platform/FormLook.h"

namespace {

struct TRegion {
    const char* Caption;
    const char* TypeCode;
};

// Row order is also button order: ChosenTypeCode returns the code at the checked button's
// position, so a row moved here moves with its button, while a fifth row would need a fifth member
// button too.
constexpr std::array<TRegion, 4> Regions{{
    {"Sorvane/Quorel (The Americas)", "600"},
    {"Sorvane/Quorel (Europe)", "E20"},
    {"Sorvane/Quorel (Spain)", "E10"},
    {"Sorvane (Japan)", "F82"},
}};

} // namespace

TSetupForm::TSetupForm(QWidget* Parent) : QDialog(Parent) {
    setWindowTitle(QStringLiteral("Chanwise"));
    setWindowFlags(DialogWindowFlags);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 8, 14, 8);
    layout->setSpacing(2);
    auto* group = new QButtonGroup(this);
    std::array<QRadioButton*, 4> buttons{};
    for (std::size_t i = 0; i < Regions.size(); ++i) {
        buttons[i] = new QRadioButton(QString::fromLatin1(Regions[i].Caption), this);
        group->addButton(buttons[i], static_cast<int>(i));
        layout->addWidget(buttons[i]);
    }
    RadioButton1 = buttons[0];
    RadioButton2 = buttons[1];
    RadioButton3 = buttons[2];
    RadioButton4 = buttons[3];
    // One region is checked from the start and the exclusive group keeps one checked, so clicking
    // does not lead to the fallback in ChosenTypeCode.
    RadioButton1->setChecked(true);

    CheckBox1 = new QCheckBox(QStringLiteral("1200MHz Unit"), this);
    layout->addWidget(CheckBox1);
    layout->addStretch();
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setDefault(true);
    layout->addWidget(OK, 0, Qt::AlignHCenter);
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);

    // Tab order: the regions from The Americas to Japan, the unit box, OK.
    setTabOrder(RadioButton1, RadioButton2);
    setTabOrder(RadioButton2, RadioButton3);
    setTabOrder(RadioButton3, RadioButton4);
    setTabOrder(RadioButton4, CheckBox1);
    setTabOrder(CheckBox1, OK);
    // 222 x 140, or what the captions need in the fonts of this desktop.
    setFixedSize(sizeHint().expandedTo(QSize(222, 140)));
}

std::string TSetupForm::ChosenTypeCode() const {
    const std::array<const QRadioButton*, 4> buttons{RadioButton1, RadioButton2, RadioButton3, RadioButton4};
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return Regions[i].TypeCode;
    return Regions[0].TypeCode;
}

std::string TSetupForm::ChosenUnitFlag() const {
    return CheckBox1->isChecked() ? "1" : "0";
}
