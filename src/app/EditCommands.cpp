// The Edit commands of the main window on the memory grid: Cut, Copy, Paste and Delete of the
// selected channel through the clipboard, the Paste state, the grid's events around them, and the
// opener of the sort dialog.
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

#include "app/MainForm.h"
#include "channels/ChannelClipboard.h"
#include "channels/ChannelStore.h"
#include "channels/CodeTables.h"
#include "channels/SortForm.h"
#include "channels/SystemClipboard.h"
#include "platform/MessageBox.h"

namespace {

// Puts channel `Channel` on the clipboard for Cut and Copy; false, after a message that says why, when
// it is not there. A channel that Paste would refuse or cut stays off it: the clipboard keeps what it held.
bool PutChannelOnClipboard(QWidget* Parent, const TMainData& Main, int Channel) {
    const std::string block = ChannelClipboardBlock(Main, Channel);
    QString reason;
    if (!IsBlockKeptWhole(block))
        reason = QStringLiteral("Its data is not a valid channel.");
    else if (!PutChannelBlock(block))
        reason = QStringLiteral("The clipboard did not take it.");
    else
        return true;
    ShowMessage(Parent,
                QStringLiteral("Channel ") + QString::fromStdString(ZeroPadded(Channel, 3)) +
                    QStringLiteral(" cannot be put on the clipboard.\n") + reason,
                TMessageIcon::Information);
    return false;
}

} // namespace

void TMainForm::ConnectEditCommands() {
    connect(Cut1, &QAction::triggered, this, &TMainForm::Cut1Click);
    connect(Copy1, &QAction::triggered, this, &TMainForm::Copy1Click);
    connect(Paste1, &QAction::triggered, this, &TMainForm::Paste1Click);
    connect(Delete1, &QAction::triggered, this, &TMainForm::Delete1Click);
    connect(MemorySort1, &QAction::triggered, this, &TMainForm::MemorySort1Click);
    Paste1->setEnabled(false); // until the first show has read the clipboard

    // Ctrl+X, C, V and Del act while the grid or the page tabs have the focus (the tabs take it after
    // New, Open and a read); in the comment box they edit the text.
    for (QAction* command : {Cut1, Copy1, Paste1, Delete1}) {
        command->setShortcutContext(Qt::WidgetShortcut);
        StringGrid1->addAction(command);
        PageControl1->tabBar()->addAction(command);
    }
    // A right press or an arrow key moves the current row without a click: the Paste state and the
    // panels follow every move.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, &TMainForm::StringGrid1Enter);
    connect(StringGrid1, &QTableWidget::cellClicked, this, &TMainForm::StringGrid1Enter);
    StringGrid1->viewport()->installEventFilter(this);
    QHeaderView* header = StringGrid1->horizontalHeader();
    header->viewport()->installEventFilter(this);
    // The header row is part of the grid: its pop-up menu is the grid's.
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this,
            [this, header](const QPoint& at) { PopupMenu1->popup(header->viewport()->mapToGlobal(at)); });
}

void TMainForm::RefreshPasteState() {
    if (const std::optional<std::string> block = TakeChannelBlock())
        KeepClipboardBlock(*this, *block);
    Paste1->setEnabled(IsPasteAllowed(*this, SelectedChannel()));
}

void TMainForm::StringGrid1Enter() {
    RefreshPasteState();
    ShowChannelStatus();
}

void TMainForm::StringGrid1MouseDown(QObject* Watched, const QMouseEvent& Event) {
    const bool onRows = Watched == StringGrid1->viewport();
    if ((!onRows && Watched != StringGrid1->horizontalHeader()->viewport()) ||
        !(Event.buttons() & Qt::RightButton))
        return;
    // The row comes from the view, whatever height the style gives the rows.
    const int row = StringGrid1->rowAt(onRows ? Event.position().toPoint().y() : 0);
    if (row >= 0)
        StringGrid1->setCurrentCell(row, std::max(StringGrid1->currentColumn(), 0));
}

void TMainForm::Copy1Click() {
    if (PutChannelOnClipboard(this, *this, SelectedChannel()))
        RefreshPasteState();
}

void TMainForm::Cut1Click() {
    const int channel = SelectedChannel();
    // The channel goes only once its copy is on the clipboard.
    if (!PutChannelOnClipboard(this, *this, channel))
        return;
    DataChanged = true;
    ClearChannel(*this, channel);
    RefreshPasteState();
    RefreshMemoryGrid();
}

void TMainForm::Paste1Click() {
    PasteChannel(*this, SelectedChannel());
    RefreshMemoryGrid();
}

void TMainForm::Delete1Click() {
    DataChanged = true;
    ClearChannel(*this, SelectedChannel());
    RefreshMemoryGrid();
}

void TMainForm::MemorySort1Click() {
    SortForm->exec();
}
