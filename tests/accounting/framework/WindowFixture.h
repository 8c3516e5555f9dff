#pragma once

#include "support/MessageRecorder.h"
#include "support/ProgramFolderFixture.h"
#include "support/TestDatabase.h"

#include "accounting/datamodule/Source.h"
#include "accounting/mainwindow/Main.h"
#include "accounting/mainwindow/Splash.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// The program as the windows find it: a fresh database seeded with rows, "config.dat"
// pointing at it with company 1 current, and the main window with its data module.
class WindowFixture {
public:
    explicit WindowFixture(const QString& seed, Seeding seeding = Seeding::Plain) {
        QCoreApplication::setApplicationVersion(QStringLiteral("1.2.0.0"));
        if (!seed.isEmpty())
            m_db.runSql(seed, seeding);
        m_folder.writeConfig("[BASE_DE_DATOS]\nPATH=" + m_db.path().toUtf8() +
                             "\n[GENERAL]\nEMPRESA_ACTUAL=1\n");
        m_main = std::make_unique<TfrmMain>();
        // The splash would otherwise stay the active window until its timer closes it.
        if (frmSplash)
            frmSplash->close();
        QCoreApplication::processEvents();
    }

    QString path() const { return m_db.path(); }

    // Boxes no test asked for (a test's own recorder takes them while it lives).
    const MessageRecorder& strayMessages() const { return m_stray; }

    // Rows as another connection reads them: only what was committed.
    QList<QStringList> committed(const QString& sql) const {
        db::Database other;
        other.setDatabaseName(m_db.path());
        other.open();
        db::Transaction transaction(other);
        transaction.start();
        db::Statement statement(transaction, sql);
        statement.execute();
        QList<QStringList> rows;
        while (statement.next()) {
            QStringList row;
            for (int c = 0; c < statement.columnCount(); ++c)
                row.append(statement.value(c).isNull() ? QStringLiteral("<null>")
                                                       : statement.value(c).toString());
            rows.append(row);
        }
        transaction.commit();
        return rows;
    }

private:
    MessageRecorder m_stray; // no real box may open and wait for a user
    TestDatabase m_db;
    ProgramFolderFixture m_folder;
    std::unique_ptr<TfrmMain> m_main;
};

// Runs action on the next modal window that opens (other than the one given), as a
// user answers a dialog; the window is found from a timer while its modal loop runs.
inline void whenModal(std::function<void(QDialog*)> action, QWidget* besides = nullptr) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, action, besides, tries] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == besides || !dialog->isVisible()) {
            if (++*tries > 600) { // no window came: give up rather than act on a later one
                qWarning("whenModal: no modal window opened");
                timer->stop();
                timer->deleteLater();
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        QPointer<QDialog> shown = dialog;
        QApplication::setActiveWindow(dialog);
        action(dialog);
        // A check that failed inside the action leaves the window open: close it, so the
        // test reports the failure instead of waiting for a user.
        if (shown && shown->isVisible())
            QTimer::singleShot(3000, shown, [shown] {
                if (shown && shown->isVisible()) {
                    qWarning("whenModal: the window was left open; closing it");
                    shown->reject();
                }
            });
    });
    timer->start();
}

// Shows a window as the active one, so its shortcuts and focus work as for a user.
inline bool showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

template <typename T> T* child(QObject* window, const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qWarning("no control named %s", name);
    return found;
}
