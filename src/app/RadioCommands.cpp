// The Radio menu's read and write commands and their tool buttons, and the two transfer dialogs that
// they show.
#include <QAction>
#include <QTabWidget>

#include "app/MainForm.h"
#include "menus/MenuPage.h"
#include "platform/ExceptionBox.h"
#include "platform/MessageBox.h"
#include "radio/ConnectionSettings.h"
#include "radio/Transfer.h"
#include "radio/TransferForm.h"

void TMainForm::BuildTransferForms() {
    // A cancelled read shows what it has read so far when its Cancel completes.
    ReadForm = new TReadForm(
        *this,
        [this] {
            ShowDocument();
            SaveTypeSetting(*this);
        },
        this);
    WriteForm = new TWriteForm(*this, this);

    const std::array<std::pair<QAction*, void (TMainForm::*)()>, 6> commands{{
        {ReadAll1, &TMainForm::ReadAll1Click},
        {ReadMemory1, &TMainForm::ReadMemory1Click},
        {ReadMenu1, &TMainForm::ReadMenu1Click},
        {WriteAll1, &TMainForm::WriteAll1Click},
        {WriteMemory1, &TMainForm::WriteMemory1Click},
        {WriteMenu1, &TMainForm::WriteMenu1Click},
    }};
    for (const auto& [action, handler] : commands)
        connect(action, &QAction::triggered, this, handler);
}

void TMainForm::ReadAll1Click() {
    TransferScope = TTransferScope::All;
    StartRadioRead();
}

void TMainForm::ReadMemory1Click() {
    TransferScope = TTransferScope::Memory;
    StartRadioRead();
}

void TMainForm::ReadMenu1Click() {
    TransferScope = TTransferScope::Menu;
    StartRadioRead();
}

void TMainForm::WriteAll1Click() {
    TransferScope = TTransferScope::All;
    StartRadioWrite();
}

void TMainForm::WriteMemory1Click() {
    TransferScope = TTransferScope::Memory;
    StartRadioWrite();
}

void TMainForm::WriteMenu1Click() {
    TransferScope = TTransferScope::Menu;
    StartRadioWrite();
}

void TMainForm::StartRadioRead() {
    // The read saves the type code: a settings write that fails ends the command in the exception box.
    RunGuarded([this] {
        PageControl1->setFocus();
        if (!ReadForm->ZComm1->CheckCommportValid(CommPortName)) {
            ShowMessage(this, QStringLiteral("COM port is invalid.\nPlease check comport status."),
                        TMessageIcon::Exclamation);
            return;
        }
        // A cancelled or failed Save As stops the read: the edits are not lost.
        if (!AskToSaveChanges())
            return;
        CurrentFileName = UntitledFileName;
        setWindowTitle(QString::fromStdString(TitleBase) + QStringLiteral(" [Radio]"));
        ReadForm->exec();

        // Whatever the end of the read: the document as it now stands, Menu A, item 0, DTMF memory 0.
        SetCommentFont();
        RefreshMemoryGrid();
        Menu->ResetMenuPage();
        DataChanged = true; // first: a type code that cannot be saved must not leave the read as unchanged
        SaveTypeSetting(*this);
    });
}

void TMainForm::StartRadioWrite() {
    if (!WriteForm->ZComm1->CheckCommportValid(CommPortName)) {
        ShowMessage(this, QStringLiteral("COM port is invalid.\nPlease check and try again."),
                    TMessageIcon::Exclamation);
        return;
    }
    if (ShowMessage(this, QStringLiteral("Do you want to write the data to the radio?"),
                    TMessageIcon::Question, TMessageButtons::YesNo) != TMessageAnswer::Yes)
        return;
    // Nothing is sent when a channel record or a menu value would break a command.
    if (const std::string unsendable = FindUnsendableData(*this); !unsendable.empty()) {
        ShowMessage(this, QString::fromLatin1(unsendable), TMessageIcon::Stop);
        return;
    }
    WriteForm->exec();
}
