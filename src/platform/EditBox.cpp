#include "platform/EditBox.h"

#include <algorithm>

#include "platform/Windows1252.h"

TUserEdit LimitUserEdit(const QString& Before, const QString& After, int Cursor, int Limit,
                        bool (*Allowed)(unsigned char)) {
    // What follows the cursor is what the box held there before; what the edit added lies between the
    // text that both share at the start and the text that both share at the end.
    const qsizetype cursor = std::clamp<qsizetype>(Cursor, 0, After.size());
    const qsizetype sharedEndMax = std::min(After.size() - cursor, Before.size());
    qsizetype sharedEnd = 0;
    while (sharedEnd < sharedEndMax &&
           Before[Before.size() - 1 - sharedEnd] == After[After.size() - 1 - sharedEnd])
        ++sharedEnd;
    const qsizetype sharedStartMax = std::min(Before.size(), After.size()) - sharedEnd;
    qsizetype sharedStart = 0;
    while (sharedStart < sharedStartMax && Before[sharedStart] == After[sharedStart])
        ++sharedStart;

    const QString added = After.mid(sharedStart, After.size() - sharedEnd - sharedStart);
    const qsizetype room = std::max<qsizetype>(0, Limit - (sharedStart + sharedEnd));
    QString kept;
    for (QChar c : added) {
        if (kept.size() == room)
            break;
        const std::optional<unsigned char> byte = ToWindows1252(c);
        if (!Allowed || (byte && Allowed(*byte)))
            kept += c;
    }
    return {After.left(sharedStart) + kept + After.right(sharedEnd),
            static_cast<int>(sharedStart + kept.size())};
}

TEditBox::TEditBox(int TypingLimit, bool (*Allowed)(unsigned char), QWidget* Parent)
    : QLineEdit(Parent), Limit(TypingLimit), Allowed(Allowed) {
    // The user's edit is reported before the change of the text that it makes, the program's writes
    // only by that change.
    connect(this, &QLineEdit::textEdited, this, &TEditBox::UserEdited);
    connect(this, &QLineEdit::textChanged, this, [this] { Held = text(); });
}

void TEditBox::UserEdited() {
    const QString before = Held; // the correction below is a write of the box's own and moves Held
    const TUserEdit edit = LimitUserEdit(before, text(), cursorPosition(), Limit, Allowed);
    if (edit.Text != text()) {
        setText(edit.Text);
        setCursorPosition(edit.Cursor);
    }
    if (text() != before)
        emit Edited();
}
