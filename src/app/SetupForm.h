#pragma once
// The first-run dialog: the radio's region, which gives the type code, and whether the 1200 MHz unit is
// fitted. Closing it by its close box keeps the choices shown, as OK does.

#include <QDialog>
#include <string>

class QCheckBox;
class QPushButton;
class QRadioButton;

class TSetupForm : public QDialog {
    Q_OBJECT
public:
    explicit TSetupForm(QWidget* Parent = nullptr);

    std::string ChosenTypeCode() const; // "600", "E20", "E10" or "F82"
    std::string ChosenUnitFlag() const; // "1" or "0"

    QRadioButton* RadioButton1; // The Americas
    QRadioButton* RadioButton2; // Europe
    QRadioButton* RadioButton3; // Spain
    QRadioButton* RadioButton4; // Japan
    QCheckBox* CheckBox1;
    QPushButton* OK;
};
