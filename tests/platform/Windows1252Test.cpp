/*
 * Checks the conversion between Windows-1252 bytes and QString in both directions, including bytes
 * and characters without a counterpart.
 */
#include <gtest/gtest.h>

#include "platform/Windows1252.h"

TEST(Windows1252Test, EveryByteSurvivesATripThroughText) {
    std::string all;
    // Zero is left out, which makes 255 bytes.
    for (int byte = 1; byte < 256; ++byte)
        all.push_back(static_cast<char>(byte));
    const QString text = FromWindows1252(all);
    ASSERT_EQ(text.size(), 255);
    EXPECT_EQ(ToWindows1252(text), all);
}

TEST(Windows1252Test, HighLettersAreTheirUnicodeCharacters) {
    EXPECT_EQ(FromWindows1252("\x80\x9f\xe9"), QString::fromUtf8("€Ÿé"));
    EXPECT_EQ(ToWindows1252(QString::fromUtf8("Š")), "\x8a");
    EXPECT_EQ(FromWindows1252(0x81), QChar(0x81));
    EXPECT_FALSE(ToWindows1252(QChar(0x3042)).has_value());
    // Within a string an unknown character becomes '?', while the single-character form returns no
    // value.
    EXPECT_EQ(ToWindows1252(QString::fromUtf8("aあb")), "a?b");
}
