#pragma once

#include <QString>
#include <QStringList>

// The loopback Firebird server's log from the moment the object is made. A server that meets
// an internal consistency check (a "bugcheck") writes it there and from then on refuses every
// statement of every attachment ("can't continue after bugcheck") until it is restarted, so a
// test or benchmark that loads the server reads what was written while it ran.
class ServerLogSince {
public:
    // Throws std::runtime_error when the log cannot be read: a missing server is a failure.
    ServerLogSince();

    // The log's entries written since, each as its lines joined by " / ", that tell of a
    // consistency check or bugcheck in the given database file or in no database named.
    QStringList consistencyChecks(const QString& databaseFile) const;

    static QString path();

private:
    qint64 m_start = 0;
};
