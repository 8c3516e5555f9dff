#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

// While a long command runs, the cursor of its button (and of the whole program) is the
// hourglass; it returns to the default when the command ends, also when it fails.
class TCursorEspera {
public:
    explicit TCursorEspera(QWidget* button)
        : m_button(button) {
        if (m_button)
            m_button->setCursor(Qt::WaitCursor);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TCursorEspera() {
        QApplication::restoreOverrideCursor();
        if (m_button)
            m_button->unsetCursor();
    }
    TCursorEspera(const TCursorEspera&) = delete;
    TCursorEspera& operator=(const TCursorEspera&) = delete;

private:
    QPointer<QWidget> m_button;
};
