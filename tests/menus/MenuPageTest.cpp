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

// Readable QStrings in failure reports.
void PrintTo(const QString& Text, std::ostream* Out) {
    *Out << '"' << Text.toStdString() << '"';
}

namespace {

const QString InvalidCharacter = QStringLiteral("Invalid character.\nPlease check and try again.");

class MenuPageTest : public testing::Test {
public:
    void SetUp() override {
        SetMessageHandler([this](const TMessageRequest& Request) {
            Messages.push_back(Request);
            return TMessageAnswer::Ok;
        });
        StoreTypeCode(Main, "600");
        Page = std::make_unique<TMenuPage>(Main);
        Page->InitMenuPage();
        Page->show();
    }
    void TearDown() override { SetMessageHandler({}); }

    // A new document for another type code, as File > New leaves it.
    void NewDocument(std::string_view TypeCode) {
        StoreTypeCode(Main, TypeCode);
        Page->InitMenuPage();
        Main.DataChanged = 0;
        Messages.clear();
    }

    template <typename T> T* Control(const char* Name) {
        T* Found = Page->findChild<T*>(QLatin1String(Name));
        EXPECT_NE(Found, nullptr) << Name;
        return Found;
    }
    QListWidget* List() { return Control<QListWidget>("ListBox1"); }
    QComboBox* Combo() { return Control<QComboBox>("ComboBox1"); }
    QRadioButton* Button(int Choice) {
        return Control<QRadioButton>(Choice == 0   ? "RadioButton1"
                                     : Choice == 1 ? "RadioButton2"
                                                   : "RadioButton3");
    }
    QLineEdit* Box(const char* Name) { return Control<QLineEdit>(Name); }

    void ClickItem(int Item) {
        QListWidgetItem* Line = List()->item(Item);
        ASSERT_NE(Line, nullptr) << Item;
        List()->scrollToItem(Line);
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, List()->visualItemRect(Line).center());
        ASSERT_EQ(List()->currentRow(), Item);
    }
    void ClickRadio(QRadioButton* Radio) {
        QTest::mouseClick(Radio, Qt::LeftButton, {}, QPoint(6, Radio->height() / 2));
    }
    void ClickBank(int Bank) {
        ClickRadio(Control<QGroupBox>("RadioGroup1")->findChildren<QRadioButton*>().at(Bank));
        ASSERT_EQ(Page->ShownBank(), Bank);
    }
    // Picks an entry from the dropped-down list, as the user does.
    void Pick(QComboBox* List, int Position) {
        List->showPopup();
        QAbstractItemView* View = List->view();
        const QModelIndex Index = View->model()->index(Position, 0);
        View->scrollTo(Index);
        const QPoint At(View->viewport()->width() / 2, View->visualRect(Index).center().y());
        QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, At);
        ASSERT_EQ(List->currentIndex(), Position);
    }
    void Type(QLineEdit* Target, const QString& Text) {
        Target->setFocus();
        for (QChar Ch : Text)
            QTest::sendKeyEvent(QTest::Click, Target, Qt::Key_unknown, QString(Ch), {});
    }
    void Paste(QLineEdit* Target, const QString& Text) {
        QApplication::clipboard()->setText(Text);
        Target->setFocus();
        Target->selectAll();
        QTest::keyClick(Target, Qt::Key_V, Qt::ControlModifier);
    }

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

    TMainData Main;
    std::unique_ptr<TMenuPage> Page;
    std::vector<TMessageRequest> Messages;
};

// One edit of one item, with the slot it must write and the value it must write there.
struct TEditCase {
    const char* Name;
    int Item;
    std::function<void(MenuPageTest&)> Edit;
    std::function<std::string(MenuPageTest&, int Bank)> Stored;
    std::string Expected;
};

