/*
 * Shows one menu item at a time in an editor suited to its kind and writes the user's edits
 * straight into the slot of Menu A or Menu B. The selected list row is the item number and the
 * checked radio button is the bank; together they pick the slot that is both read and stored. A
 * change of row or bank reloads the editor, while an edit runs a change handler that checks the
 * text, stores it and sets Main.DataChanged. Typed keys pass through eventFilter first, so the
 * change handlers mainly have to catch pasted text. Main.DtmfSlot and Main.LastValidCallSign carry
 * state between these calls.
 */
#include "menus/MenuPage.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <optional>

#include "channels/ChannelDialogRules.h"
#include "document/TextSlot.h"
#include "menus/MenuCatalogue.h"
#include "menus/MenuDefaults.h"
#include "menus/MenuEditors.h"
#include "menus/MenuRules.h"
#include "platform/EditBox.h"
#include "platform/MessageBox.h"
#include "platform/TypedKey.h"
#include "platform/Windows1252.h"

namespace {

// Character codes, compared with the byte that a key types and not with Qt's key constants.
constexpr unsigned char Backspace = 8;
constexpr unsigned char Enter = 13;
constexpr unsigned char Escape = 27;

} // namespace

// Builds and wires the controls but leaves the list empty, so the page stays blank until
// InitMenuPage or ResetMenuPage fills it.
TMenuPage::TMenuPage(TMainData& Main, QWidget* Parent)
    : QWidget(Parent), Main(Main), ListBox1(new QListWidget(this)),
      RadioGroup1(new QGroupBox(QStringLiteral("Menu A/B"), this)),
      RadioGroup1Buttons(new QButtonGroup(this)), Editors(new QStackedWidget(this)),
      ChoiceButtons(new TChoiceButtonsEditor(Editors)), ChoiceList(new TChoiceListEditor(Editors)),
      DtmfMemories(new TDtmfMemoryEditor(Editors)), IdCode(new TIdCodeEditor(Editors)),
      CallSign(new TCallSignEditor(Editors)) {
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    for (QWidget* editor :
         std::initializer_list<QWidget*>{ChoiceButtons, ChoiceList, DtmfMemories, IdCode, CallSign})
        Editors->addWidget(editor);
    // The editors share the corner above the list, left of the bank selector.
    Editors->setGeometry(8, 4, 368, 52);

    RadioGroup1->setGeometry(376, 0, 120, 48);
    auto* menuA = new QRadioButton(QStringLiteral("A"), RadioGroup1);
    auto* menuB = new QRadioButton(QStringLiteral("B"), RadioGroup1);
    menuA->setGeometry(15, 20, 40, 20);
    menuB->setGeometry(65, 20, 40, 20);
    // Checked before the handlers are connected, so this first choice of Menu A runs no reload.
    menuA->setChecked(true);
    // The ids 0 and 1 double as indices into Main.MenuBanks; see ShownMenuBank.
    RadioGroup1Buttons->addButton(menuA, 0);
    RadioGroup1Buttons->addButton(menuB, 1);

    ListBox1->setGeometry(8, 56, 488, 229);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    setMinimumSize(504, 293);

    ConnectHandlers();
    // With no row in the list yet, this call just hides the controls of the editors.
    ShowMenuItemEditor();
}

void TMenuPage::ConnectHandlers() {
    // Handlers run for the user's actions only: the program sets these controls with their signals
    // blocked, or through calls that emit no user signal.
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TMenuPage::ListBox1Click);
    // A switch of buttons toggles two of them, the old one off and the new one on. Reacting to the
    // checked one runs the handler once, when checkedId already gives the new bank.
    connect(RadioGroup1Buttons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RadioGroup1Click();
    });
    connect(ChoiceButtons->Group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            ComboBox1Click();
    });
    // Qt emits activated for the user's choice and not for setCurrentIndex, so filling and
    // selecting from code needs no signal blocker. The same holds for textEdited and setText
    // below.
    connect(ChoiceList->ComboBox1, &QComboBox::activated, this, &TMenuPage::ComboBox1Click);
    connect(IdCode->MaskEdit1, &QLineEdit::textEdited, this, &TMenuPage::MaskEdit1Change);
    connect(DtmfMemories->ComboBox2, &QComboBox::activated, this, &TMenuPage::ComboBox2Change);
    connect(DtmfMemories->Edit3, &TEditBox::Edited, this, &TMenuPage::Edit3Change);
    connect(DtmfMemories->Edit4, &TEditBox::Edited, this, &TMenuPage::Edit4Change);
    connect(CallSign->Edit5, &TEditBox::Edited, this, &TMenuPage::Edit5Change);
    for (QLineEdit* box : std::initializer_list<QLineEdit*>{DtmfMemories->Edit3, DtmfMemories->Edit4,
                                                            CallSign->Edit5, IdCode->MaskEdit1})
        box->installEventFilter(this);
}

