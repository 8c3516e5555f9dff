#include "Client.h"

#include <QByteArray>

namespace db::detail {

void ThrowingStatus::checkException(ThrowingStatus* status) {
    if (!status->dirty || !(status->getState() & Firebird::IStatus::STATE_ERRORS))
        return;
    QList<long> codes;
    // An exception raised by a trigger or procedure comes as isc_except (its number), then
    // its name and the text it was raised with, each as the one string of a code of its own;
    // the lines it passed through follow under codes of their own.
    QString raisedText;
    int stringsSinceException = -1;
    const intptr_t* vector = status->getErrors();
    while (vector && *vector != isc_arg_end) {
        const intptr_t kind = vector[0];
        if (kind == isc_arg_gds) {
            codes.append(static_cast<long>(vector[1]));
            if (vector[1] == isc_except)
                stringsSinceException = 0;
            else if (vector[1] != isc_random)
                stringsSinceException = -1;
        }
        if (kind == isc_arg_string && stringsSinceException >= 0 && ++stringsSinceException == 2)
            raisedText = QString::fromUtf8(reinterpret_cast<const char*>(vector[1]));
        if (kind == isc_arg_cstring)
            vector += 3;
        else
            vector += 2;
    }
    char buffer[4096] = {};
    status->m_util->formatStatus(buffer, sizeof buffer - 1, status->status);
    const QString message = QString::fromUtf8(buffer).trimmed();
    status->clearException();
    DatabaseError error(message, codes, raisedText);
    if (error.connectionLost() && status->m_connectionLost)
        *status->m_connectionLost = true;
    throw error;
}

Client::Client(const QString& libraryName)
    : m_library(libraryName) {
    if (!m_library.load())
        throw DatabaseError(
            QStringLiteral("No se puede cargar la biblioteca cliente de Firebird \"%1\": %2")
                .arg(libraryName, m_library.errorString()));
    using GetMaster = Firebird::IMaster* (*)();
    auto getMaster = reinterpret_cast<GetMaster>(m_library.resolve("fb_get_master_interface"));
    if (!getMaster)
        throw DatabaseError(
            QStringLiteral("La biblioteca \"%1\" no es un cliente de Firebird 3.0 o posterior.")
                .arg(libraryName));
    m_master = getMaster();
    m_util = m_master->getUtilInterface();
}

Client::~Client() = default;

} // namespace db::detail
