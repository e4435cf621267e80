#pragma once
// The "Memory Channel Sort" dialog: sorts the channels 000-289 by receive frequency or by name.
// It lives for the whole run, so the chosen order stays from one showing to the next.

#include <QDialog>
#include <functional>

class QPushButton;
class QRadioButton;
struct TMainData;

class TSortForm : public QDialog {
    Q_OBJECT
public:
    // `ChannelsMoved` runs after a sort, before the dialog closes: the owner shows the channels again.
    TSortForm(TMainData& Main, std::function<void()> ChannelsMoved, QWidget* Parent = nullptr);

    void Button1Click(); // Sort
    void Button2Click(); // Cancel

    QRadioButton* RadioButton1; // "Rx Frequency"
    QRadioButton* RadioButton2; // "Memory Name"
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    TMainData& Main;
    std::function<void()> ChannelsMoved;
};
