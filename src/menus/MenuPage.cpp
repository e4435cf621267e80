#include "menus/MenuPage.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <optional>

#include "channels/ChannelDialogRules.h"
#include "document/TextSlot.h"
#include "menus/MenuCatalogue.h"
#include "menus/MenuDefaults.h"
#include "menus/MenuRules.h"
#include "platform/EditBox.h"
#include "platform/MessageBox.h"
#include "platform/TypedKey.h"
#include "platform/Windows1252.h"

namespace {

constexpr unsigned char Backspace = 8;
constexpr unsigned char Enter = 13;
constexpr unsigned char Escape = 27;

void FillCombo(QComboBox* Combo, const auto& Entries) {
    Combo->clear();
    for (const auto& Entry : Entries)
        Combo->addItem(FromWindows1252(Entry));
}

} // namespace

TMenuPage::TMenuPage(TMainData& Main, QWidget* Parent)
    : QWidget(Parent), Main(Main), ListBox1(new QListWidget(this)),
      RadioGroup1(new QGroupBox(QStringLiteral("Menu A/B"), this)),
      RadioGroup1Buttons(new QButtonGroup(this)), RadioButton1(new QRadioButton(QStringLiteral("OFF"), this)),
      RadioButton2(new QRadioButton(QStringLiteral("ON"), this)),
      RadioButton3(new QRadioButton(QStringLiteral("OTHER"), this)), ChoiceButtons(new QButtonGroup(this)),
      ComboBox1(new QComboBox(this)), ComboBox2(new QComboBox(this)),
      // The change handlers of the three boxes check what a paste adds, with the key filters' message.
      Label2(new QLabel(QStringLiteral("Name"), this)), Edit3(new TEditBox(DtmfNameLength, nullptr, this)),
      Label3(new QLabel(QStringLiteral("Code"), this)), Edit4(new TEditBox(DtmfCodeLength, nullptr, this)),
      Label4(new QLabel(QStringLiteral("Code"), this)), MaskEdit1(new QLineEdit(this)),
      Label5(new QLabel(QStringLiteral("Call sign"), this)),
      Edit5(new TEditBox(CallSignLength, nullptr, this)) {
    const std::pair<QWidget*, const char*> names[] = {
        {ListBox1, "ListBox1"},
        {RadioGroup1, "RadioGroup1"},
        {RadioButton1, "RadioButton1"},
        {RadioButton2, "RadioButton2"},
        {RadioButton3, "RadioButton3"},
        {ComboBox1, "ComboBox1"},
        {ComboBox2, "ComboBox2"},
        {Label2, "Label2"},
        {Edit3, "Edit3"},
        {Label3, "Label3"},
        {Edit4, "Edit4"},
        {Label4, "Label4"},
        {MaskEdit1, "MaskEdit1"},
        {Label5, "Label5"},
        {Edit5, "Edit5"},
    };
    for (const auto& [control, name] : names)
        control->setObjectName(QLatin1String(name));

    // The editors share the corner above the list; only the selected item's controls are shown.
    RadioButton1->setGeometry(8, 4, 240, 15);
    RadioButton2->setGeometry(8, 19, 240, 15);
    RadioButton3->setGeometry(8, 34, 240, 15);
    RadioButton1->setChecked(true);
    ChoiceButtons->addButton(RadioButton1, 0);
    ChoiceButtons->addButton(RadioButton2, 1);
    ChoiceButtons->addButton(RadioButton3, 2);
    ComboBox1->setGeometry(8, 4, 160, 22);
    ComboBox2->setGeometry(8, 4, 64, 22);
    ComboBox2->setMaxVisibleItems(DtmfMemoryCount);
    Label2->setGeometry(90, 7, 40, 15);
    Edit3->setGeometry(130, 4, 100, 21);
    Label3->setGeometry(90, 31, 40, 15);
    Edit4->setGeometry(130, 28, 150, 21);
    Label4->setGeometry(8, 7, 40, 15);
    MaskEdit1->setGeometry(50, 4, 40, 21);
    // Three positions, an empty one shown as 0. The key filter lets only digits and blanks be typed;
    // any character is allowed in the mask so that a stored value shows as it stands.
    MaskEdit1->setInputMask(QStringLiteral("xxx;0"));
    Label5->setGeometry(8, 7, 60, 15);
    Edit5->setGeometry(70, 4, 100, 21);

    RadioGroup1->setGeometry(376, 0, 120, 48);
    auto* menuA = new QRadioButton(QStringLiteral("A"), RadioGroup1);
    auto* menuB = new QRadioButton(QStringLiteral("B"), RadioGroup1);
    menuA->setGeometry(15, 20, 40, 20);
    menuB->setGeometry(65, 20, 40, 20);
    menuA->setChecked(true);
    RadioGroup1Buttons->addButton(menuA, 0);
    RadioGroup1Buttons->addButton(menuB, 1);

    ListBox1->setGeometry(8, 56, 488, 229);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    setMinimumSize(504, 293);

    // Handlers run for the user's actions only: the program sets these controls with their signals
    // blocked, or through calls that emit no user signal.
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TMenuPage::ListBox1Click);
    connect(RadioGroup1Buttons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RadioGroup1Click();
    });
    connect(ChoiceButtons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            ComboBox1Click();
    });
    connect(ComboBox1, &QComboBox::activated, this, &TMenuPage::ComboBox1Click);
    connect(MaskEdit1, &QLineEdit::textEdited, this, &TMenuPage::MaskEdit1Change);
    connect(ComboBox2, &QComboBox::activated, this, &TMenuPage::ComboBox2Change);
    connect(Edit3, &TEditBox::Edited, this, &TMenuPage::Edit3Change);
    connect(Edit4, &TEditBox::Edited, this, &TMenuPage::Edit4Change);
    connect(Edit5, &TEditBox::Edited, this, &TMenuPage::Edit5Change);
    for (QLineEdit* box : std::initializer_list<QLineEdit*>{Edit3, Edit4, Edit5, MaskEdit1})
        box->installEventFilter(this);

    ShowMenuItemEditor();
}

