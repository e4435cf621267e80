#pragma once
// A spin button of two arrows, up and down, over a position from Min to Max that wraps at both ends.
// Before the position changes it asks OnChanging, which may refuse the change; after a change it calls
// OnClick. Holding an arrow down repeats the step. The arrows take no focus.

#include <QTimer>
#include <QWidget>
#include <functional>

class QToolButton;

class TUpDown : public QWidget {
    Q_OBJECT
public:
    TUpDown(int Min, int Max, QWidget* Parent = nullptr);

    int Position() const { return CurrentPosition; }
    // Sets the position as a write of the program: nothing is asked or called.
    void SetPosition(int Position);
    // Lets go of a held arrow: it is no longer shown pressed and stops repeating. For a handler that
    // showed a modal box while the arrow was held, which took the mouse release away from it.
    void ReleaseCapture();

    std::function<bool(int NewPosition)> OnChanging;
    std::function<void()> OnClick;

    QToolButton* UpArrow;
    QToolButton* DownArrow;

private:
    void Press(int Delta);
    void Step(int Delta);

    int Min;
    int Max;
    int CurrentPosition;
    int RepeatDelta = 0;
    QTimer Repeat;
};
