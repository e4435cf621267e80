#include "platform/EditBox.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>

#include "platform/Windows1252.h"

namespace {

// Where `After` differs from `Before`: how many characters at the start and at the end both share.
// The end is taken first, and no longer than `SharedEndMax`.
struct TSharedEnds {
    qsizetype Start = 0;
    qsizetype End = 0;
};
TSharedEnds SharedEnds(const QString& Before, const QString& After, qsizetype SharedEndMax) {
    TSharedEnds shared;
    const qsizetype endMax = std::min(SharedEndMax, Before.size());
    while (shared.End < endMax &&
           Before[Before.size() - 1 - shared.End] == After[After.size() - 1 - shared.End])
        ++shared.End;
    const qsizetype startMax = std::min(Before.size(), After.size()) - shared.End;
    while (shared.Start < startMax && Before[shared.Start] == After[shared.Start])
        ++shared.Start;
    return shared;
}

} // namespace

TUserEdit LimitUserEdit(const QString& Before, const QString& After, int Cursor, int Limit,
                        bool (*Allowed)(unsigned char)) {
    // What follows the cursor is what the box held there before; what the edit added lies between the
    // text that both share at the start and the text that both share at the end.
    const qsizetype cursor = std::clamp<qsizetype>(Cursor, 0, After.size());
    const TSharedEnds shared = SharedEnds(Before, After, After.size() - cursor);

    const QString added = After.mid(shared.Start, After.size() - shared.End - shared.Start);
    const qsizetype room = std::max<qsizetype>(0, Limit - (shared.Start + shared.End));
    QString kept;
    for (QChar c : added) {
        if (kept.size() == room)
            break;
        const std::optional<unsigned char> byte = ToWindows1252(c);
        if (!Allowed || (byte && Allowed(*byte)))
            kept += c;
    }
    return {After.left(shared.Start) + kept + After.right(shared.End),
            static_cast<int>(shared.Start + kept.size())};
}

TEditBox::TEditBox(int TypingLimit, bool (*Allowed)(unsigned char), QWidget* Parent)
    : QLineEdit(Parent), Limit(TypingLimit), Allowed(Allowed) {
    // The user's edit is reported before the change of the text that it makes, the program's writes
    // only by that change.
    connect(this, &QLineEdit::textEdited, this, &TEditBox::UserEdited);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (text() != Held)
            ClearHistory();
    });
}

void TEditBox::WriteText(const QString& Text) {
    if (Text != text())
        setText(Text);
    ClearHistory();
}

void TEditBox::ClearHistory() {
    Held = text();
    UndoTexts.clear();
    RedoTexts.clear();
}

void TEditBox::UserEdited() {
    const QString before = Held;
    TUserEdit edit = LimitUserEdit(before, text(), cursorPosition(), Limit, Allowed);
    if (CharacterMap)
        for (QChar& c : edit.Text)
            c = CharacterMap(c);
    Held = edit.Text; // before the correction, which is then no write of the program's
    if (edit.Text != text()) {
        setText(edit.Text);
        setCursorPosition(edit.Cursor);
    }
    if (Held == before)
        return;
    UndoTexts.push_back(before);
    RedoTexts.clear();
    emit Edited();
}

void TEditBox::Undo() {
    Restore(UndoTexts, RedoTexts);
}

void TEditBox::Redo() {
    Restore(RedoTexts, UndoTexts);
}

void TEditBox::Restore(std::vector<QString>& From, std::vector<QString>& To) {
    if (From.empty())
        return;
    const QString replaced = Held;
    To.push_back(replaced);
    Held = From.back();
    From.pop_back();
    setText(Held);
    // The cursor stands behind what changed: behind what came back, or where what went away stood.
    setCursorPosition(int(Held.size() - SharedEnds(replaced, Held, Held.size()).End));
    emit Edited();
}

void TEditBox::keyPressEvent(QKeyEvent* Event) {
    if (Event->matches(QKeySequence::Undo))
        Undo();
    else if (Event->matches(QKeySequence::Redo))
        Redo();
    else
        QLineEdit::keyPressEvent(Event);
}

void TEditBox::contextMenuEvent(QContextMenuEvent* Event) {
    QMenu* menu = createStandardContextMenu();
    // QLineEdit's Undo and Redo items, known by their captions (as QLineEdit translates them), are
    // turned to the box's own history.
    for (QAction* item : menu->actions()) {
        const bool undo = item->text().startsWith(QLineEdit::tr("&Undo"));
        if (!undo && !item->text().startsWith(QLineEdit::tr("&Redo")))
            continue;
        disconnect(item, &QAction::triggered, nullptr, nullptr);
        connect(item, &QAction::triggered, this, undo ? &TEditBox::Undo : &TEditBox::Redo);
        item->setEnabled(!(undo ? UndoTexts : RedoTexts).empty());
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(Event->globalPos());
}
