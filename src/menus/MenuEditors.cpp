#include "menus/MenuEditors.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

#include "document/TextSlot.h"
#include "menus/MenuRules.h"
#include "platform/EditBox.h"
#include "platform/Windows1252.h"

namespace {

// A control of an editor page with its object name and its size in the page. The page's layout
// places the control's own rectangle, without the margins that a style may draw around it, so that
// the control stands where its size and its neighbours put it in every style.
template <typename TControl, typename... TArgs>
TControl* NewControl(QWidget* Page, const char* Name, int Width, int Height, TArgs&&... Args) {
    auto* control = new TControl(std::forward<TArgs>(Args)..., Page);
    control->setObjectName(QLatin1String(Name));
    control->setFixedSize(Width, Height);
    control->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    return control;
}

// The layout of a whole page: its controls from the page's top left corner on.
template <typename TLayout> TLayout* PageLayout(QWidget* Page, int Spacing) {
    auto* layout = new TLayout(Page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return layout;
}

// A label with its box after it, 2 pixels apart; the label is centred on the box's height.
void PlaceLabelledBox(QWidget* Page, QLabel* Label, QLineEdit* Box) {
    auto* layout = PageLayout<QHBoxLayout>(Page, 2);
    layout->addWidget(Label);
    layout->addWidget(Box);
}

// The small letters a-z of a DTMF number as the capitals A-Z.
QChar CapitalLetter(QChar C) {
    const std::optional<unsigned char> byte = ToWindows1252(C);
    return byte ? FromWindows1252(Capital(*byte)) : C;
}

} // namespace

TChoiceButtonsEditor::TChoiceButtonsEditor(QWidget* Parent)
    : QWidget(Parent),
      RadioButton1(NewControl<QRadioButton>(this, "RadioButton1", 240, 15, QStringLiteral("OFF"))),
      RadioButton2(NewControl<QRadioButton>(this, "RadioButton2", 240, 15, QStringLiteral("ON"))),
      RadioButton3(NewControl<QRadioButton>(this, "RadioButton3", 240, 15, QStringLiteral("OTHER"))),
      Group(new QButtonGroup(this)) {
    // Each button 15 pixels below the one before.
    auto* layout = PageLayout<QVBoxLayout>(this, 0);
    QRadioButton* const buttons[] = {RadioButton1, RadioButton2, RadioButton3};
    for (int choice = 0; choice < int(std::size(buttons)); ++choice) {
        Group->addButton(buttons[choice], choice);
        layout->addWidget(buttons[choice]);
    }
    RadioButton1->setChecked(true);
}

void TChoiceButtonsEditor::Load(std::span<const std::string_view> Choices, bool ReadOnly, int Choice) {
    QRadioButton* const buttons[] = {RadioButton1, RadioButton2, RadioButton3};
    for (std::size_t choice = 0; choice < std::min(Choices.size(), std::size(buttons)); ++choice) {
        buttons[choice]->setText(FromWindows1252(Choices[choice]));
        buttons[choice]->show();
        buttons[choice]->setEnabled(!ReadOnly);
    }
    const QSignalBlocker blocker(Group);
    buttons[Choice]->setChecked(true);
}

TChoiceListEditor::TChoiceListEditor(QWidget* Parent)
    : QWidget(Parent), ComboBox1(NewControl<QComboBox>(this, "ComboBox1", 160, 22)) {
    PageLayout<QVBoxLayout>(this, 0)->addWidget(ComboBox1);
}

void TChoiceListEditor::Fill(const std::vector<std::string>& Entries) {
    ComboBox1->clear();
    for (const std::string& entry : Entries)
        ComboBox1->addItem(FromWindows1252(entry));
    ComboBox1->show();
}

void TChoiceListEditor::Select(bool ReadOnly, int Choice) {
    ComboBox1->setEnabled(!ReadOnly);
    ComboBox1->setCurrentIndex(Choice);
}

TDtmfMemoryEditor::TDtmfMemoryEditor(QWidget* Parent)
    : QWidget(Parent), ComboBox2(NewControl<QComboBox>(this, "ComboBox2", 64, 22)),
      Label2(NewControl<QLabel>(this, "Label2", 40, 15, QStringLiteral("Name"))),
      // The change handlers of the two boxes check what a paste adds, with the key filters' message.
      Edit3(NewControl<TEditBox>(this, "Edit3", 100, 21, DtmfNameLength, nullptr)),
      Label3(NewControl<QLabel>(this, "Label3", 40, 15, QStringLiteral("Code"))),
      Edit4(NewControl<TEditBox>(this, "Edit4", 150, 21, DtmfCodeLength, nullptr)) {
    ComboBox2->setMaxVisibleItems(DtmfMemoryCount);
    // Typed or pasted, small letters become capitals as part of the user's edit, so that Undo takes the
    // whole edit back.
    Edit4->SetCharacterMap(CapitalLetter);
    // The memory selector; 18 pixels to its right the name box above the number box, each behind its
    // label, 3 pixels apart.
    auto* layout = PageLayout<QHBoxLayout>(this, 18);
    layout->addWidget(ComboBox2, 0, Qt::AlignTop);
    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(0);
    boxes->setVerticalSpacing(3);
    boxes->addWidget(Label2, 0, 0);
    boxes->addWidget(Edit3, 0, 1, Qt::AlignLeft);
    boxes->addWidget(Label3, 1, 0);
    boxes->addWidget(Edit4, 1, 1);
    layout->addLayout(boxes);
}

void TDtmfMemoryEditor::Load(TMenuBank& Bank, int Memory) {
    ComboBox2->clear();
    for (int memory = 0; memory < DtmfMemoryCount; ++memory)
        ComboBox2->addItem(QString::number(memory) + QStringLiteral("ch"));
    for (QWidget* control : std::initializer_list<QWidget*>{ComboBox2, Edit3, Edit4, Label2, Label3})
        control->show();
    ComboBox2->setCurrentIndex(Memory >= 0 && Memory < DtmfMemoryCount ? Memory : -1);
    LoadMemory(Bank, Memory);
}

void TDtmfMemoryEditor::LoadMemory(TMenuBank& Bank, int Memory) {
    Edit3->WriteText(FromWindows1252(SlotText(DtmfNameSlot(Bank, Memory))));
    Edit4->WriteText(FromWindows1252(SlotText(DtmfCodeSlot(Bank, Memory))));
}

TIdCodeEditor::TIdCodeEditor(QWidget* Parent)
    : QWidget(Parent), Label4(NewControl<QLabel>(this, "Label4", 40, 15, QStringLiteral("Code"))),
      MaskEdit1(NewControl<QLineEdit>(this, "MaskEdit1", 40, 21)) {
    // Three positions, an empty one shown as 0. The key filter lets only digits and blanks be typed;
    // any character is allowed in the mask so that a stored value shows as it stands.
    MaskEdit1->setInputMask(QStringLiteral("xxx;0"));
    PlaceLabelledBox(this, Label4, MaskEdit1);
}

void TIdCodeEditor::Load(std::string_view Value) {
    MaskEdit1->show();
    Label4->show();
    MaskEdit1->setText(FromWindows1252(ShownIdCode(Value)));
}

std::string TIdCodeEditor::StoredCode() const {
    return StoredIdCode(ToWindows1252(MaskEdit1->displayText()));
}

TCallSignEditor::TCallSignEditor(QWidget* Parent)
    : QWidget(Parent), Label5(NewControl<QLabel>(this, "Label5", 60, 15, QStringLiteral("Call sign"))),
      // The change handler checks what a paste adds, with the key filter's message.
      Edit5(NewControl<TEditBox>(this, "Edit5", 100, 21, CallSignLength, nullptr)) {
    PlaceLabelledBox(this, Label5, Edit5);
}

void TCallSignEditor::Load(const std::string& CallSign) {
    Edit5->show();
    Label5->show();
    Edit5->WriteText(FromWindows1252(CallSign));
}