// The defaults must be in the banks before ResetMenuPage loads an editor from them.
void TMenuPage::InitMenuPage() {
    SetMenuDefaults(Main);
    ResetMenuPage();
}

// Goes back to item 0 of Menu A and DTMF memory 0 without restoring factory values. Filling the
// list drops the selection, so the item is selected afterwards, and the editor is loaded last
// because it reads the row, the bank and the memory set here.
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
    // The catalogue leaves out trailing items at most, so a row number can serve as the item
    // number throughout this page.
    for (const std::string& label : MenuItemListEntries(Main))
        ListBox1->addItem(FromWindows1252(label));
    ListBox1->setCurrentRow(-1);
}

// The group is what emits idToggled, so blocking it is enough. The editor is not reloaded here;
// the caller has to do that.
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

// Blocked as well, so the editor still shows the former item until ShowMenuItemEditor is called.
void TMenuPage::SelectMenuItem(int Item) {
    const QSignalBlocker blocker(ListBox1);
    ListBox1->setCurrentRow(Item);
}

void TMenuPage::ShowInvalidCharacter() {
    ShowMessage(this, QStringLiteral("Invalid character.\nPlease check and try again."),
                TMessageIcon::Information);
}

// Rebuilds the editor area from the selected row and the shown bank. Hiding comes first so that no
// control of the previous item remains, whichever way the method ends.
void TMenuPage::ShowMenuItemEditor() {
    HideEditorControls();
    const int item = ListBox1->currentRow();
    if (item < 0 || item >= MenuItemCount)
        return; // no line selected: the page shows no editor
    const TMenuItem& entry = MenuItemTable[item];
    TMenuBank& bank = ShownMenuBank();
    const std::string value = SlotText(MenuItemSlot(bank, item));
    // Each editor is loaded before its page is shown, which lays out the controls that it shows.
    switch (entry.Kind) {
    case MenuEditorKind::TwoButtons:
    case MenuEditorKind::ThreeButtons:
        ChoiceButtons->Load(entry.Choices, entry.ReadOnly, ChoiceOfStoredValue(Main, item, value));
        Editors->setCurrentWidget(ChoiceButtons);
        break;
    case MenuEditorKind::ListChoice:
    case MenuEditorKind::TwoDigitList:
    case MenuEditorKind::ToneList:
    case MenuEditorKind::PfKeyList:
        LoadChoiceList(item);
        Editors->setCurrentWidget(ChoiceList);
        break;
    case MenuEditorKind::DtmfMemoryEditor:
        // The chosen memory is kept in Main, so it survives a change of bank: with memory 4 shown
        // in Menu A, switching to B shows memory 4 of B.
        DtmfMemories->Load(bank, Main.DtmfSlot);
        Editors->setCurrentWidget(DtmfMemories);
        break;
    case MenuEditorKind::IdCodeEditor:
        IdCode->Load(value);
        Editors->setCurrentWidget(IdCode);
        break;
    case MenuEditorKind::CallSignEditor:
        CallSign->Load(value);
        // Records what the box holds after loading, as the text that Edit5Change returns to when
        // it refuses an edit.
        StoreSlotText(Main.LastValidCallSign, ToWindows1252(CallSign->Edit5->text()));
        Editors->setCurrentWidget(CallSign);
        break;
    }
}

void TMenuPage::HideEditorControls() {
    // Each control is hidden itself, not only with its page: a control is visible only while the item
    // shown uses it, and the focus moves on from a box as it is hidden. The item shown disables what
    // it must not let the user change.
    for (int page = 0; page < Editors->count(); ++page) {
        // Direct children are the controls themselves. A deeper search would also reach the inner
        // widgets of a combo box, which that control manages itself.
        for (QWidget* control : Editors->widget(page)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            control->setEnabled(true);
            control->hide();
        }
    }
}

// One combo box serves four kinds of item, so its entries are replaced before a position is
// selected.
void TMenuPage::LoadChoiceList(int Item) {
    const TMenuItem& entry = MenuItemTable[Item];
    const std::span<char> slot = MenuItemSlot(ShownMenuBank(), Item);
    if (entry.Kind == MenuEditorKind::ToneList) {
        FillToneCombo();
    } else if (entry.Kind == MenuEditorKind::PfKeyList) {
        FillPfKeyCombo();
        // A replacement goes into the slot before the slot is read again below, so the list
        // selects the new code and not the old one.
        if (const std::optional<std::string> replacement = PfKeyReplacement(Main, Item, SlotText(slot)))
            StoreSlotText(slot, *replacement);
    } else {
        // The braces call the vector's iterator constructor, which makes a std::string from each
        // string_view.
        ChoiceList->Fill({entry.Choices.begin(), entry.Choices.end()});
    }
    ChoiceList->Select(entry.ReadOnly, ChoiceOfStoredValue(Main, Item, SlotText(slot)));
}

