// The Menu page as the user drives it: real widgets, clicks and typed keys, messages answered by the
// test.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "channels/ChannelStore.h"
#include "document/MainData.h"
#include "document/TextSlot.h"
#include "menus/MenuCatalogue.h"
#include "menus/MenuDefaults.h"
#include "menus/MenuPage.h"
#include "platform/MessageBox.h"
#include "platform/Windows1252.h"
#include "support/FindControl.h"

// Readable QStrings in failure reports.
void PrintTo(const QString& Text, std::ostream* Out) {
    *Out << '"' << Text.toStdString() << '"';
}

namespace {

// The DTMF boxes and the call sign box refuse input with this same text.
const QString InvalidCharacter = QStringLiteral("Invalid character.\nPlease check and try again.");

// Runs a real TMenuPage on a document of type 600 and collects its messages in place of showing
// them. The value helpers read and write the document's slots directly, past the page, so a test
// can compare what is shown with what is stored. A value set that way is meant to be loaded by a
// later click on an item, a bank or a memory.
class MenuPageTest : public testing::Test {
public:
    void SetUp() override {
        SetMessageHandler([this](const TMessageRequest& Request) {
            Messages.push_back(Request);
            return TMessageAnswer::Ok;
        });
        // The type code goes in before InitMenuPage, which builds the item list from it and gives
        // the banks their starting values.
        StoreTypeCode(Main, "600");
        Page = std::make_unique<TMenuPage>(Main);
        Page->InitMenuPage();
        Page->show();
    }
    // The handler holds this fixture's address, so it must be gone before the fixture is, or a
    // later message would write into a destroyed list.
    void TearDown() override { SetMessageHandler({}); }

    // A new document for another type code, as File > New leaves it.
    void NewDocument(std::string_view TypeCode) {
        StoreTypeCode(Main, TypeCode);
        Page->InitMenuPage();
        // Cleared after the initialisation, so that only what the test does from here on can set
        // the flag or leave a message.
        Main.DataChanged = false;
        Messages.clear();
    }

    template <typename T> T* Control(const char* Name) { return FindControl<T>(*Page, Name); }
    QListWidget* List() { return Control<QListWidget>("ListBox1"); }
    QComboBox* Combo() { return Control<QComboBox>("ComboBox1"); }
    // Choice counts from 0 as the stored value does: 0 is RadioButton1, 1 is RadioButton2,
    // anything else RadioButton3.
    QRadioButton* Button(int Choice) {
        return Control<QRadioButton>(Choice == 0   ? "RadioButton1"
                                     : Choice == 1 ? "RadioButton2"
                                                   : "RadioButton3");
    }
    QLineEdit* Box(const char* Name) { return Control<QLineEdit>(Name); }

    // Item is a row of the list. The ASSERT macros here leave only this helper, so a failure is
    // recorded but the calling test goes on.
    void ClickItem(int Item) {
        QListWidgetItem* line = List()->item(Item);
        ASSERT_NE(line, nullptr) << Item;
        // An item scrolled out of view has its rectangle outside the viewport, and a click there
        // would miss it.
        List()->scrollToItem(line);
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, List()->visualItemRect(line).center());
        ASSERT_EQ(List()->currentRow(), Item);
    }
    void ClickRadio(QRadioButton* Radio) {
        // A radio button reacts on its indicator and caption only. The middle of a wide button
        // with a short caption can lie beyond both, so the click goes near the left edge.
        QTest::mouseClick(Radio, Qt::LeftButton, {}, QPoint(6, Radio->height() / 2));
    }
    void ClickBank(int Bank) {
        // The buttons are taken in child order and the position is used as the bank number; the
        // assertion confirms that the page agrees.
        ClickRadio(Control<QGroupBox>("RadioGroup1")->findChildren<QRadioButton*>().at(Bank));
        ASSERT_EQ(Page->ShownBank(), Bank);
    }
    // Picks an entry from the dropped-down list, as the user does.
    void Pick(QComboBox* List, int Position) {
        // The list has to be open before its rows have a place on the screen to click at.
        List->showPopup();
        QAbstractItemView* view = List->view();
        const QModelIndex index = view->model()->index(Position, 0);
        view->scrollTo(index);
        const QPoint at(view->viewport()->width() / 2, view->visualRect(index).center().y());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(List->currentIndex(), Position);
    }
    void Type(QLineEdit* Target, const QString& Text) {
        Target->setFocus();
        // Each character goes out as its own key event that carries only text. The box therefore
        // judges one character at a time, and characters without a key of their own, such as
        // U+0416, can be typed too.
        for (QChar ch : Text)
            QTest::sendKeyEvent(QTest::Click, Target, Qt::Key_unknown, QString(ch), {});
    }
    void Paste(QLineEdit* Target, const QString& Text) {
        QApplication::clipboard()->setText(Text);
        Target->setFocus();
        // Selecting all first makes the paste replace the whole content, so after an accepted
        // paste the box holds just the pasted text.
        Target->selectAll();
        QTest::keyClick(Target, Qt::Key_V, Qt::ControlModifier);
    }

    // Item is the list row here too, not the menu number: the DTMF memories are menu 45 but row
    // 52.
    std::string Value(int Bank, int Item) { return SlotText(MenuItemSlot(Main.MenuBanks[Bank], Item)); }
    void SetValue(int Bank, int Item, std::string_view Text) {
        StoreSlotText(MenuItemSlot(Main.MenuBanks[Bank], Item), Text);
    }
    std::string DtmfName(int Bank, int Memory) {
        return SlotText(DtmfNameSlot(Main.MenuBanks[Bank], Memory));
    }
    std::string DtmfCode(int Bank, int Memory) {
        return SlotText(DtmfCodeSlot(Main.MenuBanks[Bank], Memory));
    }

