/*
 * Wraps one SQL text run in a transaction: setSql() hands the text to the owned detail::Prepared,
 * and execute() prepares it, binds m_params and either opens a cursor or runs it at once. m_hasRow
 * records whether a current row exists, so value() can refuse reads before a row is fetched, after
 * the last row or after a new text. Column metadata and reads all go through the same Prepared
 * output and its buffer.
 */
#include "Statement.h"

#include "Prepared.h"
#include "Transaction.h"

namespace db {

Statement::Statement(Transaction& transaction)
    : m_transaction(transaction)
    , m_prepared(std::make_unique<detail::Prepared>()) {}

Statement::Statement(Transaction& transaction, const QString& sql)
    : Statement(transaction) {
    setSql(sql);
}

Statement::~Statement() = default;

void Statement::setSql(const QString& sql) {
    m_prepared->setSql(sql);
    // A new text invalidates any row read from the previous one, so value() throws until execute()
    // or next() supplies a row.
    m_hasRow = false;
}

QString Statement::sql() const {
    return m_prepared->sql();
}

const QStringList& Statement::parameterNames() const {
    return m_prepared->parameterNames();
}

QString Statement::plan() {
    return m_prepared->plan(m_transaction);
}

void Statement::execute() {
    m_hasRow = false;
    m_prepared->prepare(m_transaction);
    m_prepared->bind(m_params);
    if (m_prepared->hasCursor()) {
        m_prepared->open(m_transaction);
    } else {
        m_prepared->execute(m_transaction);
        // Without a cursor, the single output row counts as present only when the statement has
        // output columns.
        m_hasRow = m_prepared->output().count() > 0;
    }
}

bool Statement::next() {
    // next() sets m_hasRow to the fetch result, so after the last row value() throws instead of
    // reading a stale buffer.
    m_hasRow = m_prepared->fetch();
    return m_hasRow;
}

void Statement::close() {
    m_prepared->closeCursor();
    m_hasRow = false;
}

int Statement::columnCount() const {
    return m_prepared->output().count();
}

QString Statement::columnName(int column) const {
    return m_prepared->output().column(column).name;
}

Value Statement::value(int column) const {
    if (!m_hasRow)
        throw DatabaseError(QStringLiteral("La sentencia no tiene una fila para leer."));
    if (column < 0 || column >= columnCount())
        throw DatabaseError(QStringLiteral("La sentencia no tiene la columna %1.").arg(column));
    return m_prepared->output().read(m_prepared->outputBuffer(), column);
}

Value Statement::value(const QString& column) const {
    // The name only resolves to an index; the row and range checks happen in value(int).
    const int index = m_prepared->output().indexOf(column);
    if (index < 0)
        throw DatabaseError(QStringLiteral("La sentencia no tiene la columna %1.").arg(column));
    return value(index);
}

} // namespace db