void TMenuPage::InitMenuPage() {
    SetMenuDefaults(Main);
    ResetMenuPage();
}

void TMenuPage::ResetMenuPage() {
    FillMenuItemList();
    SelectMenuItem(0);
    SetShownBank(0);
    Main.DtmfSlot = 0;
    ShowMenuItemEditor();
}

void TMenuPage::FillMenuItemList() {
    const QSignalBlocker blocker(ListBox1);
    ListBox1->clear();
    for (const std::string& label : MenuItemListEntries(Main))
        ListBox1->addItem(FromWindows1252(label));
    ListBox1->setCurrentRow(-1);
}

void TMenuPage::SetShownBank(int Bank) {
    const QSignalBlocker blocker(RadioGroup1Buttons);
    RadioGroup1Buttons->button(Bank == 0 ? 0 : 1)->setChecked(true);
}

int TMenuPage::ShownBank() const {
    return RadioGroup1Buttons->checkedId() == 0 ? 0 : 1;
}

TMenuBank& TMenuPage::ShownMenuBank() {
    return Main.MenuBanks[ShownBank()];
}

void TMenuPage::SelectMenuItem(int Item) {
    const QSignalBlocker blocker(ListBox1);
    ListBox1->setCurrentRow(Item);
}

void TMenuPage::CheckRadioButton(QRadioButton* Button) {
    const QSignalBlocker blocker(ChoiceButtons);
    Button->setChecked(true);
}

void TMenuPage::ShowInvalidCharacter() {
    ShowMessage(this, QStringLiteral("Invalid character.\nPlease check and try again."),
                TMessageIcon::Information);
}

void TMenuPage::ShowMenuItemEditor() {
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3}) {
        button->setEnabled(true);
        button->hide();
    }
    ComboBox1->setEnabled(true);
    ComboBox1->hide();
    for (QWidget* control : std::initializer_list<QWidget*>{ComboBox2, Edit3, Edit4, Edit5, MaskEdit1, Label2,
                                                            Label3, Label4, Label5})
        control->hide();

    const int item = ListBox1->currentRow();
    if (item < 0 || item >= MenuItemCount)
        return;
    const TMenuItem& entry = MenuItemTable[item];
    const std::span<char> slot = MenuItemSlot(ShownMenuBank(), item);
    std::string value = SlotText(slot);

    switch (entry.Kind) {
    case MenuEditorKind::TwoButtons:
    case MenuEditorKind::ThreeButtons: {
        QRadioButton* const buttons[] = {RadioButton1, RadioButton2, RadioButton3};
        const std::size_t count = std::min(entry.Choices.size(), std::size(buttons));
        for (std::size_t choice = 0; choice < count; ++choice) {
            buttons[choice]->setText(FromWindows1252(entry.Choices[choice]));
            buttons[choice]->show();
            buttons[choice]->setEnabled(!entry.ReadOnly);
        }
        CheckRadioButton(buttons[ChoiceOfStoredValue(Main, item, value)]);
        break;
    }
    case MenuEditorKind::ListChoice:
    case MenuEditorKind::TwoDigitList:
        FillCombo(ComboBox1, entry.Choices);
        ComboBox1->show();
        ComboBox1->setEnabled(!entry.ReadOnly);
        ComboBox1->setCurrentIndex(ChoiceOfStoredValue(Main, item, value));
        break;
    case MenuEditorKind::ToneList:
        FillToneCombo();
        ComboBox1->setCurrentIndex(ChoiceOfStoredValue(Main, item, value));
        break;
    case MenuEditorKind::PfKeyList:
        FillPfKeyCombo();
        if (std::optional<std::string> replacement = PfKeyReplacement(Main, item, value)) {
            StoreSlotText(slot, *replacement);
            value = std::move(*replacement);
        }
        ComboBox1->setCurrentIndex(ChoiceOfStoredValue(Main, item, value));
        break;
    case MenuEditorKind::DtmfMemoryEditor: {
        ComboBox2->clear();
        for (int memory = 0; memory < DtmfMemoryCount; ++memory)
            ComboBox2->addItem(QString::number(memory) + QStringLiteral("ch"));
        for (QWidget* control : std::initializer_list<QWidget*>{ComboBox2, Edit3, Edit4, Label2, Label3})
            control->show();
        ComboBox2->setCurrentIndex(Main.DtmfSlot >= 0 && Main.DtmfSlot < DtmfMemoryCount ? Main.DtmfSlot
                                                                                         : -1);
        ShowDtmfMemory();
        break;
    }
    case MenuEditorKind::IdCodeEditor:
        MaskEdit1->show();
        Label4->show();
        MaskEdit1->setText(FromWindows1252(ShownIdCode(value)));
        break;
    case MenuEditorKind::CallSignEditor:
        Edit5->show();
        Label5->show();
        Edit5->setText(FromWindows1252(value));
        StoreSlotText(Main.LastValidCallSign, ToWindows1252(Edit5->text()));
        break;
    }
}