    // Page works on Main, so Main is declared first and thereby destroyed last.
    TMainData Main;
    std::unique_ptr<TMenuPage> Page;
    std::vector<TMessageRequest> Messages;
};

// One edit of one item, with the slot it must write and the value it must write there.
struct TEditCase {
    const char* Name;
    int Item;
    std::function<void(MenuPageTest&)> Edit;
    // Takes the bank as an argument, so one case can be run against either bank.
    std::function<std::string(MenuPageTest&, int Bank)> Stored;
    std::string Expected;
};

TEST_F(MenuPageTest, EveryEditorKindStoresIntoTheBankTheSelectorNames) {
    // Item is captured by value because the returned reader is used long after this call has
    // ended.
    auto itemValue = [](int Item) {
        return [Item](MenuPageTest& T, int Bank) { return T.Value(Bank, Item); };
    };
    // Where position and stored value differ, the page has to translate: tone entry 0 stores "01"
    // and key entry 91 stores "99", while entry 10 of item 36 stores "10". Deleting the 2 of "123"
    // empties the middle position without moving the 3 up, so "103" is stored and not "13". The
    // letters typed into the DTMF number are stored as capitals.
    const TEditCase cases[] = {
        {"TwoButtons ON", 6, [](MenuPageTest& T) { T.ClickRadio(T.Button(1)); }, itemValue(6), "1"},
        {"TwoButtons OFF", 1, [](MenuPageTest& T) { T.ClickRadio(T.Button(0)); }, itemValue(1), "0"},
        {"ThreeButtons third", 30, [](MenuPageTest& T) { T.ClickRadio(T.Button(2)); }, itemValue(30), "2"},
        {"ListChoice", 0, [](MenuPageTest& T) { T.Pick(T.Combo(), 4); }, itemValue(0), "4"},
        {"TwoDigitList 11th entry", 36, [](MenuPageTest& T) { T.Pick(T.Combo(), 10); }, itemValue(36), "10"},
        {"ToneList first tone", 88, [](MenuPageTest& T) { T.Pick(T.Combo(), 0); }, itemValue(88), "01"},
        {"PfKeyList OFF", 67, [](MenuPageTest& T) { T.Pick(T.Combo(), 91); }, itemValue(67), "99"},
        {"PfKeyList MENU 62", 71, [](MenuPageTest& T) { T.Pick(T.Combo(), 62); }, itemValue(71), "62"},
        {"IdCode typed", 83,
         [](MenuPageTest& T) {
             T.Box("MaskEdit1")->setFocus();
             QTest::keyClick(T.Box("MaskEdit1"), Qt::Key_Home);
             QTest::keyClicks(T.Box("MaskEdit1"), "456");
         },
         itemValue(83), "456"},
        {"IdCode middle position emptied", 83,
         [](MenuPageTest& T) {
             T.Box("MaskEdit1")->setFocus();
             QTest::keyClick(T.Box("MaskEdit1"), Qt::Key_Home);
             QTest::keyClicks(T.Box("MaskEdit1"), "123");
             T.Box("MaskEdit1")->setCursorPosition(1);
             QTest::keyClick(T.Box("MaskEdit1"), Qt::Key_Delete);
         },
         itemValue(83), "103"},
        {"DTMF name", 52, [](MenuPageTest& T) { T.Type(T.Box("Edit3"), "HOME 1"); },
         [](MenuPageTest& T, int Bank) { return T.DtmfName(Bank, 0); }, "HOME 1"},
        {"DTMF number of memory 3", 52,
         [](MenuPageTest& T) {
             T.Pick(T.Control<QComboBox>("ComboBox2"), 3);
             T.Type(T.Box("Edit4"), "*12#ab");
         },
         [](MenuPageTest& T, int Bank) { return T.DtmfCode(Bank, 3); }, "*12#AB"},
        {"Commander call sign", 86, [](MenuPageTest& T) { T.Type(T.Box("Edit5"), "N0CALL"); }, itemValue(86),
         "N0CALL"},
        {"Transporter call sign", 87, [](MenuPageTest& T) { T.Type(T.Box("Edit5"), "AB1CD-15"); },
         itemValue(87), "AB1CD-15"},
    };
    for (const TEditCase& c : cases) {
        for (int bank : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.Name << ", bank " << bank);
            // Starts each bank from fresh values with the change flag down, so the second run
            // cannot pass on what the first one stored. It also returns the selector to bank 0,
            // which is why the bank is clicked after it.
            NewDocument("600");
            ClickItem(c.Item);
            ClickBank(bank);
            if (MenuItemTable[c.Item].Kind == MenuEditorKind::CallSignEditor)
                Box("Edit5")->clear(); // the user starts from an empty box
            // The copy is taken after the box was cleared. That clearing is done by the program
            // and not by the user, so it must not count as an edit, which the next line checks.
            const TMenuBank other = Main.MenuBanks[1 - bank];
            ASSERT_FALSE(Main.DataChanged);
            c.Edit(*this);
            EXPECT_EQ(c.Stored(*this, bank), c.Expected);
            EXPECT_TRUE(Main.DataChanged);
            // All bytes of the other bank are compared, so a write into any of its items would be
            // noticed, not just into the edited one.
            EXPECT_EQ(Main.MenuBanks[1 - bank].Bytes, other.Bytes);
            EXPECT_TRUE(Messages.empty());
        }
    }
}

