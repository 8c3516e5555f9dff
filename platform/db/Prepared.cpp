/*
 * Holds one server statement through its life. setSql parses the named parameters, and prepare
 * ties the statement to the transaction's current attachment and builds the input and output
 * layouts and buffers. bind then fills the input buffer, and execute (no cursor) or open and fetch
 * (a select) run it. The zeroed buffers are rebuilt on every real prepare, so bind must follow
 * prepare on the same attachment. release drops the cursor, statement, layouts and attachment
 * whenever the text or the connection changes.
 */
#include "Prepared.h"

#include "Database.h"
#include "Transaction.h"

namespace db::detail {

Prepared::~Prepared() {
    release();
}

void Prepared::release() noexcept {
    // The cursor belongs to the statement, so it is closed before the statement is freed.
    closeCursor();
    if (m_statement) {
        // Free it on the server while its attachment lives; detaching already freed it otherwise.
        if (m_attachment->handle) {
            Client::QuietStatus status(*m_client);
            m_statement->free(status.get());
            // A successful free releases the interface itself; on error the local reference is
            // released here instead.
            if (status.get()->getState() & Firebird::IStatus::STATE_ERRORS)
                m_statement->release();
        } else {
            m_statement->release();
        }
        m_statement = nullptr;
    }
    m_input = MessageLayout();
    m_output = MessageLayout();
    m_attachment.reset();
    m_client = nullptr;
}

void Prepared::setSql(const QString& sql) {
    // Identical text keeps the prepared statement; any other text discards it.
    if (sql == m_text)
        return;
    release();
    m_text = sql;
    m_parsed = parseNamedParameters(sql);
}

void Prepared::prepare(Transaction& transaction) {
    std::shared_ptr<Attachment> attachment = transaction.database().sharedAttachment();
    // It is prepared again only when there is no statement or the database now has a different
    // attachment, as after reconnecting.
    if (m_statement && attachment && attachment == m_attachment)
        return;
    release();
    if (isEmpty())
        throw DatabaseError(QStringLiteral("No hay una sentencia SQL para ejecutar."));
    if (!attachment)
        throw DatabaseError(QStringLiteral("La base de datos no está abierta."));
    m_attachment = std::move(attachment);
    m_client = m_attachment->client.get();
    Client::Status status(*m_client);
    const QByteArray text = m_parsed.sql.toUtf8();
    m_statement = m_attachment->handle->prepare(
        status.get(), transaction.handle(), static_cast<unsigned>(text.size()), text.constData(), 3,
        Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    Ref<Firebird::IMessageMetadata> in(m_statement->getInputMetadata(status.get()));
    Ref<Firebird::IMessageMetadata> out(m_statement->getOutputMetadata(status.get()));
    m_input = MessageLayout(*m_client, in.get());
    m_output = MessageLayout(*m_client, out.get());
    // Decides whether callers use open and fetch or execute.
    m_hasCursor = m_statement->getFlags(status.get()) & Firebird::IStatement::FLAG_HAS_CURSOR;
    m_type = m_statement->getType(status.get());
    // Blob columns are refused at prepare time, releasing the statement so nothing half-prepared
    // remains.
    for (int i = 0; i < m_output.count(); ++i) {
        if (m_output.column(i).kind == ColumnKind::Blob) {
            const QString name = m_output.column(i).name;
            release();
            throw DatabaseError(
                QStringLiteral("La columna %1 es de tipo BLOB, que esta capa de datos no lee: "
                               "conviértala en la consulta (cast(%1 as varchar(n))).")
                    .arg(name));
        }
    }
    m_inBuffer.assign(m_input.length(), 0);
    m_outBuffer.assign(m_output.length(), 0);
}

QString Prepared::plan(Transaction& transaction) {
    prepare(transaction);
    Client::Status status(*m_client);
    const char* text = m_statement->getPlan(status.get(), false);
    return text ? QString::fromUtf8(text).trimmed() : QString();
}

void Prepared::bind(const Params& params) {
    bind([&params](const QString& name) {
        if (!params.isAssigned(name))
            throw DatabaseError(QStringLiteral("Falta asignar el parámetro :%1.").arg(name));
        return params.value(name);
    });
}

void Prepared::bind(const std::function<Value(const QString& name)>& lookup) {
    for (int i = 0; i < m_input.count(); ++i) {
        // When the input message has more positions than parsed names, the 1-based position serves
        // as the name; for example, the third marker with two names becomes "3".
        const QString name = i < m_parsed.names.size() ? m_parsed.names[i] : QString::number(i + 1);
        m_input.write(m_inBuffer.data(), i, lookup(name),
                      QStringLiteral("el parámetro :%1").arg(name));
    }
}

void Prepared::execute(Transaction& transaction) {
    prepare(transaction);
    closeCursor();
    Client::Status status(*m_client);
    m_statement->execute(status.get(), transaction.handle(), m_input.metadata(), m_inBuffer.data(),
                         m_output.metadata(), m_outBuffer.data());
}

qint64 Prepared::affectedRows() {
    // Counts exist only for updates and deletes; an unprepared statement or any other type gives
    // -1.
    if (!m_statement || (m_type != isc_info_sql_stmt_update && m_type != isc_info_sql_stmt_delete))
        return -1;
    Client::Status status(*m_client);
    return static_cast<qint64>(m_statement->getAffectedRecords(status.get()));
}

void Prepared::open(Transaction& transaction) {
    prepare(transaction);
    closeCursor();
    Client::Status status(*m_client);
    m_cursor.reset(m_statement->openCursor(status.get(), transaction.handle(), m_input.metadata(),
                                           m_inBuffer.data(), m_output.metadata(), 0));
}

bool Prepared::fetch() {
    if (!m_cursor)
        return false;
    Client::Status status(*m_client);
    // Any result other than RESULT_OK ends the rows: the cursor is closed so isCursorOpen turns
    // false.
    if (m_cursor->fetchNext(status.get(), m_outBuffer.data()) == Firebird::IStatus::RESULT_OK)
        return true;
    closeCursor();
    return false;
}

void Prepared::closeCursor() noexcept {
    if (!m_cursor)
        return;
    // Taken out of the Ref first, so m_cursor is empty however closing turns out.
    Firebird::IResultSet* cursor = m_cursor.release();
    if (!m_attachment->handle) {
        cursor->release(); // detaching closed it on the server
        return;
    }
    Client::QuietStatus status(*m_client);
    cursor->close(status.get()); // releases on success
    if (status.get()->getState() & Firebird::IStatus::STATE_ERRORS)
        cursor->release();
}

} // namespace db::detail
