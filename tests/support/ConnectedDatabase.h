#pragma once

#include "TestDatabase.h"

#include "platform/db/Database.h"

// A fresh database with an open connection to it on the embedded engine. The embedded
// engine lets one process open a file at a time, so seed rows are written (through
// isql-fb) before the connection opens.
struct ConnectedDatabase {
    explicit ConnectedDatabase(const QString& seedSql = {}, Seeding seeding = Seeding::Plain) {
        if (!seedSql.isEmpty())
            file.runSql(seedSql, seeding);
        database.setDatabaseName(file.path());
        database.open();
    }

    TestDatabase file;
    db::Database database;
};
