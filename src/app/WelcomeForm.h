#pragma once
// The welcome splash: shown modally at the first show of the main window; it closes itself after
// 2000 ms, or earlier by its close box.

#include <QDialog>

class QLabel;
class QTimer;

class TWelcomeForm : public QDialog {
    Q_OBJECT
public:
    explicit TWelcomeForm(QWidget* Parent = nullptr);

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QTimer* Timer1;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void FormShow();
    void Timer1Timer();
};
