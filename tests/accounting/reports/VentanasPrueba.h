#pragma once

#include "accounting/framework/WindowFixture.h"

#include "platform/ui/DBGrid.h"

#include <QPointer>
#include <QtTest>

// The report windows a test opened, each shown as the active window, as a user finds it,
// and all deleted after the test (cerrar, from the test's cleanup), so the next test starts
// from the main window alone. A window already gone is skipped.
class VentanasPrueba {
public:
    // Kept and shown; a window that did not become active is said in the log.
    template <typename W> W* mostrar(W* window) {
        append(window);
        if (!showActive(window))
            qWarning("%s did not become active", qPrintable(window->objectName()));
        return window;
    }

    // Kept without being shown (a window the test shows itself, or never).
    template <typename W> W* append(W* window) {
        m_windows.append(window);
        return window;
    }

    void cerrar() {
        for (const QPointer<QWidget>& window : std::as_const(m_windows))
            delete window.data();
        m_windows.clear();
    }

private:
    QList<QPointer<QWidget>> m_windows;
};

// Clicks the grid's row as a user does (the data set follows).
inline void elegirFila(ui::DBGrid* grid, int row) {
    const QRect cell = grid->visualRect(grid->model()->index(grid->viewRow(row), 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}
