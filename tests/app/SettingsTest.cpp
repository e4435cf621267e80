/*
 * Drives the main window and the first-run dialog against the stored settings, and compares three
 * places after each step: the store, the window's own fields and the check marks in the menus. The
 * store comes first in most tests, because the window reads it while it is being constructed. Menu
 * items are then triggered as a user would, and the same three places are read again. Some tests
 * replace a part of the surroundings: a simulated radio behind a port, a log in place of the
 * message box, or a store that refuses writes.
 */
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/SetupForm.h"
#include "channels/ChannelStore.h"
#include "document/TextSlot.h"
#include "platform/SettingsStore.h"
#include "radio/ComPorts.h"
#include "radio/ConnectionSettings.h"
#include "support/SimRadio.h"

namespace {

// The names of the checked items of the sub-menu `menu` (the ports or the speeds).
std::vector<QString> CheckedNames(const TMainForm& form, const char* menu) {
    std::vector<QString> names;
    // The names come back in menu order and none is dropped, so comparing with a vector of one
    // name proves both that this item is checked and that no other item is.
    for (QAction* item : FindControl<QMenu>(form, menu)->actions())
        if (item->isChecked())
            names.push_back(item->objectName());
    return names;
}

// Builds the main window with the first-run dialog answered by `answer`.
std::unique_ptr<TMainForm> MakeFirstRunForm(std::function<void(TSetupForm&)> answer) {
    bool shown = false;
    // The handler has to be in place before the window is built, since the dialog appears inside
    // the constructor. A failing ASSERT_NE leaves the lambda alone, not the helper; `shown` then
    // stays false and the expectation after construction fails as well.
    WhenModalShown([&](QWidget* modal) {
        auto* setup = qobject_cast<TSetupForm*>(modal);
        ASSERT_NE(setup, nullptr);
        shown = true;
        answer(*setup);
    });
    auto form = std::make_unique<TMainForm>();
    EXPECT_TRUE(shown);
    return form;
}

} // namespace

// The dialog is confirmed untouched, so the results are the defaults. Path, port and speed must
// already be in the store while the dialog is open; type and unit flag are checked after it
// closes.
TEST(SettingsTest, FirstRunWritesDefaultsAndAsksForTheRegion) {
    TFileDialogLog dialogs;
    QString pathWhenAsked, portWhenAsked, speedWhenAsked;
    auto form = MakeFirstRunForm([&](TSetupForm& setup) {
        // Copied while the dialog is still up. Reading these after construction could not tell
        // whether they were written before or after the answer.
        pathWhenAsked = StoredValue(QStringLiteral("Path"));
        portWhenAsked = StoredValue(QStringLiteral("CommPort"));
        speedWhenAsked = StoredValue(QStringLiteral("CommSpeed"));
        EXPECT_EQ(setup.windowTitle(), QStringLiteral("Chanwise"));
        EXPECT_TRUE(setup.RadioButton1->isChecked());
        EXPECT_FALSE(setup.CheckBox1->isChecked());
        setup.OK->click();
    });
    EXPECT_EQ(pathWhenAsked, QDir::currentPath());
    EXPECT_EQ(portWhenAsked, QStringLiteral("COM1"));
    EXPECT_EQ(speedWhenAsked, QStringLiteral("9600bps"));
    EXPECT_EQ(StoredValue(QStringLiteral("Type")), QStringLiteral("600"));
    EXPECT_EQ(StoredValue(QStringLiteral("1200M")), QStringLiteral("0"));
    EXPECT_EQ(LoadTypeCode(*form), "600");
    EXPECT_EQ(DialogFolder(*form, dialogs), QDir::currentPath());
    // A stored port name and its menu item differ in spelling: "COM1" belongs to the item "Com11",
    // and the speed "9600bps" to "N9600bps1".
    EXPECT_EQ(CheckedNames(*form, "PortSelect1"), std::vector<QString>{QStringLiteral("Com11")});
    EXPECT_EQ(CheckedNames(*form, "PortSpeed1"), std::vector<QString>{QStringLiteral("N9600bps1")});
    EXPECT_FALSE(MenuItem(*form, "N1200MHzUnit1")->isChecked());
}

