/*
 * Builds the main window and joins its parts: commands made as menu actions, pop-up items and tool
 * buttons that trigger those actions, the Memory and Menu pages, the comment box and the status
 * panels. The window is itself the document (it derives from TMainData), so the Menu page and the
 * channel dialog get a reference to it. RefreshMemoryGrid and ShowDocument bring changes to the
 * screen, and DataChanged marks unsaved ones until closeEvent asks about them. Later build steps
 * use actions and widgets of earlier ones, so their order matters.
 */
#include "app/MainForm.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include "app/AboutBox.h"
#include "app/DataFile.h"
#include "app/Pictures.h"
#include "app/WelcomeForm.h"
#include "channels/BandPlan.h"
#include "channels/MemoryForm.h"
#include "channels/MemoryGrid.h"
#include "channels/SortForm.h"
#include "document/TextSlot.h"
#include "menus/MenuCatalogue.h"
#include "menus/MenuPage.h"
#include "platform/FormLook.h"
#include "platform/Windows1252.h"
#include "radio/ConnectionSettings.h"

namespace {

constexpr int ClientWidth = 513;
// Height without the menu bar, whose own height depends on the style; the constructor adds it, so
// a bar of 22 gives a window of 513 x 421.
constexpr int ClientHeight = 399;

// Refuses a comment that holds a character Windows-1252 has no byte for, or a line break: the
// comment is one line of the data file.
class TCommentValidator : public QValidator {
public:
    using QValidator::QValidator;
    // QLineEdit undoes an edit whose result is Invalid, so one bad character in a pasted text
    // rejects the whole paste. The empty text skips the loop and is Acceptable.
    State validate(QString& Input, int&) const override {
        for (QChar ch : Input)
            if (!ToWindows1252(ch) || ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
                return Invalid;
        return Acceptable;
    }
};

QAction* AddItem(QMenu* Menu, const char* Name, const char* Caption,
                 const QKeySequence& Shortcut = QKeySequence()) {
    QAction* action = Menu->addAction(QString::fromLatin1(Caption));
    action->setObjectName(QString::fromLatin1(Name));
    action->setShortcut(Shortcut);
    return action;
}

// A menu of the menu bar or a sub-menu, named like its item.
template <typename TParent> QMenu* AddSubMenu(TParent* Parent, const char* Name, const char* Caption) {
    QMenu* menu = Parent->addMenu(QString::fromLatin1(Caption));
    menu->setObjectName(QString::fromLatin1(Name));
    menu->menuAction()->setObjectName(QString::fromLatin1(Name));
    return menu;
}

// `Follower` (a pop-up item or a tool button) is enabled exactly while `Command` is.
template <typename TFollower> void FollowEnabled(TFollower* Follower, QAction* Command) {
    // The signal reports only later changes, so the present state is copied first. With the
    // follower as context object, the connection ends when the follower is deleted.
    Follower->setEnabled(Command->isEnabled());
    QObject::connect(Command, &QAction::changed, Follower,
                     [Follower, Command] { Follower->setEnabled(Command->isEnabled()); });
}

struct TToolButtonLook {
    const char* Name;
    const char* Hint;
    const char* ThemeIcon;
    QStyle::StandardPixmap Fallback;
};

} // namespace

TMainForm::TMainForm(QWidget* Parent) : QMainWindow(Parent) {
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());
    // The pop-up menu and the tool buttons read their commands' state at once, so the File, Radio
    // and Edit menus must be built before them.
    BuildFileMenu();
    BuildRadioMenu();
    BuildEditMenu();
    BuildHelpMenu();
    BuildPopupMenu();
    BuildToolButtons();
    BuildPages();
    BuildStatusBar();
    WelcomeForm = new TWelcomeForm(this);
    MemoryForm = new TMemoryForm(*this, this);
    // The shown bank is looked up on each call, so the dialog gets the step of the bank shown at
    // that moment, not of the one shown when the dialog was made.
    MemoryForm->AmBroadcastStepShown = [this] { return AmBroadcastStepOn(*this, Menu->ShownBank()); };
    MemoryForm->ChannelStored = [this] { RefreshMemoryGrid(); };
    AboutBox = new TAboutBox(this);
    SortForm = new TSortForm(
        *this, [this] { RefreshMemoryGrid(); }, this);
    BuildTransferForms();
    setFixedSize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    CentreOnScreen(*this);

