#pragma once

#include "YearEndChecks.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QString>

// Another program on the same database (a file, or a server's with the account of ISC_USER
// and ISC_PASSWORD) holding entries: a new entry of `year` open in its
// editor (the header written, not yet saved nor cancelled), or a close or a renumbering
// under way there (the entries and their lines reserved; `year` unused). Ending
// `transaction` lets them go.
struct EntriesHeldElsewhere {
    enum class Hold { EntryOpen, CloseRunning };

    EntriesHeldElsewhere(const QString& database, Hold hold, int year = 0)
        : transaction(program, db::Transaction::Kind::ReadCommitted) {
        program.setDatabaseName(database);
        program.open();
        if (hold == Hold::CloseRunning) {
            transaction.setProtectedWriteTables(kReservedTables);
            transaction.start();
            return;
        }
        transaction.start();
        db::Statement(transaction, QStringLiteral("execute procedure NUEVO_ASIENTO %1").arg(year))
            .execute();
    }

    db::Database program;
    db::Transaction transaction;
};