TEST_F(MenuPageTest, EmptiedIdCodeStoresZerosAndLeavesTheNextItemAlone) {
    SetValue(0, 83, "123");
    ClickItem(83);
    QLineEdit* code = Box("MaskEdit1");
    code->setFocus();
    QTest::keyClick(code, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(code, Qt::Key_Backspace);
    // Each emptied position counts as 0, so an empty box stores three zeros and not an empty text.
    EXPECT_EQ(Value(0, 83), "000");
    EXPECT_EQ(Value(0, 84), "0");
}

TEST_F(MenuPageTest, ShowingItemsSwitchingBanksAndChoosingMemoriesStoreNothing) {
    for (const char* typeCode : {"600", "F82", "601"}) {
        SCOPED_TRACE(typeCode);
        NewDocument(typeCode);
        // A copy of both banks as the new document left them; the flag alone would not reveal a
        // silent write.
        const auto banks = Main.MenuBanks;
        // The number of rows differs by type code, 91, 81 and 83 for these three, so it is asked
        // of the list.
        for (int item = 0; item < List()->count(); ++item) {
            ClickItem(item);
            ClickBank(1);
            ClickBank(0);
        }
        ClickItem(DtmfItem);
        // The loop above ends on bank 0, so starting with bank 1 makes both clicks a real switch.
        for (int bank : {1, 0}) {
            ClickBank(bank);
            for (int memory = 0; memory < DtmfMemoryCount; ++memory)
                Pick(Control<QComboBox>("ComboBox2"), memory);
        }
        EXPECT_FALSE(Main.DataChanged);
        EXPECT_EQ(Main.MenuBanks[0].Bytes, banks[0].Bytes);
        EXPECT_EQ(Main.MenuBanks[1].Bytes, banks[1].Bytes);
        EXPECT_TRUE(Messages.empty());
    }
}

TEST_F(MenuPageTest, ItemListFollowsTheTypeCode) {
    const std::pair<const char*, int> cases[] = {{"600", 91}, {"F82", 81}, {"601", 83}};
    for (const auto& [typeCode, lines] : cases) {
        NewDocument(typeCode);
        EXPECT_EQ(List()->count(), lines) << typeCode;
        EXPECT_EQ(List()->currentRow(), 0) << typeCode;
        // The text of the last row shows that a shorter list is cut at its end: row n still
        // carries label n of the table. The labels are Windows-1252 bytes and need converting
        // before the comparison.
        EXPECT_EQ(List()->item(lines - 1)->text(), FromWindows1252(MenuLabelTable[lines - 1])) << typeCode;
    }
}

TEST_F(MenuPageTest, NoSelectedItemHidesEveryEditor) {
    // Filling the list again leaves no row selected, unlike InitMenuPage, which ends on row 0.
    Page->FillMenuItemList();
    Page->ShowMenuItemEditor();
    for (const char* Name : {"RadioButton1", "RadioButton2", "RadioButton3", "ComboBox1", "ComboBox2",
                             "Edit3", "Edit4", "Edit5", "MaskEdit1", "Label2", "Label3", "Label4", "Label5"})
        EXPECT_TRUE(Control<QWidget>(Name)->isHidden()) << Name;
}

TEST_F(MenuPageTest, ShowsTheStoredValueOfTheBankShown) {
    SetValue(0, 1, "1");
    SetValue(0, 3, "0");
    // Item 3 holds "0" and checks the first button, so the second one can only be checked
    // afterwards if item 1's own value was loaded.
    ClickItem(3);
    ClickItem(1);
    EXPECT_TRUE(Button(1)->isChecked());
    EXPECT_FALSE(Button(0)->isChecked());
    EXPECT_TRUE(Button(2)->isHidden());

    // Read-only items show their value with the controls disabled; the next item enables them again.
    ClickItem(75);
    EXPECT_FALSE(Button(0)->isHidden());
    EXPECT_FALSE(Button(0)->isEnabled());
    EXPECT_FALSE(Button(1)->isEnabled());
    ClickItem(1);
    EXPECT_TRUE(Button(0)->isEnabled());
    ClickItem(90);
    // Set while the item is already shown in bank 0: the click on bank 1 has to load the value
    // without another click on the item.
    SetValue(1, 90, "2");
    ClickBank(1);
    EXPECT_EQ(Combo()->currentText(), "COMMAND");
    EXPECT_FALSE(Combo()->isEnabled());

    // Item 58's caption doubles its ampersand.
    ClickItem(58);
    // Qt draws a doubled ampersand as one; a single one would be taken as the mark of a shortcut
    // key and vanish.
    EXPECT_EQ(Button(1)->text(), "MAIN&&SUB");
    EXPECT_FALSE(Main.DataChanged);
}

TEST_F(MenuPageTest, ListsShowTheClampedValueAndKeepTheStoredOne) {
    struct TCase {
        int Item;
        const char* Stored;
        const char* Shown; // "" when no entry is selected
    };
    // The clamps themselves are the catalogue's (MenuRulesTest); here the list shows what they give.
    const TCase cases[] = {
        {0, "7", "3"}, {88, "08", "88.5Hz"}, {88, "00", ""}, {36, "61", "10s"}, {67, "95", "OFF"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Item << " holding " << c.Stored);
        // Moves to another row before the value is set, so that the click afterwards changes the
        // row and loads it. Item 0 needs a different row to come from, hence 1.
        ClickItem(c.Item == 0 ? 1 : 0);
        SetValue(0, c.Item, c.Stored);
        ClickItem(c.Item);
        EXPECT_FALSE(Combo()->isHidden());
        EXPECT_EQ(Combo()->currentText(), c.Shown);
        EXPECT_EQ(Value(0, c.Item), c.Stored);
    }
    EXPECT_FALSE(Main.DataChanged);
}

TEST_F(MenuPageTest, HiddenProgrammableKeyIsReplacedWithoutMarkingTheDocument) {
    NewDocument("F82");
    // "62" names an entry that this type's list does not offer. Showing the item writes a
    // replacement into the slot, the one case in these tests where showing alone alters a stored
    // value, and the change flag still stays down.
    SetValue(1, 67, "62");
    ClickBank(1);
    ClickItem(67);
    EXPECT_EQ(Value(1, 67), "63");
    // Positions shift with the entries left out: code 63 stands at position 61 here, and OFF at 89
    // where type 600 has it at 91. A fixed offset between position and code would store the wrong
    // key.
    EXPECT_EQ(Combo()->currentIndex(), 61);
    EXPECT_EQ(Combo()->currentText(), "VOICE1");
    EXPECT_EQ(Value(0, 67), "63");
    EXPECT_FALSE(Main.DataChanged);
    EXPECT_EQ(Combo()->count(), 90);

    // Stored again by the user, a position of this shorter list maps back to its code.
    Pick(Combo(), 89);
    EXPECT_EQ(Value(1, 67), "99");
    Pick(Combo(), 61);
    EXPECT_EQ(Value(1, 67), "63");
}

TEST_F(MenuPageTest, ProgrammableKeyShownByTheTypeWithoutReplacement) {
    NewDocument("601"); // destination J, option bit 8 clear: MENU 61 exists, MENU 62 does not
    SetValue(0, 71, "61");
    ClickItem(71);
    EXPECT_EQ(Combo()->currentText(), "MENU 61");
    EXPECT_EQ(Value(0, 71), "61");
    // The replacement is not one fixed code: item 67 got "63" with type F82, while item 70 gets
    // "72" with type 601.
    SetValue(0, 70, "62");
    ClickItem(70);
    EXPECT_EQ(Value(0, 70), "72");
    EXPECT_EQ(Combo()->currentText(), "VFO/M");
    EXPECT_FALSE(Main.DataChanged);
}

TEST_F(MenuPageTest, DtmfMemoryOfTheBankShown) {
    StoreSlotText(DtmfNameSlot(Main.MenuBanks[1], 3), "CLUB");
    StoreSlotText(DtmfCodeSlot(Main.MenuBanks[1], 3), "123#");
    // The chosen memory is kept in the document. The item must open on it, and picking another
    // memory writes it back without counting as a change.
    Main.DtmfSlot = 3;
    ClickBank(1);
    ClickItem(DtmfItem);
    EXPECT_EQ(Control<QComboBox>("ComboBox2")->currentText(), "3ch");
    EXPECT_EQ(Box("Edit3")->text(), "CLUB");
    EXPECT_EQ(Box("Edit4")->text(), "123#");
    Pick(Control<QComboBox>("ComboBox2"), 0);
    EXPECT_EQ(Main.DtmfSlot, 0);
    EXPECT_EQ(Box("Edit3")->text(), "");
    EXPECT_FALSE(Main.DataChanged);

    // Bank 1 is still the one shown at this point, so the check below proves that InitMenuPage
    // returns the selector to bank 0.
    Page->InitMenuPage();
    EXPECT_EQ(Main.DtmfSlot, 0);
    EXPECT_EQ(Page->ShownBank(), 0);
}

TEST_F(MenuPageTest, DtmfKeyFilters) {
    struct TCase {
        const char* TypeCode;
        const char* Box;
        QString Typed;
        QString Shown;
        bool Message;
    };
    // An escape character is dropped without a message, while a forbidden printable one raises it.
    // The name box depends on the type: U+00E9 is taken with E20 and refused with 600, and E20
    // still refuses U+00D7. U+0160 passes because Windows-1252 has a byte for it, 0x8A; U+0416 has
    // none and is refused.
    const TCase cases[] = {
        {"600", "Edit4", "a", "A", false},
        {"600", "Edit4", "e", "", true},
        {"600", "Edit4", "\x1b", "", false},
        {"600", "Edit4", "09AD*# ", "09AD*# ", false},
        {"600", "Edit3", ";", "", true},
        {"600", "Edit3", "\x1b", "", false},
        {"600", "Edit3", "ab~ ", "ab~ ", false},
        {"E20", "Edit3", QString(QChar(0xE9)), QString(QChar(0xE9)), false},
        {"E20", "Edit3", QString(QChar(0xD7)), "", true},
        {"600", "Edit3", QString(QChar(0xE9)), "", true},
        {"E20", "Edit3", QString(QChar(0x0160)), QString(QChar(0x0160)), false},
        {"E20", "Edit3", QString(QChar(0x0416)), "", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.TypeCode << " " << c.Box << " " << c.Typed.toStdString());
        NewDocument(c.TypeCode);
        ClickItem(DtmfItem);
        Type(Box(c.Box), c.Typed);
        EXPECT_EQ(Box(c.Box)->text(), c.Shown);
        ASSERT_EQ(Messages.size(), c.Message ? 1u : 0u);
        if (c.Message) {
            EXPECT_EQ(Messages[0].Text, InvalidCharacter);
            EXPECT_EQ(Messages[0].Icon, TMessageIcon::Information);
        }
        // The std::string makes this compare the characters; two const char pointers would be
        // compared by address.
        const std::string stored = c.Box == std::string("Edit3") ? DtmfName(0, 0) : DtmfCode(0, 0);
        // The slot holds Windows-1252 bytes and the box Unicode, so the stored text is converted.
        // For a refused character both sides are empty, which shows that it did not reach the
        // document either.
        EXPECT_EQ(FromWindows1252(stored), c.Shown);
    }
}

TEST_F(MenuPageTest, BoxesTakeAtMostTheirCharacters) {
    struct TCase {
        int Item;
        const char* Box;
        QString Typed;
        std::string Stored;
    };
    // The limits are 8 for the name, 16 for the number and 9 for the call sign. Characters beyond
    // them are dropped without a message, unlike forbidden ones.
    const TCase cases[] = {
        {DtmfItem, "Edit3", "ABCDEFGHIJ", "ABCDEFGH"},
        {DtmfItem, "Edit4", "0123456789ABCD*#01", "0123456789ABCD*#"},
        {86, "Edit5", "ABCDEF-123", "ABCDEF-12"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Box);
        NewDocument("600");
        ClickItem(c.Item);
        // The call sign box starts with NOCALL, which would take up 6 of its 9 places.
        Box(c.Box)->clear();
        Type(Box(c.Box), c.Typed);
        EXPECT_EQ(ToWindows1252(Box(c.Box)->text()), c.Stored);
        const std::string stored = c.Item == DtmfItem
                                       ? (c.Box == std::string("Edit3") ? DtmfName(0, 0) : DtmfCode(0, 0))
                                       : Value(0, c.Item);
        EXPECT_EQ(stored, c.Stored);
        EXPECT_TRUE(Messages.empty());
    }

    // A longer name that a data file brought shows whole; the next memory's box takes 8 again.
    NewDocument("600");
    // Nine characters, one more than may be typed. The box has to make room to show such a name
    // and must go back to 8 for the next memory, where ten typed letters are cut to eight.
    StoreSlotText(DtmfNameSlot(Main.MenuBanks[0], 0), "NINECHARS");
    ClickItem(DtmfItem);
    EXPECT_EQ(Box("Edit3")->text(), "NINECHARS");
    Pick(Control<QComboBox>("ComboBox2"), 1);
    Type(Box("Edit3"), "ABCDEFGHIJ");
    EXPECT_EQ(DtmfName(0, 1), "ABCDEFGH");
    EXPECT_EQ(DtmfName(0, 0), "NINECHARS");

    // Typing into such a name is still limited to 8: after a Backspace, no more than that.
    StoreSlotText(DtmfNameSlot(Main.MenuBanks[0], 2), "ABCDEFGHI");
    Pick(Control<QComboBox>("ComboBox2"), 2);
    EXPECT_EQ(Box("Edit3")->text(), "ABCDEFGHI");
    Box("Edit3")->setFocus();
    QTest::keyClick(Box("Edit3"), Qt::Key_End);
    QTest::keyClick(Box("Edit3"), Qt::Key_Backspace);
    // Backspace leaves 8 of the 9 characters, so the box is already full for typing and both X and
    // Y are dropped.
    Type(Box("Edit3"), "XY");
    EXPECT_EQ(Box("Edit3")->text(), "ABCDEFGH");
    EXPECT_EQ(DtmfName(0, 2), "ABCDEFGH");
    EXPECT_TRUE(Messages.empty());
}

// Undo and Redo store what they give back: a longer name that a data file brought comes back whole.
TEST_F(MenuPageTest, UndoAndRedoStoreTheNameTheyGiveBack) {
    NewDocument("600");
    StoreSlotText(DtmfNameSlot(Main.MenuBanks[0], 0), "ABCDEFGHI");
    ClickItem(DtmfItem);
    Box("Edit3")->setFocus();
    QTest::keyClick(Box("Edit3"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Box("Edit3"), Qt::Key_Backspace);
    ASSERT_EQ(DtmfName(0, 0), "");
    // The name that comes back has 9 characters, so Undo must not be cut to the 8 that typing
    // allows. The slot has to follow the box each time, or the document would keep the text from
    // before the key.
    QTest::keyClick(Box("Edit3"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Box("Edit3")->text(), "ABCDEFGHI");
    EXPECT_EQ(DtmfName(0, 0), "ABCDEFGHI");
    QTest::keyClick(Box("Edit3"), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(DtmfName(0, 0), "");
    EXPECT_TRUE(Messages.empty());
}

TEST_F(MenuPageTest, PastedDtmfTextThatBreaksTheRulesIsRefused) {
    StoreSlotText(DtmfNameSlot(Main.MenuBanks[0], 0), "OLD");
    StoreSlotText(DtmfCodeSlot(Main.MenuBanks[0], 0), "123");
    ClickItem(DtmfItem);
    struct TCase {
        const char* Box;
        QString Pasted;
        QString Shown;
    };
    // A paste is refused as a whole and not stripped of its bad characters: "A;B" leaves "OLD" and
    // does not become "AB". The accented letter is refused because the document is of type 600; E
    // is refused because the letters of a number end at D.
    const TCase refused[] = {{"Edit3", "A;B", "OLD"},
                             {"Edit3", "\x7f", "OLD"},
                             {"Edit3", "caf\u00e9", "OLD"},
                             {"Edit4", "12;", "123"},
                             {"Edit4", "12E", "123"}};
    for (const TCase& c : refused) {
        SCOPED_TRACE(c.Pasted.toStdString());
        Messages.clear();
        Paste(Box(c.Box), c.Pasted);
        EXPECT_EQ(Box(c.Box)->text(), c.Shown);
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, InvalidCharacter);
    }
    EXPECT_EQ(DtmfName(0, 0), "OLD");
    EXPECT_EQ(DtmfCode(0, 0), "123");
    EXPECT_FALSE(Main.DataChanged);

    Messages.clear();
    // Small letters are not a reason to refuse a number: they are turned into capitals in the box
    // and in the slot.
    Paste(Box("Edit4"), "*9ab#");
    EXPECT_EQ(Box("Edit4")->text(), "*9AB#");
    EXPECT_EQ(DtmfCode(0, 0), "*9AB#");
    Paste(Box("Edit3"), "NEW 2");
    EXPECT_EQ(DtmfName(0, 0), "NEW 2");
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(Main.DataChanged);
}

TEST_F(MenuPageTest, CallSignRule) {
    struct TCase {
        const char* Typed;
        const char* Stored;
        const char* Shown;
        bool Message;
    };
    // The rule itself is the catalogue's (MenuRulesTest); here the box applies it as the user types.
    const TCase cases[] = {
        {"abc", "ABC", "ABC", false},
        {"ABC-", "ABC", "ABC-", false},
        {"ABCDEFG", "ABCDEF", "ABCDEF", true},
        {"ABC-16", "ABC-1", "ABC-1", true},
        {"AB/", "AB", "AB", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        NewDocument("600");
        ClickItem(86);
        Box("Edit5")->clear();
        Type(Box("Edit5"), c.Typed);
        EXPECT_EQ(Value(0, 86), c.Stored);
        EXPECT_EQ(Box("Edit5")->text(), c.Shown);
        // Item 87 is the other call sign and must keep its own value while item 86 is typed.
        EXPECT_EQ(Value(0, 87), "NOCALL");
        EXPECT_EQ(!Messages.empty(), c.Message);
        for (const TMessageRequest& message : Messages)
            EXPECT_EQ(message.Text, InvalidCharacter);
        EXPECT_TRUE(Main.DataChanged);
    }
}

TEST_F(MenuPageTest, EmptyCallSignStoresNoCall) {
    ClickItem(87);
    EXPECT_EQ(Box("Edit5")->text(), "NOCALL");
    // Showing the item is enough to set this text; no key has been pressed yet.
    EXPECT_EQ(SlotText(Main.LastValidCallSign), "NOCALL");
    QLineEdit* callSign = Box("Edit5");
    callSign->setFocus();
    QTest::keyClick(callSign, Qt::Key_End);
    // Six presses, one for each letter of NOCALL.
    for (int key = 0; key < 6; ++key)
        QTest::keyClick(callSign, Qt::Key_Backspace);
    EXPECT_EQ(callSign->text(), "");
    EXPECT_EQ(Value(0, 87), "NOCALL");
    // The slot and this text part here: the slot receives NOCALL for an empty box, while this one
    // follows the box and becomes empty.
    EXPECT_EQ(SlotText(Main.LastValidCallSign), "");
    EXPECT_TRUE(Messages.empty());
}

TEST_F(MenuPageTest, DashInFrontOfACallSign) {
    ClickBank(1);
    ClickItem(87);
    QLineEdit* callSign = Box("Edit5");
    callSign->clear();
    Type(callSign, "ABC");
    QTest::keyClick(callSign, Qt::Key_Home);
    // The dash arrives in front of ABC. It is refused with a message, and box and slot keep ABC.
    Type(callSign, "-");
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_EQ(callSign->text(), "ABC");
    EXPECT_EQ(Value(1, 87), "ABC");
    EXPECT_EQ(Value(0, 87), "NOCALL");

    // What follows the "-" must pass the rule itself before it is kept: nothing with a ";" is stored.
    Messages.clear();
    Paste(callSign, "-AB;CD");
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_EQ(callSign->text(), "ABC");
    EXPECT_EQ(Value(1, 87), "ABC");
}

TEST_F(MenuPageTest, StoredCallSignThatBreaksTheRuleIsShownUnchanged) {
    // Typing these letters would give capitals. Loading is no edit, so the text is shown, kept and
    // taken over as the last valid one just as it stands.
    SetValue(0, 86, "abc");
    ClickItem(86);
    EXPECT_EQ(Box("Edit5")->text(), "abc");
    EXPECT_EQ(SlotText(Main.LastValidCallSign), "abc");
    EXPECT_EQ(Value(0, 86), "abc");
    EXPECT_TRUE(Messages.empty());
    EXPECT_FALSE(Main.DataChanged);
}

// A character that a data file brought into a box does not block the box: an edit that adds no
// forbidden character is stored, one that adds one is refused.
TEST_F(MenuPageTest, BoxesHoldingAForbiddenCharacterTakeEditsThatAddNone) {
    StoreSlotText(DtmfNameSlot(Main.MenuBanks[0], 0), "A;B");
    StoreSlotText(DtmfCodeSlot(Main.MenuBanks[0], 0), "1e2");
    SetValue(0, 86, "ab;c");
    ClickItem(DtmfItem);
    // What one Backspace leaves. "1e2" becomes "1E" and not "1e", because the edit also turns the
    // remaining letter into a capital.
    const std::pair<const char*, QString> boxes[] = {{"Edit3", "A;"}, {"Edit4", "1E"}};
    for (const auto& [name, left] : boxes) {
        QLineEdit* target = Box(name);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_End);
        QTest::keyClick(target, Qt::Key_Backspace);
        EXPECT_EQ(target->text(), left) << name;
        // Replaces the content with itself written twice, for example "A;A;" over "A;". That is
        // one forbidden character more than before, so it is refused although the box already held
        // one.
        Paste(target, left + left);
        EXPECT_EQ(target->text(), left) << name;
    }
    EXPECT_EQ(DtmfName(0, 0), "A;");
    EXPECT_EQ(DtmfCode(0, 0), "1E");
    EXPECT_EQ(Messages.size(), 2u); // the two pastes

    Messages.clear();
    ClickItem(86);
    QLineEdit* callSign = Box("Edit5");
    callSign->setFocus();
    QTest::keyClick(callSign, Qt::Key_End);
    QTest::keyClick(callSign, Qt::Key_Backspace);
    EXPECT_EQ(Value(0, 86), "ab;");
    // The slot takes the added "-1" with the old semicolon and small letters still in front of it,
    // since neither key brings in a new forbidden character.
    Type(callSign, "-1");
    EXPECT_EQ(Value(0, 86), "ab;-1");
    EXPECT_TRUE(Messages.empty());
    // Two semicolons against the one already there: the paste adds one and is refused.
    Paste(callSign, "ab;;");
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_EQ(callSign->text(), "ab;-1");
    EXPECT_EQ(Value(0, 86), "ab;-1");
}

// As its mask "999;1;0" does, the box shows an empty position as 0; any other character as it stands.
TEST_F(MenuPageTest, IdCodeBoxShowsTheStoredValueAsItStands) {
    const std::pair<const char*, const char*> cases[] = {
        {"12", "120"}, {"1 3", "103"}, {"", "000"}, {"abc", "abc"}, {"456", "456"},
    };
    for (const auto& [stored, shown] : cases) {
        SetValue(0, 83, stored);
        // Goes to another row first, so that the click on 83 loads the value just set.
        ClickItem(82);
        ClickItem(83);
        // displayText gives what the user sees, with a 0 in each empty position. The slot is
        // compared separately, because showing "12" as "120" must not store "120".
        EXPECT_EQ(Box("MaskEdit1")->displayText(), shown) << stored;
        EXPECT_EQ(Value(0, 83), stored);
    }
    EXPECT_FALSE(Main.DataChanged);

    // Only digits can be typed, and a paste that adds a letter is refused.
    SetValue(0, 83, "123");
    ClickItem(82);
    ClickItem(83);
    QLineEdit* code = Box("MaskEdit1");
    code->setFocus();
    QTest::keyClick(code, Qt::Key_Home);
    // The x is ignored and does not move the cursor, so the 9 overwrites the first digit and "123"
    // becomes "923".
    QTest::keyClicks(code, "x9");
    EXPECT_EQ(code->displayText(), "923");
    EXPECT_EQ(Value(0, 83), "923");
    // Refused without a message, unlike a bad paste into the DTMF and call sign boxes.
    Paste(code, "4b6");
    EXPECT_EQ(code->displayText(), "923");
    EXPECT_EQ(Value(0, 83), "923");
    EXPECT_TRUE(Messages.empty());
}

// A key that leaves the code as it was stores nothing; a blank empties its position, shown as 0.
TEST_F(MenuPageTest, IdCodeKeysThatChangeNothingStoreNothing) {
    SetValue(0, 83, "1 3");
    ClickItem(83);
    QLineEdit* code = Box("MaskEdit1");
    code->setFocus();
    QTest::keyClick(code, Qt::Key_Home);
    QTest::keyClicks(code, "10"); // 1 over 1, 0 over the empty position
    EXPECT_EQ(code->displayText(), "103");
    EXPECT_EQ(Value(0, 83), "1 3");
    EXPECT_FALSE(Main.DataChanged);
    // The two keys before left the cursor on the third position, which the blank empties. This is
    // the first real change, and it stores the whole code as shown: the blank kept in "1 3" so far
    // is now written as 0 as well, which gives "100".
    QTest::keyClicks(code, " ");
    EXPECT_EQ(code->displayText(), "100");
    EXPECT_EQ(Value(0, 83), "100");
    EXPECT_TRUE(Main.DataChanged);
    // In a paste, too, a blank stands for an empty position and not for a wrong character.
    Paste(code, "4 6");
    EXPECT_EQ(code->displayText(), "406");
    EXPECT_EQ(Value(0, 83), "406");
    EXPECT_TRUE(Messages.empty());
}

// The Delete key carries the text DEL (127) on X11; it edits the box and is no typed character.
TEST_F(MenuPageTest, DeleteKeyIsNoTypedCharacter) {
    const std::pair<int, const char*> boxes[] = {{DtmfItem, "Edit3"}, {DtmfItem, "Edit4"}, {86, "Edit5"}};
    for (const auto& [item, name] : boxes) {
        SCOPED_TRACE(name);
        ClickItem(item);
        QLineEdit* target = Box(name);
        // The call sign box holds NOCALL at first; the boxes must contain just "12" for the result
        // below.
        target->clear();
        Type(target, "12");
        target->setCursorPosition(0);
        // Built by hand so that the event carries the character 0x7f on whatever platform the test
        // runs. A filter that looked at the text alone would refuse it with a message; the key
        // must instead remove the 1 behind the cursor position.
        QKeyEvent deleteKey(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
        QApplication::sendEvent(target, &deleteKey);
        EXPECT_EQ(target->text(), "2");
        EXPECT_TRUE(Messages.empty());
    }
    EXPECT_EQ(DtmfName(0, 0), "2");
    EXPECT_EQ(DtmfCode(0, 0), "2");
    EXPECT_EQ(Value(0, 86), "2");
}

// Choosing a DTMF memory or an item loads the boxes afresh: what Undo and Redo held for the memory or
// the item before does not come back in the next one, also where both hold the same text, and is not
// stored there.
TEST_F(MenuPageTest, AMemoryOrAnItemChosenStartsTheBoxesHistoryAfresh) {
    ClickItem(DtmfItem);
    QComboBox* memories = Control<QComboBox>("ComboBox2");
    ASSERT_EQ(memories->currentIndex(), 0);
    // Leaves the box as it was but with one step waiting for Redo, which is what could leak into
    // the next memory or item.
    const auto pasteAndUndo = [this](QLineEdit* Target, const QString& Text, const QString& Before) {
        Paste(Target, Text);
        ASSERT_EQ(Target->text(), Text);
        QTest::keyClick(Target, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(Target->text(), Before); // the paste waits for Redo
    };
    // Tries both Redo shortcuts and then Undo. With an empty history none of them may alter the
    // text shown.
    const auto undoAndRedoBringNothing = [](QLineEdit* Target, const QString& Shown) {
        Target->setFocus();
        QTest::keyClick(Target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Target->text(), Shown);
        QTest::keyClick(Target, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Target->text(), Shown);
        QTest::keyClick(Target, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Target->text(), Shown);
    };

    // Memory 0 to the empty memory 1.
    pasteAndUndo(Box("Edit3"), "HOME", "");
    pasteAndUndo(Box("Edit4"), "123", "");
    // Both memories are empty, so the text of the boxes does not change here; the history must be
    // dropped all the same.
    Pick(memories, 1);
    undoAndRedoBringNothing(Box("Edit3"), "");
    undoAndRedoBringNothing(Box("Edit4"), "");
    EXPECT_EQ(DtmfName(0, 1), "");
    EXPECT_EQ(DtmfCode(0, 1), "");

    // Back to memory 0, which holds what Undo left there.
    StoreSlotText(DtmfNameSlot(Main.MenuBanks[0], 1), "CLUB");
    // Memory 1 is already the chosen one. Picking it again has to load the name just put into its
    // slot, which the expected CLUB in the next line relies on.
    Pick(memories, 1);
    pasteAndUndo(Box("Edit3"), "NET", "CLUB");
    Pick(memories, 0);
    undoAndRedoBringNothing(Box("Edit3"), "");
    EXPECT_EQ(DtmfName(0, 0), "");
    EXPECT_EQ(DtmfName(0, 1), "CLUB");

    // The same memory shown again with another item in between.
    pasteAndUndo(Box("Edit3"), "HOME", "");
    // Item 0 does not use this box, so the history must be dropped when the DTMF item is shown
    // again with the same memory.
    ClickItem(0);
    ClickItem(DtmfItem);
    undoAndRedoBringNothing(Box("Edit3"), "");
    EXPECT_EQ(DtmfName(0, 0), "");

    // The two call-sign items hold the same value.
    ClickItem(86);
    pasteAndUndo(Box("Edit5"), "AB1CD", "NOCALL");
    // Both call signs read NOCALL, so a reload that was skipped for equal text would keep AB1CD
    // waiting for Redo and could store it in item 87.
    ClickItem(87);
    undoAndRedoBringNothing(Box("Edit5"), "NOCALL");
    EXPECT_EQ(Value(0, 87), "NOCALL");
    EXPECT_EQ(Value(0, 86), "NOCALL");
    EXPECT_TRUE(Messages.empty());
}

// Small letters pasted into the DTMF number become capitals as part of the paste: Undo takes the whole
// paste back and stores what the box held before it.
TEST_F(MenuPageTest, APasteTurnedIntoCapitalsIsUndoneWhole) {
    StoreSlotText(DtmfCodeSlot(Main.MenuBanks[0], 0), "0123");
    ClickItem(DtmfItem);
    QLineEdit* code = Box("Edit4");
    ASSERT_EQ(code->text(), "0123");
    QApplication::clipboard()->setText("ab");
    code->setFocus();
    QTest::keyClick(code, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(code, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(code->text(), "AB");
    EXPECT_EQ(DtmfCode(0, 0), "AB");
    // A single Undo must lead from "AB" straight to "0123", with no stop at "ab" or at an empty
    // box, and the slot follows it.
    QTest::keyClick(code, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(code->text(), "0123");
    EXPECT_EQ(DtmfCode(0, 0), "0123");
    QTest::keyClick(code, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(code->text(), "AB");
    EXPECT_EQ(DtmfCode(0, 0), "AB");

    // Small letters that a data file brought: an edit turns them into capitals, Undo gives them back.
    StoreSlotText(DtmfCodeSlot(Main.MenuBanks[0], 1), "1a2");
    Pick(Control<QComboBox>("ComboBox2"), 1);
    code->setFocus();
    QTest::keyClick(code, Qt::Key_End);
    QTest::keyClick(code, Qt::Key_Backspace);
    EXPECT_EQ(code->text(), "1A");
    EXPECT_EQ(DtmfCode(0, 1), "1A");
    // Undo returns the text as it was loaded. The small letter is not turned into a capital again
    // on the way back, and the slot gets "1a2" exactly.
    QTest::keyClick(code, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(code->text(), "1a2");
    EXPECT_EQ(DtmfCode(0, 1), "1a2");
    EXPECT_TRUE(Messages.empty());
}

} // namespace
