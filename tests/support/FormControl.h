#pragma once
// Reaching a control (or timer) that a form keeps to itself: each carries its name in the form as its
// object name.

#include <QObject>
#include <QString>
#include <gtest/gtest.h>

template <typename T> T* Control(const QObject& Form, const char* Name) {
    T* found = Form.findChild<T*>(QLatin1String(Name));
    EXPECT_NE(found, nullptr) << Name;
    return found;
}
