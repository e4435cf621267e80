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
class QGroupBox;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class TCallSignEditor;
class TChoiceButtonsEditor;
class TChoiceListEditor;
class TDtmfMemoryEditor;
class TIdCodeEditor;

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
    void ConnectHandlers();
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

    // Hides every control of the editors, each enabled again.
    void HideEditorControls();
    // Loads the drop-down list with the choices of list item `Item` and its value in the bank shown.
    void LoadChoiceList(int Item);
    void FillPfKeyCombo();
    void FillToneCombo();

    void SelectMenuItem(int Item);
    void ShowInvalidCharacter();
    TMenuBank& ShownMenuBank();

    TMainData& Main;

    QListWidget* ListBox1;
    QGroupBox* RadioGroup1;
    QButtonGroup* RadioGroup1Buttons;
    // The editor of the selected item: a page for each way of showing an item, in the corner above the
    // list. Only the page of the item shown is visible, and of it only the controls that its item uses.
    QStackedWidget* Editors;
    TChoiceButtonsEditor* ChoiceButtons;
    TChoiceListEditor* ChoiceList;
    TDtmfMemoryEditor* DtmfMemories;
    TIdCodeEditor* IdCode;
    TCallSignEditor* CallSign;
};
