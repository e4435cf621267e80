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
#include "channels/CodeTables.h"
#include "document/TextSlot.h"
#include "menus/MenuCatalogue.h"
#include "menus/MenuDefaults.h"
#include "platform/MessageBox.h"
#include "platform/TypedKey.h"
#include "platform/Windows1252.h"

namespace {

constexpr int CommanderCallSignItem = 86; // 62A; 87 (62B) is the transporter's
constexpr char NoCallSign[] = "NOCALL";

constexpr unsigned char Backspace = 8;
constexpr unsigned char Enter = 13;
constexpr unsigned char Escape = 27;

bool IsDigit(unsigned char C) {
    return C >= '0' && C <= '9';
}
bool IsCapital(unsigned char C) {
    return C >= 'A' && C <= 'Z';
}
unsigned char ToCapital(unsigned char C) {
    return C >= 'a' && C <= 'z' ? C - 'a' + 'A' : C;
}

bool IsDtmfCodeCharacter(unsigned char C) {
    return IsDigit(C) || (C >= 'A' && C <= 'D') || C == '*' || C == '#' || C == ' ';
}

bool IsCallSignCharacter(unsigned char C) {
    return IsDigit(C) || IsCapital(C) || C == '-';
}

// The call sign that `Text` stands for, or nothing when it breaks the rule: one to six capital letters
// and digits, optionally "-" and a number from 1 to 15 without a leading zero; the empty text is valid.
// A "-" at the end is dropped from the value, so that the box can keep it while the suffix is typed.
std::optional<std::string> CheckCallSign(std::string_view Text) {
    int Characters = 0;
    int Dashes = 0;
    int Suffix = 0;
    int SuffixDigits = 0;
    for (unsigned char C : Text) {
        if (!IsCallSignCharacter(C))
            return std::nullopt;
        if (C == '-') {
            if (++Dashes > 1)
                return std::nullopt;
        } else if (Dashes == 0) {
            if (++Characters > 6)
                return std::nullopt;
        } else {
            if (!IsDigit(C))
                return std::nullopt;
            Suffix = Suffix * 10 + (C - '0');
            if (++SuffixDigits > 2 || Suffix == 0 || Suffix > 15)
                return std::nullopt;
        }
    }
    std::string Value(Text);
    if (!Value.empty() && Value.back() == '-')
        Value.pop_back();
    return Value;
}

// The bytes of a box's text when every character passes `Allowed`, else nothing.
template <typename TAllowed> std::optional<std::string> CheckedBytes(const QString& Text, TAllowed Allowed) {
    std::string Bytes;
    for (QChar Ch : Text) {
        const std::optional<unsigned char> Byte = ToWindows1252(Ch);
        if (!Byte || !Allowed(*Byte))
            return std::nullopt;
        Bytes += static_cast<char>(*Byte);
    }
    return Bytes;
}

// The decimal value at the start of a text; large values stop growing past the end of every list.
int DecimalValue(std::string_view Text) {
    return static_cast<int>(std::clamp<std::int64_t>(ReadDecimal(Text), -1'000'000, 1'000'000));
}

// The text that a list editor selects by: the stored value, or the item's replacement when the value
// lies beyond its clamp. A one-digit list compares the first character, the others the whole text.
std::string_view ClampedValue(const TMenuItem& Entry, std::string_view Value) {
    if (Entry.ClampAbove.empty())
        return Value;
    const bool Beyond = Entry.Kind == MenuEditorKind::ListChoice
                            ? static_cast<unsigned char>(Value.empty() ? '\0' : Value.front()) >
                                  static_cast<unsigned char>(Entry.ClampAbove.front())
                            : Value > Entry.ClampAbove;
    return Beyond ? Entry.ShownInstead : Value;
}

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
      Label2(new QLabel(QStringLiteral("Name"), this)), Edit3(new QLineEdit(this)),
      Label3(new QLabel(QStringLiteral("Code"), this)), Edit4(new QLineEdit(this)),
      Label4(new QLabel(QStringLiteral("Code"), this)), MaskEdit1(new QLineEdit(this)),
      Label5(new QLabel(QStringLiteral("Call sign"), this)), Edit5(new QLineEdit(this)) {
    const std::pair<QWidget*, const char*> Names[] = {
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
    for (const auto& [Control, Name] : Names)
        Control->setObjectName(QLatin1String(Name));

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
    Edit3->setMaxLength(8);
    Label3->setGeometry(90, 31, 40, 15);
    Edit4->setGeometry(130, 28, 150, 21);
    Edit4->setMaxLength(16);
    Label4->setGeometry(8, 7, 40, 15);
    MaskEdit1->setGeometry(50, 4, 40, 21);
    MaskEdit1->setInputMask(QStringLiteral("000;0")); // three optional digits, an empty one shown as 0
    Label5->setGeometry(8, 7, 60, 15);
    Edit5->setGeometry(70, 4, 100, 21);
    Edit5->setMaxLength(9);

    RadioGroup1->setGeometry(376, 0, 120, 48);
    auto* MenuA = new QRadioButton(QStringLiteral("A"), RadioGroup1);
    auto* MenuB = new QRadioButton(QStringLiteral("B"), RadioGroup1);
    MenuA->setGeometry(15, 20, 40, 20);
    MenuB->setGeometry(65, 20, 40, 20);
    MenuA->setChecked(true);
    RadioGroup1Buttons->addButton(MenuA, 0);
    RadioGroup1Buttons->addButton(MenuB, 1);

    ListBox1->setGeometry(8, 56, 488, 229);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    setMinimumSize(504, 293);

    // Handlers run for the user's actions only: the program sets these controls with their signals
    // blocked, or through calls that emit no user signal.
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TMenuPage::ListBox1Click);
    connect(RadioGroup1Buttons, &QButtonGroup::idToggled, this, [this](int, bool Checked) {
        if (Checked)
            RadioGroup1Click();
    });
    connect(ChoiceButtons, &QButtonGroup::idToggled, this, [this](int, bool Checked) {
        if (Checked)
            ComboBox1Click();
    });
    connect(ComboBox1, &QComboBox::activated, this, &TMenuPage::ComboBox1Click);
    connect(MaskEdit1, &QLineEdit::textEdited, this, &TMenuPage::ComboBox1Click);
    connect(ComboBox2, &QComboBox::activated, this, &TMenuPage::ComboBox2Change);
    connect(Edit3, &QLineEdit::textEdited, this, &TMenuPage::Edit3Change);
    connect(Edit4, &QLineEdit::textEdited, this, &TMenuPage::Edit4Change);
    connect(Edit5, &QLineEdit::textEdited, this, &TMenuPage::Edit5Change);
    for (QLineEdit* Box : {Edit3, Edit4, Edit5})
        Box->installEventFilter(this);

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
    const QSignalBlocker Blocker(ListBox1);
    ListBox1->clear();
    for (const std::string& Label : MenuItemListEntries(Main))
        ListBox1->addItem(FromWindows1252(Label));
    ListBox1->setCurrentRow(-1);
}

void TMenuPage::SetShownBank(int Bank) {
    const QSignalBlocker Blocker(RadioGroup1Buttons);
    RadioGroup1Buttons->button(Bank == 0 ? 0 : 1)->setChecked(true);
}

int TMenuPage::ShownBank() const {
    return RadioGroup1Buttons->checkedId() == 0 ? 0 : 1;
}

TMenuBank& TMenuPage::ShownMenuBank() {
    return Main.MenuBanks[ShownBank()];
}

void TMenuPage::SelectMenuItem(int Item) {
    const QSignalBlocker Blocker(ListBox1);
    ListBox1->setCurrentRow(Item);
}

void TMenuPage::SelectListEntry(int Position) {
    ComboBox1->setCurrentIndex(Position >= 0 && Position < ComboBox1->count() ? Position : -1);
}

void TMenuPage::CheckRadioButton(QRadioButton* Button) {
    const QSignalBlocker Blocker(ChoiceButtons);
    Button->setChecked(true);
}

void TMenuPage::ShowInvalidCharacter() {
    ShowMessage(this, QStringLiteral("Invalid character.\nPlease check and try again."),
                TMessageIcon::Information);
}

void TMenuPage::ShowMenuItemEditor() {
    for (QRadioButton* Button : {RadioButton1, RadioButton2, RadioButton3}) {
        Button->setEnabled(true);
        Button->hide();
    }
    ComboBox1->setEnabled(true);
    ComboBox1->hide();
    for (QWidget* Control : std::initializer_list<QWidget*>{ComboBox2, Edit3, Edit4, Edit5, MaskEdit1, Label2,
                                                            Label3, Label4, Label5})
        Control->hide();

    const int Item = ListBox1->currentRow();
    if (Item < 0 || Item >= MenuItemCount)
        return;
    const TMenuItem& Entry = MenuItemTable[Item];
    TMenuBank& Bank = ShownMenuBank();
    const std::string Value = SlotText(MenuItemSlot(Bank, Item));
    const char First = Value.empty() ? '\0' : Value.front();

    switch (Entry.Kind) {
    case MenuEditorKind::TwoButtons:
    case MenuEditorKind::ThreeButtons: {
        QRadioButton* const Buttons[] = {RadioButton1, RadioButton2, RadioButton3};
        const std::size_t Count = std::min(Entry.Choices.size(), std::size(Buttons));
        for (std::size_t Choice = 0; Choice < Count; ++Choice) {
            Buttons[Choice]->setText(FromWindows1252(Entry.Choices[Choice]));
            Buttons[Choice]->show();
            Buttons[Choice]->setEnabled(!Entry.ReadOnly);
        }
        const std::size_t Checked = First == '1' ? 1 : First == '2' && Count == 3 ? 2 : 0;
        CheckRadioButton(Buttons[Checked]);
        break;
    }
    case MenuEditorKind::ListChoice:
    case MenuEditorKind::TwoDigitList:
        FillCombo(ComboBox1, Entry.Choices);
        ComboBox1->show();
        ComboBox1->setEnabled(!Entry.ReadOnly);
        SelectListEntry(DecimalValue(ClampedValue(Entry, Value)));
        break;
    case MenuEditorKind::ToneList:
        FillToneCombo();
        SelectListEntry(DecimalValue(ClampedValue(Entry, Value)) - 1);
        break;
    case MenuEditorKind::PfKeyList: {
        FillPfKeyCombo();
        std::optional<int> Position = PfKeyCodeToIndex(Main, DecimalValue(Value));
        if (!Position) {
            // The type lacks the stored function: the item's own default takes its place.
            const int Replacement = PfKeyReplacementCode(Item);
            StoreSlotText(MenuItemSlot(Bank, Item), ZeroPadded(Replacement, 2));
            Position = PfKeyCodeToIndex(Main, Replacement);
        }
        SelectListEntry(Position.value_or(-1));
        break;
    }
    case MenuEditorKind::DtmfMemoryEditor: {
        ComboBox2->clear();
        for (int Memory = 0; Memory < DtmfMemoryCount; ++Memory)
            ComboBox2->addItem(QString::number(Memory) + QStringLiteral("ch"));
        for (QWidget* Control : std::initializer_list<QWidget*>{ComboBox2, Edit3, Edit4, Label2, Label3})
            Control->show();
        ComboBox2->setCurrentIndex(Main.DtmfSlot >= 0 && Main.DtmfSlot < DtmfMemoryCount ? Main.DtmfSlot
                                                                                         : -1);
        ShowDtmfMemory();
        break;
    }
    case MenuEditorKind::IdCodeEditor:
        MaskEdit1->show();
        Label4->show();
        MaskEdit1->setText(FromWindows1252(Value));
        break;
    case MenuEditorKind::CallSignEditor:
        Edit5->show();
        Label5->show();
        Edit5->setText(FromWindows1252(Value));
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
    const int Item = ListBox1->currentRow();
    if (Item < 0 || Item >= MenuItemCount)
        return;
    const int Position = ComboBox1->currentIndex();
    std::string Value;
    switch (MenuItemTable[Item].Kind) {
    case MenuEditorKind::TwoButtons:
        Value = RadioButton2->isChecked() ? "1" : "0";
        break;
    case MenuEditorKind::ThreeButtons:
        Value = RadioButton3->isChecked() ? "2" : RadioButton2->isChecked() ? "1" : "0";
        break;
    case MenuEditorKind::ListChoice:
        Value = std::to_string(Position);
        break;
    case MenuEditorKind::TwoDigitList:
        Value = ZeroPadded(Position, 2);
        break;
    case MenuEditorKind::ToneList:
        Value = ZeroPadded(Position + 1, 2);
        break;
    case MenuEditorKind::PfKeyList:
        Value = ZeroPadded(PfKeyIndexToCode(Main, Position), 2);
        break;
    case MenuEditorKind::IdCodeEditor:
        // Every position left empty counts as 0.
        Value = ToWindows1252(MaskEdit1->displayText().left(3));
        std::replace(Value.begin(), Value.end(), ' ', '0');
        break;
    case MenuEditorKind::DtmfMemoryEditor:
    case MenuEditorKind::CallSignEditor:
        return; // their boxes store by themselves
    }
    StoreSlotText(MenuItemSlot(ShownMenuBank(), Item), Value);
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
    const std::span<char> Slot = DtmfNameSlot(ShownMenuBank(), Main.DtmfSlot);
    const auto Bytes =
        CheckedBytes(Edit3->text(), [this](unsigned char C) { return IsMemoryNameCharacter(Main, C); });
    StoreDtmfText(Edit3, Slot, Bytes);
}

void TMenuPage::Edit4Change() {
    // Pasted small letters become capitals, as typed ones do.
    QString Text = Edit4->text();
    for (QChar& Ch : Text)
        if (Ch >= QLatin1Char('a') && Ch <= QLatin1Char('z'))
            Ch = Ch.toUpper();
    if (Text != Edit4->text()) {
        const int Cursor = Edit4->cursorPosition();
        Edit4->setText(Text);
        Edit4->setCursorPosition(Cursor);
    }
    StoreDtmfText(Edit4, DtmfCodeSlot(ShownMenuBank(), Main.DtmfSlot),
                  CheckedBytes(Text, IsDtmfCodeCharacter));
}

void TMenuPage::StoreDtmfText(QLineEdit* Box, std::span<char> Slot, const std::optional<std::string>& Bytes) {
    if (!Bytes) {
        // Pasted text that the key filter would not let through: the box keeps what it held.
        ShowInvalidCharacter();
        Box->setText(FromWindows1252(SlotText(Slot)));
        return;
    }
    StoreSlotText(Slot, *Bytes);
    Main.DataChanged = 1;
}

void TMenuPage::Edit5Change() {
    const std::string Text = ToWindows1252(Edit5->text());
    std::optional<std::string> Value;
    if (!Text.empty() && Text.front() == '-') {
        // A leading "-" is dropped; what follows becomes the last valid call sign if it passes the rule.
        if (const auto Rest = CheckCallSign(std::string_view(Text).substr(1)))
            StoreSlotText(Main.LastValidCallSign, *Rest);
    } else {
        Value = CheckCallSign(Text);
    }
    if (Value) {
        StoreSlotText(Main.LastValidCallSign, *Value);
    } else {
        ShowInvalidCharacter();
        Value = SlotText(Main.LastValidCallSign);
        Edit5->setText(FromWindows1252(*Value));
    }
    const int Item =
        ListBox1->currentRow() == CommanderCallSignItem ? CommanderCallSignItem : CommanderCallSignItem + 1;
    StoreSlotText(MenuItemSlot(ShownMenuBank(), Item), Value->empty() ? NoCallSign : *Value);
    Main.DataChanged = 1;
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
    Key = ToCapital(Key);
    if (Key == Backspace || Key == Enter || IsDtmfCodeCharacter(Key))
        return;
    if (Key != Escape)
        ShowInvalidCharacter();
    Key = 0;
}

void TMenuPage::Edit5KeyPress(unsigned char& Key) {
    Key = ToCapital(Key);
    if (Key == Backspace || Key == Enter || Key == Escape || IsCallSignCharacter(Key))
        return;
    ShowInvalidCharacter();
    Key = 0;
}

bool TMenuPage::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(Watched, Event);
    void (TMenuPage::*Filter)(unsigned char&) = Watched == Edit3   ? &TMenuPage::Edit3KeyPress
                                                : Watched == Edit4 ? &TMenuPage::Edit4KeyPress
                                                : Watched == Edit5 ? &TMenuPage::Edit5KeyPress
                                                                   : nullptr;
    auto* const KeyEvent = static_cast<QKeyEvent*>(Event);
    // Pasted text is checked when the box's text changes.
    const TTypedKey Typed = TypedKey(*KeyEvent);
    if (!Filter || Typed.Kind == TTypedKind::NoCharacter)
        return QWidget::eventFilter(Watched, Event);
    if (Typed.Kind == TTypedKind::Foreign) {
        ShowInvalidCharacter(); // a character that no box of the radio can hold
        return true;
    }
    unsigned char Key = Typed.Byte;
    (this->*Filter)(Key);
    if (Key == 0)
        return true;
    if (Key != Typed.Byte) {
        QKeyEvent Changed(QEvent::KeyPress, KeyEvent->key(), KeyEvent->modifiers(),
                          QString(FromWindows1252(Key)), KeyEvent->isAutoRepeat(), KeyEvent->count());
        QCoreApplication::sendEvent(Watched, &Changed);
        return true;
    }
    return false;
}