    TitleBase = "Chanwise";
    CurrentFileName = UntitledFileName;
    SetCaption();
    StoreSlotText(LastValidCallSign, NoCallSign);
    LoadSettings(*this);
    InitMemoryGrid(*StringGrid1);
    ConnectEditCommands();
    Menu->InitMenuPage(); // the factory defaults, item 0, Menu A, DTMF memory 0
    SetCommentFont();
    ShowDocument();
    // Cleared after the steps that fill the document and the editors, which may set it: an
    // untouched new window must not ask to save on closing.
    DataChanged = false;
    StringGrid1->setFocus(); // the window opens with the focus on the channels
}

TMainForm::~TMainForm() = default;

void TMainForm::BuildFileMenu() {
    File1 = AddSubMenu(menuBar(), "File1", "&File");
    New1 = AddItem(File1, "New1", "&New", Qt::CTRL | Qt::Key_N);
    Open1 = AddItem(File1, "Open1", "&Open...", Qt::CTRL | Qt::Key_O);
    Save1 = AddItem(File1, "Save1", "&Save", Qt::CTRL | Qt::Key_S);
    Save2 = AddItem(File1, "Save2", "Save &As...");
    File1->addSeparator();
    Print1 = AddItem(File1, "Print1", "&Print...");
    File1->addSeparator();
    Exit1 = AddItem(File1, "Exit1", "E&xit");
    connect(New1, &QAction::triggered, this, &TMainForm::New1Click);
    connect(Open1, &QAction::triggered, this, &TMainForm::Open1Click);
    connect(Save1, &QAction::triggered, this, &TMainForm::Save1Click);
    connect(Save2, &QAction::triggered, this, &TMainForm::Save2Click);
    connect(Print1, &QAction::triggered, this, &TMainForm::Print1Click);
    connect(Exit1, &QAction::triggered, this, &TMainForm::Exit1Click);
}

// The read and write items are connected with the transfer dialogs that they show (RadioCommands.cpp).
void TMainForm::BuildRadioMenu() {
    Radio1 = AddSubMenu(menuBar(), "Radio1", "&Radio");
    Read1 = AddSubMenu(Radio1, "Read1", "&Read");
    ReadAll1 = AddItem(Read1, "ReadAll1", "&All");
    ReadMemory1 = AddItem(Read1, "ReadMemory1", "&Memory");
    ReadMenu1 = AddItem(Read1, "ReadMenu1", "M&enu");
    Write1 = AddSubMenu(Radio1, "Write1", "&Write");
    WriteAll1 = AddItem(Write1, "WriteAll1", "&All");
    WriteMemory1 = AddItem(Write1, "WriteMemory1", "&Memory");
    WriteMenu1 = AddItem(Write1, "WriteMenu1", "M&enu");
    Radio1->addSeparator();
    PortSelect1 = AddSubMenu(Radio1, "PortSelect1", "&Port Select");
    for (std::size_t i = 0; i < PortItems.size(); ++i) {
        // For i = 0 the object name is "Com11" and the caption "Com&1": the number shown is i + 1,
        // while PortSelectClick gets the index i itself.
        const QByteArray name = "Com" + QByteArray::number(int(i) + 1) + "1";
        const QByteArray caption = "Com&" + QByteArray::number(int(i) + 1);
        PortItems[i] = AddItem(PortSelect1, name.constData(), caption.constData());
        PortItems[i]->setCheckable(true);
        connect(PortItems[i], &QAction::triggered, this, [this, i] { PortSelectClick(int(i)); });
    }
    PortSpeed1 = AddSubMenu(Radio1, "PortSpeed1", "Port &Speed");
    // CommSpeedNames must have an entry for each speed item, in the same order, because the items,
    // their names and PortSpeedClick share the index. A text "9600" would give the name "N96001"
    // and the caption "&9600".
    for (std::size_t i = 0; i < SpeedItems.size(); ++i) {
        const QByteArray speed = QByteArray(CommSpeedNames[i].data(), qsizetype(CommSpeedNames[i].size()));
        SpeedItems[i] = AddItem(PortSpeed1, ("N" + speed + "1").constData(), ("&" + speed).constData());
        SpeedItems[i]->setCheckable(true);
        connect(SpeedItems[i], &QAction::triggered, this, [this, i] { PortSpeedClick(int(i)); });
    }
    Radio1->addSeparator();
    N1200MHzUnit1 = AddItem(Radio1, "N1200MHzUnit1", "&1200MHz Unit");
    N1200MHzUnit1->setCheckable(true);
    connect(N1200MHzUnit1, &QAction::triggered, this, &TMainForm::N1200MHzUnit1Click);
}

