/*
 * Converts between single bytes and Qt's UTF-16 characters, with one table of 32 entries for the
 * irregular range. Decoding indexes that table and encoding searches it, so the two stay inverse
 * only while no value in it repeats. The text functions go through the single-character ones and
 * differ in how they treat a character without a byte.
 */
#include "platform/Windows1252.h"

#include <array>

namespace {

// Unicode of the bytes 0x80-0x9F; the undefined ones stand for themselves.
constexpr std::array<char16_t, 32> HighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

} // namespace

QChar FromWindows1252(unsigned char Byte) {
    // Byte 0x80 takes entry 0, U+20AC, and 0x9F the last, U+0178.
    if (Byte >= 0x80 && Byte <= 0x9F)
        return QChar(HighControls[Byte - 0x80]);
    return QChar(static_cast<char16_t>(Byte));
}

QString FromWindows1252(std::string_view Bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(Bytes.size()));
    for (char byte : Bytes)
        text.append(FromWindows1252(static_cast<unsigned char>(byte)));
    return text;
}

std::optional<unsigned char> ToWindows1252(QChar Character) {
    const char16_t code = Character.unicode();
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<unsigned char>(code);
    // U+2022 is found at index 21 and gives 0x95; U+0080 is in no entry and gives nothing.
    for (std::size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] == code)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::string ToWindows1252(const QString& Text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(Text.size()));
    for (QChar ch : Text)
        bytes.push_back(static_cast<char>(ToWindows1252(ch).value_or('?')));
    return bytes;
}

std::optional<std::string> ExactWindows1252(const QString& Text) {
    std::string bytes;
    for (QChar ch : Text) {
        const std::optional<unsigned char> byte = ToWindows1252(ch);
        if (!byte)
            return std::nullopt;
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}
