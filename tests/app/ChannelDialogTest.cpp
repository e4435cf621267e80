/*
 * Drives the channel dialog through the main window: each test opens it from the channel grid by
 * key or double-click, works its controls by name, and checks the grid, the stored record and the
 * messages shown. The dialog is modal, so a test first hands over a callback and then sends the
 * key or click that opens it. The callback has to close the dialog, and `acted` proves that it
 * ran. Column 3 of the grid holds the receive frequency and column 7 the name.
 */
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "channels/ChannelStore.h"
#include "channels/MemoryForm.h"
#include "document/MenuBank.h"
#include "document/TextSlot.h"
#include "menus/MenuPage.h"
#include "platform/EditBox.h"
#include "support/FindControl.h"
#include "support/TestDocument.h"

namespace {

// A main window on the screen with channel `Row` selected in its grid.
std::unique_ptr<TMainForm> ShownWithRow(int Row) {
    auto form = MakeMainForm();
    form->show();
    // EXPECT and not ASSERT: an ASSERT returns without a value, which does not compile in a
    // function that returns the form.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ChannelGrid(*form)->setCurrentCell(Row, 1);
    ChannelGrid(*form)->setFocus();
    return form;
}

// Acts on the channel dialog once a command has shown it modally.
void WhenChannelDialogShown(std::function<void(TMemoryForm&)> Act) {
    // Register this before the key or click that opens the dialog. If the modal window is of
    // another type, the assertion leaves the callback before `Act`, so the caller's `acted` stays
    // false.
    WhenModalShown([Act = std::move(Act)](QWidget* modal) {
        auto* dialog = qobject_cast<TMemoryForm*>(modal);
        ASSERT_NE(dialog, nullptr);
        Act(*dialog);
    });
}

TEST(ChannelDialogTest, EnterOnTheGridOpensTheSelectedChannelAndOkRefreshesTheGrid) {
    TMessageLog messages;
    auto form = ShownWithRow(42);
    bool acted = false;
    WhenChannelDialogShown([&](TMemoryForm& dialog) {
        acted = true;
        EXPECT_EQ(FindControl<TEditBox>(dialog, "Edit5")->text(), "42");
        TEditBox* name = FindControl<TEditBox>(dialog, "Edit4");
        QTest::keyClicks(name, "HOME");
        QTest::keyClick(name, Qt::Key_Return); // no default button: Enter closes nothing
        QTest::keyClick(FindControl<TEditBox>(dialog, "Edit1"), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        FindControl<QPushButton>(dialog, "Button2")->click();
    });
    // The dialog opens and closes within this call, so the results can be checked on the next
    // lines.
    QTest::keyClick(ChannelGrid(*form), Qt::Key_Return);
    EXPECT_TRUE(acted);
    EXPECT_EQ(ChannelGrid(*form)->item(42, 7)->text(), "HOME");
    // The test types no frequency: 14.000000 is what the dialog offered by itself and OK stored.
    EXPECT_EQ(ChannelGrid(*form)->item(42, 3)->text(), "14.000000");
    EXPECT_EQ(ChannelGrid(*form)->currentRow(), 42);
    EXPECT_TRUE(form->DataChanged);
    EXPECT_TRUE(messages.Shown.empty());
}

TEST(ChannelDialogTest, ADoubleClickOpensTheDialogAndEscClosesIt) {
    TMessageLog messages;
    auto form = ShownWithRow(3);
    bool acted = false;
    WhenChannelDialogShown([&](TMemoryForm& dialog) {
        acted = true;
        EXPECT_EQ(FindControl<TEditBox>(dialog, "Edit5")->text(), "3");
        QTest::keyClick(FindControl<TEditBox>(dialog, "Edit1"), Qt::Key_Escape);
    });
    // A press followed by the double-click that the window system reports for the second press.
    const auto doubleClick = [](QWidget* Viewport, QPointF At) {
        // The event is delivered directly and synchronously, so the dialog has come and gone when
        // the double-click's sendEvent returns.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
            QMouseEvent event(type, At, Viewport->mapToGlobal(At), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(Viewport, &event);
        }
    };
    // visualItemRect gives viewport coordinates, so the viewport has to be the receiver, not the
    // grid.
    doubleClick(ChannelGrid(*form)->viewport(),
                ChannelGrid(*form)->visualItemRect(ChannelGrid(*form)->item(3, 3)).center());
    EXPECT_TRUE(acted);
    // The closed dialog is only hidden: it is still found under the main form.
    EXPECT_FALSE(FindControl<TMemoryForm>(*form, "MemoryForm")->isVisible());
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_FALSE(form->DataChanged);

    // The header row is part of the grid: a double-click on it opens the selected channel too.
    acted = false;
    WhenChannelDialogShown([&](TMemoryForm& dialog) {
        acted = true;
        EXPECT_EQ(FindControl<TEditBox>(dialog, "Edit5")->text(), "3");
        FindControl<QPushButton>(dialog, "Button1")->click();
    });
    doubleClick(ChannelGrid(*form)->horizontalHeader()->viewport(), QPointF(20, 5));
    EXPECT_TRUE(acted);
    EXPECT_EQ(ChannelGrid(*form)->currentRow(), 3);
}

TEST(ChannelDialogTest, TheAmBroadcastStepFollowsTheBankThatTheMenuPageShows) {
    TMessageLog messages;
    auto form = ShownWithRow(0);
    StoreSlotText(MenuItemSlot(form->MenuBanks[1], 5), "1"); // menu 05 on in Menu B only
    // Menu 05 is on in bank 1 alone, so a dialog that looked at bank 0 would miss the 9 kHz steps.
    FindControl<TMenuPage>(*form, "Menu")->SetShownBank(1);
    WhenChannelDialogShown([&](TMemoryForm& dialog) {
        FindControl<TEditBox>(dialog, "Edit1")->setText("1");
        FindControl<QComboBox>(dialog, "ComboBox1")->setCurrentIndex(4);
        // setCurrentIndex does not emit `activated`, which Qt keeps for a choice by the user, so
        // the test emits it. 1000 kHz is 111 x 9 + 1, and the frequency becomes 999 kHz.
        emit FindControl<QComboBox>(dialog, "ComboBox1")->activated(4); // AM at 1 MHz: the 9 kHz steps
        EXPECT_EQ(FindControl<TEditBox>(dialog, "Edit1")->text(), "0.999000");
        FindControl<QPushButton>(dialog, "Button2")->click();
    });
    QTest::keyClick(ChannelGrid(*form), Qt::Key_Return);
    EXPECT_EQ(ChannelGrid(*form)->item(0, 3)->text(), "0.999000");
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Text, "Frequency is rounded.");
}

// The dialog opened again on the channel it showed: Redo brings back nothing typed before it closed,
// and OK stores the channel as it was.
TEST(ChannelDialogTest, TheDialogOpenedAgainBringsBackNothingTypedBefore) {
    TMessageLog messages;
    auto form = ShownWithRow(3);
    // Eleven digits of Hz: 00145000000 appears in the dialog as 145.000000 MHz.
    StoreChannelRecord(*form, 3, 0, MakeRecord(3, {.Frequency = "00145000000"}));
    for (int opening = 0; opening < 2; ++opening) {
        bool acted = false;
        WhenChannelDialogShown([&](TMemoryForm& dialog) {
            acted = true;
            TEditBox* rx = FindControl<TEditBox>(dialog, "Edit1");
            ASSERT_EQ(rx->text(), "145.000000");
            rx->setFocus();
            // The first opening types 7 over the text and undoes it, which leaves the 7 waiting
            // for Redo when the dialog closes.
            if (opening == 0) {
                QTest::keyClick(rx, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(rx, "7");
                QTest::keyClick(rx, Qt::Key_Z, Qt::ControlModifier);
                // The answer has to be in place before Escape, since the question comes up while
                // that key is handled.
                messages.Answers = {TMessageAnswer::No};
                QTest::keyClick(rx, Qt::Key_Escape);
                return;
            }
            // Redo on the second opening: a history kept from the first would turn the text into
            // 7.
            QTest::keyClick(rx, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_EQ(rx->text(), "145.000000");
            FindControl<QPushButton>(dialog, "Button2")->click();
        });
        QTest::keyClick(ChannelGrid(*form), Qt::Key_Return);
        EXPECT_TRUE(acted);
    }
    // One message over both openings: the second, closed with OK, asks nothing.
    ASSERT_EQ(messages.Shown.size(), 1u); // the close question
    EXPECT_EQ(GetChannelField(*form, 3, TChannelField::RxFrequency), "00145000000");
    EXPECT_EQ(ChannelGrid(*form)->item(3, 3)->text(), "145.000000");
}

} // namespace
