/*
 * Writes lines / 2 balanced two-line entries into year 1 in one transaction, committing with
 * retention every 5000 entries while the same prepared statements keep running. Entry ids and
 * numbers start at 100, and dates cycle over 365 days from the start of 2026. Each entry debits
 * account 3 or 4 in turns and credits account 5 with the same amount.
 */
#pragma once

// Balanced entries of two lines each, written through the data layer for benchmarks.

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QDate>

inline void insertLines(db::Database& database, int lines) {
    db::Transaction t(database);
    t.start();
    db::Statement header(
        t, QStringLiteral("insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, VALIDO, NUMERO, FECHA, "
                          "CONCEPTO) values (:ID, 1, 1, :NUMERO, :FECHA, :CONCEPTO)"));
    db::Statement line(
        t, QStringLiteral(
               "insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, "
               "LEYENDA, DEBE, HABER) values (:ID, :ASIENTO, :CUENTA, :LEYENDA, :DEBE, :HABER)"));
    const QDate start(2026, 1, 1);
    // Line ids run on from 100 at two per entry: entry 0 gets 100 and 101, entry 1 gets 102 and
    // 103.
    int lineId = 100;
    // An odd count drops its last line: lines = 5 writes 2 entries, or 4 lines.
    for (int entry = 0; entry < lines / 2; ++entry) {
        const int id = entry + 100;
        header.params().set(QStringLiteral("ID"), id);
        header.params().set(QStringLiteral("NUMERO"), id);
        header.params().set(QStringLiteral("FECHA"), start.addDays(entry % 365));
        header.params().set(QStringLiteral("CONCEPTO"), QStringLiteral("Venta contado"));
        header.execute();
        // The amount starts at 100 units and grows by one per entry, cycling every 100000 entries.
        const db::Decimal amount = db::Decimal::fromUnits(100 + (entry % 100000), 2);
        for (int side = 0; side < 2; ++side) {
            line.params().set(QStringLiteral("ID"), lineId++);
            line.params().set(QStringLiteral("ASIENTO"), id);
            line.params().set(QStringLiteral("CUENTA"), side == 0 ? 3 + entry % 2 : 5);
            line.params().set(QStringLiteral("LEYENDA"),
                              side == 0 ? QStringLiteral("Cobro") : QStringLiteral("Venta"));
            // The side without an amount gets a null value, not zero.
            line.params().set(QStringLiteral("DEBE"), side == 0 ? db::Value(amount) : db::Value());
            line.params().set(QStringLiteral("HABER"), side == 1 ? db::Value(amount) : db::Value());
            line.execute();
        }
        // This is true after entries 4999, 9999 and so on, so each batch holds 5000 entries.
        if (entry % 5000 == 4999)
            t.commitRetaining();
    }
    t.commit();
}
