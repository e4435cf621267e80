/*
 * Runs the channel edit dialog: it shows one channel, tracks whether the user has edited it and
 * stores it on OK or when the user agrees on leaving. ReadControls and ShowControls carry the
 * values between the widgets and a TChannelControls, on which the dialog rules work without seeing
 * a widget. LoadChannel clears ChannelEdited, the user's edits set it, and every move to another
 * channel asks through LeaveChannel while it is set. The spin button's position is the channel
 * that the dialog stands for, so an edited channel must be applied before that position moves. Key
 * presses pass through eventFilter, which tries channel navigation before the character filter of
 * a box.
 */
#include "channels/MemoryForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include "channels/BandPlan.h"
#include "channels/ChannelStore.h"
#include "channels/CodeTables.h"
#include "document/ChannelRecord.h"
#include "document/MainData.h"
#include "platform/EditBox.h"
#include "platform/FormLook.h"
#include "platform/MessageBox.h"
#include "platform/TypedKey.h"
#include "platform/UpDown.h"
#include "platform/Windows1252.h"

namespace {

constexpr unsigned char Backspace = 8;
constexpr unsigned char Enter = 13;

const QString InvalidFrequency = QStringLiteral("Invalid Frequency.\nPlease check and try again.");
const QString InvalidReverse = QStringLiteral("Invalid Reverse Function.\nPlease check and try again.");
const QString FrequencyRounded = QStringLiteral("Frequency is rounded.");
const QString InvalidChannelNumber = QStringLiteral("Invalid channel Number.\nPlease check and try again.");
const QString InvalidCharacter = QStringLiteral("Invalid character.\nPlease check and try again.");
// The Close button asks with a trailing blank, the spin button, a typed number and the keys without.
const QString CloseQuestion = QStringLiteral("The contents has been changed.\nDo you want to change? ");
const QString LeaveQuestion = QStringLiteral("The contents has been changed.\nDo you want to change?");

// The store and the rules work on Windows-1252 bytes, the widgets on QString. Text converts
// towards the screen and ToWindows1252 back.
QString Text(std::string_view Bytes) {
    return FromWindows1252(Bytes);
}

void Inform(QWidget* Parent, const QString& Message) {
    ShowMessage(Parent, Message, TMessageIcon::Information);
}

// Any answer other than Yes counts as No, for which the callers drop the edits.
bool AskLeave(QWidget* Parent, const QString& Question) {
    return ShowMessage(Parent, Question, TMessageIcon::Question, TMessageButtons::YesNo) ==
           TMessageAnswer::Yes;
}

// The items keep the order of the table, because the rules and the records work with the item's
// index and not its text. The parent owns the list.
QComboBox* MakeList(QWidget* Parent, std::span<const std::string_view> Items) {
    auto* list = new QComboBox(Parent);
    for (std::string_view item : Items)
        list->addItem(Text(item));
    return list;
}

// A control that the layout shows and hides keeps its place, so that the others do not move.
template <typename TWidget> TWidget* KeepsPlace(TWidget* Widget) {
    // sizePolicy returns a copy, so the changed policy has to be set again to take effect.
    QSizePolicy policy = Widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    Widget->setSizePolicy(policy);
    return Widget;
}

// A write of the program's when the text differs; a load (`Load`) writes the box also when it shows
// the text already, so that its Undo history starts afresh.
void SetBoxText(TEditBox* Box, const QString& Text, bool Load = false) {
    if (Load || Box->text() != Text)
        Box->WriteText(Text);
}

// Setting the index from here does not emit activated, the signal that the handlers listen to, so
// a program write does not count as an edit.
void SetItem(QComboBox* List, int Item) {
    if (List->currentIndex() != Item)
        List->setCurrentIndex(Item);
}

// PageUp, PageDown, Home and End move to another channel.
bool IsNavigationKey(int Key) {
    return Key == Qt::Key_PageUp || Key == Qt::Key_PageDown || Key == Qt::Key_Home || Key == Qt::Key_End;
}

// The item count tells which kind of list is in place. From LSB to FM the 4 steps are replaced by
// 10 and the first is selected; from FM to AM the list and its selection stay.
void RebuildStepList(const QComboBox* Mode, QComboBox* Steps) {
    if (const auto list = StepListToRebuild(Mode->currentIndex(), Steps->count())) {
        Steps->clear();
        for (std::string_view item : *list)
            Steps->addItem(Text(item));
        Steps->setCurrentIndex(0);
    }
}

} // namespace

