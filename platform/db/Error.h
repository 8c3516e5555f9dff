#pragma once

#include "platform/os/Error.h"

#include <QList>

namespace db {

// Every failure of the client library, the server or this layer. It carries the
// server's message text (formatted once, as the server words it) and the isc_* codes of
// its status vector, so code decides on codes and the user is shown the text.
class DatabaseError : public os::Error {
public:
    explicit DatabaseError(const QString& message, QList<long> codes = {})
        : os::Error(message)
        , m_codes(std::move(codes))
    {
    }

    const QList<long>& codes() const noexcept { return m_codes; }
    bool hasCode(long code) const noexcept { return m_codes.contains(code); }

private:
    QList<long> m_codes;
};

// A post refused before it reached the server because a not-null column is empty.
class RequiredFieldError : public DatabaseError {
public:
    explicit RequiredFieldError(const QString& fieldName)
        : DatabaseError(QStringLiteral("El campo '%1' debe tener un valor.").arg(fieldName))
        , m_fieldName(fieldName)
    {
    }

    const QString& fieldName() const noexcept { return m_fieldName; }

private:
    QString m_fieldName;
};

} // namespace db
