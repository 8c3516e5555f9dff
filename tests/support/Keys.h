#pragma once

#include <QApplication>
#include <QtTest>

// Keys as the user types them: each to whatever has the keyboard at that moment, so the
// first key typed in a grid cell opens its editor and the editor takes the rest.
inline QWidget* focused() {
    return QApplication::focusWidget();
}

inline void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QVERIFY(focused());
    QTest::keyClick(focused(), Qt::Key(key), modifiers);
}

inline void type(const QString& text) {
    for (const QChar c : text) {
        QVERIFY(focused());
        QTest::keyClicks(focused(), QString(c));
    }
}