// Closing the dialog by its window box must store the current choice just as OK does. In the
// second case RadioButton2 is clicked, the unit box stays clear and the dialog is closed, which
// gives the type "E20" and the flag "0".
TEST(SettingsTest, EachRegionAndTheUnitBoxGiveTheirValuesByOkOrCloseBox) {
    struct TCase {
        int Region;
        bool Unit;
        bool CloseBox;
        const char* Type;
        const char* Flag;
    };
    for (const TCase& c : {TCase{0, false, false, "600", "0"}, TCase{1, false, true, "E20", "0"},
                           TCase{2, true, false, "E10", "1"}, TCase{3, true, true, "F82", "1"}}) {
        // Without this the values of the previous case would count as complete, no dialog would
        // come up and MakeFirstRunForm would report a failure.
        StoredSettings().clear();
        auto form = MakeFirstRunForm([&](TSetupForm& setup) {
            const std::array<QRadioButton*, 4> regions{setup.RadioButton1, setup.RadioButton2,
                                                       setup.RadioButton3, setup.RadioButton4};
            regions[std::size_t(c.Region)]->click();
            setup.CheckBox1->setChecked(c.Unit);
            if (c.CloseBox)
                setup.close();
            else
                setup.OK->click();
        });
        // The same answer is checked in the store and then in the window, since either could be
        // set without the other.
        EXPECT_EQ(StoredValue(QStringLiteral("Type")), QLatin1String(c.Type)) << c.Region;
        EXPECT_EQ(StoredValue(QStringLiteral("1200M")), QLatin1String(c.Flag)) << c.Region;
        EXPECT_EQ(LoadTypeCode(*form), c.Type);
        EXPECT_EQ(SlotText(form->Has1200MHzUnit), c.Flag);
        EXPECT_EQ(MenuItem(*form, "N1200MHzUnit1")->isChecked(), c.Unit);
    }
}

TEST(SettingsTest, AMissingOrEmptyValueBringsTheDialogBackAndBothValuesAreReplaced) {
    // One bad value is enough to bring the dialog back: an empty flag, an empty type, or a type
    // longer than a three-character code.
    for (auto stored : {std::pair{"E20", ""}, std::pair{"", "1"}, std::pair{"E20123", "1"}}) {
        StoredSettings().clear();
        StoreValues({{"Type", stored.first}, {"1200M", stored.second}});
        auto form = MakeFirstRunForm([](TSetupForm& setup) {
            // The dialog starts from the first region even when "E20" is stored, so a good value
            // beside a bad one is not offered again; OK then turns "E20" into "600" and "1" into
            // "0".
            EXPECT_TRUE(setup.RadioButton1->isChecked());
            setup.OK->click();
        });
        EXPECT_EQ(StoredValue(QStringLiteral("Type")), QStringLiteral("600"));
        EXPECT_EQ(StoredValue(QStringLiteral("1200M")), QStringLiteral("0"));
    }
    // Changes the flag alone. The type "600" written by the last round of the loop is still
    // stored, which makes the pair complete.
    StoreValues({{"1200M", "1"}});
    auto form = std::make_unique<TMainForm>(); // complete now: no dialog
    EXPECT_TRUE(MenuItem(*form, "N1200MHzUnit1")->isChecked());
}

TEST(SettingsTest, OddStoredPortAndSpeedAreKeptAndMarkTheirItems) {
    // COM7 has no menu item. The name is kept in the window and in the store, while the first
    // port's item carries the mark. The empty path is replaced by the current folder.
    StoreValues({{"CommPort", "COM7"}, {"CommSpeed", "38400bps"}, {"Path", ""}});
    auto form = MakeMainForm();
    EXPECT_EQ(form->CommPortName, "COM7");
    EXPECT_EQ(CheckedNames(*form, "PortSelect1"), std::vector<QString>{QStringLiteral("Com11")});
    EXPECT_EQ(CheckedNames(*form, "PortSpeed1"), std::vector<QString>{QStringLiteral("N38400bps1")});
    EXPECT_EQ(StoredValue(QStringLiteral("Path")), QDir::currentPath());
    EXPECT_EQ(StoredValue(QStringLiteral("CommPort")), QStringLiteral("COM7"));

    StoreValues({{"CommPort", "COM3"}, {"CommSpeed", "57600bps"}});
    // The second window is built before the assignment destroys the first, so both exist for a
    // moment.
    form = MakeMainForm();
    EXPECT_EQ(CheckedNames(*form, "PortSelect1"), std::vector<QString>{QStringLiteral("Com31")});
    EXPECT_EQ(CheckedNames(*form, "PortSpeed1"), std::vector<QString>{QStringLiteral("N57600bps1")});
}