TEST_F(MenuPageTest, EveryEditorKindStoresIntoTheBankTheSelectorNames) {
    auto ItemValue = [](int Item) {
        return [Item](MenuPageTest& T, int Bank) { return T.Value(Bank, Item); };
    };
    const TEditCase Cases[] = {
        {"TwoButtons ON", 6, [](MenuPageTest& T) { T.ClickRadio(T.Button(1)); }, ItemValue(6), "1"},
        {"TwoButtons OFF", 1, [](MenuPageTest& T) { T.ClickRadio(T.Button(0)); }, ItemValue(1), "0"},
        {"ThreeButtons third", 30, [](MenuPageTest& T) { T.ClickRadio(T.Button(2)); }, ItemValue(30), "2"},
        {"ListChoice", 0, [](MenuPageTest& T) { T.Pick(T.Combo(), 4); }, ItemValue(0), "4"},
        {"TwoDigitList 11th entry", 36, [](MenuPageTest& T) { T.Pick(T.Combo(), 10); }, ItemValue(36), "10"},
        {"ToneList first tone", 88, [](MenuPageTest& T) { T.Pick(T.Combo(), 0); }, ItemValue(88), "01"},
        {"PfKeyList OFF", 67, [](MenuPageTest& T) { T.Pick(T.Combo(), 91); }, ItemValue(67), "99"},
        {"PfKeyList MENU 62", 71, [](MenuPageTest& T) { T.Pick(T.Combo(), 62); }, ItemValue(71), "62"},
        {"IdCode typed", 83,
         [](MenuPageTest& T) {
             T.Box("MaskEdit1")->setFocus();
             QTest::keyClick(T.Box("MaskEdit1"), Qt::Key_Home);
             QTest::keyClicks(T.Box("MaskEdit1"), "456");
         },
         ItemValue(83), "456"},
        {"IdCode middle position emptied", 83,
         [](MenuPageTest& T) {
             T.Box("MaskEdit1")->setFocus();
             QTest::keyClick(T.Box("MaskEdit1"), Qt::Key_Home);
             QTest::keyClicks(T.Box("MaskEdit1"), "123");
             T.Box("MaskEdit1")->setCursorPosition(1);
             QTest::keyClick(T.Box("MaskEdit1"), Qt::Key_Delete);
         },
         ItemValue(83), "103"},
        {"DTMF name", 52, [](MenuPageTest& T) { T.Type(T.Box("Edit3"), "HOME 1"); },
         [](MenuPageTest& T, int Bank) { return T.DtmfName(Bank, 0); }, "HOME 1"},
        {"DTMF number of memory 3", 52,
         [](MenuPageTest& T) {
             T.Pick(T.Control<QComboBox>("ComboBox2"), 3);
             T.Type(T.Box("Edit4"), "*12#ab");
         },
         [](MenuPageTest& T, int Bank) { return T.DtmfCode(Bank, 3); }, "*12#AB"},
        {"Commander call sign", 86, [](MenuPageTest& T) { T.Type(T.Box("Edit5"), "N0CALL"); }, ItemValue(86),
         "N0CALL"},
        {"Transporter call sign", 87, [](MenuPageTest& T) { T.Type(T.Box("Edit5"), "AB1CD-15"); },
         ItemValue(87), "AB1CD-15"},
    };
    for (const TEditCase& Case : Cases) {
        for (int Bank : {0, 1}) {
            SCOPED_TRACE(testing::Message() << Case.Name << ", bank " << Bank);
            NewDocument("600");
            ClickItem(Case.Item);
            ClickBank(Bank);
            if (MenuItemTable[Case.Item].Kind == MenuEditorKind::CallSignEditor)
                Box("Edit5")->clear(); // the user starts from an empty box
            const TMenuBank Other = Main.MenuBanks[1 - Bank];
            ASSERT_EQ(Main.DataChanged, 0);
            Case.Edit(*this);
            EXPECT_EQ(Case.Stored(*this, Bank), Case.Expected);
            EXPECT_EQ(Main.DataChanged, 1);
            EXPECT_EQ(Main.MenuBanks[1 - Bank].Bytes, Other.Bytes);
            EXPECT_TRUE(Messages.empty());
        }
    }
}

