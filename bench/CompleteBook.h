#pragma once

// A benchmark times only the book it meant to write. The seed's own failure (isql's exit,
// checked by TestDatabase) throws; so does a database that holds other than the rows the
// seed writes, or that still runs with forced writes off. Each benchmark's main catches
// what is thrown and ends with status 1 before any figure is printed:
//
//     int main(int argc, char** argv) try {
//         ...
//         bench::requireLines(fixture.path(), lines);
//         ...
//     } catch (const std::exception& e) {
//         return bench::stopped(e);
//     }

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QString>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace bench {

// Throws unless countSql, run over the database on a connection of its own, returns
// expected; also unless the database writes through to the disk as a user's does.
inline void requireRows(const QString& database, const QString& countSql, qint64 expected,
                        const char* what) {
    db::Database connection;
    connection.setDatabaseName(database);
    connection.open();
    db::Transaction transaction(connection, db::Transaction::Kind::Snapshot);
    transaction.start();
    db::Statement count(transaction, countSql);
    count.execute();
    const qint64 found = count.next() ? count.value(0).toString().toLongLong() : -1;
    db::Statement writes(transaction, QStringLiteral("select MON$FORCED_WRITES from MON$DATABASE"));
    writes.execute();
    const bool forced = writes.next() && writes.value(0).toInt() == 1;
    transaction.commit();
    connection.close();
    if (found != expected)
        throw std::runtime_error(QStringLiteral("the book holds %1 %2, not the %3 its seed writes")
                                     .arg(found)
                                     .arg(QString::fromUtf8(what))
                                     .arg(expected)
                                     .toStdString());
    if (!forced)
        throw std::runtime_error("the book was left with forced writes off");
}

// Every entry line of the database.
inline void requireLines(const QString& database, qint64 lines) {
    requireRows(database, QStringLiteral("select count(*) from MOVIMIENTOS_ASIENTO"), lines,
                "entry lines");
}

// For main's handler: says why the benchmark stopped and gives its exit status.
inline int stopped(const std::exception& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "benchmark stopped, nothing timed from here on: %s\n", error.what());
    return 1;
}

} // namespace bench