TEST(SettingsTest, TheUnitCommandTogglesAndWritesEachTime) {
    auto form = MakeMainForm();
    // Cleared first so that the last check can show that a change of settings does not mark the
    // document as changed.
    form->DataChanged = false;
    MenuItem(*form, "N1200MHzUnit1")->trigger();
    EXPECT_EQ(StoredValue(QStringLiteral("1200M")), QStringLiteral("1"));
    EXPECT_TRUE(MenuItem(*form, "N1200MHzUnit1")->isChecked());
    EXPECT_EQ(SlotText(form->Has1200MHzUnit), "1");
    MenuItem(*form, "N1200MHzUnit1")->trigger();
    EXPECT_EQ(StoredValue(QStringLiteral("1200M")), QStringLiteral("0"));
    EXPECT_FALSE(MenuItem(*form, "N1200MHzUnit1")->isChecked());
    EXPECT_FALSE(form->DataChanged);
}

// The port and the type are read back to show that choosing a speed leaves them at their earlier
// values.
TEST(SettingsTest, ASpeedChoiceMarksItsItemAndWritesOnlyTheSpeed) {
    auto form = MakeMainForm();
    MenuItem(*form, "N19200bps1")->trigger();
    EXPECT_EQ(form->CommSpeedName, "19200bps");
    EXPECT_EQ(CheckedNames(*form, "PortSpeed1"), std::vector<QString>{QStringLiteral("N19200bps1")});
    EXPECT_EQ(StoredValue(QStringLiteral("CommSpeed")), QStringLiteral("19200bps"));
    EXPECT_EQ(StoredValue(QStringLiteral("CommPort")), QStringLiteral("COM1"));
    EXPECT_EQ(StoredValue(QStringLiteral("Type")), QStringLiteral("600"));
}

// A text that matches no entry exactly gives 1, the number of the first entry: "com3" fails on its
// case and "38400" on the missing "bps", although each resembles an entry numbered 3.
TEST(SettingsTest, PortAndSpeedNumbersCompareTheWholeText) {
    TMainData main;
    for (auto [text, number] :
         {std::pair{"COM1", 1}, {"COM2", 2}, {"COM3", 3}, {"COM4", 4}, {"com3", 1}, {"", 1}}) {
        main.CommPortName = text;
        EXPECT_EQ(GetCommPortNumber(main), number) << text;
    }
    for (auto [text, number] : {std::pair{"9600bps", 1},
                                {"19200bps", 2},
                                {"38400bps", 3},
                                {"57600bps", 4},
                                {"38400", 1},
                                {"", 1}}) {
        main.CommSpeedName = text;
        EXPECT_EQ(GetCommSpeedIndex(main), number) << text;
    }
}

TEST(SettingsTest, SingleValueWritersTouchOnlyTheirValueAndCreateTheStore) {
    TMainData main;
    main.CommPortName = "COM2";
    main.CommSpeedName = "57600bps";
    StoreTypeCode(main, "E10");
    SaveCommPortSetting(main);
    // Checked after the first writer alone. Speed and type are already set in `main`, so a writer
    // that saved everything would show up here as extra keys.
    EXPECT_EQ(StoredSettings().allKeys(), QStringList{QStringLiteral("CommPort")});
    SaveCommSpeedSetting(main);
    SaveTypeSetting(main);
    EXPECT_EQ(StoredValue(QStringLiteral("CommPort")), QStringLiteral("COM2"));
    EXPECT_EQ(StoredValue(QStringLiteral("CommSpeed")), QStringLiteral("57600bps"));
    EXPECT_EQ(StoredValue(QStringLiteral("Type")), QStringLiteral("E10"));
}

TEST(SettingsTest, AValueThatIsNotOneStringStopsTheStartWithTheRegistryError) {
    QSettings settings = StoredSettings();
    // A list of two strings stands where one string is expected. The flag stored next is valid,
    // which leaves the type as the sole cause of the exception.
    settings.setValue(QStringLiteral("Type"), QStringList{QStringLiteral("600"), QStringLiteral("E20")});
    settings.setValue(QStringLiteral("1200M"), QStringLiteral("0"));
    settings.sync();
    EXPECT_THROW(TMainForm(), ERegistryError);
}

