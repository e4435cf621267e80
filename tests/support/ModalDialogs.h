#pragma once
// Acting on the modal dialog that a command opens: the command blocks in the dialog's own event loop,
// so the test sets its action up first and the action runs once the dialog is shown.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

inline void WhenModalShown(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}
