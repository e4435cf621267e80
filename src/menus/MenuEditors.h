#pragma once
// The editors of the Menu page, one for each way of showing an item. Each is a page of the Menu page's
// editor stack: it lays out its controls from the page's top left corner and loads them with what an
// item shows, the Windows-1252 texts that the document holds. Loading runs none of the handlers of the
// user's edits; those are the Menu page's.

#include <QWidget>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/MenuBank.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TEditBox;

// The radio buttons of TwoButtons and ThreeButtons items: one button for each choice.
class TChoiceButtonsEditor : public QWidget {
public:
    explicit TChoiceButtonsEditor(QWidget* Parent);

    // Shows a button for each of the item's two or three `Choices`, with the choice as its caption,
    // disabled for a read-only item, and checks button `Choice` (0-2).
    void Load(std::span<const std::string_view> Choices, bool ReadOnly, int Choice);

    QRadioButton* const RadioButton1;
    QRadioButton* const RadioButton2;
    QRadioButton* const RadioButton3;
    // The three buttons as one group: the button's id is its choice.
    QButtonGroup* const Group;
};

// The drop-down list of the list kinds: ListChoice, TwoDigitList, ToneList and PfKeyList.
class TChoiceListEditor : public QWidget {
public:
    explicit TChoiceListEditor(QWidget* Parent);

    // Replaces the entries by `Entries` and shows the list.
    void Fill(const std::vector<std::string>& Entries);
    // Disables the list for a read-only item and selects entry `Choice`: none outside the list.
    void Select(bool ReadOnly, int Choice);

    QComboBox* const ComboBox1;
};

// The DTMF memories of item 52 (45A): the memory selector and the name and number of the memory chosen.
class TDtmfMemoryEditor : public QWidget {
public:
    explicit TDtmfMemoryEditor(QWidget* Parent);

    // Shows the selector on `Memory` (no entry outside 0-9) and that memory of `Bank` in the boxes.
    void Load(TMenuBank& Bank, int Memory);
    // Sets the name and number boxes to memory `Memory` of `Bank`.
    void LoadMemory(TMenuBank& Bank, int Memory);

    QComboBox* const ComboBox2;
    QLabel* const Label2;
    TEditBox* const Edit3;
    QLabel* const Label3;
    TEditBox* const Edit4;
};

// The ID code of item 83 (61C): three positions, an empty one shown as 0.
class TIdCodeEditor : public QWidget {
public:
    explicit TIdCodeEditor(QWidget* Parent);

    // Shows the box with the three positions that the stored value `Value` shows.
    void Load(std::string_view Value);
    // The value that the box's text stores.
    std::string StoredCode() const;

    QLabel* const Label4;
    QLineEdit* const MaskEdit1;
};

// The call sign of items 86 and 87 (62A, 62B).
class TCallSignEditor : public QWidget {
public:
    explicit TCallSignEditor(QWidget* Parent);

    // Shows the box with `CallSign` as it stands.
    void Load(const std::string& CallSign);

    QLabel* const Label5;
    TEditBox* const Edit5;
};
