#pragma once

#include <QObject>
#include <QPointer>
#include <QPushButton>

#include <functional>

class QAction;
class QKeyEvent;

namespace ui {

// Lets a window see the key presses and releases of all its controls before they do
// (the key is never consumed), the way a form with key preview does.
class KeyPreview : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(QKeyEvent*)>;

    KeyPreview(QWidget* window, Handler keyDown, Handler keyUp);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isFirstDelivery(QWidget* receiver, const QKeyEvent* event);

    QWidget* m_window;
    Handler m_keyDown;
    Handler m_keyUp;
    // The event last seen, to see each one once while Qt hands it on to parent widgets.
    const QEvent* m_lastEvent = nullptr;
    int m_lastType = 0;
    int m_lastKey = 0;
    QPointer<QWidget> m_lastReceiver;
};

// A key of the numeric keypad ("+", "*", "-"), whatever the shift state.
bool isKeypadKey(const QKeyEvent* event, int key);

// Gives an action a function-key shortcut that works wherever the focus is in its window.
void setWindowShortcut(QAction* action, int key);

// A push button bound to an action: a click runs the action, and the button follows the
// action's enabled state, visibility, hint (tool tip) and picture.
class ActionButton : public QPushButton {
    Q_OBJECT
public:
    explicit ActionButton(QWidget* parent = nullptr);

    QAction* action() const { return m_action; }
    // Null unbinds the button, which then keeps its last state.
    void setAction(QAction* action);

private:
    void follow();

    QPointer<QAction> m_action;
    QMetaObject::Connection m_changed;
};

} // namespace ui
