#pragma once
// An edit box that limits and filters only what the user types or pastes. A text that the program
// writes into it shows whole and as it stands, however long it is and whatever characters it holds.

#include <QLineEdit>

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

signals:
    // The user changed the text, by typing or pasting, after the limit and the filter. An edit that
    // leaves the text as it was changes nothing and is not reported.
    void Edited();

private:
    void UserEdited();

    int Limit;
    bool (*Allowed)(unsigned char);
    QString Held; // the text as it stood before the user's edit
};
