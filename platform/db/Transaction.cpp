/*
 * Wraps a Firebird transaction on one Database. start() builds a transaction parameter block from
 * the Kind and any table reservations, then asks the attachment for a handle. commit() and
 * rollback() clear the handle and emit ended(), while the retaining forms keep it. The object
 * registers itself with its Database on construction and unregisters on destruction. endQuietly()
 * is the path that never throws: it is used by the destructor, by Database (a friend), and by
 * commit() when the connection is lost. It commits or rolls back according to the EndAction.
 */
#include "Transaction.h"

#include "Client.h"
#include "Database.h"

#include <vector>

namespace db {

using detail::Client;

Transaction::Transaction(Database& database, Kind kind, QObject* parent)
    : QObject(parent)
    , m_database(&database)
    , m_kind(kind) {
    // Registration lets the Database reach this transaction; the destructor removes it again.
    database.addTransaction(this);
}

Transaction::~Transaction() {
    // A transaction still running at destruction ends by its EndAction, without throwing out of
    // the destructor.
    endQuietly();
    if (m_database)
        m_database->removeTransaction(this);
}

Database& Transaction::database() const {
    if (!m_database)
        throw DatabaseError(QStringLiteral("La transacción no tiene base de datos."));
    return *m_database;
}

Firebird::ITransaction* Transaction::handle() const {
    if (!m_handle)
        throw DatabaseError(QStringLiteral("La transacción no está activa."));
    return m_handle;
}

namespace {

// One write reservation a table, of the given kind (isc_tpb_protected or isc_tpb_shared).
void appendWriteReservations(std::vector<unsigned char>& tpb, const QStringList& tables,
                             unsigned char kind) {
    for (const QString& table : tables) {
        const QByteArray name = table.toUtf8();
        // The length goes into a single byte, so a name must be 1 to 255 bytes of UTF-8. For
        // example, CUENTAS adds lock_write, 7, its seven bytes, then the kind.
        if (name.isEmpty() || name.size() > 255)
            throw DatabaseError(QStringLiteral("Nombre de tabla inválido: %1").arg(table));
        tpb.push_back(isc_tpb_lock_write);
        tpb.push_back(static_cast<unsigned char>(name.size()));
        tpb.insert(tpb.end(), name.begin(), name.end());
        tpb.push_back(kind);
    }
}

} // namespace

void Transaction::start() {
    if (isActive())
        throw DatabaseError(QStringLiteral("La transacción ya está activa."));
    Database& db = database();
    std::vector<unsigned char> tpb;
    switch (m_kind) {
    case Kind::ReadCommitted:
        tpb = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
               isc_tpb_nowait};
        break;
    case Kind::Snapshot:
        tpb = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_nowait};
        break;
    // ServerDefault leaves the block empty, and a null buffer is passed below.
    case Kind::ServerDefault:
        break;
    case Kind::ReadCommittedLatest:
        tpb = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_no_rec_version,
               isc_tpb_nowait};
        break;
    case Kind::ReadOnlyReadCommitted:
        tpb = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
               isc_tpb_nowait};
        break;
    }
    if (!m_protectedWrite.isEmpty() || !m_sharedWrite.isEmpty()) {
        if (tpb.empty()) // the server's default, spelled out so the reservations can follow
            tpb = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait};
        appendWriteReservations(tpb, m_protectedWrite, isc_tpb_protected);
        appendWriteReservations(tpb, m_sharedWrite, isc_tpb_shared);
    }
    Client::Status status(db.client());
    // A failed call reports through status, so m_handle is only set when a transaction actually
    // started.
    m_handle = db.attachment()->startTransaction(status.get(), static_cast<unsigned>(tpb.size()),
                                                 tpb.empty() ? nullptr : tpb.data());
}

