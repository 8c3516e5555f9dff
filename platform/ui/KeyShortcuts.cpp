/*
 * Lets a window see its keys before its widgets do, through application-wide event filters.
 * KeyPreview reports each press and release to its handlers; KeyPressPreview lets its handler
 * consume or replace a press. Qt offers an ignored key again to the receiver's parents, so both
 * filters remember the last event and receiver to skip those repeat offers. Also holds helpers for
 * keypad keys and window shortcuts, and a button that mirrors and triggers a QAction.
 */
#include "KeyShortcuts.h"

#include "Command.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

namespace ui {

KeyPreview::KeyPreview(QWidget* window, Handler keyDown, Handler keyUp)
    : QObject(window)
    , m_window(window)
    , m_keyDown(std::move(keyDown))
    , m_keyUp(std::move(keyUp)) {
    // Installed on the application, so it also sees widgets that join the window later; as the
    // window's child it is destroyed with the window.
    qApp->installEventFilter(this);
}

bool KeyPreview::isFirstDelivery(QWidget* receiver, const QKeyEvent* event) {
    // A repeat offer is the same event object, type and key reaching an ancestor of the last
    // receiver. E.g. an edit ignores F5 and Qt offers it to the edit's parent; that second call
    // returns false.
    const bool propagated = event == m_lastEvent && event->type() == m_lastType &&
                            event->key() == m_lastKey && m_lastReceiver &&
                            receiver->isAncestorOf(m_lastReceiver);
    // Recorded for repeat offers too, so the next parent up is compared against this one.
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
    // Widgets of other windows, pop-ups included, are not previewed.
    if (!widget || widget->window() != m_window)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!isFirstDelivery(widget, key))
        return false;
    const Handler& handler = event->type() == QEvent::KeyPress ? m_keyDown : m_keyUp;
    if (handler)
        handler(key);
    // Never stops the key: the handlers only watch.
    return false;
}

PreviewedKey::PreviewedKey(const QKeyEvent* event)
    : m_key(event->key())
    , m_text(event->text())
    , m_modifiers(event->modifiers()) {}

void PreviewedKey::replace(int key, const QString& text) {
    m_key = key;
    m_text = text;
    m_replaced = true;
}

KeyPressPreview::KeyPressPreview(QWidget* window, Handler handler)
    : QObject(window)
    , m_window(window)
    , m_handler(std::move(handler)) {
    qApp->installEventFilter(this);
}

namespace {
// The widget belongs to the window, directly or through popups it opened (a drop-down),
// but not through another window it owns (a message box).
bool belongsTo(const QWidget* widget, const QWidget* window) {
    const QWidget* w = widget->window();
    // Climbs from a pop-up to the window of the widget that opened it, again for nested pop-ups; a
    // window that is not a pop-up stops the climb.
    while (w && w != window && w->windowType() == Qt::Popup && w->parentWidget())
        w = w->parentWidget()->window();
    return w == window;
}
} // namespace

bool KeyPressPreview::eventFilter(QObject* watched, QEvent* event) {
    // m_sending keeps the replacement press sent below from being previewed again.
    if (event->type() != QEvent::KeyPress || m_sending)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !belongsTo(widget, m_window))
        return false;
    // Qt offers a key the receiver ignored to its parents: the preview saw it already.
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    // Compares the text as well, and needs no type check since only presses get this far.
    const bool propagated = event == m_lastEvent && keyEvent->key() == m_lastKey &&
                            keyEvent->text() == m_lastText && m_lastReceiver &&
                            widget != m_lastReceiver && widget->isAncestorOf(m_lastReceiver);
    m_lastEvent = event;
    m_lastKey = keyEvent->key();
    m_lastText = keyEvent->text();
    m_lastReceiver = widget;
    if (propagated)
        return false;
    PreviewedKey key(keyEvent);
    key.m_receiver = widget;
    if (m_handler)
        m_handler(key);
    // A consumed key is swallowed, and no widget receives it.
    if (key.isConsumed())
        return true;
    if (!key.isReplaced())
        return false;
    // Sent to the same widget with the previewed modifiers and the original auto-repeat flag; the
    // original press is then swallowed.
    QKeyEvent replacement(QEvent::KeyPress, key.key(), key.modifiers(), key.text(),
                          keyEvent->isAutoRepeat());
    m_sending = true;
    QCoreApplication::sendEvent(widget, &replacement);
    m_sending = false;
    return true;
}

bool isKeypadKey(const QKeyEvent* event, int key) {
    // Qt marks keypad keys with Qt::KeypadModifier, which tells the keypad Enter from the main
    // Enter key.
    return (event->modifiers() & Qt::KeypadModifier) && event->key() == key;
}

void setWindowShortcut(QAction* action, int key) {
    action->setShortcut(QKeySequence(key));
    // WindowShortcut: the key works while focus is anywhere in the window of the action's parent
    // widget.
    action->setShortcutContext(Qt::WindowShortcut);
}

ActionButton::ActionButton(QWidget* parent)
    : QPushButton(parent) {
    connect(this, &QPushButton::clicked, this, [this] {
        // commandDone is emitted only when triggerCommand reports that the command ran.
        if (m_action && triggerCommand(m_action))
            emit commandDone();
    });
}

void ActionButton::setAction(QAction* action) {
    // Drops the link to the previous action, if any, so its changes no longer reach this button.
    disconnect(m_changed);
    m_action = action;
    // A null action leaves the button's look as it was, and clicks then do nothing.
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
    // The action's text is not copied; only its enabled state, visibility, tooltip and icon.
    setIcon(m_action->icon());
}

} // namespace ui
