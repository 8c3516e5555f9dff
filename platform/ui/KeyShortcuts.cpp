#include "KeyShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

namespace ui {

KeyPreview::KeyPreview(QWidget* window, Handler keyDown, Handler keyUp)
    : QObject(window)
    , m_window(window)
    , m_keyDown(std::move(keyDown))
    , m_keyUp(std::move(keyUp)) {
    qApp->installEventFilter(this);
}

bool KeyPreview::isFirstDelivery(QWidget* receiver, const QKeyEvent* event) {
    const bool propagated = event == m_lastEvent && event->type() == m_lastType &&
                            event->key() == m_lastKey && m_lastReceiver &&
                            receiver->isAncestorOf(m_lastReceiver);
    m_lastEvent = event;
    m_lastType = event->type();
    m_lastKey = event->key();
    m_lastReceiver = receiver;
    return !propagated;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!isFirstDelivery(widget, key))
        return false;
    const Handler& handler = event->type() == QEvent::KeyPress ? m_keyDown : m_keyUp;
    if (handler)
        handler(key);
    return false;
}

bool isKeypadKey(const QKeyEvent* event, int key) {
    return (event->modifiers() & Qt::KeypadModifier) && event->key() == key;
}

void setWindowShortcut(QAction* action, int key) {
    action->setShortcut(QKeySequence(key));
    action->setShortcutContext(Qt::WindowShortcut);
}

ActionButton::ActionButton(QWidget* parent)
    : QPushButton(parent) {
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_action)
            m_action->trigger();
    });
}

void ActionButton::setAction(QAction* action) {
    disconnect(m_changed);
    m_action = action;
    if (!action)
        return;
    m_changed = connect(action, &QAction::changed, this, &ActionButton::follow);
    follow();
}

void ActionButton::follow() {
    if (!m_action)
        return;
    setEnabled(m_action->isEnabled());
    setVisible(m_action->isVisible());
    setToolTip(m_action->toolTip());
    setIcon(m_action->icon());
}

} // namespace ui