TEST_F(MenuPageTest, EmptiedIdCodeStoresZerosAndLeavesTheNextItemAlone) {
    SetValue(0, 83, "123");
    ClickItem(83);
    QLineEdit* Code = Box("MaskEdit1");
    Code->setFocus();
    QTest::keyClick(Code, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Code, Qt::Key_Backspace);
    EXPECT_EQ(Value(0, 83), "000");
    EXPECT_EQ(Value(0, 84), "0");
}

TEST_F(MenuPageTest, ShowingItemsSwitchingBanksAndChoosingMemoriesStoreNothing) {
    for (const char* TypeCode : {"600", "F82", "601"}) {
        SCOPED_TRACE(TypeCode);
        NewDocument(TypeCode);
        const auto Banks = Main.MenuBanks;
        for (int Item = 0; Item < List()->count(); ++Item) {
            ClickItem(Item);
            ClickBank(1);
            ClickBank(0);
        }
        ClickItem(DtmfItem);
        for (int Bank : {1, 0}) {
            ClickBank(Bank);
            for (int Memory = 0; Memory < DtmfMemoryCount; ++Memory)
                Pick(Control<QComboBox>("ComboBox2"), Memory);
        }
        EXPECT_EQ(Main.DataChanged, 0);
        EXPECT_EQ(Main.MenuBanks[0].Bytes, Banks[0].Bytes);
        EXPECT_EQ(Main.MenuBanks[1].Bytes, Banks[1].Bytes);
        EXPECT_TRUE(Messages.empty());
    }
}

TEST_F(MenuPageTest, ItemListFollowsTheTypeCode) {
    const std::pair<const char*, int> Cases[] = {{"600", 91}, {"F82", 81}, {"601", 83}};
    for (const auto& [TypeCode, Lines] : Cases) {
        NewDocument(TypeCode);
        EXPECT_EQ(List()->count(), Lines) << TypeCode;
        EXPECT_EQ(List()->currentRow(), 0) << TypeCode;
        EXPECT_EQ(List()->item(Lines - 1)->text(), FromWindows1252(MenuLabelTable[Lines - 1])) << TypeCode;
    }
}

TEST_F(MenuPageTest, NoSelectedItemHidesEveryEditor) {
    Page->FillMenuItemList();
    Page->ShowMenuItemEditor();
    for (const char* Name : {"RadioButton1", "RadioButton2", "RadioButton3", "ComboBox1", "ComboBox2",
                             "Edit3", "Edit4", "Edit5", "MaskEdit1", "Label2", "Label3", "Label4", "Label5"})
        EXPECT_TRUE(Control<QWidget>(Name)->isHidden()) << Name;
}

TEST_F(MenuPageTest, ShowsTheStoredValueOfTheBankShown) {
    SetValue(0, 1, "1");
    SetValue(0, 3, "0");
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
    SetValue(1, 90, "2");
    ClickBank(1);
    EXPECT_EQ(Combo()->currentText(), "COMMAND");
    EXPECT_FALSE(Combo()->isEnabled());

    // Item 58's caption doubles its ampersand.
    ClickItem(58);
    EXPECT_EQ(Button(1)->text(), "MAIN&&SUB");
    EXPECT_EQ(Main.DataChanged, 0);
}

TEST_F(MenuPageTest, ListsShowTheClampedValueAndKeepTheStoredOne) {
    struct TCase {
        int Item;
        const char* Stored;
        const char* Shown; // "" when no entry is selected
    };
    const TCase Cases[] = {
        {0, "7", "3"},        {17, "3", "0"},    {88, "08", "88.5Hz"},  {88, "38", "250.3Hz"},
        {88, "39", "67.0Hz"}, {88, "00", ""},    {36, "60", "60s"},     {36, "61", "10s"},
        {36, "9", "10s"},     {40, "16", "4.0"}, {40, "17", "AUTO"},    {79, "07", "8"},
        {0, "", "OFF"},       {67, "95", "OFF"}, {67, "62", "MENU 62"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Item << " holding " << Case.Stored);
        ClickItem(Case.Item == 0 ? 1 : 0);
        SetValue(0, Case.Item, Case.Stored);
        ClickItem(Case.Item);
        EXPECT_FALSE(Combo()->isHidden());
        EXPECT_EQ(Combo()->currentText(), Case.Shown);
        EXPECT_EQ(Value(0, Case.Item), Case.Stored);
    }
    EXPECT_EQ(Main.DataChanged, 0);
}

