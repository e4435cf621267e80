#include <QApplication>
#include <QClipboard>
#include <QTest>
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

} // namespace
