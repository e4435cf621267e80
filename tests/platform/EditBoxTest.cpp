#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "platform/EditBox.h"

namespace {

bool Digit(unsigned char C) {
    return C >= '0' && C <= '9';
}

TEST(EditBoxTest, OnlyWhatTheEditAddsIsLimitedAndFiltered) {
    struct TCase {
        const char* What;
        QString Before, After;
        int Cursor, Limit;
        bool (*Allowed)(unsigned char);
        QString Text;
        int CursorAfter;
    };
    const TCase cases[] = {
        {"typed within the limit", "AB", "ABC", 3, 8, nullptr, "ABC", 3},
        {"typed past the limit", "ABCDEFGH", "ABCDEFGHX", 9, 8, nullptr, "ABCDEFGH", 8},
        {"typed into a longer text", "ABCDEFGHI", "ABXCDEFGHI", 3, 8, nullptr, "ABCDEFGHI", 2},
        {"a longer text shortened", "ABCDEFGHIJ", "ABCDEFGHI", 9, 8, nullptr, "ABCDEFGHI", 9},
        {"a paste cut to fit", "AB", "AXYZB", 4, 4, nullptr, "AXYB", 3},
        {"a paste filtered", "", "1a4b5", 5, 11, Digit, "145", 3},
        {"filtered, then cut", "9", "91a2b3", 6, 3, Digit, "912", 3},
        {"a held character stays", "x1", "x12", 3, 11, Digit, "x12", 3},
        {"a replaced selection", "1x23", "15", 2, 11, Digit, "15", 2},
        {"no Windows-1252 byte", "1", QString("1") + QChar(0x4e00), 2, 11, Digit, "1", 1},
        {"among equal characters", "ab", "abab", 3, 3, nullptr, "abb", 2},
        {"put back before the cursor", "ac", "abc", 1, 2, nullptr, "ac", 1},
    };
    for (const TCase& c : cases) {
        const TUserEdit edit = LimitUserEdit(c.Before, c.After, c.Cursor, c.Limit, c.Allowed);
        EXPECT_EQ(edit.Text, c.Text) << c.What;
        EXPECT_EQ(edit.Cursor, c.CursorAfter) << c.What;
    }
}

TEST(EditBoxTest, TheProgramsTextShowsWholeAndTheUsersEditsAreReportedWhenTheyChangeIt) {
    TEditBox box(3, Digit);
    int edited = 0;
    QObject::connect(&box, &TEditBox::Edited, [&] { ++edited; });
    box.show();
    box.setFocus();
    box.setText("12x45");
    EXPECT_EQ(box.text(), "12x45");
    EXPECT_EQ(box.TypingLimit(), 3);
    QTest::keyClick(&box, Qt::Key_End);
    QTest::keyClicks(&box, "6");
    EXPECT_EQ(box.text(), "12x45");
    EXPECT_EQ(edited, 0);
    for (int key = 0; key < 3; ++key)
        QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "12");
    EXPECT_EQ(edited, 3);
    QApplication::clipboard()->setText("y78");
    box.paste();
    EXPECT_EQ(box.text(), "127");
    EXPECT_EQ(box.cursorPosition(), 3);
    EXPECT_EQ(edited, 4);
    box.paste(); // nothing fits
    EXPECT_EQ(box.text(), "127");
    EXPECT_EQ(edited, 4);
}

// Undo or Redo (`Caption` "&Undo", "&Redo") through the box's context menu; false when the item is
// disabled or missing.
bool ChooseFromContextMenu(TEditBox& Box, const QString& Caption) {
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1), Box.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&Box, &event);
    const std::unique_ptr<QMenu> menu(Box.findChild<QMenu*>());
    if (!menu)
        return false;
    for (QAction* item : menu->actions())
        if (item->text().startsWith(Caption) && item->isEnabled()) {
            item->trigger();
            return true;
        }
    return false;
}