TEST_F(MenuPageTest, HiddenProgrammableKeyIsReplacedWithoutMarkingTheDocument) {
    NewDocument("F82");
    SetValue(1, 67, "62");
    ClickBank(1);
    ClickItem(67);
    EXPECT_EQ(Value(1, 67), "63");
    EXPECT_EQ(Combo()->currentIndex(), 61);
    EXPECT_EQ(Combo()->currentText(), "VOICE1");
    EXPECT_EQ(Value(0, 67), "63");
    EXPECT_EQ(Main.DataChanged, 0);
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
    SetValue(0, 70, "62");
    ClickItem(70);
    EXPECT_EQ(Value(0, 70), "72");
    EXPECT_EQ(Combo()->currentText(), "VFO/M");
    EXPECT_EQ(Main.DataChanged, 0);
}

TEST_F(MenuPageTest, DtmfMemoryOfTheBankShown) {
    StoreSlotText(DtmfNameSlot(Main.MenuBanks[1], 3), "CLUB");
    StoreSlotText(DtmfCodeSlot(Main.MenuBanks[1], 3), "123#");
    Main.DtmfSlot = 3;
    ClickBank(1);
    ClickItem(DtmfItem);
    EXPECT_EQ(Control<QComboBox>("ComboBox2")->currentText(), "3ch");
    EXPECT_EQ(Box("Edit3")->text(), "CLUB");
    EXPECT_EQ(Box("Edit4")->text(), "123#");
    Pick(Control<QComboBox>("ComboBox2"), 0);
    EXPECT_EQ(Main.DtmfSlot, 0);
    EXPECT_EQ(Box("Edit3")->text(), "");
    EXPECT_EQ(Main.DataChanged, 0);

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
    const TCase Cases[] = {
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
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message()
                     << Case.TypeCode << " " << Case.Box << " " << Case.Typed.toStdString());
        NewDocument(Case.TypeCode);
        ClickItem(DtmfItem);
        Type(Box(Case.Box), Case.Typed);
        EXPECT_EQ(Box(Case.Box)->text(), Case.Shown);
        ASSERT_EQ(Messages.size(), Case.Message ? 1u : 0u);
        if (Case.Message) {
            EXPECT_EQ(Messages[0].Text, InvalidCharacter);
            EXPECT_EQ(Messages[0].Icon, TMessageIcon::Information);
        }
        const std::string Stored = Case.Box == std::string("Edit3") ? DtmfName(0, 0) : DtmfCode(0, 0);
        EXPECT_EQ(FromWindows1252(Stored), Case.Shown);
    }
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
    const TCase Refused[] = {{"Edit3", "A;B", "OLD"},
                             {"Edit3", "caf\u00e9", "OLD"},
                             {"Edit4", "12;", "123"},
                             {"Edit4", "12E", "123"}};
    for (const TCase& Case : Refused) {
        SCOPED_TRACE(Case.Pasted.toStdString());
        Messages.clear();
        Paste(Box(Case.Box), Case.Pasted);
        EXPECT_EQ(Box(Case.Box)->text(), Case.Shown);
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, InvalidCharacter);
    }
    EXPECT_EQ(DtmfName(0, 0), "OLD");
    EXPECT_EQ(DtmfCode(0, 0), "123");
    EXPECT_EQ(Main.DataChanged, 0);

    Messages.clear();
    Paste(Box("Edit4"), "*9ab#");
    EXPECT_EQ(Box("Edit4")->text(), "*9AB#");
    EXPECT_EQ(DtmfCode(0, 0), "*9AB#");
    Paste(Box("Edit3"), "NEW 2");
    EXPECT_EQ(DtmfName(0, 0), "NEW 2");
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(Main.DataChanged, 1);
}

