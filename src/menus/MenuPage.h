#pragma once
// The "Menu" page of the main window: the menu item list, the Menu A/B selector and, above the list,
// the editor of the selected item. The page shows values from the banks of the main window's data
// block and stores the user's edits into the bank that the selector names.

#include <QWidget>
#include <optional>
#include <span>
#include <string>

#include "document/MainData.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class TEditBox;

class TMenuPage : public QWidget {
    Q_OBJECT

public:
    TMenuPage(TMainData& Main, QWidget* Parent = nullptr);

    // A new document: the item list for the type code, item 0, Menu A, DTMF memory 0, the factory
    // defaults in both banks and the editor of item 0.
    void InitMenuPage();
    // After a read from the radio: as InitMenuPage, but the banks keep the values read.
    void ResetMenuPage();
    // Rebuilds the item list for the current type code; no line is selected afterwards.
    void FillMenuItemList();
    // Brings the editor up to date with the selected item and the bank shown.
    void ShowMenuItemEditor();
    // Sets the bank selector (0 Menu A, 1 Menu B) without showing anything or storing.
    void SetShownBank(int Bank);
    // The bank that the selector names: 0 Menu A, 1 Menu B.
    int ShownBank() const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ListBox1Click();
    void RadioGroup1Click();
    void ComboBox1Click();
    void StoreMenuItemValue();
    void ComboBox2Change();
    void Edit3Change();
    void Edit4Change();
    void Edit5Change();
    // The ID-code box's change: refuses pasted text that adds a character other than a digit, else
    // stores through ComboBox1Click.
    void MaskEdit1Change();
    // Key filters: each takes the Windows-1252 byte of the typed character and leaves it as it is,
    // changes it, or sets it to 0 to discard it.
    void Edit3KeyPress(unsigned char& Key);
    void Edit4KeyPress(unsigned char& Key);
    void Edit5KeyPress(unsigned char& Key);
    void MaskEdit1KeyPress(unsigned char& Key);
    // Stores the checked text of a DTMF box, or refuses it: the box gets the stored text back.
    void StoreDtmfText(QLineEdit* Box, std::span<char> Slot, const std::optional<std::string>& Bytes);
    // Loads the name and number boxes with DTMF memory DtmfSlot of the bank shown.
    void ShowDtmfMemory();
    void FillPfKeyCombo();
    void FillToneCombo();

    void SelectMenuItem(int Item);
    void CheckRadioButton(QRadioButton* Button);
    void ShowInvalidCharacter();
    TMenuBank& ShownMenuBank();

    TMainData& Main;

    QListWidget* ListBox1;
    QGroupBox* RadioGroup1;
    QButtonGroup* RadioGroup1Buttons;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QButtonGroup* ChoiceButtons;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLabel* Label2;
    TEditBox* Edit3;
    QLabel* Label3;
    TEditBox* Edit4;
    QLabel* Label4;
    QLineEdit* MaskEdit1;
    QLabel* Label5;
    TEditBox* Edit5;
};
