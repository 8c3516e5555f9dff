#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Drives a database through isql-fb, connected with the UTF8 character set, for tests
// that check what the database itself does.

struct IsqlResult {
    int exitCode = -1;
    QString output; // what isql printed, the server's messages included

    bool succeeded() const { return exitCode == 0; }
};

// Runs a script (statements end with ';'). isql stops at the first failing statement and
// then rolls back everything not yet committed; a script that runs to its end is
// committed.
IsqlResult isqlRun(const QString& database, const QString& script);

// Runs statements and returns the rows of every select among them, each row its values
// as isql prints them in column order: NULL reads "<null>", trailing blanks are dropped.
// Throws std::runtime_error with isql's output when a statement fails.
QList<QStringList> isqlQuery(const QString& database, const QString& sql);

// The single value of a query that returns one row of one column.
QString isqlValue(const QString& database, const QString& sql);
