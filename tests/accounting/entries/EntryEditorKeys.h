#pragma once

#include "accounting/entries/Asiento.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QtTest>

// Keys to the entry editor as a user types them.

inline QWidget* focused() {
    return QApplication::focusWidget();
}

inline void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QVERIFY(focused());
    QTest::keyClick(focused(), Qt::Key(key), modifiers);
}

// Each character to whatever has the keyboard at that moment (the first key typed in a
// cell opens its editor, which takes the rest).
inline void type(const QString& text) {
    for (const QChar c : text) {
        QVERIFY(focused());
        QTest::keyClicks(focused(), QString(c));
    }
}

// A cell of the lines grid given the focus, as a click on it does.
inline void focusLineCell(TfrmAsiento* editor, int row, const QString& column) {
    editor->grdMovimientos->setFocus();
    QTRY_VERIFY(editor->grdMovimientos->hasFocus() || editor->grdMovimientos->cellEditor());
    editor->dtsMovimientos->setCurrentRow(row);
    editor->grdMovimientos->setFocusedColumn(column);
    QCOMPARE(editor->grdMovimientos->focusedColumnName(), column);
}