// The Edit items are connected with the grid's events that concern them (EditCommands.cpp).
void TMainForm::BuildEditMenu() {
    Edit1 = AddSubMenu(menuBar(), "Edit1", "&Edit");
    Cut1 = AddItem(Edit1, "Cut1", "Cu&t", Qt::CTRL | Qt::Key_X);
    Copy1 = AddItem(Edit1, "Copy1", "&Copy", Qt::CTRL | Qt::Key_C);
    Paste1 = AddItem(Edit1, "Paste1", "&Paste", Qt::CTRL | Qt::Key_V);
    Delete1 = AddItem(Edit1, "Delete1", "&Delete", Qt::CTRL | Qt::Key_Delete);
    Edit1->addSeparator();
    MemorySort1 = AddItem(Edit1, "MemorySort1", "Memory channel &Sort...");
    // Disabling the Edit menu disables its commands, shortcuts included; each keeps its own state
    // for when the menu is enabled again.
    EditCommands = new QActionGroup(this);
    EditCommands->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (QAction* command : {Cut1, Copy1, Paste1, Delete1, MemorySort1})
        EditCommands->addAction(command);
}

void TMainForm::BuildHelpMenu() {
    Help1 = AddSubMenu(menuBar(), "Help1", "&Help");
    Help2 = AddItem(Help1, "Help2", "&Help Topics");
    Help2->setEnabled(false);
    Help1->addSeparator();
    About1 = AddItem(Help1, "About1", "&About...");
    connect(About1, &QAction::triggered, this, &TMainForm::About1Click);
}

// The grid's pop-up menu shares the commands of the Edit menu.
void TMainForm::BuildPopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const std::array<std::pair<const char*, QAction*>, 4> popupItems{
        {{"Cut2", Cut1}, {"Copy2", Copy1}, {"Paste2", Paste1}, {"Delete2", Delete1}}};
    for (const auto& [name, command] : popupItems) {
        // The items are separate actions without a shortcut: giving them the keys of the Edit
        // commands could leave Qt with two actions for one key.
        QAction* item = AddItem(PopupMenu1, name, command->text().toLatin1().constData());
        FollowEnabled(item, command);
        connect(item, &QAction::triggered, command, &QAction::trigger);
    }
}

void TMainForm::BuildToolButtons() {
    QToolBar* bar = addToolBar(QStringLiteral("Tools"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    // Without this a right click would open the main window's own pop-up, where the user could
    // hide the bar.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->setIconSize(QSize(18, 18));

    // The order here is the order on the bar, and the positions are used again below: the
    // separators and the SpeedButton members go by index, so a button put in between shifts both.
    const std::array<std::pair<TToolButtonLook, QAction*>, 9> buttons{{
        {{"SpeedButton7", "New", "document-new", QStyle::SP_FileIcon}, New1},
        {{"SpeedButton6", "Open", "document-open", QStyle::SP_DialogOpenButton}, Open1},
        {{"SpeedButton8", "Save", "document-save", QStyle::SP_DialogSaveButton}, Save1},
        {{"SpeedButton9", "Print", "document-print", QStyle::SP_FileDialogDetailedView}, Print1},
        {{"SpeedButton4", "Read", "go-down", QStyle::SP_ArrowDown}, ReadAll1},
        {{"SpeedButton5", "Write", "go-up", QStyle::SP_ArrowUp}, WriteAll1},
        {{"SpeedButton2", "Cut", "edit-cut", QStyle::SP_DialogDiscardButton}, Cut1},
        {{"SpeedButton1", "Copy", "edit-copy", QStyle::SP_FileDialogNewFolder}, Copy1},
        {{"SpeedButton3", "Paste", "edit-paste", QStyle::SP_DialogApplyButton}, Paste1},
    }};
    std::array<QToolButton*, 9> made{};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto& [look, command] = buttons[i];
        if (i == 3 || i == 4 || i == 6)
            bar->addSeparator();
        auto* button = new QToolButton(bar);
        button->setObjectName(QString::fromLatin1(look.Name));
        button->setToolTip(QString::fromLatin1(look.Hint));
        button->setIcon(
            QIcon::fromTheme(QString::fromLatin1(look.ThemeIcon), style()->standardIcon(look.Fallback)));
        button->setFixedSize(25, 25);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus); // a click or Tab leaves the focus where it is
        FollowEnabled(button, command);
        connect(button, &QToolButton::clicked, command, &QAction::trigger);
        bar->addWidget(button);
        made[i] = button;
    }
    SpeedButton7 = made[0];
    SpeedButton6 = made[1];
    SpeedButton8 = made[2];
    SpeedButton9 = made[3];
    SpeedButton4 = made[4];
    SpeedButton5 = made[5];
    SpeedButton2 = made[6];
    SpeedButton1 = made[7];
    SpeedButton3 = made[8];
}