void TMenuPage::FillPfKeyCombo() {
    ChoiceList->Fill(PfKeyComboEntries(Main));
}

void TMenuPage::FillToneCombo() {
    ChoiceList->Fill(ToneComboEntries());
}

void TMenuPage::ListBox1Click() {
    ShowMenuItemEditor();
}

void TMenuPage::RadioGroup1Click() {
    ShowMenuItemEditor();
}

// Shared by the choice buttons, the drop-down list and, through MaskEdit1Change, the ID code box.
// StoreMenuItemValue finds out from the item's kind which control to read.
void TMenuPage::ComboBox1Click() {
    StoreMenuItemValue();
    Main.DataChanged = true;
}

void TMenuPage::StoreMenuItemValue() {
    const int item = ListBox1->currentRow();
    if (item < 0 || item >= MenuItemCount)
        return;
    std::string value;
    switch (MenuItemTable[item].Kind) {
    case MenuEditorKind::TwoButtons:
    case MenuEditorKind::ThreeButtons:
        // Button ids were given in the order of the choices, so checkedId is the choice number.
        value = StoredValueOfChoice(Main, item, ChoiceButtons->Group->checkedId());
        break;
    case MenuEditorKind::ListChoice:
    case MenuEditorKind::TwoDigitList:
    case MenuEditorKind::ToneList:
    case MenuEditorKind::PfKeyList:
        // The same position is stored differently by kind: position 7 becomes "7" for ListChoice,
        // "07" for TwoDigitList and "08" for ToneList. The "OFF" position of a PfKeyList becomes
        // "99".
        value = StoredValueOfChoice(Main, item, ChoiceList->ComboBox1->currentIndex());
        break;
    case MenuEditorKind::IdCodeEditor:
        value = IdCode->StoredCode();
        break;
    case MenuEditorKind::DtmfMemoryEditor:
    case MenuEditorKind::CallSignEditor:
        return; // their boxes store by themselves
    }
    StoreSlotText(MenuItemSlot(ShownMenuBank(), item), value);
}

// Choosing another memory changes the view and no stored data, so DataChanged stays as it is.
// DtmfSlot must be updated, since the handlers of the name and number boxes store into the memory
// it names.
void TMenuPage::ComboBox2Change() {
    Main.DtmfSlot = DtmfMemories->ComboBox2->currentIndex();
    DtmfMemories->LoadMemory(ShownMenuBank(), Main.DtmfSlot);
}

void TMenuPage::Edit3Change() {
    const std::span<char> slot = DtmfNameSlot(ShownMenuBank(), Main.DtmfSlot);
    const std::optional<std::string> bytes = ExactWindows1252(DtmfMemories->Edit3->text());
    // Text with a character outside Windows-1252 has no bytes and counts as refused. The stored
    // text goes into the check too, for comparison with the edit.
    StoreDtmfText(DtmfMemories->Edit3, slot,
                  bytes ? CheckedMemoryName(Main, *bytes, SlotText(slot)) : std::nullopt);
}

void TMenuPage::Edit4Change() {
    const std::span<char> slot = DtmfCodeSlot(ShownMenuBank(), Main.DtmfSlot);
    // The box has turned the small letters of the user's edit into capitals (its character map).
    const std::optional<std::string> bytes = ExactWindows1252(DtmfMemories->Edit4->text());
    StoreDtmfText(DtmfMemories->Edit4, slot, bytes ? CheckedDtmfCode(*bytes, SlotText(slot)) : std::nullopt);
}

// Accepted edits are stored at once, so the slot holds the last good text and can refill the box
// after a refusal. An empty optional means refused; an empty string is a valid text and is stored.
void TMenuPage::StoreDtmfText(QLineEdit* Box, std::span<char> Slot, const std::optional<std::string>& Bytes) {
    if (!Bytes) {
        // An edit (a paste) that adds a character the box does not take: the box keeps what it held.
        ShowInvalidCharacter();
        Box->setText(FromWindows1252(SlotText(Slot)));
        return;
    }
    StoreSlotText(Slot, *Bytes);
    Main.DataChanged = true;
}

void TMenuPage::Edit5Change() {
    // The slot cannot serve as the fallback here as it does for the DTMF boxes: an emptied box
    // stores "NOCALL", so slot and box may differ.
    const std::string lastValid = SlotText(Main.LastValidCallSign);
    const std::optional<std::string> bytes = ExactWindows1252(CallSign->Edit5->text());
    // Text that Windows-1252 cannot hold is treated as a refused edit that leaves the last valid
    // call sign unchanged.
    const TCallSignEdit edit = bytes ? EditCallSign(*bytes, lastValid) : TCallSignEdit{lastValid, true};
    StoreSlotText(Main.LastValidCallSign, edit.LastValid);
    if (edit.Refused) {
        ShowInvalidCharacter();
        CallSign->Edit5->setText(FromWindows1252(edit.LastValid));
    }
    // The box is shown for the call-sign item selected, 62A or 62B.
    StoreSlotText(MenuItemSlot(ShownMenuBank(), ListBox1->currentRow()), StoredCallSign(edit.LastValid));
    Main.DataChanged = true;
}

