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
#include "channels/SortForm.h"
#include "channels/SystemClipboard.h"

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
    PutChannelBlock(ChannelClipboardBlock(*this, SelectedChannel()));
    RefreshPasteState();
}

void TMainForm::Cut1Click() {
    DataChanged = 1;
    const int channel = SelectedChannel();
    // The channel goes only once its copy is on the clipboard.
    if (PutChannelBlock(ChannelClipboardBlock(*this, channel)))
        ClearChannel(*this, channel);
    RefreshPasteState();
    RefreshMemoryGrid();
}

void TMainForm::Paste1Click() {
    PasteChannel(*this, SelectedChannel());
    RefreshMemoryGrid();
}

void TMainForm::Delete1Click() {
    DataChanged = 1;
    ClearChannel(*this, SelectedChannel());
    RefreshMemoryGrid();
}

void TMainForm::MemorySort1Click() {
    SortForm->exec();
}
