#pragma once

#include "Error.h"

#include <QObject>
#include <QString>

#include <memory>

namespace Firebird {
class IAttachment;
}

namespace db {

namespace detail {
class Client;
struct Attachment;
} // namespace detail

class Transaction;

// One connection to a Firebird database. The database name is given to the client
// unchanged: a file path opens it on the embedded engine, "host:path" on a server.
// The client library is loaded by name when the connection opens.
class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QObject* parent = nullptr);
    ~Database() override;

    static QString defaultClientLibrary();

    void setClientLibrary(const QString& name) { m_clientLibrary = name; }
    QString clientLibrary() const { return m_clientLibrary; }
    void setDatabaseName(const QString& name) { m_databaseName = name; }
    QString databaseName() const { return m_databaseName; }
    // Empty values are left out of the attachment, so the client falls back to its own
    // environment (ISC_USER / ISC_PASSWORD); the embedded engine needs neither.
    void setUserName(const QString& name) { m_userName = name; }
    QString userName() const { return m_userName; }
    void setPassword(const QString& password) { m_password = password; }

    void open();
    // Ends every transaction still running on the connection (with its end action) and
    // detaches. Never throws.
    void close() noexcept;
    // The same, but every transaction still running is rolled back whatever its end action:
    // for ending the program when the system asks, with work half done.
    void rollbackAndClose() noexcept;
    // Rolls back every transaction still running on the connection, which stays open.
    void rollbackTransactions() noexcept;
    bool isOpen() const { return m_attachment != nullptr; }

    // For the other classes of this layer.
    detail::Client& client() const;
    Firebird::IAttachment* attachment() const;
    // The current attachment, shared with what is prepared on it; null while closed.
    std::shared_ptr<detail::Attachment> sharedAttachment() const { return m_attachment; }

private:
    friend class Transaction;
    void addTransaction(Transaction* transaction);
    void removeTransaction(Transaction* transaction);
    void closeEnding(bool rollback) noexcept;

    QString m_clientLibrary;
    QString m_databaseName;
    QString m_userName;
    QString m_password;
    std::shared_ptr<detail::Client> m_client;
    std::shared_ptr<detail::Attachment> m_attachment;
    QList<Transaction*> m_transactions;
};

} // namespace db
