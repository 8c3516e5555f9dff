#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh database made from database/ by the same step the program uses, in a
// temporary folder that is removed with the object.
class TestDatabase {
public:
    TestDatabase();

    // The database name to give the connection (a file path, embedded engine).
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

    // Runs SQL through isql-fb against this database (statements end with ';').
    // Throws std::runtime_error with isql's output when it fails.
    void runSql(const QString& sql) const;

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
