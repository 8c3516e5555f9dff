#pragma once

#include "ServerDatabase.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// What the server holds back for a program, read from an attachment of its own: each reading
// in a transaction of its own, since the monitoring tables keep one picture a transaction.
class ServerMonitor {
public:
    explicit ServerMonitor(const ServerDatabase& server)
        : m_connection(server.connect()) {}

    // MON$DATABASE.MON$OLDEST_SNAPSHOT: no record version newer than this can be removed.
    qint64 oldestSnapshot() {
        return single(QStringLiteral("select MON$OLDEST_SNAPSHOT from MON$DATABASE"), 0).toInt64();
    }

    // The running transactions of an attachment, one "number:kind" each, kind "ro-rc" for a
    // read-only read committed one (the only kind that holds nothing back), "rw-rc", "rw-snap"
    // and so on for the others. In the order the server started them.
    QStringList transactionsOf(qint64 attachment) {
        QStringList found;
        read(QStringLiteral("select MON$TRANSACTION_ID, MON$READ_ONLY, MON$ISOLATION_MODE\n"
                            "from MON$TRANSACTIONS where MON$ATTACHMENT_ID = :A\n"
                            "order by MON$TRANSACTION_ID"),
             attachment, [&](db::Statement& s) {
                 const int mode = s.value(2).toInt();
                 found << QStringLiteral("%1:%2-%3")
                              .arg(s.value(0).toInt64())
                              .arg(s.value(1).toInt() == 1 ? QStringLiteral("ro")
                                                           : QStringLiteral("rw"))
                              .arg(mode >= 2 ? QStringLiteral("rc") : QStringLiteral("snap"));
             });
        return found;
    }

    // The running transactions of the attachment that hold old versions back: all but the
    // read-only read committed ones.
    QStringList holdingTransactionsOf(qint64 attachment) {
        QStringList holding = transactionsOf(attachment);
        holding.removeIf([](const QString& t) { return t.endsWith(QStringLiteral(":ro-rc")); });
        return holding;
    }

    // Pages the attachment has fetched so far (MON$IO_STATS.MON$PAGE_FETCHES): every page
    // its statements read, from the cache or the disk.
    qint64 pageFetchesOf(qint64 attachment) {
        return single(QStringLiteral("select IO.MON$PAGE_FETCHES from MON$ATTACHMENTS A\n"
                                     "join MON$IO_STATS IO on IO.MON$STAT_ID = A.MON$STAT_ID\n"
                                     "where A.MON$ATTACHMENT_ID = :A"),
                      attachment)
            .toInt64();
    }

private:
    db::Value single(const QString& sql, qint64 attachment) {
        db::Value value;
        read(sql, attachment, [&](db::Statement& s) { value = s.value(0); });
        return value;
    }
    void read(const QString& sql, qint64 attachment,
              const std::function<void(db::Statement&)>& row) {
        db::Transaction transaction(*m_connection, db::Transaction::Kind::Snapshot);
        transaction.start();
        {
            db::Statement statement(transaction, sql);
            if (statement.parameterNames().contains(QStringLiteral("A")))
                statement.params().set(QStringLiteral("A"), attachment);
            statement.execute();
            while (statement.next())
                row(statement);
        }
        transaction.commit();
    }

    std::unique_ptr<db::Database> m_connection;
};

// Another user's program that keeps committing small changes, each in a transaction of its
// own, as the entry editor of an office does all day.
class CommittingUser {
public:
    explicit CommittingUser(const ServerDatabase& server)
        : m_connection(server.connect()) {}

    // Commits one change; the number of its transaction.
    qint64 commitOne() {
        db::Transaction transaction(*m_connection, db::Transaction::Kind::ReadCommitted);
        transaction.start();
        const qint64 number = transaction.number();
        {
            db::Statement change(
                transaction,
                QStringLiteral("update VERSION_INFO set APLICACION_BUILD = APLICACION_BUILD"));
            change.execute();
        }
        transaction.commit();
        return number;
    }

private:
    std::unique_ptr<db::Database> m_connection;
};

// Whether the database's oldest snapshot passes a transaction the other user committed, while
// that user goes on committing: nothing running holds it back. Waits for it (a server under
// load moves the mark a little later), never on a clock alone.
#define QTRY_VERIFY_SNAPSHOT_FOLLOWS(monitor, user)                                                \
    do {                                                                                           \
        const qint64 committed_ = (user).commitOne();                                              \
        QTRY_VERIFY_WITH_TIMEOUT(((user).commitOne(), (monitor).oldestSnapshot() > committed_),    \
                                 20000);                                                           \
    } while (false)

// The attachment a connection holds on the server (current_connection).
inline qint64 attachmentOf(db::Transaction& transaction) {
    db::Statement statement(transaction,
                            QStringLiteral("select current_connection from RDB$DATABASE"));
    statement.execute();
    statement.next();
    return statement.value(0).toInt64();
}
