#pragma once
// The main window: it holds the document (TMainData) for the whole run and shows it on two pages,
// "Memory" and "Menu", with the comment box under them. Its menus and tool buttons run the file,
// radio and edit commands. Its controls are private; each carries its name as its object name.

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <optional>

#include "document/MainData.h"

class QActionGroup;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMouseEvent;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TAboutBox;
class TMemoryForm;
class TMenuPage;
class TSortForm;
class TReadForm;
class TWelcomeForm;
class TWriteForm;

class TMainForm : public QMainWindow, public TMainData {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* Parent = nullptr);
    ~TMainForm() override;

    // The first show: the welcome splash, the data file that the arguments name, the Paste state.
    void FormShow(const QStringList& Arguments);

protected:
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The loader puts the settings into the window: the check marks of the Radio menu and the folder of
    // the file dialogs.
    friend void LoadSettings(TMainForm& Main);

    // One builder for each menu of the menu bar, and the grid's pop-up menu.
    void BuildFileMenu();
    void BuildRadioMenu();
    void BuildEditMenu();
    void BuildHelpMenu();
    void BuildPopupMenu();
    void BuildToolButtons();
    void BuildPages();
    void BuildStatusBar();

    // File > New, Open..., Save, Save As..., Print..., Exit; Help > About...
    void New1Click();
    void Open1Click();
    void Save1Click();
    void Save2Click();
    void Print1Click();
    void Exit1Click();
    void About1Click();
    // Radio > Read > All, Memory, Menu and Radio > Write > All, Memory, Menu.
    void ReadAll1Click();
    void ReadMemory1Click();
    void ReadMenu1Click();
    void WriteAll1Click();
    void WriteMemory1Click();
    void WriteMenu1Click();
    // Radio > 1200MHz Unit, Port Select > Com1-Com4 (port 0-3), Port Speed > 9600bps-57600bps (0-3).
    void N1200MHzUnit1Click();
    void PortSelectClick(int Port);
    void PortSpeedClick(int Speed);
    void Edit2Change();
    void PageControl1Change();
    // Edit > Cut, Copy, Paste, Delete (also on the grid's pop-up menu and the tool buttons) and
    // Memory channel Sort..., all on the selected channel.
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void Delete1Click();
    void MemorySort1Click();
    // Keeps the channel that the clipboard holds, if it holds one, and offers Paste as it fits the
    // selected channel.
    void RefreshPasteState();
    // The grid's click and focus-in, and every change of its current row (keyboard included).
    void StringGrid1Enter();
    // A double-click or Enter on the grid shows the channel dialog for the selected channel.
    void StringGrid1DblClick();
    bool StringGrid1KeyPress(const QKeyEvent& Key); // true when the key was Enter
    // A right-button press on the grid makes the row under the pointer current, the first visible
    // row for a press on the header, before the pop-up menu opens.
    void StringGrid1MouseDown(QObject* Watched, const QMouseEvent& Event);

    // Opens the data file named by the arguments joined with blanks; nothing without arguments.
    void OpenCommandLineFile(const QStringList& Arguments);

    void SetCaption(); // TitleBase + " [" + CurrentFileName + "]"
    // The comment box's text as Windows-1252 bytes, and back.
    std::string CommentBytes() const;
    void SetCommentBytes(const std::string& Bytes);

    // The Edit commands' handlers and the grid's events that concern them. The Edit shortcuts are
    // the grid's, so that the comment box keeps its own editing keys.
    void ConnectEditCommands();
    // Enables the Edit menu with its commands (and so the clipboard tool buttons) for the page shown.
    void EnableEditCommands(bool MemoryShown);
    bool MemoryShown() const;
    void ShowChannelStatus();    // the panels of the selected channel, only while "Memory" is shown
    int SelectedChannel() const; // the grid's current row
    void RefreshMemoryGrid();    // FillMemoryGrid, then the panels of the selected channel
    void SetCommentFont();
    // Fills the memory grid and shows the Menu page's editor for the document as it now stands.
    void ShowDocument();

    // The unsaved-data question: true to go on (No, or Yes and the document saved), false to stop.
    bool AskToSaveChanges();
    // Save As: the save dialog, then the file. True when the document was written.
    bool SaveDocumentAs();
    // Writes the document into `Path` (a new file renamed over the old one, or the old one written over
    // in place where a new file would not be the same to the system or none can be made beside it);
    // "File Open error." and false when that fails.
    bool WriteDocument(const QString& Path);
    // Reads the data file `Path` into cleared channels (and, with `FactoryMenus`, into banks and a Menu
    // page reset to their defaults); "File Open error." and false when it cannot be read.
    bool ReadDocument(const QString& Path, bool FactoryMenus);
    // Keeps the folder of `Path` for the file dialogs and in the settings. A settings write that fails
    // is shown in the exception box and does not stop the command: the file has been read or written.
    void RememberDataFolder(const QString& Path);
    void ShowFileOpenError();

    // The transfer dialogs and the Radio menu's read and write commands (RadioCommands.cpp).
    void BuildTransferForms();
    void StartRadioRead();
    void StartRadioWrite();

    // The initial folder of both file dialogs.
    QString DataFolder;
    // The name the open dialog proposes: "*.cwf" at first, then the one last chosen.
    QString OpenFileName = QStringLiteral("*.cwf");

    // Menu bar.
    QMenu* File1;
    QAction* New1;
    QAction* Open1;
    QAction* Save1;
    QAction* Save2;
    QAction* Print1;
    QAction* Exit1;
    QMenu* Radio1;
    QMenu* Read1;
    QAction* ReadAll1;
    QAction* ReadMemory1;
    QAction* ReadMenu1;
    QMenu* Write1;
    QAction* WriteAll1;
    QAction* WriteMemory1;
    QAction* WriteMenu1;
    QMenu* PortSelect1;
    std::array<QAction*, 4> PortItems; // Com11 ... Com41
    QMenu* PortSpeed1;
    std::array<QAction*, 4> SpeedItems; // N9600bps1 ... N57600bps1
    QAction* N1200MHzUnit1;
    QMenu* Edit1;
    QAction* Cut1;
    QAction* Copy1;
    QAction* Paste1;
    QAction* Delete1;
    QAction* MemorySort1;
    QActionGroup* EditCommands; // the items of the Edit menu
    QMenu* Help1;
    QAction* Help2;
    QAction* About1;
    QMenu* PopupMenu1;

    // Tool buttons: New, Open, Save; Print; Read, Write; Cut, Copy, Paste.
    QToolButton* SpeedButton7;
    QToolButton* SpeedButton6;
    QToolButton* SpeedButton8;
    QToolButton* SpeedButton9;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton3;

    QTabWidget* PageControl1;
    QWidget* Memory;
    QTableWidget* StringGrid1;
    TMenuPage* Menu;
    QLabel* Label1;
    QLineEdit* Edit2;
    std::array<QLabel*, 4> StatusPanels; // StatusBar1's four panels, "StatusPanel0" ... "StatusPanel3"

    TWelcomeForm* WelcomeForm;
    TMemoryForm* MemoryForm;
    TAboutBox* AboutBox;
    TSortForm* SortForm;
    TReadForm* ReadForm;
    TWriteForm* WriteForm;
};

// The settings: port, speed, data folder, type code and 1200 MHz unit flag, with the first-run dialog
// when the type code or the flag is not stored. A store that cannot be read or written raises
// ERegistryError.
void LoadSettings(TMainForm& Main);
// Writes "1200M".
void Save1200MSetting(const TMainData& Main);
// Writes "Path", the folder of the file dialogs.
void SavePathSetting(const QString& Folder);
