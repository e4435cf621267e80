#pragma once
// An edit box that limits and filters only what the user types or pastes. A text that the program
// writes into it shows whole and as it stands, however long it is and whatever characters it holds;
// Undo and Redo give back exactly the texts that the user's edits left, and never one from before
// the program's last write.

#include <QLineEdit>
#include <vector>

// What the user's edit of a box leaves. Of the characters that the edit added, those that `Allowed`
// refuses (by their Windows-1252 byte; a character without one is refused too) are dropped, and of the
// rest only as many as keep the text within `Limit`; the characters that the box held before stay as
// they stood. Without `Allowed` every added character may stay. `Cursor` comes in as the cursor after
// the edit, which stands behind what the edit added, and goes out behind what was kept of it.
struct TUserEdit {
    QString Text;
    int Cursor = 0;
};
TUserEdit LimitUserEdit(const QString& Before, const QString& After, int Cursor, int Limit,
                        bool (*Allowed)(unsigned char));

class TEditBox : public QLineEdit {
    Q_OBJECT
public:
    TEditBox(int TypingLimit, bool (*Allowed)(unsigned char), QWidget* Parent = nullptr);

    int TypingLimit() const { return Limit; }

    // The program's write, a load of the box: it shows `Text`, and its Undo history starts afresh,
    // also when it showed that text already (a channel or a memory that holds the same text as the
    // one before). The cursor and the selection then stay as they were. A write of the program's
    // through QLineEdit (setText, clear) starts the history afresh only when it changes the text: Qt
    // reports no other.
    void WriteText(const QString& Text);

    // Every character of the text that the user's edit leaves, after the limit and the filter, goes
    // through `Map` (small letters to capitals, say): the box holds the text so mapped, as part of the
    // user's edit, which Undo takes back whole. Undo and Redo give back their texts as they stood.
    // Without a map (the default) the characters stay as they are.
    void SetCharacterMap(QChar (*Map)(QChar)) { CharacterMap = Map; }

signals:
    // The user changed the text, by typing, pasting, Undo or Redo, after the limit and the filter. An
    // edit that leaves the text as it was changes nothing and is not reported.
    void Edited();

protected:
    // Undo and Redo, by their keys and on the context menu, go through the box's own history.
    void keyPressEvent(QKeyEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;

private:
    void UserEdited();
    void ClearHistory();
    void Undo();
    void Redo();
    // Takes the last text of `From` back into the box, the text it replaces onto `To`.
    void Restore(std::vector<QString>& From, std::vector<QString>& To);

    int Limit;
    bool (*Allowed)(unsigned char);
    QChar (*CharacterMap)(QChar) = nullptr;
    // The text as the box last left it, by the user's edit or by Undo and Redo; a change to any other
    // text is a write of the program's.
    QString Held;
    // The texts before the user's edits, and those that Undo took away. QLineEdit's own history cannot
    // serve: a correction of an edit is a write, and a write clears it. A write of the program's
    // clears these too.
    std::vector<QString> UndoTexts;
    std::vector<QString> RedoTexts;
};
