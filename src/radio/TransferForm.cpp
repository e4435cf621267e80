#include "radio/TransferForm.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "document/MainData.h"
#include "platform/ExceptionBox.h"
#include "platform/FormLook.h"
#include "platform/MessageBox.h"
#include "radio/ConnectionSettings.h"

namespace {

// The line speeds of the speed numbers 1-4.
constexpr std::array<TBaudRate, 4> BaudRates{TBaudRate::___9600bps, TBaudRate::__19200bps,
                                             TBaudRate::__38400bps, TBaudRate::__57600bps};

// At most this much of the receive queue is taken at one answer event; the rest is purged with it.
constexpr std::size_t DrainLimit = 1024;

// What is left of the pause after a paced command whose write started at `Started` and has just
// completed: it counts from the command's start, and lasts the answer window after its last byte.
std::chrono::milliseconds PauseLeft(const TTransferOutput& Out,
                                    std::chrono::steady_clock::time_point Started) {
    const auto now = std::chrono::steady_clock::now();
    const auto end = std::max(Started + std::chrono::milliseconds(Out.PacingMs),
                              now + std::chrono::milliseconds(Out.AnswerWindowMs));
    return std::chrono::ceil<std::chrono::milliseconds>(end - now); // never early
}

QTimer* MakeTimer(QObject* Owner, const char* Name, int Interval) {
    auto* timer = new QTimer(Owner);
    timer->setObjectName(QLatin1String(Name));
    timer->setTimerType(Qt::PreciseTimer); // a pause must never end early
    timer->setInterval(Interval);
    return timer;
}

} // namespace

TTransferForm::TTransferForm(const char* Caption, const char* Text, TMainData& Main, QWidget* Parent)
    : QDialog(Parent), Main(Main) {
    setWindowTitle(QString::fromLatin1(Caption));
    setWindowFlags(CaptionOnlyDialogWindowFlags); // no system menu, no close box
    setFont(FormFont());
    setFixedSize(218, 104);

    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QString::fromLatin1(Text), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setMinimum(0);
    ProgressBar1->setTextVisible(false);
    Button1 = new QPushButton(QStringLiteral("Cancel"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);

    ZComm1 = new TZComm(this);
    ZComm1->SetFlowControl(TFlowControl::RtsCts);
    ZComm1->SetEventType(TEventType::CharEvent);
    ZComm1->SetInBuffSize(1024);
    ZComm1->SetOutBuffSize(1024);
    ZComm1->SetXonSendSize(256);
    ZComm1->SetXoffSendSize(768);
    ZComm1->SetEventChar(';');
    ZComm1->OnCommEvent = [this](auto*, std::uint32_t&) { Guarded([this] { ZComm1CommEvent(); }); };

    Timer1 = MakeTimer(this, "Timer1", AnswerTimeoutMs);
    Timer2 = MakeTimer(this, "Timer2", PacingMs);
    Timer3 = MakeTimer(this, "Timer3", CancelCompletionMs);
    connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
    connect(Timer1, &QTimer::timeout, this, [this] { Guarded([this] { Timer1Timer(); }); });
    connect(Timer2, &QTimer::timeout, this, [this] { Guarded([this] { Timer2Timer(); }); });
    connect(Timer3, &QTimer::timeout, this, [this] { Guarded([this] { Timer3Timer(); }); });
}

void TTransferForm::reject() {}

void TTransferForm::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    if (Event->spontaneous())
        return;
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Once the dialog's own event loop runs, so that the transfer can end the showing at once.
    QMetaObject::invokeMethod(
        this, [this] { Guarded([this] { FormShow(); }); }, Qt::QueuedConnection);
}

void TTransferForm::FormShow() {
    // The completion of a Cancel of the last showing that is still due runs now: it must not end this one.
    if (Timer3->isActive()) {
        Timer3->stop();
        CancelCompleted();
    }
    ProgressBar1->setValue(0);
    const std::size_t speed = std::size_t(GetCommSpeedIndex(Main) - 1);
    ZComm1->SetBaudRate(BaudRates[speed]);
    const std::size_t port = std::size_t(GetCommPortNumber(Main) - 1);
    ZComm1->SetCommPort(static_cast<TCommPort>(port));
    if (!ZComm1->CheckCommportValid(std::string(CommPortNames[port]))) {
        // Nothing is sent; the dialog waits for Cancel.
        ShowMessage(this, QStringLiteral("COM port is invalid.\nPlease check and try again."),
                    TMessageIcon::Stop);
        return;
    }
    ZComm1->OpenCommport();
    Machine = MakeTransfer();
    Apply(Machine->Start());
}

void TTransferForm::Button1Click() {
    Timer1->stop();
    if (Machine)
        Machine->Cancel(); // the next tick or answer ends the transfer
    Timer3->start();
}

