#pragma once

#include "Error.h"

#include <QObject>
#include <QStringList>

namespace Firebird {
class ITransaction;
}

namespace db {

class Database;

// A transaction on one connection. Several may run on a connection at once.
class Transaction : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        ReadCommitted, // read_committed, rec_version, nowait
        Snapshot,      // concurrency, nowait
        ServerDefault, // no parameters: the server's default (snapshot, wait)
        // read_committed, no_rec_version, nowait: reads only the latest version of a row, so
        // reading a row that another transaction changed and has not committed fails at once
        // with a lock conflict.
        ReadCommittedLatest,
        // read, read_committed, rec_version, nowait: writes nothing, and while it stays open
        // it holds no old record version back for anyone (the server treats it as committed).
        ReadOnlyReadCommitted,
    };
    // What a transaction still running does when it is destroyed or its connection closes.
    enum class EndAction { Commit, Rollback };

    explicit Transaction(Database& database, Kind kind = Kind::ReadCommitted,
                         QObject* parent = nullptr);
    ~Transaction() override;

    Database& database() const;
    Kind kind() const { return m_kind; }
    void setEndAction(EndAction action) { m_endAction = action; }
    // Tables the transaction reserves for protected write when it starts: while it runs,
    // other transactions can read them but not write them, and it cannot start while
    // another transaction has written one and not ended (a lock conflict, or a wait for
    // the kinds that wait). Names as the database stores them (upper case).
    void setProtectedWriteTables(const QStringList& tables) { m_protectedWrite = tables; }
    const QStringList& protectedWriteTables() const { return m_protectedWrite; }
    // Tables the transaction reserves for shared write when it starts: others may write them
    // too, but it cannot start while another transaction holds one reserved for protected
    // write (a lock conflict, or a wait for the kinds that wait).
    void setSharedWriteTables(const QStringList& tables) { m_sharedWrite = tables; }

    bool isActive() const { return m_handle != nullptr; }
    void start();
    void commit();
    // Makes the changes durable and keeps the transaction, and its data sets, alive.
    void commitRetaining();
    void rollback();
    void rollbackRetaining();

    // The server's number of the running transaction (current_transaction).
    qint64 number() const;

    Firebird::ITransaction* handle() const;

signals:
    // Emitted once the transaction has ended for good (commit or rollback, not the retaining
    // kinds): the data sets on it close. A commit that fails ends nothing and leaves them open.
    void ended();

private:
    friend class Database;
    void endQuietly(bool forceRollback = false) noexcept;

    Database* m_database;
    Kind m_kind;
    EndAction m_endAction = EndAction::Commit;
    QStringList m_protectedWrite;
    QStringList m_sharedWrite;
    Firebird::ITransaction* m_handle = nullptr;
};

// Rolls the transaction back when the scope ends without commit(): a command that fails
// half-way leaves the database exactly as it was.
class TransactionGuard {
public:
    explicit TransactionGuard(Transaction& transaction);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    void commit();
    void commitRetaining();

private:
    Transaction& m_transaction;
    bool m_done = false;
};

} // namespace db