TEST(SettingsTest, ARadioMenuChoiceThatCannotBeStoredIsShownInTheExceptionBoxAndStandsInTheWindow) {
    TMessageLog messages;
    SimRadio radio;
    // The port case needs a port that answers; otherwise the choice would be refused by the probe
    // before any write was tried.
    radio.UseAs("COM2");
    auto form = MakeMainForm();
    struct TCase {
        QAction* Item;
        const char* Setting;
        std::function<void()> Check;
    };
    const TCase cases[] = {
        {MenuItem(*form, "N1200MHzUnit1"), "1200M",
         [&] {
             EXPECT_EQ(SlotText(form->Has1200MHzUnit), "1");
             EXPECT_TRUE(MenuItem(*form, "N1200MHzUnit1")->isChecked());
         }},
        {MenuItem(*form, "Com21"), "CommPort",
         [&] {
             EXPECT_EQ(form->CommPortName, "COM2");
             EXPECT_EQ(CheckedNames(*form, "PortSelect1"), std::vector<QString>{QStringLiteral("Com21")});
         }},
        {MenuItem(*form, "N38400bps1"), "CommSpeed",
         [&] {
             EXPECT_EQ(form->CommSpeedName, "38400bps");
             EXPECT_EQ(CheckedNames(*form, "PortSpeed1"), std::vector<QString>{QStringLiteral("N38400bps1")});
         }},
    };
    for (const TCase& c : cases) {
        // Emptied so that the count of one below belongs to this case.
        messages.Shown.clear();
        {
            // Lives for the trigger alone; its scope ends before the results are checked.
            const TReadOnlySettings readOnly;
            EXPECT_NO_THROW(c.Item->trigger()) << c.Setting; // through the signal-slot call
        }
        ASSERT_EQ(messages.Shown.size(), 1u) << c.Setting;
        EXPECT_TRUE(IsSettingsError(messages.Shown[0], QLatin1String(c.Setting))) << c.Setting;
        c.Check();
    }
    // The window now holds the new choices while the store still has the old ones, because a
    // failed write does not undo the choice.
    EXPECT_EQ(StoredValue(QStringLiteral("1200M")), QStringLiteral("0"));
    EXPECT_EQ(StoredValue(QStringLiteral("CommPort")), QStringLiteral("COM1"));
    EXPECT_EQ(StoredValue(QStringLiteral("CommSpeed")), QStringLiteral("9600bps"));
}

TEST(SettingsTest, APortChoiceProbesThePortBeforeItIsTaken) {
    TMessageLog messages;
    SimRadio radio;
    radio.UseAs("COM2");
    // Points COM3 at a device path that does not exist, which makes its probe fail.
    SetComPortDevice("COM3", "/dev/chanwise-no-such-port");
    auto form = MakeMainForm();

    MenuItem(*form, "Com21")->trigger();
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_EQ(form->CommPortName, "COM2");
    EXPECT_EQ(CheckedNames(*form, "PortSelect1"), std::vector<QString>{QStringLiteral("Com21")});
    EXPECT_EQ(StoredValue(QStringLiteral("CommPort")), QStringLiteral("COM2"));

    MenuItem(*form, "Com31")->trigger();
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Text, QStringLiteral("COM3 is invalid.\nPlease check comport status."));
    EXPECT_EQ(messages.Shown[0].Icon, TMessageIcon::Exclamation);
    // A refused port leaves the earlier choice, COM2, both marked and named.
    EXPECT_EQ(CheckedNames(*form, "PortSelect1"), std::vector<QString>{QStringLiteral("Com21")});
    EXPECT_EQ(form->CommPortName, "COM2");

    // The marked port, chosen again when it has gone: no port is marked, the name stays.
    SetComPortDevice("COM2", "/dev/chanwise-no-such-port");
    MenuItem(*form, "Com21")->trigger();
    EXPECT_EQ(messages.Shown.back().Text, QStringLiteral("COM2 is invalid.\nPlease check comport status."));
    EXPECT_TRUE(CheckedNames(*form, "PortSelect1").empty());
    EXPECT_EQ(form->CommPortName, "COM2");
    EXPECT_EQ(StoredValue(QStringLiteral("CommPort")), QStringLiteral("COM2"));
}
