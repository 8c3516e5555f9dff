#pragma once

#include "accounting/framework/GruposFiltro.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/DateEdit.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QTest>

// Sets one column's entry filters as a user would, from a short description, several
// filters separated by ';':
//   "fecha 2026-01-01 2026-01-31"   ticks the date filter, sets both dates
//   "numero 2 3"                    ticks the number filter, sets both numbers
//   "tipos 0 2"                     ticks the type filter and the items 0 and 2
//   "especiales 0"                  ticks the special-kind filter and item 0
inline void aplicarFiltros(TGrupoFiltrosAsiento* grupo, const QString& description) {
    for (const QString& filter : description.split(u';', Qt::SkipEmptyParts)) {
        const QStringList words = filter.split(u' ', Qt::SkipEmptyParts);
        const QString kind = words.value(0);
        if (kind == QLatin1String("fecha")) {
            grupo->chkFiltrarFecha->click();
            grupo->edtFechaDesde->setDate(QDate::fromString(words.value(1), Qt::ISODate));
            grupo->edtFechaHasta->setDate(QDate::fromString(words.value(2), Qt::ISODate));
        } else if (kind == QLatin1String("numero")) {
            grupo->chkFiltrarNumero->click();
            grupo->edtNumeroDesde->setValue(words.value(1).toInt());
            grupo->edtNumeroHasta->setValue(words.value(2).toInt());
        } else if (kind == QLatin1String("tipos") || kind == QLatin1String("especiales")) {
            const bool tipos = kind == QLatin1String("tipos");
            (tipos ? grupo->chkFiltrarTiposAsiento : grupo->chkFiltrarAsientosEspeciales)->click();
            ui::CheckListBox* list = tipos ? grupo->clbTiposAsiento : grupo->clbAsientosEspeciales;
            for (int i = 1; i < words.size(); ++i)
                list->item(words[i].toInt())->setCheckState(Qt::Checked);
        } else {
            QTest::qFail(qPrintable(QStringLiteral("unknown filter ") + filter), __FILE__,
                         __LINE__);
        }
    }
}
