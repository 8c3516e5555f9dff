#pragma once

#include "platform/os/Error.h"

#include <QList>

#include <algorithm>

namespace db {

// The server's error codes that callers decide on (the isc_* values of the client).
namespace codes {
constexpr long arithmeticException = 335544321L;
constexpr long badDatabaseFormat = 335544323L;
constexpr long deadlock = 335544336L;
constexpr long integrityFailure = 335544342L;
constexpr long ioError = 335544344L;
constexpr long lockConflict = 335544345L;
constexpr long validationError = 335544347L;
constexpr long noDuplicates = 335544349L;
constexpr long noPermission = 335544352L;
constexpr long userException = 335544517L;
constexpr long updateConflict = 335544451L;
constexpr long foreignKey = 335544466L;
constexpr long login = 335544472L;
constexpr long checkConstraint = 335544558L;
constexpr long uniqueKeyViolation = 335544665L;
constexpr long networkError = 335544721L;
// A connection that was working and is gone: the server stopped or was killed, the
// attachment was shut down, the network between them broke.
constexpr long databaseShutdown = 335544528L;
constexpr long connectionLostToPipe = 335544648L;
constexpr long netReadError = 335544726L;
constexpr long netWriteError = 335544727L;
constexpr long lostDatabaseConnection = 335544741L;
constexpr long attachmentShutdown = 335544856L;
constexpr long readOnlyDatabase = 335544765L;
constexpr long stringTruncation = 335544914L;
// A text (a database's file name too) that the character sets on its way cannot hold.
constexpr long transliterationFailed = 335544565L;
} // namespace codes

// Every failure of the client library, the server or this layer. It carries the
// server's message text (formatted once, as the server words it) and the isc_* codes of
// its status vector, so code decides on codes and the user is shown the text.
class DatabaseError : public os::Error {
public:
    // What a failed commit left behind.
    enum class CommitResult {
        NotACommit, // the error did not come from a commit
        NotMade,    // the server refused it, or the connection was gone before it was sent
        Unknown,    // the connection broke while it ran: the server may have committed
    };

    explicit DatabaseError(const QString& message, QList<long> codes = {}, QString raisedText = {})
        : os::Error(message)
        , m_codes(std::move(codes))
        , m_raisedText(std::move(raisedText))
        , m_connectionLost(std::any_of(m_codes.cbegin(), m_codes.cend(), isConnectionLoss)) {}

    const QList<long>& codes() const noexcept { return m_codes; }
    bool hasCode(long code) const noexcept { return m_codes.contains(code); }
    // A write met a table that another transaction reserved for protected write. The
    // engine says so only in the text that follows the lock conflict.
    bool tableReservedElsewhere() const {
        return hasCode(codes::lockConflict) &&
               message().contains(QLatin1String("Acquire lock for relation"));
    }

    // For an exception raised by the database's own code (a trigger's or procedure's
    // "exception" statement): the text it was raised with, without the server's frame
    // (its number, its name, the lines it passed through). Empty for any other error.
    const QString& raisedText() const noexcept { return m_raisedText; }

    // The sentence that tells the user what happened, when the code that met the error
    // knows better than the error itself (which entry another user holds, say). Shown in
    // place of the one the error's codes would bring.
    const QString& sentence() const noexcept { return m_sentence; }
    DatabaseError withSentence(const QString& sentence) const {
        DatabaseError error(*this);
        error.m_sentence = sentence;
        return error;
    }

    // The connection this error came through is gone for good: every call on it fails
    // from now on, and what its transactions had not committed is lost with them.
    bool connectionLost() const noexcept { return m_connectionLost; }
    // A failure to attach is never a lost connection, whatever its codes.
    DatabaseError asAttachFailure() const {
        DatabaseError error(*this);
        error.m_connectionLost = false;
        return error;
    }

    CommitResult commitResult() const noexcept { return m_commitResult; }
    DatabaseError withCommitResult(CommitResult result) const {
        DatabaseError error(*this);
        error.m_commitResult = result;
        return error;
    }

private:
    static bool isConnectionLoss(long code) {
        using namespace codes;
        return code == netReadError || code == netWriteError || code == attachmentShutdown ||
               code == databaseShutdown || code == connectionLostToPipe ||
               code == lostDatabaseConnection;
    }

    QList<long> m_codes;
    QString m_raisedText;
    QString m_sentence;
    bool m_connectionLost = false;
    CommitResult m_commitResult = CommitResult::NotACommit;
};

// A post refused before it reached the server because a not-null column is empty.
class RequiredFieldError : public DatabaseError {
public:
    explicit RequiredFieldError(const QString& fieldName)
        : DatabaseError(QStringLiteral("El campo '%1' debe tener un valor.").arg(fieldName))
        , m_fieldName(fieldName) {}

    const QString& fieldName() const noexcept { return m_fieldName; }

private:
    QString m_fieldName;
};

// A modify or delete refused because another user changed or deleted the row after this
// data set read it: nothing was written. The data set reads its rows again (at once for a
// delete, when the edit is cancelled for a modify, so the typed values stay meanwhile).
class RowChangedError : public DatabaseError {
public:
    enum class Change { Modified, Deleted };
    enum class Attempt { Modify, Delete };

    RowChangedError(Change change, Attempt attempt)
        : DatabaseError(text(change, attempt))
        , m_change(change) {}

    Change change() const noexcept { return m_change; }

private:
    static QString text(Change change, Attempt attempt) {
        const QString what =
            change == Change::Modified
                ? QStringLiteral("Otro usuario modificó este registro después de que usted lo leyó")
                : QStringLiteral("Otro usuario eliminó este registro después de que usted lo leyó");
        if (attempt == Attempt::Modify)
            return what +
                   QStringLiteral(
                       ", por lo que sus cambios no se guardaron. Los datos que escribió siguen "
                       "en pantalla; al cancelar, la lista se leerá nuevamente.");
        return what + QStringLiteral(", por lo que no se eliminó. La lista se leerá nuevamente.");
    }

    Change m_change;
};

} // namespace db