void Transaction::commit() {
    Firebird::ITransaction* h = handle();
    Client& client = database().client();
    // If the connection was already lost before the commit was sent, the server cannot have
    // committed, so the result is NotMade rather than Unknown.
    const bool lostBefore = client.connectionLost();
    Client::Status status(client);
    try {
        h->commit(status.get()); // releases the handle on success
    } catch (const DatabaseError& error) {
        if (!error.connectionLost()) // nothing has ended: the rows and the transaction stay
            throw error.withCommitResult(DatabaseError::CommitResult::NotMade);
        // The server holds no transaction for us any more; an answer that never came may
        // have been a commit.
        endQuietly(true);
        throw error.withCommitResult(lostBefore ? DatabaseError::CommitResult::NotMade
                                                : DatabaseError::CommitResult::Unknown);
    }
    // The handle is cleared only after a successful commit; a commit that fails and was not lost
    // leaves the transaction active.
    m_handle = nullptr;
    emit ended();
}

void Transaction::commitRetaining() {
    Client::Status status(database().client());
    handle()->commitRetaining(status.get());
}

void Transaction::rollback() {
    Firebird::ITransaction* h = handle();
    Client::Status status(database().client());
    h->rollback(status.get());
    m_handle = nullptr;
    emit ended();
}

void Transaction::rollbackRetaining() {
    Client::Status status(database().client());
    handle()->rollbackRetaining(status.get());
}

qint64 Transaction::number() const {
    Client::Status status(database().client());
    const unsigned char items[] = {isc_info_tra_id, isc_info_end};
    unsigned char buffer[32] = {};
    // The answer is laid out as item code, a two-byte little-endian length, then the value's
    // bytes, least significant first.
    handle()->getInfo(status.get(), sizeof items, items, sizeof buffer, buffer);
    if (buffer[0] != isc_info_tra_id)
        throw DatabaseError(QStringLiteral("El servidor no informó el número de la transacción."));
    // For example, the bytes 0x04 0x00 give length 4, and the value bytes 0x2A 0x00 0x00 0x00 give
    // 42.
    const int length = buffer[1] | (buffer[2] << 8);
    qint64 value = 0;
    for (int i = 0; i < length; ++i)
        value |= static_cast<qint64>(buffer[3 + i]) << (8 * i);
    return value;
}

void Transaction::endQuietly(bool forceRollback) noexcept {
    // With no handle, or with the database gone or closed, there is nothing to end on the server;
    // only the local handle is dropped.
    if (!m_handle || !m_database || !m_database->isOpen()) {
        m_handle = nullptr;
        return;
    }
    const bool rollback = forceRollback || m_endAction == EndAction::Rollback;
    Client::QuietStatus status(m_database->client());
    if (!rollback)
        m_handle->commit(status.get());
    // A commit that fails falls back to rollback. If that also fails, the handle is released
    // locally so it is not used again.
    if (rollback || (status.get()->getState() & Firebird::IStatus::STATE_ERRORS)) {
        Client::QuietStatus second(m_database->client());
        m_handle->rollback(second.get());
        if (second.get()->getState() & Firebird::IStatus::STATE_ERRORS)
            m_handle->release();
    }
    m_handle = nullptr;
    // The function is noexcept, so an exception from a slot connected to ended() is swallowed
    // here.
    try {
        emit ended();
    } catch (...) {
    }
}

TransactionGuard::TransactionGuard(Transaction& transaction)
    : m_transaction(transaction) {
    // An active transaction is left as it is, so the guard can wrap one that an outer scope
    // already started.
    if (!m_transaction.isActive())
        m_transaction.start();
}

TransactionGuard::~TransactionGuard() {
    // A transaction already ended elsewhere, for example by a direct rollback(), needs no cleanup.
    if (m_done || !m_transaction.isActive())
        return;
    try {
        m_transaction.rollback();
    } catch (...) {
        // Cleanup never throws; the connection drops what is left when it closes.
    }
}

void TransactionGuard::commit() {
    m_transaction.commit();
    m_done = true;
}

// After commitRetaining the transaction stays active, but the guard counts as done, so its
// destructor will not roll it back.
void TransactionGuard::commitRetaining() {
    m_transaction.commitRetaining();
    m_done = true;
}

} // namespace db
