/*
 * Sorts a key press by its text: keys that type nothing drop out first, then the character is
 * looked up in Windows-1252.
 */
#include "platform/TypedKey.h"

#include <QKeyEvent>

#include "platform/Windows1252.h"

TTypedKey TypedKey(const QKeyEvent& Event) {
    const QString text = Event.text();
    const int code = Event.key();
    if (text.isEmpty() || code == Qt::Key_Tab || code == Qt::Key_Backtab || code == Qt::Key_Delete ||
        (Event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return {};
    // A surrogate pair, such as an emoji, has size 2 and so becomes Foreign.
    const std::optional<unsigned char> byte = text.size() == 1 ? ToWindows1252(text.front()) : std::nullopt;
    if (!byte)
        return {TTypedKind::Foreign};
    return {TTypedKind::Byte, *byte};
}