TMemoryForm::TMemoryForm(TMainData& Main, QWidget* Parent) : QDialog(Parent), Main(Main) {
    setObjectName(QStringLiteral("MemoryForm"));
    setWindowTitle(QStringLiteral("Memory Channel"));
    // A single fixed border and no border icons: no system menu and no close box.
    setWindowFlags(CaptionOnlyDialogWindowFlags);
    // The controls must exist before the handlers are connected, since connecting uses the member
    // pointers and searches the children for the controls to filter.
    BuildControls();
    ConnectHandlers();
    // The dialog is held to the size its layout asks for. As hidden controls retain their space,
    // it does not resize when a channel shows fewer of them.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TMemoryForm::BuildControls() {
    auto* top = new QVBoxLayout(this);
    top->addLayout(BuildChannelNumberRow());
    top->addWidget(BuildFrequencyGroup());
    top->addWidget(BuildToneGroup());
    top->addWidget(BuildOptionGroup());
    top->addLayout(BuildButtonRow());

    // Filled from the member pointers, so it has to stand after the Build calls that set them.
    const std::pair<QWidget*, const char*> names[] = {
        {Edit5, "Edit5"},
        {UpDown1, "UpDown1"},
        {Label1, "Label1"},
        {Edit1, "Edit1"},
        {ComboBox1, "ComboBox1"},
        {ComboBox7, "ComboBox7"},
        {Edit2, "Edit2"},
        {Label5, "Label5"},
        {Edit3, "Edit3"},
        {Label6, "Label6"},
        {Label4, "Label4"},
        {ComboBox2, "ComboBox2"},
        {Label16, "Label16"},
        {ComboBox8, "ComboBox8"},
        {RadioButton4, "RadioButton4"},
        {RadioButton1, "RadioButton1"},
        {RadioButton2, "RadioButton2"},
        {RadioButton3, "RadioButton3"},
        {RadioButton5, "RadioButton5"},
        {CheckBox1, "CheckBox1"},
        {CheckBox2, "CheckBox2"},
        {CheckBox3, "CheckBox3"},
        {CheckBox4, "CheckBox4"},
        {ComboBox3, "ComboBox3"},
        {ComboBox4, "ComboBox4"},
        {ComboBox5, "ComboBox5"},
        {ComboBox6, "ComboBox6"},
        {Edit4, "Edit4"},
        {CheckBox5, "CheckBox5"},
        {Button2, "Button2"},
        {Button1, "Button1"},
    };
    for (const auto& [control, name] : names)
        control->setObjectName(QLatin1String(name));
}

QLayout* TMemoryForm::BuildChannelNumberRow() {
    auto* row = new QHBoxLayout;
    Edit5 = new TEditBox(3, IsDigitCharacter, this);
    Edit5->setFixedWidth(40);
    UpDown1 = new TUpDown(0, ChannelCount - 1, this);
    UpDown1->setFixedSize(16, Edit5->sizeHint().height());
    row->addWidget(new QLabel(QStringLiteral("Memory Channel Number"), this));
    row->addWidget(Edit5);
    row->addWidget(UpDown1);
    row->addStretch();
    return row;
}

QGroupBox* TMemoryForm::BuildFrequencyGroup() {
    std::array<std::string_view, ModeTable.size()> modes;
    std::ranges::transform(ModeTable, modes.begin(), [](const TModeEntry& mode) { return mode.ScreenText; });

    auto* frequency = new QGroupBox(QStringLiteral("Frequency"), this);
    auto* grid = new QGridLayout(frequency);
    Label1 = new QLabel(QStringLiteral("Rx Frequency"), frequency);
    Edit1 = new TEditBox(11, IsFrequencyCharacter, frequency);
    ComboBox1 = MakeList(frequency, modes);
    ComboBox7 = MakeList(frequency, NarrowStepTextTable); // the list of "LSB", the first mode
    Edit2 = new TEditBox(5, IsDigitCharacter, frequency);
    Label5 = KeepsPlace(new QLabel(QStringLiteral("Tx Frequency"), frequency));
    Edit3 = KeepsPlace(new TEditBox(11, IsFrequencyCharacter, frequency));
    Label6 = KeepsPlace(new QLabel(QStringLiteral("MHz"), frequency));
    Label4 = KeepsPlace(new QLabel(QStringLiteral("Mode"), frequency));
    ComboBox2 = KeepsPlace(MakeList(frequency, modes));
    Label16 = KeepsPlace(new QLabel(QStringLiteral("Step"), frequency));
    ComboBox8 = KeepsPlace(MakeList(frequency, NarrowStepTextTable));
    for (QLabel* label : {Label1, Label5}) {
        // The range captions are shorter: the boxes keep their place and the caption stays next to its box.
        label->setMinimumWidth(label->sizeHint().width());
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("MHz"), frequency), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Mode"), frequency), 0, 3);
    grid->addWidget(ComboBox1, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("Step"), frequency), 0, 5);
    grid->addWidget(ComboBox7, 0, 6);
    grid->addWidget(new QLabel(QStringLiteral("Offset"), frequency), 1, 0, Qt::AlignRight);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("kHz"), frequency), 1, 2);
    grid->addWidget(Label5, 2, 0);
    grid->addWidget(Edit3, 2, 1);
    grid->addWidget(Label6, 2, 2);
    grid->addWidget(Label4, 2, 3);
    grid->addWidget(ComboBox2, 2, 4);
    grid->addWidget(Label16, 2, 5);
    grid->addWidget(ComboBox8, 2, 6);
    grid->addLayout(BuildShiftRow(frequency), 3, 0, 1, 7);
    return frequency;
}

