#pragma once
// What a key press types, as the key filters of the boxes see it: the Windows-1252 byte of the
// character, a character that Windows-1252 cannot hold, or no character at all.

class QKeyEvent;

enum class TTypedKind {
    NoCharacter, // arrows, Tab, Delete (which X11 gives the text DEL), shortcuts such as Ctrl+V
    Byte,
    Foreign, // a character that Windows-1252 has no byte for
};

struct TTypedKey {
    TTypedKind Kind = TTypedKind::NoCharacter;
    unsigned char Byte = 0;
};

TTypedKey TypedKey(const QKeyEvent& Event);
