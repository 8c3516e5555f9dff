#pragma once

#include "Isql.h"

#include <QString>
#include <QStringList>

// What the year-end tests read back from a database after a process (the special entries'
// lines, the balances left, everything a process could change), and the close of the books
// of YearEndBooks.h as a script, with what it gives.

// A close (or a renumbering) runs only in a transaction that holds the entries and their
// lines reserved for protected write, as the dialogs start it: the tables, and an isql script's
// line that ends the running transaction and starts such a one.
inline const QStringList kReservedTables = {QStringLiteral("ASIENTOS"),
                                            QStringLiteral("MOVIMIENTOS_ASIENTO")};
inline const QString kReservedEntries =
    QStringLiteral("commit;\nset transaction read committed no record_version no wait reserving "
                   "ASIENTOS, MOVIMIENTOS_ASIENTO for protected write;\n");

inline const QString kClose =
    kReservedEntries +
    QStringLiteral("execute procedure GENERAR_ASIENTO_RESULTADO 1, 7;\n"
                   "execute procedure GENERAR_CIERRE_PATRIMONIO 1;\n"
                   "update EJERCICIOS set CERRADO = 1 where ID_EJERCICIO = 1;\n");
inline const QString kClosed = QStringLiteral(
    "El ejercicio está cerrado: no se pueden agregar, modificar ni eliminar sus asientos.");

// The lines of the special entries of a year: "kind date code debit credit centre", in
// entry number and line order.
inline QStringList specialLines(const QString& database, int year) {
    QStringList lines;
    for (const QStringList& row :
         isqlQuery(database,
                   QStringLiteral(
                       "select A.ASIENTO_ESPECIAL, A.FECHA, C.CODIGO, coalesce(M.DEBE, 0),"
                       " coalesce(M.HABER, 0), coalesce(CC.DESCRIPCION, '-'), A.VALIDO"
                       " from ASIENTOS A join MOVIMIENTOS_ASIENTO M on M.REF_ASIENTO = A.ID_ASIENTO"
                       " join CUENTAS C on C.ID_CUENTA = M.REF_CUENTA"
                       " left join CENTROS_COSTOS CC on CC.ID_CENTRO_COSTO = M.REF_CENTRO_COSTO"
                       " where A.REF_EJERCICIO = %1 and A.ASIENTO_ESPECIAL is not null"
                       " order by A.NUMERO, M.ID_MOVIMIENTO;")
                       .arg(year)))
        lines << row.join(u' ');
    return lines;
}

// Balance per account code of a year's saved entries, accounts with no balance left out.
inline QStringList balances(const QString& database, int year) {
    QStringList list;
    for (const QStringList& row :
         isqlQuery(database,
                   QStringLiteral(
                       "select CODIGO, SALDO from BALANCE_SALDOS(%1, 0, null, null, 0, null, null,"
                       " 0, null, null, 0, null, 0) where SALDO <> 0 order by CODIGO;")
                       .arg(year)))
        list << row.join(u' ');
    return list;
}

// Everything a process could change, to show that a refusal or a killed run changed nothing.
inline QString snapshot(const QString& database) {
    QStringList rows;
    const char* queries[] = {
        "select ID_ASIENTO, REF_EJERCICIO, NUMERO, VALIDO, coalesce(ASIENTO_ESPECIAL, 0) from "
        "ASIENTOS order by 1;",
        "select ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, coalesce(DEBE, 0), coalesce(HABER, 0) from "
        "MOVIMIENTOS_ASIENTO order by 1;",
        "select ID_EJERCICIO, CERRADO from EJERCICIOS order by 1;",
        "select ID_CUENTA, REF_EJERCICIO, CODIGO from CUENTAS order by 1;",
        "select ID_CENTRO_COSTO, REF_EJERCICIO from CENTROS_COSTOS order by 1;",
        "select ID_TIPO_ASIENTO, REF_EJERCICIO from TIPOS_ASIENTO order by 1;",
        "select ID_ASIENTO_MODELO, REF_EJERCICIO from ASIENTOS_MODELO order by 1;",
        "select ID_MOVIMIENTO_MODELO, REF_ASIENTO_MODELO, REF_CUENTA from MOVIMIENTOS_MODELO order "
        "by 1;"};
    for (const char* query : queries)
        for (const QStringList& row : isqlQuery(database, QString::fromLatin1(query)))
            rows << row.join(u',');
    return rows.join(u' ');
}

inline const QStringList kResultEntry = {"2 2026-12-31 410000 800.00 0.00 - 1",
                                         "2 2026-12-31 510000 0.00 200.00 - 1",
                                         "2 2026-12-31 320000 0.00 600.00 - 1"};