void TMainForm::BuildPages() {
    auto* client = new QWidget(this);
    client->setFont(FormFont());
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);

    PageControl1 = new QTabWidget(client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Memory = new QWidget;
    Memory->setObjectName(QStringLiteral("Memory"));
    auto* memoryLayout = new QVBoxLayout(Memory);
    memoryLayout->setContentsMargins(2, 2, 2, 2);
    StringGrid1 = new QTableWidget(Memory);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // This filter catches focus and keys, which go to the grid itself; mouse presses go to its
    // viewport, which ConnectEditCommands watches separately.
    StringGrid1->installEventFilter(this);
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, &TMainForm::StringGrid1DblClick);
    connect(StringGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(at)); });
    memoryLayout->addWidget(StringGrid1, 0, Qt::AlignCenter);
    Menu = new TMenuPage(*this);
    Menu->setObjectName(QStringLiteral("Menu"));
    PageControl1->addTab(Memory, QStringLiteral("Memory"));
    PageControl1->addTab(Menu, QStringLiteral("Menu"));
    // Connected after both tabs are in: adding the first one emits currentChanged, and
    // PageControl1Change would then use status panels that BuildStatusBar has not made yet.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TMainForm::PageControl1Change);
    layout->addWidget(PageControl1, 1);

    auto* commentRow = new QHBoxLayout;
    commentRow->setSpacing(3);
    Label1 = new QLabel(QStringLiteral("Comment"), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit2 = new QLineEdit(client);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // A character that the validator accepts has a single Windows-1252 byte, so 50 characters fill
    // no more than the 50 bytes that ReadDataFile keeps of the comment line.
    Edit2->setMaxLength(CommentWidth);
    Edit2->setFixedWidth(450);
    Edit2->setValidator(new TCommentValidator(Edit2));
    // textChanged also fires when code changes the text, so New1Click and ReadDocument reset
    // DataChanged only after they have filled or emptied the box.
    connect(Edit2, &QLineEdit::textChanged, this, &TMainForm::Edit2Change);
    commentRow->addWidget(Label1);
    commentRow->addWidget(Edit2);
    commentRow->addStretch();
    layout->addLayout(commentRow);
    setCentralWidget(client);
}

void TMainForm::BuildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(false);
    constexpr std::array<int, 4> widths{150, 50, 90, 50};
    for (std::size_t i = 0; i < StatusPanels.size(); ++i) {
        StatusPanels[i] = new QLabel(statusBar());
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel") + QString::number(i));
        StatusPanels[i]->setFixedWidth(widths[i]);
        StatusPanels[i]->setFrameShape(QFrame::Panel);
        StatusPanels[i]->setFrameShadow(QFrame::Sunken);
        statusBar()->addWidget(StatusPanels[i]);
    }
    StatusPanels[1]->setAlignment(Qt::AlignCenter);
}

// CurrentFileName holds the file system's bytes, hence decodeName. The path "/home/ham/club.cwf"
// gives the title "Chanwise [/home/ham/club.cwf]"; a new name shows only once this is called
// again.
void TMainForm::SetCaption() {
    setWindowTitle(QFile::decodeName(QByteArray::fromStdString(TitleBase + " [" + CurrentFileName + "]")));
}

std::string TMainForm::CommentBytes() const {
    return ToWindows1252(Edit2->text());
}

void TMainForm::SetCommentBytes(const std::string& Bytes) {
    Edit2->setText(FromWindows1252(Bytes));
}

void TMainForm::Edit2Change() {
    DataChanged = true;
}

// Two switches are needed: the menu action greys the Edit title in the menu bar, while the group
// stops the commands themselves, whose shortcuts also sit on the page tabs.
void TMainForm::EnableEditCommands(bool MemoryShown) {
    Edit1->menuAction()->setEnabled(MemoryShown);
    EditCommands->setEnabled(MemoryShown); // the Cut, Copy and Paste buttons follow their commands
}

bool TMainForm::MemoryShown() const {
    return PageControl1->currentWidget() == Memory;
}

