#pragma once

#include <QWidget>
#include <QWindow>
#include <QtTest>

// Input as the window system delivers it: to the native window that shows the widget, where
// Qt drops what a modal window blocks. A key or click sent straight to a widget passes even
// then, so it cannot tell whether a user could reach the widget.
inline void clickOnWindow(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), button, {}, widget->mapTo(top, widget->rect().center()));
}

inline void keyOnWindow(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(widget->window()->windowHandle(), key, modifiers);
}