TEST_F(MenuPageTest, CallSignRule) {
    struct TCase {
        const char* Typed;
        const char* Stored;
        const char* Shown;
        bool Message;
    };
    const TCase Cases[] = {
        {"N0CALL", "N0CALL", "N0CALL", false}, {"AB1CD-15", "AB1CD-15", "AB1CD-15", false},
        {"abc", "ABC", "ABC", false},          {"ABC-", "ABC", "ABC-", false},
        {"ABCDEFG", "ABCDEF", "ABCDEF", true}, {"ABC-16", "ABC-1", "ABC-1", true},
        {"ABC-0", "ABC", "ABC", true},         {"ABC-1-", "ABC-1", "ABC-1", true},
        {"ABC-X", "ABC", "ABC", true},         {"AB/", "AB", "AB", true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Typed);
        NewDocument("600");
        ClickItem(86);
        Box("Edit5")->clear();
        Type(Box("Edit5"), Case.Typed);
        EXPECT_EQ(Value(0, 86), Case.Stored);
        EXPECT_EQ(Box("Edit5")->text(), Case.Shown);
        EXPECT_EQ(Value(0, 87), "NOCALL");
        EXPECT_EQ(!Messages.empty(), Case.Message);
        for (const TMessageRequest& Message : Messages)
            EXPECT_EQ(Message.Text, InvalidCharacter);
        EXPECT_EQ(Main.DataChanged, 1);
    }
}

TEST_F(MenuPageTest, EmptyCallSignStoresNoCall) {
    ClickItem(87);
    EXPECT_EQ(Box("Edit5")->text(), "NOCALL");
    EXPECT_EQ(SlotText(Main.LastValidCallSign), "NOCALL");
    QLineEdit* CallSign = Box("Edit5");
    CallSign->setFocus();
    QTest::keyClick(CallSign, Qt::Key_End);
    for (int Key = 0; Key < 6; ++Key)
        QTest::keyClick(CallSign, Qt::Key_Backspace);
    EXPECT_EQ(CallSign->text(), "");
    EXPECT_EQ(Value(0, 87), "NOCALL");
    EXPECT_EQ(SlotText(Main.LastValidCallSign), "");
    EXPECT_TRUE(Messages.empty());
}

TEST_F(MenuPageTest, DashInFrontOfACallSign) {
    ClickBank(1);
    ClickItem(87);
    QLineEdit* CallSign = Box("Edit5");
    CallSign->clear();
    Type(CallSign, "ABC");
    QTest::keyClick(CallSign, Qt::Key_Home);
    Type(CallSign, "-");
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_EQ(CallSign->text(), "ABC");
    EXPECT_EQ(Value(1, 87), "ABC");
    EXPECT_EQ(Value(0, 87), "NOCALL");

    // What follows the "-" must pass the rule itself before it is kept: nothing with a ";" is stored.
    Messages.clear();
    Paste(CallSign, "-AB;CD");
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_EQ(CallSign->text(), "ABC");
    EXPECT_EQ(Value(1, 87), "ABC");
}

TEST_F(MenuPageTest, StoredCallSignThatBreaksTheRuleIsShownUnchanged) {
    SetValue(0, 86, "abc");
    ClickItem(86);
    EXPECT_EQ(Box("Edit5")->text(), "abc");
    EXPECT_EQ(SlotText(Main.LastValidCallSign), "abc");
    EXPECT_EQ(Value(0, 86), "abc");
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(Main.DataChanged, 0);
}