void TMenuPage::MaskEdit1Change() {
    // Only digits and blanks can be typed; pasted text that adds another character is refused, and
    // the box shows the stored value again. A blank leaves its position empty, shown as 0.
    const std::span<char> slot = MenuItemSlot(ShownMenuBank(), ListBox1->currentRow());
    const std::string stored = SlotText(slot);
    const std::optional<std::string> bytes = ExactWindows1252(IdCode->MaskEdit1->displayText());
    // Refused without a message, in line with the key filter of this box.
    if (!bytes || !CheckedIdCode(*bytes, stored)) {
        IdCode->Load(stored);
        return;
    }
    const std::string code = ShownIdCode(*bytes);
    // A blank typed over the middle of "123" turns into "103". setText moves the cursor to the
    // end, so its position is put back to let the user type on. The box is corrected before
    // ComboBox1Click, which reads the code from it.
    if (code != *bytes) {
        const int cursor = IdCode->MaskEdit1->cursorPosition();
        IdCode->MaskEdit1->setText(FromWindows1252(code));
        IdCode->MaskEdit1->setCursorPosition(cursor);
    }
    if (code != ShownIdCode(stored)) // a key that leaves the code as it was (0 over 0) stores nothing
        ComboBox1Click();
}

// Like the other key filters, gets the typed byte by reference: setting it to 0 swallows the key,
// and leaving it lets the box handle it. Backspace and Enter are let through by name because they
// are not text to be checked.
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
    // Converted before the check, so a typed "a" is judged as "A". The changed byte also tells
    // eventFilter to send the capital in its place.
    Key = Capital(Key);
    if (Key == Backspace || Key == Enter || IsDtmfCodeCharacter(Key))
        return;
    // Escape is swallowed like a wrong character, but without the message.
    if (Key != Escape)
        ShowInvalidCharacter();
    Key = 0;
}

void TMenuPage::Edit5KeyPress(unsigned char& Key) {
    Key = Capital(Key);
    // Unlike in the two DTMF boxes, Escape is passed on here.
    if (Key == Backspace || Key == Enter || Key == Escape || IsCallSignCharacter(Key))
        return;
    ShowInvalidCharacter();
    Key = 0;
}

void TMenuPage::MaskEdit1KeyPress(unsigned char& Key) {
    if (Key != Backspace && Key != Enter && !IsIdCodeCharacter(Key))
        Key = 0; // silently, as a masked box does
}

// Returning true swallows a key and returning false hands it to the box. Events other than key
// presses, and keys that type no character, go to the base class unfiltered.
bool TMenuPage::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(Watched, Event);
    // Picks the filter that belongs to the watched box; null for another object, which is then
    // left alone.
    void (TMenuPage::*filter)(unsigned char&) = Watched == DtmfMemories->Edit3   ? &TMenuPage::Edit3KeyPress
                                                : Watched == DtmfMemories->Edit4 ? &TMenuPage::Edit4KeyPress
                                                : Watched == CallSign->Edit5     ? &TMenuPage::Edit5KeyPress
                                                : Watched == IdCode->MaskEdit1 ? &TMenuPage::MaskEdit1KeyPress
                                                                               : nullptr;
    auto* const keyEvent = static_cast<QKeyEvent*>(Event);
    // Pasted text is checked when the box's text changes.
    const TTypedKey typed = TypedKey(*keyEvent);
    if (!filter || typed.Kind == TTypedKind::NoCharacter)
        return QWidget::eventFilter(Watched, Event);
    if (typed.Kind == TTypedKind::Foreign) {
        if (Watched != IdCode->MaskEdit1)
            ShowInvalidCharacter(); // a character that no box of the radio can hold
        return true;
    }
    unsigned char key = typed.Byte;
    (this->*filter)(key);
    if (key == 0)
        return true;
    if (key != typed.Byte) {
        // The key event is replaced by one with the new character, keeping its modifiers and
        // repeat state. It passes through this filter again, where "A" is already a capital and
        // comes out unchanged, so it reaches the box and is not sent a third time.
        QKeyEvent changed(QEvent::KeyPress, keyEvent->key(), keyEvent->modifiers(),
                          QString(FromWindows1252(key)), keyEvent->isAutoRepeat(), keyEvent->count());
        QCoreApplication::sendEvent(Watched, &changed);
        return true;
    }
    return false;
}