void TMenuPage::FillPfKeyCombo() {
    FillCombo(ComboBox1, PfKeyComboEntries(Main));
    ComboBox1->show();
}

void TMenuPage::FillToneCombo() {
    FillCombo(ComboBox1, ToneComboEntries());
    ComboBox1->show();
}

void TMenuPage::ListBox1Click() {
    ShowMenuItemEditor();
}

void TMenuPage::RadioGroup1Click() {
    ShowMenuItemEditor();
}

void TMenuPage::ComboBox1Click() {
    StoreMenuItemValue();
    Main.DataChanged = 1;
}

void TMenuPage::StoreMenuItemValue() {
    const int item = ListBox1->currentRow();
    if (item < 0 || item >= MenuItemCount)
        return;
    std::string value;
    switch (MenuItemTable[item].Kind) {
    case MenuEditorKind::TwoButtons:
    case MenuEditorKind::ThreeButtons:
        value = StoredValueOfChoice(Main, item, ChoiceButtons->checkedId());
        break;
    case MenuEditorKind::ListChoice:
    case MenuEditorKind::TwoDigitList:
    case MenuEditorKind::ToneList:
    case MenuEditorKind::PfKeyList:
        value = StoredValueOfChoice(Main, item, ComboBox1->currentIndex());
        break;
    case MenuEditorKind::IdCodeEditor:
        value = StoredIdCode(ToWindows1252(MaskEdit1->displayText()));
        break;
    case MenuEditorKind::DtmfMemoryEditor:
    case MenuEditorKind::CallSignEditor:
        return; // their boxes store by themselves
    }
    StoreSlotText(MenuItemSlot(ShownMenuBank(), item), value);
}

void TMenuPage::ComboBox2Change() {
    Main.DtmfSlot = ComboBox2->currentIndex();
    ShowDtmfMemory();
}

void TMenuPage::ShowDtmfMemory() {
    TMenuBank& Bank = ShownMenuBank();
    Edit3->setText(FromWindows1252(SlotText(DtmfNameSlot(Bank, Main.DtmfSlot))));
    Edit4->setText(FromWindows1252(SlotText(DtmfCodeSlot(Bank, Main.DtmfSlot))));
}

void TMenuPage::Edit3Change() {
    const std::span<char> slot = DtmfNameSlot(ShownMenuBank(), Main.DtmfSlot);
    const std::optional<std::string> bytes = ExactWindows1252(Edit3->text());
    StoreDtmfText(Edit3, slot, bytes ? CheckedMemoryName(Main, *bytes, SlotText(slot)) : std::nullopt);
}

void TMenuPage::Edit4Change() {
    const std::span<char> slot = DtmfCodeSlot(ShownMenuBank(), Main.DtmfSlot);
    std::optional<std::string> bytes = ExactWindows1252(Edit4->text());
    if (bytes) {
        // Pasted small letters become capitals, as typed ones do.
        *bytes = Capitals(*bytes);
        if (const QString text = FromWindows1252(*bytes); text != Edit4->text()) {
            const int cursor = Edit4->cursorPosition();
            Edit4->setText(text);
            Edit4->setCursorPosition(cursor);
        }
    }
    StoreDtmfText(Edit4, slot, bytes ? CheckedDtmfCode(*bytes, SlotText(slot)) : std::nullopt);
}

