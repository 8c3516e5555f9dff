#pragma once

#include "Isql.h"

#include "platform/db/Database.h"

#include <QString>

#include <memory>

// A fresh database on the loopback Firebird server, for tests of what two programs on one
// server do to each other. The file lives in a folder the server's own user can write
// and is removed with the object. isql and the connections use the server's account,
// which the constructor puts in the environment (ISC_USER, ISC_PASSWORD) for isql.
class ServerDatabase {
public:
    explicit ServerDatabase(const QString& seedSql = {});
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    // "localhost:" and the file, as a user's configuration names it.
    QString name() const { return m_name; }
    QString file() const { return m_file; }

    // A new connection, as a second running program would open one.
    std::unique_ptr<db::Database> connect() const;

    // Runs a script through isql on the server (see isqlRun).
    IsqlResult run(const QString& script) const;
    // The same, then commits; throws std::runtime_error with isql's output when it fails.
    void runSql(const QString& sql) const;

private:
    QString m_file;
    QString m_name;
};
