#pragma once

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>

// Cancels every modal dialog that opens while it lives, as a user pressing Esc would,
// and remembers the class of each, so a test that clicks commands neither hangs on the
// windows they open nor misses that they opened.
class ModalCloser : public QObject {
public:
    ModalCloser() {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                m_closed.append(QString::fromLatin1(dialog->metaObject()->className()));
                dialog->reject();
            }
        });
        m_timer.start(20);
    }

    const QStringList& closed() const { return m_closed; }

private:
    QTimer m_timer;
    QStringList m_closed;
};