QLayout* TMemoryForm::BuildShiftRow(QGroupBox* Frequency) {
    auto* row = new QHBoxLayout;
    auto* shiftGroup = new QButtonGroup(this);
    // The order is that of TShiftButton: ReadControls turns a button's index into the enum value
    // and ShowControls goes the other way. "Plus Shift" is index 2 in both.
    const std::array<const char*, 5> shiftCaptions{"Split", "Simplex", "Plus Shift", "Minus Shift",
                                                   "-7.6MHz Shift"};
    for (std::size_t i = 0; i < ShiftButtons.size(); ++i) {
        ShiftButtons[i] = KeepsPlace(new QRadioButton(QString::fromLatin1(shiftCaptions[i]), Frequency));
        shiftGroup->addButton(ShiftButtons[i]);
        row->addWidget(ShiftButtons[i]);
    }
    RadioButton4 = ShiftButtons[0];
    RadioButton1 = ShiftButtons[1];
    RadioButton2 = ShiftButtons[2];
    RadioButton3 = ShiftButtons[3];
    RadioButton5 = ShiftButtons[4];
    // An exclusive group does not let a click uncheck its checked button, so with one checked here
    // there is a choice from the start, the same as the default of TChannelControls.
    RadioButton1->setChecked(true);
    CheckBox1 = KeepsPlace(new QCheckBox(QStringLiteral("Reverse"), Frequency));
    row->addWidget(CheckBox1);
    return row;
}

// Qt treats these as three independent check boxes. ToneTypeClick keeps at most one of them
// checked after a click, and all may be off, for a channel that sends no tone.
QGroupBox* TMemoryForm::BuildToneGroup() {
    auto* tones = new QGroupBox(QStringLiteral("Tone/CTCSS/DCS"), this);
    auto* grid = new QGridLayout(tones);
    CheckBox2 = new QCheckBox(QStringLiteral("Tone"), tones);
    CheckBox3 = new QCheckBox(QStringLiteral("CTCSS"), tones);
    CheckBox4 = new QCheckBox(QStringLiteral("DCS"), tones);
    ComboBox3 = MakeList(tones, ToneTable);
    // Dropping the last entry leaves the other indexes as they are, so item 7 is "88.5Hz" in both
    // lists.
    ComboBox4 = MakeList(tones, std::span(ToneTable).first(ToneTable.size() - 1)); // without "1750Hz"
    ComboBox5 = MakeList(tones, DcsCodeTable);
    const std::array<std::pair<QCheckBox*, std::pair<const char*, QComboBox*>>, 3> toneRows{{
        {CheckBox2, {"Tone Frequency", ComboBox3}},
        {CheckBox3, {"CTCSS Frequency", ComboBox4}},
        {CheckBox4, {"DCS Code", ComboBox5}},
    }};
    for (int row = 0; row < int(toneRows.size()); ++row) {
        const auto& [box, list] = toneRows[std::size_t(row)];
        grid->addWidget(box, row, 0);
        grid->addWidget(new QLabel(QString::fromLatin1(list.first), tones), row, 1);
        grid->addWidget(list.second, row, 2);
    }
    return tones;
}

