/*
 * Runs one executable stored procedure. prepare() reads the procedure's existence and its declared
 * parameters from the system tables, then builds an "execute procedure" call with one named marker
 * for each input. The inputs are stored by position in m_values, with m_assigned recording which
 * ones are set. execute() binds them in that order and runs the call, and output() reads results
 * by name from the call's output row. prepare() runs lazily on first use, and setProcedureName()
 * discards its result.
 */
#include "StoredProc.h"

#include "Prepared.h"
#include "Statement.h"
#include "Transaction.h"

namespace db {

StoredProc::StoredProc(Transaction& transaction, const QString& procedureName)
    : m_transaction(transaction)
    , m_call(std::make_unique<detail::Prepared>()) {
    setProcedureName(procedureName);
}

StoredProc::~StoredProc() = default;

void StoredProc::setProcedureName(const QString& name) {
    // The name is trimmed and upper-cased before it is compared with RDB$PROCEDURE_NAME, so "
    // cuentas " and "CUENTAS" name the same procedure.
    m_name = name.trimmed().toUpper();
    // Clearing these makes the next use of the object read the parameters of the new procedure
    // again.
    m_prepared = false;
    m_executed = false;
    m_inputs.clear();
    m_outputs.clear();
}

void StoredProc::prepare() {
    if (m_prepared)
        return;
    if (m_name.isEmpty())
        throw DatabaseError(QStringLiteral("No se indicó el procedimiento a ejecutar."));
    // Checking first gives a clear "does not exist" error, where an empty parameter list alone
    // could not tell a missing procedure from one without parameters.
    Statement exists(m_transaction,
                     QStringLiteral("select 1 from RDB$PROCEDURES where RDB$PROCEDURE_NAME = :NAME "
                                    "and RDB$PACKAGE_NAME is null"));
    exists.params().set(QStringLiteral("NAME"), m_name);
    exists.execute();
    if (!exists.next())
        throw DatabaseError(
            QStringLiteral("El procedimiento %1 no existe en la base de datos.").arg(m_name));
    exists.close();

    // Sorting by type and then number lists the inputs (type 0) in declared order before the
    // outputs, so the position in m_inputs matches the procedure's own parameter order.
    Statement parameters(
        m_transaction,
        QStringLiteral("select trim(RDB$PARAMETER_NAME), RDB$PARAMETER_TYPE "
                       "from RDB$PROCEDURE_PARAMETERS where RDB$PROCEDURE_NAME = :NAME "
                       "and RDB$PACKAGE_NAME is null "
                       "order by RDB$PARAMETER_TYPE, RDB$PARAMETER_NUMBER"));
    parameters.params().set(QStringLiteral("NAME"), m_name);
    parameters.execute();
    QStringList inputs;
    QStringList outputs;
    while (parameters.next()) {
        // Any type other than 0 counts as an output.
        const QString parameter = parameters.value(0).toString();
        (parameters.value(1).toInt() == 0 ? inputs : outputs).append(parameter);
    }
    m_inputs = inputs;
    m_outputs = outputs;
    QStringList markers;
    // Each input becomes a named marker. For inputs A and B on procedure P, the call reads:
    // execute procedure "P" (:A, :B).
    for (const QString& input : std::as_const(m_inputs))
        markers.append(u':' + input);
    // The name comes from the database's own catalogue above, quoted as an identifier.
    QString call = QStringLiteral("execute procedure \"%1\"")
                       .arg(QString(m_name).replace(u'"', QStringLiteral("\"\"")));
    if (!markers.isEmpty())
        call += QStringLiteral(" (%1)").arg(markers.join(QStringLiteral(", ")));
    m_call->setSql(call);
    // Every input starts unset. Values stay in these vectors across executions, so a second
    // execute() reuses the inputs from the first unless they are set again.
    m_values.assign(static_cast<std::size_t>(m_inputs.size()), Value());
    m_assigned.assign(static_cast<std::size_t>(m_inputs.size()), false);
    m_prepared = true;
}

const QStringList& StoredProc::inputNames() {
    prepare();
    return m_inputs;
}

const QStringList& StoredProc::outputNames() {
    prepare();
    return m_outputs;
}

void StoredProc::setInput(int position, const Value& value) {
    prepare();
    if (position < 0 || position >= m_inputs.size())
        throw DatabaseError(
            QStringLiteral("El procedimiento %1 no tiene el parámetro de entrada %2.")
                .arg(m_name)
                .arg(position + 1));
    m_values[static_cast<std::size_t>(position)] = value;
    m_assigned[static_cast<std::size_t>(position)] = true;
}

void StoredProc::setInput(const QString& name, const Value& value) {
    prepare();
    // Only the caller's name is upper-cased; m_inputs holds the names as the catalogue returned
    // them.
    const qsizetype position = m_inputs.indexOf(name.toUpper());
    if (position < 0)
        throw DatabaseError(
            QStringLiteral("El procedimiento %1 no tiene el parámetro %2.").arg(m_name, name));
    setInput(static_cast<int>(position), value);
}

void StoredProc::execute() {
    prepare();
    // Cleared first so that output() refuses to read if anything below throws.
    m_executed = false;
    m_call->prepare(m_transaction);
    int position = 0;
    // The callback takes inputs by a running count: the n-th parameter it is asked for receives
    // the n-th declared input, and an unset one throws before the call runs.
    m_call->bind([&](const QString& name) {
        const std::size_t i = static_cast<std::size_t>(position++);
        if (!m_assigned[i])
            throw DatabaseError(
                QStringLiteral("Falta asignar el parámetro %1 del procedimiento %2.")
                    .arg(name, m_name));
        return m_values[i];
    });
    m_call->execute(m_transaction);
    m_executed = true;
}

Value StoredProc::output(const QString& name) const {
    if (!m_executed)
        throw DatabaseError(QStringLiteral("El procedimiento %1 no se ha ejecutado.").arg(m_name));
    // Outputs are looked up in the call's output description, not in m_outputs.
    const int index = m_call->output().indexOf(name);
    if (index < 0)
        throw DatabaseError(
            QStringLiteral("El procedimiento %1 no tiene el parámetro de salida %2.")
                .arg(m_name, name));
    return m_call->output().read(m_call->outputBuffer(), index);
}

} // namespace db
