#pragma once
// Windows-1252 text where it meets a widget. The document holds bytes; every byte maps to one
// character and back, the five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) to U+0081 ... so that a name or a comment survives a trip through a box unchanged.

#include <QString>
#include <optional>
#include <string>
#include <string_view>

QString FromWindows1252(std::string_view Bytes);
QChar FromWindows1252(unsigned char Byte);

// The byte of a character, or nothing for a character that Windows-1252 cannot hold.
std::optional<unsigned char> ToWindows1252(QChar Character);
// The bytes of a text; characters that Windows-1252 cannot hold become '?'.
std::string ToWindows1252(const QString& Text);
// The bytes of a text, or nothing when it holds a character that Windows-1252 cannot hold.
std::optional<std::string> ExactWindows1252(const QString& Text);