// A character that a data file brought into a box does not block the box: an edit that adds no
// forbidden character is stored, one that adds one is refused.
TEST_F(MenuPageTest, BoxesHoldingAForbiddenCharacterTakeEditsThatAddNone) {
    StoreSlotText(DtmfNameSlot(Main.MenuBanks[0], 0), "A;B");
    StoreSlotText(DtmfCodeSlot(Main.MenuBanks[0], 0), "1e2");
    SetValue(0, 86, "ab;c");
    ClickItem(DtmfItem);
    const std::pair<const char*, QString> Boxes[] = {{"Edit3", "A;"}, {"Edit4", "1E"}};
    for (const auto& [Name, Left] : Boxes) {
        QLineEdit* Target = Box(Name);
        Target->setFocus();
        QTest::keyClick(Target, Qt::Key_End);
        QTest::keyClick(Target, Qt::Key_Backspace);
        EXPECT_EQ(Target->text(), Left) << Name;
        Paste(Target, Left + Left);
        EXPECT_EQ(Target->text(), Left) << Name;
    }
    EXPECT_EQ(DtmfName(0, 0), "A;");
    EXPECT_EQ(DtmfCode(0, 0), "1E");
    EXPECT_EQ(Messages.size(), 2u); // the two pastes

    Messages.clear();
    ClickItem(86);
    QLineEdit* CallSign = Box("Edit5");
    CallSign->setFocus();
    QTest::keyClick(CallSign, Qt::Key_End);
    QTest::keyClick(CallSign, Qt::Key_Backspace);
    EXPECT_EQ(Value(0, 86), "ab;");
    Type(CallSign, "-1");
    EXPECT_EQ(Value(0, 86), "ab;-1");
    EXPECT_TRUE(Messages.empty());
    Paste(CallSign, "ab;;");
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_EQ(CallSign->text(), "ab;-1");
    EXPECT_EQ(Value(0, 86), "ab;-1");
}

TEST_F(MenuPageTest, IdCodeBoxShowsTheStoredValueAsItStands) {
    for (const char* Stored : {"12", "1 3", "abc", "456"}) {
        SetValue(0, 83, Stored);
        ClickItem(82);
        ClickItem(83);
        EXPECT_EQ(Box("MaskEdit1")->displayText().trimmed(), QString::fromLatin1(Stored).trimmed()) << Stored;
        EXPECT_EQ(Value(0, 83), Stored);
    }
    EXPECT_EQ(Main.DataChanged, 0);

    // Only digits can be typed, and a paste that adds a letter is refused.
    SetValue(0, 83, "123");
    ClickItem(82);
    ClickItem(83);
    QLineEdit* Code = Box("MaskEdit1");
    Code->setFocus();
    QTest::keyClick(Code, Qt::Key_Home);
    QTest::keyClicks(Code, "x9");
    EXPECT_EQ(Code->displayText(), "923");
    EXPECT_EQ(Value(0, 83), "923");
    Paste(Code, "4b6");
    EXPECT_EQ(Code->displayText(), "923");
    EXPECT_EQ(Value(0, 83), "923");
    EXPECT_TRUE(Messages.empty());
}

// The Delete key carries the text DEL (127) on X11; it edits the box and is no typed character.
TEST_F(MenuPageTest, DeleteKeyIsNoTypedCharacter) {
    const std::pair<int, const char*> Boxes[] = {{DtmfItem, "Edit3"}, {DtmfItem, "Edit4"}, {86, "Edit5"}};
    for (const auto& [Item, Name] : Boxes) {
        SCOPED_TRACE(Name);
        ClickItem(Item);
        QLineEdit* Target = Box(Name);
        Target->clear();
        Type(Target, "12");
        Target->setCursorPosition(0);
        QKeyEvent Delete(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
        QApplication::sendEvent(Target, &Delete);
        EXPECT_EQ(Target->text(), "2");
        EXPECT_TRUE(Messages.empty());
    }
    EXPECT_EQ(DtmfName(0, 0), "2");
    EXPECT_EQ(DtmfCode(0, 0), "2");
    EXPECT_EQ(Value(0, 86), "2");
}

} // namespace
