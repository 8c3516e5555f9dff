#pragma once

#include "Value.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace db {

// Values of a statement's named parameters (":ID_EJERCICIO"). Names are matched without
// regard to case. A parameter the statement names must be assigned (null included, with
// setNull) before it runs: an unassigned one is an error, never a silent null.
class Params {
public:
    void set(const QString& name, const Value& value) { m_values.insert(name.toUpper(), value); }
    void setNull(const QString& name) { set(name, Value()); }
    bool isAssigned(const QString& name) const { return m_values.contains(name.toUpper()); }
    Value value(const QString& name) const { return m_values.value(name.toUpper()); }
    void clear() { m_values.clear(); }

private:
    QHash<QString, Value> m_values;
};

// A statement's text with its named parameters turned into positional markers.
struct ParsedSql {
    QString sql;       // the text with every ":NAME" replaced by "?"
    QStringList names; // the parameter name at each position, upper case; a name may repeat
};

// Finds ":NAME" outside string literals, quoted identifiers and comments.
ParsedSql parseNamedParameters(const QString& sql);

} // namespace db