// On return to the Memory page the clipboard is read again, since it may have changed meanwhile.
// On the Menu page the panels are emptied, because they describe the selected channel.
void TMainForm::PageControl1Change() {
    EnableEditCommands(MemoryShown());
    if (MemoryShown()) {
        RefreshPasteState();
        ShowChannelStatus();
    } else {
        for (QLabel* panel : StatusPanels)
            panel->clear();
    }
}

void TMainForm::ShowChannelStatus() {
    // The :: is needed: a plain ShowChannelStatus would find this member, which takes no arguments
    // and hides the free function that fills the panels.
    if (MemoryShown()) // the "Menu" page keeps its panels empty
        ::ShowChannelStatus(*this, StringGrid1->currentRow(), StatusPanels);
}

// The grid row is used as the channel number without an offset: row 12 is channel 12. Qt reports
// -1 while the grid has no current cell.
int TMainForm::SelectedChannel() const {
    return StringGrid1->currentRow();
}

void TMainForm::RefreshMemoryGrid() {
    FillMemoryGrid(*this, *StringGrid1);
    ShowChannelStatus();
}

void TMainForm::StringGrid1DblClick() {
    MemoryForm->ShowModal(SelectedChannel());
}

// True makes eventFilter swallow the key once Return or the keypad's Enter has opened the channel
// dialog. False leaves other keys to the grid, so the arrow keys still move the row.
bool TMainForm::StringGrid1KeyPress(const QKeyEvent& Key) {
    if (Key.key() != Qt::Key_Return && Key.key() != Qt::Key_Enter)
        return false;
    StringGrid1DblClick();
    return true;
}

bool TMainForm::eventFilter(QObject* Watched, QEvent* Event) {
    // Focus may come back from another program that changed the clipboard, so the Paste state is
    // renewed here. The event is not swallowed: the grid still has to take the focus.
    if (Watched == StringGrid1 && Event->type() == QEvent::FocusIn)
        StringGrid1Enter();
    // A right press selects its row before the pop-up menu opens, so the menu's commands act on
    // the row under the pointer. StringGrid1MouseDown itself ignores other widgets and buttons,
    // and the press goes on to the grid.
    if (Event->type() == QEvent::MouseButtonPress)
        StringGrid1MouseDown(Watched, static_cast<const QMouseEvent&>(*Event));
    if (Watched == StringGrid1 && Event->type() == QEvent::KeyPress &&
        StringGrid1KeyPress(*static_cast<QKeyEvent*>(Event)))
        return true;
    // The header row is part of the grid: a double-click on it opens the dialog as on a row.
    if (Watched == StringGrid1->horizontalHeader()->viewport() &&
        Event->type() == QEvent::MouseButtonDblClick &&
        static_cast<const QMouseEvent&>(*Event).button() == Qt::LeftButton) {
        StringGrid1DblClick();
        return true;
    }
    return QMainWindow::eventFilter(Watched, Event);
}

void TMainForm::SetCommentFont() {
    QFont font = Edit2->font();
    // Only the family is replaced; the size and style stay those of the box's font. The literal
    // holds full-width characters, so it is decoded as UTF-8, not as Latin-1 like the captions.
    font.setFamily(GetDestination(*this) == "J" ? QString::fromUtf8("ＭＳ　Ｐ明朝") : FormFont().family());
    Edit2->setFont(font);
}

// Follows a replaced or reset document. The comment box is not touched: New1Click and ReadDocument
// set it themselves.
void TMainForm::ShowDocument() {
    RefreshMemoryGrid();
    Menu->ShowMenuItemEditor();
}

void TMainForm::Exit1Click() {
    // close() leads to closeEvent, which asks about unsaved changes; asking here too would put the
    // question twice.
    close();
}

void TMainForm::About1Click() {
    AboutBox->exec();
}

void TMainForm::FormShow(const QStringList& Arguments) {
    WelcomeForm->exec();
    // The keys go to the main window once the splash is gone, also where no window manager hands
    // the focus back.
    activateWindow();
    OpenCommandLineFile(Arguments);
    // Runs after the file has been read, because whether Paste is allowed is judged on the
    // selected channel of the document as it now stands.
    RefreshPasteState();
}

void TMainForm::closeEvent(QCloseEvent* Event) {
    // The window closes when nothing was changed, when the answer is No, or after a successful
    // save. A cancelled question or a failed save ignores the event, and the window stays open
    // with its edits.
    Event->setAccepted(AskToSaveChanges());
}
