/*
 * An application-wide event filter, owned by its window, that acts only on Return or Enter presses
 * sent to the focused widget of that window. Every other event and every other window passes
 * through untouched. Check boxes and radio buttons swallow the key or move on, other buttons are
 * clicked, and anything else gets a Tab or Backtab press made for it.
 */
#include "EnterAsTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QWidget>

namespace ui {

EnterAsTab::EnterAsTab(QWidget* window)
    : QObject(window)
    , m_window(window) {
    // Installed on the application, not the window, so the key is seen before any child widget can
    // use Enter for itself.
    qApp->installEventFilter(this);
}

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // The focus-widget test makes sure each press is handled once, at its target, and not again as
    // it passes to the parents.
    if (!widget || widget->window() != m_window || widget != QApplication::focusWidget())
        return false;
    const bool toggle = qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget);
    // Returning true consumes the key, so Enter on a toggle never reaches the window.
    if (toggle && !m_checkBoxesMoveOn)
        return true;
    // Any button that is not a toggle, such as a push button or a tool button, is clicked.
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !toggle) {
        button->click();
        return true;
    }
    // A Tab press, so the control and the window move the focus as they do for Tab.
    const bool backwards = key->modifiers() & Qt::ShiftModifier;
    QKeyEvent tab(QEvent::KeyPress, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                  backwards ? Qt::ShiftModifier : Qt::NoModifier);
    // Sent at once to the same widget; the original Enter is then consumed.
    QApplication::sendEvent(widget, &tab);
    return true;
}

} // namespace ui
