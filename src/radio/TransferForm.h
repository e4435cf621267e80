#pragma once
// The transfer dialogs: TReadForm ("Read") and TWriteForm ("Write"). Each holds its serial component
// ZComm1, the progress bar, Cancel and the three timers, and feeds its transfer machine with the
// answers, ticks, time-outs and Cancel. Only Cancel and the transfer itself end a showing.

#include <QDialog>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "radio/Transfer.h"
#include "radio/ZComm.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
struct TMainData;

// The label, the progress bar, Cancel and the timers have their names as object names: "Label1",
// "ProgressBar1", "Button1", "Timer1" to "Timer3".
class TTransferForm : public QDialog {
    Q_OBJECT
public:
    TZComm* ZComm1; // the Radio menu also checks ports through it

    // Esc and the window's close box end nothing.
    void reject() override;

protected:
    TTransferForm(const char* Caption, const char* Text, TMainData& Main, QWidget* Parent);
    void showEvent(QShowEvent* Event) override;

    virtual std::unique_ptr<TTransfer> MakeTransfer() = 0;
    // Run by the cancel completion after the port has closed.
    virtual void CancelCompleted() {}

    TMainData& Main;

private:
    void FormShow();
    void Button1Click();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void ZComm1CommEvent();
    // What the receive queue holds, at most the drain limit of one event.
    std::string TakeReceived();

    // Carries out what the machine gave: the command with its timers, the progress, the end.
    void Apply(const TTransferOutput& Out);
    void ShowProgress();
    // Stops the timers and closes the port; then the message, if any, and the dialog closes.
    void Finish(const std::string& Message);
    void StopTransfer();   // the answer and pacing timers stopped, the port closed
    void StopForMessage(); // the same, and a Cancel's completion no longer due
    void CloseDialog();
    // Runs a handler; an error of the link (or of the settings) ends the transfer with the exception box.
    void Guarded(const std::function<void()>& Handler);

    QLabel* Label1;
    QProgressBar* ProgressBar1;
    QPushButton* Button1;
    QTimer* Timer1; // answer time-out
    QTimer* Timer2; // pacing of the commands that await no answer
    QTimer* Timer3; // completion of a Cancel

    std::unique_ptr<TTransfer> Machine;                  // while a transfer runs
    std::chrono::steady_clock::time_point ProgressShown; // when the progress bar was last set
};

class TReadForm : public TTransferForm {
    Q_OBJECT
public:
    // `RefreshMainWindow` shows the document again after a cancelled read.
    TReadForm(TMainData& Main, std::function<void()> RefreshMainWindow, QWidget* Parent = nullptr);

private:
    std::unique_ptr<TTransfer> MakeTransfer() override;
    void CancelCompleted() override;

    std::function<void()> RefreshMainWindow;
};

class TWriteForm : public TTransferForm {
    Q_OBJECT
public:
    explicit TWriteForm(TMainData& Main, QWidget* Parent = nullptr);

private:
    std::unique_ptr<TTransfer> MakeTransfer() override;
};