void TTransferForm::Timer1Timer() {
    Timer1->stop();
    if (Machine)
        Apply(Machine->TimeOut());
}

void TTransferForm::Timer2Timer() {
    Timer2->stop();
    Timer1->stop();
    if (!Machine)
        return;
    // Whatever the radio said to a command that awaits no answer goes before the next command; a step
    // that hears what arrives in its pause gets it first, however late in the pause it came.
    if (Machine->TakesAnswer()) {
        const TTransferOutput heard = Machine->Answer(TakeReceived());
        if (heard.End != TTransferEnd::None) {
            Apply(heard);
            return;
        }
    }
    ZComm1->ClearInBuff();
    Apply(Machine->Tick());
}

void TTransferForm::Timer3Timer() {
    Timer3->stop();
    StopTransfer();
    CancelCompleted();
    CloseDialog();
}

std::string TTransferForm::TakeReceived() {
    std::string received;
    for (std::int32_t waiting; received.size() < DrainLimit && (waiting = ZComm1->CountInBuff()) > 0;) {
        const std::size_t at = received.size();
        received.resize(at + std::min(std::size_t(waiting), DrainLimit - at));
        ZComm1->ReadData(received.data() + at, std::uint32_t(received.size() - at));
    }
    return received;
}

void TTransferForm::ZComm1CommEvent() {
    if (!Machine || !Machine->TakesAnswer())
        return; // the bytes stay queued until the tick
    const TTransferOutput out = Machine->Answer(TakeReceived());
    if (!out.AnswerTaken) {
        // No answer to the command in flight yet: its time-out runs on, unless the line is gone.
        if (Machine->AwaitsAnswer())
            ZComm1->CheckLine();
        return;
    }
    Timer1->stop();
    ZComm1->ClearInBuff(); // what came after the answer answers nothing that is sent next
    Apply(out);
}

void TTransferForm::Apply(const TTransferOutput& Out) {
    if (!Out.Command.empty()) {
        const auto started = std::chrono::steady_clock::now();
        ZComm1->WriteData(Out.Command.data(), std::uint32_t(Out.Command.size())); // until it has left
        if (Out.PacingMs > 0)
            Timer2->start(PauseLeft(Out, started));
        if (Out.StartAnswerTimer)
            Timer1->start();
    }
    ShowProgress();
    if (Out.End != TTransferEnd::None)
        Finish(Out.Message);
}

void TTransferForm::ShowProgress() {
    const int maximum = Machine->ProgressMax();
    const int position = Machine->Progress();
    ProgressBar1->setMaximum(maximum);
    // Painting the bar costs more than handling an answer: on a fast line it is painted 25 times a second,
    // and at its end.
    const auto now = std::chrono::steady_clock::now();
    if (position == maximum || position == 0 || now - ProgressShown >= std::chrono::milliseconds(40)) {
        ProgressBar1->setValue(position);
        ProgressShown = now;
    }
}

void TTransferForm::Finish(const std::string& Message) {
    if (Message.empty()) {
        StopTransfer();
    } else {
        StopForMessage();
        ShowMessage(this, QString::fromLatin1(Message), TMessageIcon::Stop);
    }
    CloseDialog();
}

void TTransferForm::StopForMessage() {
    // Nothing of this transfer runs inside the message box's own event loop: no timer, not the
    // completion of a Cancel, no report of a closed port.
    StopTransfer();
    Timer3->stop();
}

void TTransferForm::StopTransfer() {
    Timer1->stop();
    Timer2->stop();
    ZComm1->CloseCommport();
    Machine.reset();
}

void TTransferForm::CloseDialog() {
    if (isVisible())
        done(QDialog::Rejected);
}

void TTransferForm::Guarded(const std::function<void()>& Handler) {
    try {
        Handler();
    } catch (const std::exception& error) {
        // The first failed write or read ends the transfer: its message once, then the dialog closes.
        StopForMessage();
        ShowExceptionBox(error);
        CloseDialog();
    }
}

TReadForm::TReadForm(TMainData& Main, std::function<void()> RefreshMainWindow, QWidget* Parent)
    : TTransferForm("Read", "Reading data from the Radio.", Main, Parent),
      RefreshMainWindow(std::move(RefreshMainWindow)) {
    setObjectName(QStringLiteral("ReadForm"));
}

std::unique_ptr<TTransfer> TReadForm::MakeTransfer() {
    return std::make_unique<TReadTransfer>(Main);
}

void TReadForm::CancelCompleted() {
    if (RefreshMainWindow)
        RefreshMainWindow();
}

TWriteForm::TWriteForm(TMainData& Main, QWidget* Parent)
    : TTransferForm("Write", "Writing data to the Radio.", Main, Parent) {
    setObjectName(QStringLiteral("WriteForm"));
}

std::unique_ptr<TTransfer> TWriteForm::MakeTransfer() {
    return std::make_unique<TWriteTransfer>(Main);
}