void TMenuPage::StoreDtmfText(QLineEdit* Box, std::span<char> Slot, const std::optional<std::string>& Bytes) {
    if (!Bytes) {
        // An edit (a paste) that adds a character the box does not take: the box keeps what it held.
        ShowInvalidCharacter();
        Box->setText(FromWindows1252(SlotText(Slot)));
        return;
    }
    StoreSlotText(Slot, *Bytes);
    Main.DataChanged = 1;
}

void TMenuPage::Edit5Change() {
    const std::string lastValid = SlotText(Main.LastValidCallSign);
    const std::optional<std::string> bytes = ExactWindows1252(Edit5->text());
    const TCallSignEdit edit = bytes ? EditCallSign(*bytes, lastValid) : TCallSignEdit{lastValid, true};
    StoreSlotText(Main.LastValidCallSign, edit.LastValid);
    if (edit.Refused) {
        ShowInvalidCharacter();
        Edit5->setText(FromWindows1252(edit.LastValid));
    }
    // The box is shown for the call-sign item selected, 62A or 62B.
    StoreSlotText(MenuItemSlot(ShownMenuBank(), ListBox1->currentRow()), StoredCallSign(edit.LastValid));
    Main.DataChanged = 1;
}

void TMenuPage::MaskEdit1Change() {
    // Only digits and blanks can be typed; pasted text that adds another character is refused, and
    // the box shows the stored value again. A blank leaves its position empty, shown as 0.
    const std::span<char> slot = MenuItemSlot(ShownMenuBank(), ListBox1->currentRow());
    const std::string stored = SlotText(slot);
    const std::optional<std::string> bytes = ExactWindows1252(MaskEdit1->displayText());
    if (!bytes || !CheckedIdCode(*bytes, stored)) {
        MaskEdit1->setText(FromWindows1252(ShownIdCode(stored)));
        return;
    }
    const std::string code = ShownIdCode(*bytes);
    if (code != *bytes) {
        const int cursor = MaskEdit1->cursorPosition();
        MaskEdit1->setText(FromWindows1252(code));
        MaskEdit1->setCursorPosition(cursor);
    }
    if (code != ShownIdCode(stored)) // a key that leaves the code as it was (0 over 0) stores nothing
        ComboBox1Click();
}

void TMenuPage::Edit3KeyPress(unsigned char& Key) {
    if (Key == Escape) {
        Key = 0;
        return;
    }
    if (Key == Backspace || Key == Enter || IsMemoryNameCharacter(Main, Key))
        return;
    ShowInvalidCharacter();
    Key = 0;
}

void TMenuPage::Edit4KeyPress(unsigned char& Key) {
    Key = Capital(Key);
    if (Key == Backspace || Key == Enter || IsDtmfCodeCharacter(Key))
        return;
    if (Key != Escape)
        ShowInvalidCharacter();
    Key = 0;
}

void TMenuPage::Edit5KeyPress(unsigned char& Key) {
    Key = Capital(Key);
    if (Key == Backspace || Key == Enter || Key == Escape || IsCallSignCharacter(Key))
        return;
    ShowInvalidCharacter();
    Key = 0;
}

void TMenuPage::MaskEdit1KeyPress(unsigned char& Key) {
    if (Key != Backspace && Key != Enter && !IsIdCodeCharacter(Key))
        Key = 0; // silently, as a masked box does
}

bool TMenuPage::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(Watched, Event);
    void (TMenuPage::*filter)(unsigned char&) = Watched == Edit3       ? &TMenuPage::Edit3KeyPress
                                                : Watched == Edit4     ? &TMenuPage::Edit4KeyPress
                                                : Watched == Edit5     ? &TMenuPage::Edit5KeyPress
                                                : Watched == MaskEdit1 ? &TMenuPage::MaskEdit1KeyPress
                                                                       : nullptr;
    auto* const keyEvent = static_cast<QKeyEvent*>(Event);
    // Pasted text is checked when the box's text changes.
    const TTypedKey typed = TypedKey(*keyEvent);
    if (!filter || typed.Kind == TTypedKind::NoCharacter)
        return QWidget::eventFilter(Watched, Event);
    if (typed.Kind == TTypedKind::Foreign) {
        if (Watched != MaskEdit1)
            ShowInvalidCharacter(); // a character that no box of the radio can hold
        return true;
    }
    unsigned char key = typed.Byte;
    (this->*filter)(key);
    if (key == 0)
        return true;
    if (key != typed.Byte) {
        QKeyEvent changed(QEvent::KeyPress, keyEvent->key(), keyEvent->modifiers(),
                          QString(FromWindows1252(key)), keyEvent->isAutoRepeat(), keyEvent->count());
        QCoreApplication::sendEvent(Watched, &changed);
        return true;
    }
    return false;
}
