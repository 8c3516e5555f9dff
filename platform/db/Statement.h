#pragma once

#include "Params.h"
#include "Value.h"

#include <QString>

#include <memory>

namespace db {

class Transaction;

namespace detail {
class Prepared;
}

// One SQL statement run in a transaction, with named parameters:
//
//     db::Statement sql(transaction);
//     sql.setSql("select CODIGO, DESCRIPCION from CUENTAS where REF_EJERCICIO = :ID_EJERCICIO");
//     sql.params().set("ID_EJERCICIO", 7);
//     sql.execute();
//     while (sql.next())
//         use(sql.value("CODIGO").toString());
//
// A statement without a cursor (insert, update, execute procedure) runs in execute();
// its single output row, if any, is read with value() right after.
class Statement {
public:
    explicit Statement(Transaction& transaction);
    Statement(Transaction& transaction, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void setSql(const QString& sql);
    QString sql() const;
    Params& params() { return m_params; }
    const QStringList& parameterNames() const;

    // The access plan the server chose, as isql's "set plan" prints it: "PLAN (C NATURAL)".
    QString plan();

    void execute();
    // Moves to the next row of a select; false when there is none (the cursor closes).
    bool next();
    void close();

    int columnCount() const;
    QString columnName(int column) const;
    Value value(int column) const;
    Value value(const QString& column) const;

    Transaction& transaction() const { return m_transaction; }

private:
    Transaction& m_transaction;
    std::unique_ptr<detail::Prepared> m_prepared;
    Params m_params;
    bool m_hasRow = false;
};

} // namespace db