QGroupBox* TMemoryForm::BuildOptionGroup() {
    const std::array<std::string_view, 10> groups{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

    auto* option = new QGroupBox(QStringLiteral("Option"), this);
    auto* row = new QHBoxLayout(option);
    ComboBox6 = MakeList(option, groups);
    Edit4 = new TEditBox(7, nullptr, option); // Edit4Change refuses a paste that adds a refused character
    CheckBox5 = new QCheckBox(QStringLiteral("Lock Out"), option);
    row->addWidget(new QLabel(QStringLiteral("Memory Group"), option));
    row->addWidget(ComboBox6);
    row->addWidget(new QLabel(QStringLiteral("Memory Name"), option));
    row->addWidget(Edit4);
    row->addWidget(CheckBox5);
    return option;
}

QLayout* TMemoryForm::BuildButtonRow() {
    auto* row = new QHBoxLayout;
    Button2 = new QPushButton(QStringLiteral("&OK"), this);
    Button1 = new QPushButton(QStringLiteral("&Close"), this);
    row->addStretch();
    for (QPushButton* button : {Button2, Button1}) {
        // Neither is the default button: Enter in a box must not close the dialog. Enter on a focused
        // button presses it (see eventFilter).
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    return row;
}

void TMemoryForm::ConnectHandlers() {
    // Only what the user does runs a handler: Edited, activated and clicked leave out the writes of the
    // program.
    UpDown1->OnChanging = [this](int position) { return UpDown1Changing(position); };
    UpDown1->OnClick = [this] { UpDown1Click(); };
    connect(Edit5, &TEditBox::Edited, this, [this] { Edit5Change(); });
    // Typing only marks the channel as edited. A half-typed frequency would be unreadable, so the
    // checks wait for Enter, OK or a click that needs the value.
    for (TEditBox* box : {Edit1, Edit3, Edit2})
        connect(box, &TEditBox::Edited, this, &TMemoryForm::Edit1Change);
    connect(Edit4, &TEditBox::Edited, this, &TMemoryForm::Edit4Change);
    connect(ComboBox1, &QComboBox::activated, this, &TMemoryForm::ComboBox1Change);
    connect(ComboBox2, &QComboBox::activated, this, &TMemoryForm::ComboBox2Change);
    // No other control depends on these values, so their handler does nothing but mark the channel
    // as edited.
    for (QComboBox* list : {ComboBox7, ComboBox8, ComboBox3, ComboBox4, ComboBox5, ComboBox6})
        connect(list, &QComboBox::activated, this, &TMemoryForm::CheckBox5Click);
    connect(CheckBox5, &QCheckBox::clicked, this, &TMemoryForm::CheckBox5Click);
    for (QRadioButton* button : ShiftButtons) {
        // A click on the button already checked changes nothing, and is no click of the group.
        connect(button, &QRadioButton::pressed, this,
                [this, button] { ShiftWasChecked = button->isChecked(); });
        // By the time clicked arrives the button is checked in either case, which is why the state
        // is taken at pressed.
        connect(button, &QRadioButton::clicked, this, [this] {
            if (!ShiftWasChecked)
                RadioButton2Click();
        });
    }
    connect(CheckBox1, &QCheckBox::clicked, this, &TMemoryForm::CheckBox1Click);
    for (QCheckBox* box : {CheckBox2, CheckBox3, CheckBox4})
        connect(box, &QCheckBox::clicked, this, [this, box] { ToneTypeClick(box); });
    connect(Button2, &QPushButton::clicked, this, &TMemoryForm::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TMemoryForm::Button1Click);
    // The navigation keys reach every control but the spin button, whose arrows take no focus, and
    // the dropped-down lists, which take the keys while they are open.
    for (QWidget* control : findChildren<QWidget*>())
        if (control->window() == this && control != UpDown1 && control->parent() != UpDown1)
            control->installEventFilter(this);
    for (QComboBox* list : findChildren<QComboBox*>())
        list->view()->installEventFilter(this);
}

// The position is set before exec, because showing the dialog loads the channel found there. A
// number outside the store is clamped: -1 opens channel 0 and 500 opens 299. The result tells OK
// (accepted) from Close (rejected).
int TMemoryForm::ShowModal(int Channel) {
    UpDown1->SetPosition(std::clamp(Channel, 0, ChannelCount - 1));
    return exec();
}

void TMemoryForm::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // The window system shows the dialog again after it was iconified with the main window: that is
    // no new show and must not load the channel over the edits.
    if (Event->spontaneous())
        return;
    // Centres the dialog on the free area of the primary screen. For an area of 1920 x 1040 at the
    // origin and a dialog of 500 x 300, the centres (959, 519) and (249, 149) give the corner
    // (710, 370).
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormShow();
}

void TMemoryForm::FormShow() {
    Edit1->setFocus();
    LoadChannel(UpDown1->Position());
}

// Shows the stored channel and overwrites whatever the controls hold, so callers ask about edits
// first. They also set the spin button to Channel beforehand, since ReadControls takes the channel
// from there when the edits are stored.
void TMemoryForm::LoadChannel(int Channel) {
    // The rule starts from the controls as they stand, because the layout depends on the check
    // marks shown before and may change them.
    TChannelControls controls = ReadControls();
    const TChannelLayout layout = LoadChannelControls(Main, Channel, controls);
    WriteChannelNumber(std::to_string(Channel));
    // The number that Edit5Change puts back after refusing a typed one.
    LastChannelNumber = std::to_string(Channel);
    // The step lists of the loaded modes first, so that the stored steps select their items.
    SetItem(ComboBox1, controls.RxMode);
    SetItem(ComboBox2, controls.TxMode);
    // Both rebuilds look at the mode lists, so they follow the two SetItem calls. They may reset a
    // step to item 0, which ShowControls then replaces with the stored step.
    RebuildRxStepList();
    RebuildTxStepList();
    ShowControls(controls, true);
    ShowLayout(layout);
    // The last accepted name, to which Edit4Change returns when it refuses an edit.
    NameShown = Edit4->text();
    ChannelEdited = false;
}

// Stores the controls in the channel at the spin position. Only an unreadable frequency makes it
// return false, with boxes, store and ChannelEdited left as they were. A rounded frequency or a
// refused reverse is reported, but the channel is stored all the same.
bool TMemoryForm::ApplyChannel() {
    Main.DataChanged = true; // also when the apply is refused
    TChannelControls controls = ReadControls();
    const TApplyResult result = ApplyChannelRules(Main, controls, AmBroadcastStep());
    if (!result.Readable) {
        Inform(this, InvalidFrequency);
        return false;
    }
    // The rules may have normalised the offset and limited the frequencies; the boxes are brought
    // in line with what is stored.
    SetBoxText(Edit2, Text(controls.OffsetKhz));
    SetBoxText(Edit1, Text(controls.RxMhz));
    if (result.ReverseRefused) {
        Inform(this, InvalidReverse);
        // Unchecked only after the message, so the user still sees the setting that it is about.
        CheckBox1->setChecked(false);
    }
    StoreChannelRecord(Main, controls.Channel, 0, result.Part0);
    SetBoxText(Edit3, Text(controls.TxMhz));
    StoreChannelRecord(Main, controls.Channel, 1, result.Part1);
    // From here the controls and the store agree, so leaving the channel asks nothing.
    ChannelEdited = false;
    if (result.Rounded)
        Inform(this, FrequencyRounded);
    if (ChannelStored)
        ChannelStored();
    return true;
}

void TMemoryForm::RecheckFrequencies() {
    // Kept for comparison: the channel counts as edited only if the rule changes a value, so Enter
    // in an unedited box whose frequency already fits does not lead to a question later.
    const TChannelControls before = ReadControls();
    TChannelControls controls = before;
    // The leading colons select the rule function; without them the name would mean this method.
    const TRecheckResult result = ::RecheckFrequencies(Main, controls, AmBroadcastStep());
    if (!result.Readable) {
        Inform(this, InvalidFrequency);
        return;
    }
    if (controls != before)
        ChannelEdited = true;
    TChannelControls shown = controls;
    shown.Reverse = controls.Reverse || result.ReverseRefused; // unchecked with its message
    // Comes before the layout because a layout may leave the button's caption or enabled state
    // open, and what is set here then remains.
    ShowFixedShift(result.FixedShift);
    ShowControls(shown);
    ShowLayout(result.Layout);
    if (result.Rounded)
        Inform(this, FrequencyRounded);
    if (result.ReverseRefused) {
        Inform(this, InvalidReverse);
        CheckBox1->setChecked(false);
    }
}

void TMemoryForm::RebuildRxStepList() {
    RebuildStepList(ComboBox1, ComboBox7);
}

void TMemoryForm::RebuildTxStepList() {
    RebuildStepList(ComboBox2, ComboBox8);
}

void TMemoryForm::Button2Click() {
    // After a refused apply the dialog stays open with the text, so that the frequency can be
    // corrected.
    if (ApplyChannel())
        accept();
}

void TMemoryForm::Button1Click() {
    // The conditions run from left to right: an unedited channel closes at once, No closes without
    // storing, and Yes closes unless the apply fails.
    if (ChannelEdited && AskLeave(this, CloseQuestion) && !ApplyChannel())
        return;
    ChannelEdited = false;
    // Names the base class because reject is overridden here to call this method; a plain call
    // would recurse without end.
    QDialog::reject();
}

// Brings Esc to the same question as the Close button, so edits are not dropped silently.
void TMemoryForm::reject() {
    Button1Click();
}

bool TMemoryForm::UpDown1Changing(int) {
    if (!ChannelEdited)
        return true;
    // Has to run while the spin button still stands on the edited channel, since ApplyChannel
    // stores to the position it finds there.
    const bool allowed = LeaveChannel();
    // The question box took the mouse release away from the arrow: let go of it, so that it neither
    // stays pressed nor goes on stepping.
    UpDown1->ReleaseCapture();
    return allowed;
}

void TMemoryForm::UpDown1Click() {
    LoadChannel(UpDown1->Position());
}

// Takes the number in the box as the channel to go to, and tells Edit5KeyDown how that ended. An
// empty box changes nothing, so the user can clear it and type. Refused means no such channel;
// Kept means the edited channel could not be applied and stays on screen.
TMemoryForm::TNumberOutcome TMemoryForm::Edit5Change() {
    const std::string text = ToWindows1252(Edit5->text());
    if (text.empty())
        return TNumberOutcome::Empty;
    // ReadDecimal skips blanks and accepts a sign, so other characters are ruled out first and
    // lead to -1, which the range check refuses. "012" gives 12 and "300" is refused.
    const bool digits = std::ranges::all_of(text, [](char c) { return IsDigitCharacter(c); });
    const std::int64_t number = digits ? ReadDecimal(text) : -1;
    if (number < 0 || number >= ChannelCount) {
        Inform(this, InvalidChannelNumber);
        WriteChannelNumber(LastChannelNumber);
        return TNumberOutcome::Refused;
    }
    // Asked before the position changes, because the apply stores to the channel at that position.
    if (!LeaveChannel()) {
        WriteChannelNumber(std::to_string(UpDown1->Position())); // the edits stay with the channel shown
        return TNumberOutcome::Kept;
    }
    UpDown1->SetPosition(static_cast<int>(number));
    LoadChannel(static_cast<int>(number));
    return TNumberOutcome::Loaded;
}

// Handles Esc and the navigation keys for all the filtered controls, not just the number box. True
// means that the key is used up and must not reach the control.
bool TMemoryForm::Edit5KeyDown(int Key) {
    if (Key == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (!IsNavigationKey(Key))
        return false;
    // The box normally holds the channel shown, so an edited channel is asked about first; an empty box
    // asks about the channel shown as well. When the apply of Yes fails, the edits stay on screen.
    const bool kept = Edit5->text().isEmpty() ? !LeaveChannel() : Edit5Change() == TNumberOutcome::Kept;
    if (kept)
        return true;
    const int last = ChannelCount - 1;
    // Read only now, since Edit5Change may have moved the spin button to the number in the box.
    const int position = UpDown1->Position();
    // PageUp counts upwards and both directions wrap: after 299 comes 0, and before 0 comes 299.
    const int next = Key == Qt::Key_PageUp     ? (position == last ? 0 : position + 1)
                     : Key == Qt::Key_PageDown ? (position == 0 ? last : position - 1)
                     : Key == Qt::Key_Home     ? 0
                                               : last;
    UpDown1->SetPosition(next);
    LoadChannel(next);
    return true;
}

// Setting Key to 0 tells eventFilter to swallow the key. Enter is swallowed here too, as it is
// neither a digit nor Backspace.
void TMemoryForm::Edit5KeyPress(unsigned char& Key) {
    if (Key != Backspace && !IsDigitCharacter(Key))
        Key = 0;
}

void TMemoryForm::Edit2KeyPress(unsigned char& Key) {
    // Enter keeps its value, so after the offset is normalised it still goes on to the box.
    if (Key == Enter) {
        std::string offset = ToWindows1252(Edit2->text());
        NormalizeOffsetKhz(offset);
        if (Text(offset) != Edit2->text()) {
            Edit2->setText(Text(offset));
            ChannelEdited = true; // as a change that the re-check makes
        }
    } else if (Key != Backspace && !IsDigitCharacter(Key)) {
        Key = 0;
    }
}

void TMemoryForm::Edit4KeyPress(unsigned char& Key) {
    // Backspace and Enter are let through by name, since the character rule covers only what a
    // name may contain.
    if (Key == Backspace || Key == Enter || IsMemoryNameCharacter(Main, Key))
        return;
    Inform(this, InvalidCharacter);
    Key = 0;
}

void TMemoryForm::Edit1KeyPress(unsigned char& Key) {
    // Both frequency boxes share this filter, and Enter in either one re-checks both frequencies
    // together.
    if (Key == Enter)
        RecheckFrequencies();
    else if (Key != Backspace && !IsFrequencyCharacter(Key))
        Key = 0;
}

void TMemoryForm::Edit4Change() {
    // Typed characters have passed the key filter; a paste must not add a character that it refuses.
    // One that the name already held (from a data file) may stay, so the name can still be edited.
    const std::optional<std::string> bytes = ExactWindows1252(Edit4->text());
    // The first test must stand first: without bytes for the whole text there is nothing to hand
    // to the name check.
    if (!bytes || !CheckedMemoryName(Main, *bytes, ToWindows1252(NameShown))) {
        Edit4->setText(NameShown);
        Inform(this, InvalidCharacter);
        return;
    }
    // Moves on with each accepted edit. A refused character that the user deletes is no longer
    // held after that and cannot be pasted back.
    NameShown = Edit4->text();
    Edit1Change();
}

void TMemoryForm::ToneTypeClick(QCheckBox* Clicked) {
    ChannelEdited = true;
    // Unchecking a box leaves the other two alone. Those unchecked here do not emit clicked, so
    // this handler is not run again for them.
    if (Clicked->isChecked())
        for (QCheckBox* box : {CheckBox2, CheckBox3, CheckBox4})
            if (box != Clicked)
                box->setChecked(false);
}

void TMemoryForm::CheckBox5Click() {
    ChannelEdited = true;
}

void TMemoryForm::Edit1Change() {
    ChannelEdited = true;
}

// Runs for all five shift buttons. With an unreadable receive frequency there is no layout to
// show, yet the channel still counts as edited, because the choice itself has changed.
void TMemoryForm::RadioButton2Click() {
    TChannelControls controls = ReadControls();
    if (const auto layout = ShiftButtonClicked(Main, controls)) {
        ShowControls(controls);
        ShowLayout(*layout);
    }
    ChannelEdited = true;
    // A new shift can make the reverse invalid, so it is checked again. The box is read after
    // ShowControls, as the layout may have just unchecked it.
    if (CheckBox1->isChecked())
        RecheckFrequencies();
}

void TMemoryForm::CheckBox1Click() {
    ChannelEdited = true;
    // Only switching the reverse on needs the check; switching it off leaves no reverse frequency
    // to refuse.
    if (CheckBox1->isChecked())
        RecheckFrequencies();
}

void TMemoryForm::ComboBox1Change() {
    TChannelControls controls = ReadControls();
    // The rule clamps with the step item selected in the previous mode's list, so the list must
    // not be rebuilt before this call.
    const TModeChangeResult result = ReceiveModeChanged(Main, controls, AmBroadcastStep());
    SetBoxText(Edit1, Text(controls.RxMhz));
    if (result.Rounded)
        Inform(this, FrequencyRounded);
    if (result.Layout) {
        ShowControls(controls);
        ShowLayout(*result.Layout);
    }
    // Comes after ShowControls, whose step item still refers to the old list.
    RebuildRxStepList();
    ChannelEdited = true;
}

void TMemoryForm::ComboBox2Change() {
    // The transmit frequency is not touched here; the next re-check or OK looks at it with the new
    // mode.
    RebuildTxStepList();
    ChannelEdited = true;
}

// True when the caller may go to another channel. After No the edits are still on the screen
// although the flag is cleared, so the caller has to load a channel over them.
bool TMemoryForm::LeaveChannel() {
    if (!ChannelEdited)
        return true;
    if (AskLeave(this, LeaveQuestion))
        return ApplyChannel();
    ChannelEdited = false; // No drops the edits
    return true;
}

void TMemoryForm::WriteChannelNumber(const std::string& Number) {
    // Written as a load, so that Undo in the box does not bring back the number of an earlier
    // channel.
    SetBoxText(Edit5, Text(Number), true);
}

bool TMemoryForm::AmBroadcastStep() const {
    // The callback is optional, and without one the answer is false. It is asked at each use, so
    // the rules get the current setting.
    return AmBroadcastStepShown && AmBroadcastStepShown();
}

// Takes a snapshot of all the values, including those of hidden controls, because a hidden control
// keeps its value and the rules still look at it.
TChannelControls TMemoryForm::ReadControls() const {
    TChannelControls c;
    c.Channel = UpDown1->Position();
    c.RxMhz = ToWindows1252(Edit1->text());
    c.RxMode = ComboBox1->currentIndex();
    c.RxStep = ComboBox7->currentIndex();
    c.OffsetKhz = ToWindows1252(Edit2->text());
    c.TxMhz = ToWindows1252(Edit3->text());
    c.TxMode = ComboBox2->currentIndex();
    c.TxStep = ComboBox8->currentIndex();
    const auto checked = std::ranges::find_if(ShiftButtons, [](QRadioButton* b) { return b->isChecked(); });
    // The distance from the first button is the enum value: the fourth button gives 3, MinusShift.
    c.Shift = checked == ShiftButtons.end() ? TShiftButton::Simplex
                                            : static_cast<TShiftButton>(checked - ShiftButtons.begin());
    c.Reverse = CheckBox1->isChecked();
    c.Tone = CheckBox2->isChecked();
    c.Ctcss = CheckBox3->isChecked();
    c.Dcs = CheckBox4->isChecked();
    c.ToneItem = ComboBox3->currentIndex();
    c.CtcssItem = ComboBox4->currentIndex();
    c.DcsItem = ComboBox5->currentIndex();
    c.Group = ComboBox6->currentIndex();
    c.Name = ToWindows1252(Edit4->text());
    c.LockOut = CheckBox5->isChecked();
    return c;
}

// Writes the values back without running the edit handlers. The step items count within the lists
// now in place, so a caller that changes the kind of mode must rebuild those first, as LoadChannel
// does.
void TMemoryForm::ShowControls(const TChannelControls& c, bool Load) {
    SetBoxText(Edit1, Text(c.RxMhz), Load);
    SetItem(ComboBox1, c.RxMode);
    SetItem(ComboBox7, c.RxStep);
    SetBoxText(Edit2, Text(c.OffsetKhz), Load);
    SetBoxText(Edit3, Text(c.TxMhz), Load);
    SetItem(ComboBox2, c.TxMode);
    SetItem(ComboBox8, c.TxStep);
    // The button group unchecks the other four.
    ShiftButtons[static_cast<std::size_t>(c.Shift)]->setChecked(true);
    CheckBox1->setChecked(c.Reverse);
    CheckBox2->setChecked(c.Tone);
    CheckBox3->setChecked(c.Ctcss);
    CheckBox4->setChecked(c.Dcs);
    SetItem(ComboBox3, c.ToneItem);
    SetItem(ComboBox4, c.CtcssItem);
    SetItem(ComboBox5, c.DcsItem);
    SetItem(ComboBox6, c.Group);
    SetBoxText(Edit4, Text(c.Name), Load);
    CheckBox5->setChecked(c.LockOut);
}

// Changes only captions and visibility. A control that disappears keeps its value and shows it
// again when a later layout brings the control back.
void TMemoryForm::ShowLayout(const TChannelLayout& Layout) {
    Label1->setText(Layout.RangeLabels ? QStringLiteral("Open Freq.") : QStringLiteral("Rx Frequency"));
    Label5->setText(Layout.RangeLabels ? QStringLiteral("Close Freq.") : QStringLiteral("Tx Frequency"));
    RadioButton4->setVisible(Layout.SplitShown);
    RadioButton1->setVisible(Layout.SimplexShown);
    RadioButton2->setVisible(Layout.ShiftShown);
    RadioButton3->setVisible(Layout.ShiftShown);
    ShowFixedShift(Layout.FixedShift);
    CheckBox1->setVisible(Layout.ReverseShown);
    for (QWidget* control : std::initializer_list<QWidget*>{Label5, Label6, Edit3})
        control->setVisible(Layout.TxFrequencyShown);
    for (QWidget* control : std::initializer_list<QWidget*>{Label4, ComboBox2, Label16, ComboBox8})
        control->setVisible(Layout.TxModeStepShown);
}

void TMemoryForm::ShowFixedShift(const TFixedShiftLayout& FixedShift) {
    RadioButton5->setVisible(FixedShift.Shown);
    // Asks whether the rule gave a state, not what it is: a given false disables the button, and
    // no value leaves it as it was.
    if (FixedShift.Enabled)
        RadioButton5->setEnabled(*FixedShift.Enabled);
    if (FixedShift.Caption)
        RadioButton5->setText(Text(*FixedShift.Caption));
}

// Sees each key press before the control does; returning true ends it here. An open list comes
// first, then Enter on the buttons, then channel navigation, and last the character filter of the
// box.
bool TMemoryForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(Watched, Event);
    auto* const keyEvent = static_cast<QKeyEvent*>(Event);
    const int pressed = keyEvent->key();
    // An open list keeps its other keys (Enter, Esc, the arrows). It shows a value of the channel shown,
    // so it closes before a navigation key moves to another channel.
    for (QComboBox* list : findChildren<QComboBox*>())
        if (Watched == list->view()) {
            // False lets the open list handle the key itself.
            if (!IsNavigationKey(pressed))
                return false;
            list->hidePopup();
            return Edit5KeyDown(pressed);
        }
    // Return is the main key and Enter the one on the keypad; Qt reports them as different keys.
    if ((pressed == Qt::Key_Return || pressed == Qt::Key_Enter) &&
        (Watched == Button2 || Watched == Button1)) {
        static_cast<QPushButton*>(Watched)->click();
        return true;
    }
    // Standing before the filters, this makes Home and End change the channel even inside a text
    // box, where they would otherwise move the cursor.
    if (Edit5KeyDown(pressed))
        return true;
    void (TMemoryForm::*filter)(unsigned char&) = Watched == Edit5   ? &TMemoryForm::Edit5KeyPress
                                                  : Watched == Edit2 ? &TMemoryForm::Edit2KeyPress
                                                  : Watched == Edit4 ? &TMemoryForm::Edit4KeyPress
                                                  : Watched == Edit1 || Watched == Edit3
                                                      ? &TMemoryForm::Edit1KeyPress
                                                      : nullptr;
    const TTypedKey typed = TypedKey(*keyEvent);
    // Lists, buttons and check boxes have no filter, and keys such as the arrows bring no
    // character. Both go on to their usual handling.
    if (!filter || typed.Kind == TTypedKind::NoCharacter)
        return QDialog::eventFilter(Watched, Event);
    // A character without a Windows-1252 byte cannot be stored, so it is swallowed in every
    // filtered box. Only the name box explains this with a message; the number boxes drop it
    // silently, as they do a letter.
    if (typed.Kind == TTypedKind::Foreign) {
        if (Watched == Edit4)
            Inform(this, InvalidCharacter);
        return true;
    }
    unsigned char key = typed.Byte;
    (this->*filter)(key);
    // A filter refuses a key by setting it to 0. Whatever else it leaves, Backspace included,
    // passes on to the box.
    return key == 0;
}
