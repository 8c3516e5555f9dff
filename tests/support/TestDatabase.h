#pragma once

#include <QString>
#include <QTemporaryDir>

// How a seed is written: a test's few rows as the program writes them, or a benchmark's
// book of up to a million lines, which with forced writes on would take hours.
enum class Seeding { Plain, Bulk };

// A fresh database made from database/ by the same step the program uses, in a
// temporary folder that is removed with the object.
class TestDatabase {
public:
    TestDatabase();

    // The database name to give the connection (a file path, embedded engine).
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

    // Runs SQL through isql-fb against this database (statements end with ';') and commits,
    // waiting as long as isql takes. Throws std::runtime_error with isql's output when isql
    // fails or does not run to its end. A bulk seed runs with forced writes off, which are
    // on again when it returns (or throws).
    void runSql(const QString& sql, Seeding seeding = Seeding::Plain) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Runs the database creation step for any database name; returns isql's exit code and
// fills output with what it printed.
int createDatabase(const QString& name, QString* output = nullptr);

// The Firebird server on loopback that scripts/test.sh starts: its administrator account
// is read from the file the server package generated, never from the project.
struct ServerAccount {
    QString user;
    QString password;
};
ServerAccount serverAccount();

// ServerDatabase (a fresh database on the loopback server) lives beside this.
#include "ServerDatabase.h"
