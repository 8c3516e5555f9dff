#pragma once

#include "accounting/entries/Asiento.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

#include "support/Keys.h"

// A cell of the lines grid given the focus, as a click on it does.
inline void focusLineCell(TfrmAsiento* editor, int row, const QString& column) {
    editor->grdMovimientos->setFocus();
    QTRY_VERIFY(editor->grdMovimientos->hasFocus() || editor->grdMovimientos->cellEditor());
    editor->dtsMovimientos->setCurrentRow(row);
    editor->grdMovimientos->setFocusedColumn(column);
    QCOMPARE(editor->grdMovimientos->focusedColumnName(), column);
}
