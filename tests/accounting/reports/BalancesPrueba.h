#pragma once

#include "LibrosBalance.h"

#include "../framework/ReportHostFixture.h"

#include "accounting/framework/StandardReport.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Export.h"
#include "platform/ui/DBGrid.h"

#include <QTemporaryDir>

#include <algorithm>

// Hand-worked books for the balance windows: the sample year 2026 with the entry types
// 10 "Ventas" and 20 "Compras", a postable account 210000 "Proveedores" opened by cost
// centre (so of chapter 1, the only one whose accounts may be), and four saved entries:
//   1  02/01  Ventas            Caja 1000,00 D / Capital Social 1000,00 H
//   2  20/01  without a type    Banco Nación 300,00 D / Caja 300,00 H
//   3  10/02  Compras           Proveedores 150,00 D / Banco Nación 150,00 H
//   4  25/02  Compras, special  Caja 40,00 D / Capital Social 40,00 H
// and one entry still being edited (VALIDO 0) that no balance may count. January:
// Caja 700, Banco 300, Capital -1000. February: Caja 40, Banco -150, Capital -40,
// Proveedores 150.
inline QString balancesPruebaSql() {
    return sampleBooksSql() + QStringLiteral(R"(
insert into TIPOS_ASIENTO (ID_TIPO_ASIENTO, REF_EJERCICIO, CODIGO, DESCRIPCION) values (2, 1, 20, 'Compras');
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
  values (6, 1, null, 1, '210000', 'Proveedores', 1, 2, 1, 0, 0);
insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL)
  values (2, 1, null, 1, 2, '2026-01-20', 'Depósito', null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (3, 2, 4, 'Banco', 300.00, null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (4, 2, 3, 'Caja', null, 300.00);
insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL)
  values (3, 1, 2, 1, 3, '2026-02-10', 'Pago', null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (5, 3, 6, 'Proveedores', 150.00, null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (6, 3, 4, 'Banco', null, 150.00);
insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL)
  values (4, 1, 2, 1, 4, '2026-02-25', 'Ajuste', 1);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (7, 4, 3, 'Caja', 40.00, null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (8, 4, 5, 'Capital', null, 40.00);
insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL)
  values (5, 1, 1, 0, 5, '2026-02-26', 'En edición', null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (9, 5, 3, 'Caja', 9999.00, null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (10, 5, 5, 'Capital', null, 9999.00);
set generator GEN_CUENTAS_ID to 6;
set generator GEN_TIPOS_ASIENTO_ID to 2;
set generator GEN_ASIENTOS_ID to 5;
set generator GEN_MOVIMIENTOS_ASIENTO_ID to 10;
)");
}

// The books open in the program, with its preview window registered.
struct LibrosBalances : LibrosPrueba {
    explicit LibrosBalances(const QString& extra = {})
        : LibrosPrueba(balancesPruebaSql() + extra) {}
};

// What a grid shows: per row, the display text of each named column.
inline QList<QStringList> filasGrilla(const ui::DBGrid* grid, const QStringList& columns) {
    QList<QStringList> rows;
    const QAbstractItemModel* model = grid->model();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        QStringList texts;
        for (const QString& column : columns)
            texts.append(model->index(row, grid->columnOf(column)).data().toString());
        rows.append(texts);
    }
    return rows;
}

inline QStringList piesGrilla(const ui::DBGrid* grid, const QStringList& columns) {
    QStringList texts;
    for (const QString& column : columns)
        texts.append(grid->footerText(grid->columnOf(column)));
    return texts;
}

using libros::item;
using libros::textos;

// A report exported as plain text and read back.
inline QString exportadoComoTexto(TfrmStandardReport& informe) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("informe.txt"));
    informe.ExportToFilter(report::TextExport(), file);
    QFile read(file);
    if (!read.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(read.readAll());
}

// The grid's rows and footer sums as an exported sheet holds them: for each grid row, the
// line of its code, and then the line of "TOTALES :", each as the code (or the label) and
// the cells under the amount columns' printed headings, read on the line itself or, for a
// report that prints the amounts below the code, that many lines below it. Amounts read
// as numbers ("#1000.00"), as the sheet must hold them; a value right of the code and the
// name but outside the headings' columns follows as "<column>=value".
inline QStringList xlsComoGrilla(TfrmStandardReport& informe, const QStringList& encabezados,
                                 const QList<QStringList>& filas, int debajo = 0) {
    const XlsSheet hoja = libros::exportadoComoXls(informe);
    if (!hoja.error().isEmpty())
        return {hoja.error()};
    const QList<int> columnas = hoja.columnsOf(encabezados);
    if (columnas.isEmpty())
        return {QStringLiteral("<no row holds the headings %1>").arg(encabezados.join(u'|'))};
    const int primera = *std::min_element(columnas.begin(), columnas.end());
    const auto linea = [&](const QString& clave) {
        const int row = hoja.rowOf(clave) + debajo;
        if (row < debajo)
            return QStringLiteral("<no row of %1>").arg(clave);
        QStringList celdas{clave};
        for (int c : columnas)
            celdas << hoja.cell(row, c);
        for (int c = primera; c < primera + 64; ++c)
            if (!columnas.contains(c) && !hoja.cell(row, c).isEmpty())
                celdas << QStringLiteral("%1=%2").arg(c).arg(hoja.cell(row, c));
        return celdas.join(u'|');
    };
    QStringList lineas;
    for (const QStringList& fila : filas)
        lineas << linea(fila.first());
    lineas << linea(QStringLiteral("TOTALES :"));
    return lineas;
}

// What xlsComoGrilla reads for a grid that shows filas (code, then the amounts) and pies.
inline QStringList grillaComoXls(const QList<QStringList>& filas, const QStringList& pies) {
    const auto numero = [](QString text) { return u'#' + text.remove(u'.').replace(u',', u'.'); };
    QStringList lineas;
    for (const QStringList& fila : filas) {
        QStringList celdas{fila.first()};
        for (qsizetype i = 1; i < fila.size(); ++i)
            celdas << numero(fila.at(i));
        lineas << celdas.join(u'|');
    }
    QStringList totales{QStringLiteral("TOTALES :")};
    for (const QString& pie : pies)
        totales << numero(pie);
    lineas << totales.join(u'|');
    return lineas;
}

// Rows of a statement run in a window's own transaction (its work rows), "<null>" for null.
inline QList<QStringList> filasEn(db::Transaction& transaction, const QString& sql) {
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
    return rows;
}
