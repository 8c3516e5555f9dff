#include "Prepared.h"

#include "Database.h"
#include "Transaction.h"

namespace db::detail {

Prepared::~Prepared()
{
    release();
}

void Prepared::release() noexcept
{
    closeCursor();
    if (m_statement) {
        // A statement must not outlive its connection; free it while the handle is good.
        if (m_database && m_database->isOpen() && m_database->attachment() == m_attachment) {
            Client::QuietStatus status(*m_client);
            m_statement->free(status.get());
            if (status.get()->getState() & Firebird::IStatus::STATE_ERRORS)
                m_statement->release();
        } else {
            m_statement->release();
        }
        m_statement = nullptr;
    }
    m_input = MessageLayout();
    m_output = MessageLayout();
}

void Prepared::setSql(const QString& sql)
{
    if (sql == m_text)
        return;
    release();
    m_text = sql;
    m_parsed = parseNamedParameters(sql);
}

void Prepared::prepare(Transaction& transaction)
{
    Database& database = transaction.database();
    if (m_statement && m_database == &database && database.isOpen() && database.attachment() == m_attachment)
        return;
    release();
    if (isEmpty())
        throw DatabaseError(QStringLiteral("No hay una sentencia SQL para ejecutar."));
    m_database = &database;
    m_client = &database.client();
    m_attachment = database.attachment();
    Client::Status status(*m_client);
    const QByteArray text = m_parsed.sql.toUtf8();
    m_statement = m_attachment->prepare(status.get(), transaction.handle(), static_cast<unsigned>(text.size()),
                                        text.constData(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    Ref<Firebird::IMessageMetadata> in(m_statement->getInputMetadata(status.get()));
    Ref<Firebird::IMessageMetadata> out(m_statement->getOutputMetadata(status.get()));
    m_input = MessageLayout(*m_client, in.get());
    m_output = MessageLayout(*m_client, out.get());
    m_hasCursor = m_statement->getFlags(status.get()) & Firebird::IStatement::FLAG_HAS_CURSOR;
    m_inBuffer.assign(m_input.length(), 0);
    m_outBuffer.assign(m_output.length(), 0);
}

void Prepared::bind(const Params& params)
{
    bind([&params](const QString& name) {
        if (!params.isAssigned(name))
            throw DatabaseError(QStringLiteral("Falta asignar el parámetro :%1.").arg(name));
        return params.value(name);
    });
}

void Prepared::bind(const std::function<Value(const QString& name)>& lookup)
{
    for (int i = 0; i < m_input.count(); ++i) {
        const QString name = i < m_parsed.names.size() ? m_parsed.names[i] : QString::number(i + 1);
        m_input.write(m_inBuffer.data(), i, lookup(name), QStringLiteral("el parámetro :%1").arg(name));
    }
}

void Prepared::execute(Transaction& transaction)
{
    prepare(transaction);
    closeCursor();
    Client::Status status(*m_client);
    m_statement->execute(status.get(), transaction.handle(), m_input.metadata(), m_inBuffer.data(),
                         m_output.metadata(), m_outBuffer.data());
}

void Prepared::open(Transaction& transaction)
{
    prepare(transaction);
    closeCursor();
    Client::Status status(*m_client);
    m_cursor.reset(m_statement->openCursor(status.get(), transaction.handle(), m_input.metadata(), m_inBuffer.data(),
                                           m_output.metadata(), 0));
}

bool Prepared::fetch()
{
    if (!m_cursor)
        return false;
    Client::Status status(*m_client);
    if (m_cursor->fetchNext(status.get(), m_outBuffer.data()) == Firebird::IStatus::RESULT_OK)
        return true;
    closeCursor();
    return false;
}

void Prepared::closeCursor() noexcept
{
    if (!m_cursor)
        return;
    Client::QuietStatus status(*m_client);
    Firebird::IResultSet* cursor = m_cursor.release();
    cursor->close(status.get()); // releases on success
    if (status.get()->getState() & Firebird::IStatus::STATE_ERRORS)
        cursor->release();
}

} // namespace db::detail
