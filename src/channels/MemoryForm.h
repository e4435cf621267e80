#pragma once
// The channel edit dialog "Memory Channel": it shows one memory channel field by field, stores it on
// OK and moves to any other channel with its spin button, a typed channel number or the keys PageUp,
// PageDown, Home and End. The rules it applies are those of ChannelDialogRules.h.

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "channels/ChannelDialogRules.h"
#include "platform/EditBox.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QPushButton;
class QRadioButton;
class TUpDown;
struct TMainData;

class TMemoryForm : public QDialog {
    Q_OBJECT
public:
    explicit TMemoryForm(TMainData& Main, QWidget* Parent = nullptr);

    // Shows the dialog modally for channel `Channel` (0-299), the grid's selected channel.
    int ShowModal(int Channel);

    // Whether menu 05 (9 kHz steps in the AM broadcast band) is on in the bank that the Menu page
    // shows at this moment; the main window sets it. Unset, the step is off.
    std::function<bool()> AmBroadcastStepShown;
    // Called after a channel was stored, so that the main window refreshes the grid.
    std::function<void()> ChannelStored;

    // The dialog's edit mark, ChannelEdited.
    bool Edited() const { return ChannelEdited; }

    // Esc and the window manager's close: the Close button's handling.
    void reject() override;

protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // What a typed channel number did.
    enum class TNumberOutcome { Empty, Refused, Kept, Loaded };

    // The controls, each with its name as its object name, in the order that Tab follows.
    void BuildControls();
    QLayout* BuildChannelNumberRow();
    QGroupBox* BuildFrequencyGroup();
    // Split, Simplex, the shift buttons and Reverse, the last row of the frequency group.
    QLayout* BuildShiftRow(QGroupBox* Frequency);
    QGroupBox* BuildToneGroup();
    QGroupBox* BuildOptionGroup();
    QLayout* BuildButtonRow();
    void ConnectHandlers();

    void FormShow();
    void LoadChannel(int Channel);
    bool ApplyChannel();
    void RecheckFrequencies();
    void RebuildRxStepList();
    void RebuildTxStepList();

    void Button2Click();
    void Button1Click();
    bool UpDown1Changing(int NewPosition);
    void UpDown1Click();
    TNumberOutcome Edit5Change();
    // The navigation keys and Esc, on every control but the spin button; true when the key is consumed.
    bool Edit5KeyDown(int Key);
    // Key filters: each takes the Windows-1252 byte of the typed character and sets it to 0 to drop it.
    void Edit5KeyPress(unsigned char& Key);
    void Edit2KeyPress(unsigned char& Key);
    void Edit4KeyPress(unsigned char& Key);
    void Edit1KeyPress(unsigned char& Key);
    void Edit4Change();
    void ToneTypeClick(QCheckBox* Clicked); // CheckBox2Click, CheckBox3Click, CheckBox4Click
    void CheckBox5Click();
    void Edit1Change();
    void RadioButton2Click();
    void CheckBox1Click();
    void ComboBox1Change();
    void ComboBox2Change();

    // The question before a changed channel is left: true to go on (not edited, No, or Yes and
    // applied), false when the apply failed and the channel stays.
    bool LeaveChannel();
    void WriteChannelNumber(const std::string& Number);
    bool AmBroadcastStep() const;

    TChannelControls ReadControls() const;
    // Writes what differs from what the controls show, as writes of the program. A load (`Load`, by
    // LoadChannel) writes every box, each of which then starts its Undo history afresh.
    void ShowControls(const TChannelControls& Controls, bool Load = false);
    void ShowLayout(const TChannelLayout& Layout);
    void ShowFixedShift(const TFixedShiftLayout& FixedShift);

    TMainData& Main;
    // Whether the user changed a control since the channel was loaded or applied.
    bool ChannelEdited = false;
    // The number of the channel loaded last, as written into the channel number box.
    std::string LastChannelNumber;

    TEditBox* Edit5;            // "Memory Channel Number"
    TUpDown* UpDown1;           // the channel shown, 0-299
    QLabel* Label1;             // "Rx Frequency" or "Open Freq."
    TEditBox* Edit1;            // receive frequency in MHz
    QComboBox* ComboBox1;       // receive mode
    QComboBox* ComboBox7;       // receive step
    TEditBox* Edit2;            // offset in kHz
    QLabel* Label5;             // "Tx Frequency" or "Close Freq."
    TEditBox* Edit3;            // transmit frequency or range end in MHz
    QLabel* Label6;             // "MHz"
    QLabel* Label4;             // "Mode"
    QComboBox* ComboBox2;       // transmit mode
    QLabel* Label16;            // "Step"
    QComboBox* ComboBox8;       // transmit step
    QRadioButton* RadioButton4; // "Split"
    QRadioButton* RadioButton1; // "Simplex"
    QRadioButton* RadioButton2; // "Plus Shift"
    QRadioButton* RadioButton3; // "Minus Shift"
    QRadioButton* RadioButton5; // the fixed minus shift, "-7.6MHz Shift" or "-6MHz Shift"
    QCheckBox* CheckBox1;       // "Reverse"
    QCheckBox* CheckBox2;       // "Tone"
    QCheckBox* CheckBox3;       // "CTCSS"
    QCheckBox* CheckBox4;       // "DCS"
    QComboBox* ComboBox3;       // "Tone Frequency"
    QComboBox* ComboBox4;       // "CTCSS Frequency"
    QComboBox* ComboBox5;       // "DCS Code"
    QComboBox* ComboBox6;       // "Memory Group"
    TEditBox* Edit4;            // "Memory Name"
    QCheckBox* CheckBox5;       // "Lock Out"
    QPushButton* Button2;       // "&OK"
    QPushButton* Button1;       // "&Close"

    std::array<QRadioButton*, 5> ShiftButtons; // in the order of TShiftButton
    QString NameShown;                         // the name box's last accepted text
    bool ShiftWasChecked = false;              // the shift button pressed last was checked already
};
