#pragma once

#include "Value.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace db {

class Transaction;

namespace detail {
class Prepared;
}

// An executable stored procedure. Its parameter list is read from the database itself,
// so inputs are passed by position in the order the procedure declares them; outputs are
// read by name after execute(). Selectable procedures are the select of a DataSet instead.
class StoredProc {
public:
    explicit StoredProc(Transaction& transaction, const QString& procedureName = {});
    ~StoredProc();
    StoredProc(const StoredProc&) = delete;
    StoredProc& operator=(const StoredProc&) = delete;

    void setProcedureName(const QString& name);
    QString procedureName() const { return m_name; }

    // Reads the declared parameters (done by the first call that needs them).
    void prepare();
    const QStringList& inputNames();
    const QStringList& outputNames();

    void setInput(int position, const Value& value);
    void setInput(const QString& name, const Value& value);
    // Runs the procedure; every declared input must have been set.
    void execute();
    Value output(const QString& name) const;

private:
    Transaction& m_transaction;
    QString m_name;
    QStringList m_inputs;
    QStringList m_outputs;
    std::vector<Value> m_values;
    std::vector<bool> m_assigned;
    std::unique_ptr<detail::Prepared> m_call;
    bool m_prepared = false;
    bool m_executed = false;
};

} // namespace db
