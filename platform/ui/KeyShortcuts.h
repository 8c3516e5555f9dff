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

// One key press as a window's key preview sees it, before the focused control: the
// preview may let it through, consume it, or put another character in its place.
class PreviewedKey {
public:
    PreviewedKey(const QKeyEvent* event);

    int key() const { return m_key; }
    QString text() const { return m_text; }
    Qt::KeyboardModifiers modifiers() const { return m_modifiers; }
    QWidget* receiver() const { return m_receiver; }

    void consume() { m_consumed = true; }
    bool isConsumed() const { return m_consumed; }
    // The focused control receives this key instead (a '.' typed as ',', say).
    void replace(int key, const QString& text);
    bool isReplaced() const { return m_replaced; }

private:
    friend class KeyPressPreview;
    int m_key;
    QString m_text;
    Qt::KeyboardModifiers m_modifiers;
    QWidget* m_receiver = nullptr;
    bool m_consumed = false;
    bool m_replaced = false;
};

// Shows a window every key press of its controls (popups it owns included) before they
// see it, with the power to consume or replace the key: the form's key-press preview.
class KeyPressPreview : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(PreviewedKey&)>;

    KeyPressPreview(QWidget* window, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    Handler m_handler;
    const QEvent* m_lastEvent = nullptr; // seen once while Qt hands it on to parents
    int m_lastKey = 0;
    QString m_lastText;
    QPointer<QWidget> m_lastReceiver;
    bool m_sending = false;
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

signals:
    // The command ran from a click without an error: a dialog's button closes it here, so a
    // command that failed leaves the dialog open.
    void commandDone();

private:
    void follow();

    QPointer<QAction> m_action;
    QMetaObject::Connection m_changed;
};

} // namespace ui
