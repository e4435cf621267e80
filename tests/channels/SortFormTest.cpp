/*
 * Drives the sort dialog modally on a document with two channels whose frequency order and name
 * order are opposite, so the name in channel 0 alone tells which sort ran. The fixture owns the
 * document, the dialog and a counter that the dialog's callback raises. Run queues an action for
 * the moment the dialog shows, then blocks in exec until that action has closed it. A test may
 * show the same dialog several times, so a choice made in one showing can be checked in the next.
 */
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "channels/ChannelStore.h"
#include "channels/SortForm.h"
#include "document/MainData.h"
#include "support/ModalDialogs.h"
#include "support/TestDocument.h"

namespace {

struct SortFormTest : testing::Test {
    // Main and Shown stand before Form because members are built in this order, and Form works on
    // both for as long as it lives.
    TMainData Main = NewDocument("600");
    int Shown = 0; // how often the owner was asked to show the channels again
    TSortForm Form{Main, [this] { ++Shown; }};

    SortFormTest() {
        // By frequency 00145000000 comes before 00435000000, which moves B to channel 0; by name A
        // comes first again.
        StoreChannelRecord(Main, 0, 0, MakeRecord(0, {.Frequency = "00435000000", .Name = "A"}));
        StoreChannelRecord(Main, 1, 0, MakeRecord(1, {.Frequency = "00145000000", .Name = "B"}));
    }
    // Runs the dialog with `Act` done on it once it shows; its result.
    int Run(std::function<void()> Act) {
        // The action has to be queued before exec, which returns only once the dialog has closed,
        // so each action must end by closing it.
        WhenModalShown([Act = std::move(Act)](QWidget*) { Act(); });
        return Form.exec();
    }
    std::string NameAt(int Channel) const {
        return GetChannelField(Main, Channel, TChannelField::MemoryName);
    }
};

TEST_F(SortFormTest, FormAndItsControls) {
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("Memory Channel Sort"));
    EXPECT_EQ(Form.size(), QSize(186, 96));
    EXPECT_EQ(Form.minimumSize(), Form.maximumSize());
    EXPECT_FALSE(Form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(Form.RadioButton1->text(), QStringLiteral("Rx Frequency"));
    EXPECT_EQ(Form.RadioButton2->text(), QStringLiteral("Memory Name"));
    EXPECT_TRUE(Form.RadioButton1->isChecked());
    EXPECT_EQ(Form.Button1->text(), QStringLiteral("&Sort"));
    EXPECT_EQ(Form.Button2->text(), QStringLiteral("&Cancel"));
}

TEST_F(SortFormTest, SortOrdersShowsAndCloses) {
    EXPECT_EQ(Run([this] { Form.Button1->click(); }), QDialog::Accepted);
    EXPECT_EQ(NameAt(0), "B");
    EXPECT_EQ(Shown, 1);
    EXPECT_TRUE(Main.DataChanged);
    EXPECT_FALSE(Form.isVisible());

    // By name; the choice stays for the next showing.
    Run([this] {
        Form.RadioButton2->click();
        Form.Button1->click();
    });
    EXPECT_EQ(NameAt(0), "A");
    Run([this] {
        EXPECT_TRUE(Form.RadioButton2->isChecked());
        Form.Button2->click();
    });
}

TEST_F(SortFormTest, CancelEscAndCloseChangeNothingAndEnterPressesNoButton) {
    const auto before = Main.ChannelStore;
    EXPECT_EQ(Run([this] { Form.Button2->click(); }), QDialog::Rejected);
    EXPECT_EQ(Run([this] { QTest::keyClick(&Form, Qt::Key_Escape); }), QDialog::Rejected);
    EXPECT_EQ(Run([this] { Form.close(); }), QDialog::Rejected);
    EXPECT_EQ(Run([this] {
                  // QDialog normally lets Return press a focused push button. The dialog must
                  // still be visible after both keys, and Button2 then ends exec.
                  Form.Button1->setFocus();
                  QTest::keyClick(Form.Button1, Qt::Key_Return);
                  QTest::keyClick(&Form, Qt::Key_Enter);
                  EXPECT_TRUE(Form.isVisible());
                  Form.Button2->click();
              }),
              QDialog::Rejected);
    EXPECT_EQ(Main.ChannelStore, before);
    EXPECT_FALSE(Main.DataChanged);
    EXPECT_EQ(Shown, 0);
}

TEST(SortFormPlacementTest, TheDialogComesUpInTheMiddleOfTheScreenWhereverItsOwnerStands) {
    QWidget owner;
    owner.setGeometry(0, 0, 300, 200);
    owner.show();
    TMainData main = NewDocument("600");
    TSortForm form(
        main, [] {}, &owner);
    QPoint shownAt;
    WhenModalShown([&](QWidget*) {
        // The position is read while the dialog is up. For a form of 186 by 96, rect().center() is
        // (92, 47), so a screen centre of (959, 539) puts its corner at (867, 492).
        shownAt = form.pos();
        form.Button2->click();
    });
    form.exec();
    EXPECT_EQ(shownAt, QApplication::primaryScreen()->availableGeometry().center() - form.rect().center());
}

} // namespace