// Undo and Redo give back the texts that the user's edits left, whole: what was stored longer than the
// limit comes back as it stood, what the filter or the limit took from a paste does not.
TEST(EditBoxTest, UndoAndRedoGiveBackExactlyTheTextsTheyTook) {
    struct TCase {
        const char* What;
        int Limit;
        bool (*Allowed)(unsigned char);
        QString Stored;
        std::function<void(TEditBox&)> Edit;
        QString Edited;
    };
    const TCase cases[] = {
        {"a longer stored text cleared", 5, Digit, "150000",
         [](TEditBox& box) {
             box.selectAll();
             QTest::keyClick(&box, Qt::Key_Backspace);
         },
         ""},
        {"a filtered paste", 3, Digit, "9",
         [](TEditBox& box) {
             box.end(false);
             QApplication::clipboard()->setText("1a2b3");
             box.paste();
         },
         "912"},
        {"a refused character typed", 8, nullptr, "ABCDEFGHI",
         [](TEditBox& box) {
             box.end(false);
             QTest::keyClick(&box, Qt::Key_Backspace);
             QTest::keyClicks(&box, "XY");
         },
         "ABCDEFGH"},
    };
    struct TWay {
        const char* What;
        std::function<void(TEditBox&)> Undo, Redo;
    };
    const TWay ways[] = {
        {"keys", [](TEditBox& box) { QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier); },
         [](TEditBox& box) { QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"context menu", [](TEditBox& box) { EXPECT_TRUE(ChooseFromContextMenu(box, "&Undo")); },
         [](TEditBox& box) { EXPECT_TRUE(ChooseFromContextMenu(box, "&Redo")); }},
    };
    for (const TWay& way : ways)
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.What) + " by " + way.What);
            TEditBox box(c.Limit, c.Allowed);
            box.show();
            box.setFocus();
            int edited = 0;
            QObject::connect(&box, &TEditBox::Edited, [&] { ++edited; });
            box.setText(c.Stored);
            c.Edit(box);
            ASSERT_EQ(box.text(), c.Edited);
            const int edits = edited;
            way.Undo(box);
            EXPECT_EQ(box.text(), c.Stored);
            EXPECT_EQ(edited, edits + 1); // the handlers store what came back
            way.Redo(box);
            EXPECT_EQ(box.text(), c.Edited);
            way.Undo(box);
            EXPECT_EQ(box.text(), c.Stored);
            EXPECT_EQ(edited, edits + 3);
        }
}

// Undo goes back through the user's edits one by one, and not past what the program wrote last.
TEST(EditBoxTest, UndoStopsAtTheProgramsWrite) {
    TEditBox box(8, nullptr);
    box.show();
    box.setFocus();
    box.setText("AB");
    box.end(false);
    QTest::keyClicks(&box, "CD");
    QTest::keyClick(&box, Qt::Key_Home);
    QTest::keyClicks(&box, "X");
    ASSERT_EQ(box.text(), "XABCD");
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "ABCD");
    EXPECT_EQ(box.cursorPosition(), 0); // where the undone edit was
    QTest::keyClick(&box, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "XABCD");
    EXPECT_EQ(box.cursorPosition(), 1); // behind what came back
    for (int undo = 0; undo < 4; ++undo)
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "AB");

    QTest::keyClicks(&box, "C");
    box.setText("new");
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "new");
    EXPECT_FALSE(ChooseFromContextMenu(box, "&Undo"));
    EXPECT_FALSE(ChooseFromContextMenu(box, "&Redo"));
}

// A load by the program starts the history afresh also when the box showed the loaded text already:
// neither Undo nor Redo brings back a text from before it, by the keys or the context menu.
TEST(EditBoxTest, ALoadOfTheSameTextStartsTheHistoryAfresh) {
    TEditBox box(11, nullptr);
    box.show();
    box.setFocus();
    int edited = 0;
    QObject::connect(&box, &TEditBox::Edited, [&] { ++edited; });
    box.WriteText("145.000000");
    EXPECT_EQ(box.text(), "145.000000");
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&box, "7");
    ASSERT_EQ(box.text(), "7");
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(box.text(), "145.000000"); // "7" waits for Redo
    box.setCursorPosition(3);
    box.WriteText("145.000000");
    EXPECT_EQ(box.cursorPosition(), 3); // the same text: the cursor stays
    const int edits = edited;
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "145.000000");
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "145.000000");
    EXPECT_FALSE(ChooseFromContextMenu(box, "&Undo"));
    EXPECT_FALSE(ChooseFromContextMenu(box, "&Redo"));
    EXPECT_EQ(edited, edits);

    // Edits after the load are undone as far as the load, and no further.
    QTest::keyClick(&box, Qt::Key_End);
    QTest::keyClicks(&box, "5");
    box.WriteText("145.0000005");
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "145.0000005");

    // A load of another text does the same.
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(box.text(), "145.000000");
    box.WriteText("");
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "");
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box.text(), "");
}

// QChar of the small letters a-z as capitals, the rest as they are.
QChar Capital(QChar C) {
    return C >= u'a' && C <= u'z' ? QChar(C.unicode() - u'a' + u'A') : C;
}

// What the character map makes of the user's edit belongs to that edit: Undo takes it back whole,
// and gives back a text that the program wrote as it stood.
TEST(EditBoxTest, TheCharacterMapIsPartOfTheUsersEdit) {
    TEditBox box(16, nullptr);
    box.SetCharacterMap(Capital);
    box.show();
    box.setFocus();
    int edited = 0;
    QObject::connect(&box, &TEditBox::Edited, [&] { ++edited; });
    box.WriteText("0123");
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText("ab");
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "AB");
    EXPECT_EQ(box.cursorPosition(), 2);
    EXPECT_EQ(edited, 1);
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "0123");
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box.text(), "AB");
    QTest::keyClicks(&box, "c");
    EXPECT_EQ(box.text(), "ABC");
    EXPECT_EQ(edited, 4);

    // Small letters that the program wrote: the edit maps them too, Undo gives them back.
    box.WriteText("1e2");
    QTest::keyClick(&box, Qt::Key_End);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "1E");
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "1e2");
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "1e2");
}

} // namespace
