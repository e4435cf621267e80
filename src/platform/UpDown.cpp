/*
 * Turns presses of two arrows into steps of a wrapping position. A press steps once and starts a
 * timer with a longer first wait; each timeout sets the shorter interval and steps again, until
 * the release stops it. Presses and repeats share Step, where the callbacks refuse a change or
 * react to it.
 */
#include "platform/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int RepeatDelayMs = 400;
constexpr int RepeatIntervalMs = 100;

QToolButton* MakeArrow(Qt::ArrowType Type, QWidget* Parent) {
    auto* arrow = new QToolButton(Parent);
    arrow->setArrowType(Type);
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return arrow;
}

} // namespace

TUpDown::TUpDown(int Min, int Max, QWidget* Parent)
    : QWidget(Parent), UpArrow(MakeArrow(Qt::UpArrow, this)), DownArrow(MakeArrow(Qt::DownArrow, this)),
      Min(Min), Max(Max), CurrentPosition(Min) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(UpArrow);
    layout->addWidget(DownArrow);
    connect(UpArrow, &QToolButton::pressed, this, [this] { Press(1); });
    connect(DownArrow, &QToolButton::pressed, this, [this] { Press(-1); });
    connect(UpArrow, &QToolButton::released, &Repeat, &QTimer::stop);
    connect(DownArrow, &QToolButton::released, &Repeat, &QTimer::stop);
    connect(&Repeat, &QTimer::timeout, this, [this] {
        Repeat.setInterval(RepeatIntervalMs);
        Step(RepeatDelta);
    });
}

// Stored as given, so the caller has to keep it within Min and Max.
void TUpDown::SetPosition(int Position) {
    CurrentPosition = Position;
}

void TUpDown::ReleaseCapture() {
    Repeat.stop();
    UpArrow->setDown(false);
    DownArrow->setDown(false);
}

void TUpDown::Press(int Delta) {
    RepeatDelta = Delta;
    Repeat.stop();
    Step(Delta);
    QToolButton* arrow = Delta > 0 ? UpArrow : DownArrow;
    // A callback run by Step may have called ReleaseCapture. The arrow is then up, and a repeat
    // started now would have no release to stop it.
    if (arrow->isDown())
        Repeat.start(RepeatDelayMs);
}

void TUpDown::Step(int Delta) {
    // With Min 1 and Max 8, a step up from 8 gives 9 and wraps to 1; a step down from 1 gives 0
    // and wraps to 8.
    int next = CurrentPosition + Delta;
    if (next > Max)
        next = Min;
    else if (next < Min)
        next = Max;
    if (OnChanging && !OnChanging(next))
        return;
    // Stored before OnClick runs, so that the handler reads the new position.
    CurrentPosition = next;
    if (OnClick)
        OnClick();
}
