#pragma once
// Reaching the controls that a form keeps to itself: by their object names, as the form names them.

#include <QDialog>
#include <QList>
#include <QObject>
#include <QString>
#include <gtest/gtest.h>

// The control of type T named `Name` among the children of `Root`, at any depth. The dialogs that
// `Root` owns are found, but not the controls inside them: those are the dialogs' own and may share a
// name with one of `Root`. The test fails, and the result is null, unless exactly one control matches.
template <typename T> T* FindControl(const QObject& Root, const char* Name) {
    const QString name = QString::fromLatin1(Name);
    QList<T*> found;
    const auto search = [&](const auto& Self, const QObject& Parent) -> void {
        for (QObject* child : Parent.children()) {
            if (T* control = qobject_cast<T*>(child); control && child->objectName() == name)
                found.append(control);
            if (!qobject_cast<QDialog*>(child))
                Self(Self, *child);
        }
    };
    search(search, Root);
    if (found.size() == 1)
        return found.first();
    ADD_FAILURE() << found.size() << " controls named " << Name << " of the type asked for";
    return nullptr;
}
