/*
 * Holds one Firebird attachment and the transactions registered on it. open() builds a parameter
 * block and attaches through the dispatcher. It turns attach errors into attach failures, and
 * stores the attachment only once the attach has succeeded. Closing ends each registered
 * transaction, committing or rolling back as asked, and then detaches. The destructor closes and
 * clears each transaction's pointer back to this object.
 */
#include "Database.h"

#include "Client.h"
#include "Transaction.h"

namespace db {

using detail::Client;

Database::Database(QObject* parent)
    : QObject(parent)
    , m_clientLibrary(defaultClientLibrary()) {}

Database::~Database() {
    close();
    // Transactions that outlive the database stop pointing at it.
    for (Transaction* transaction : std::as_const(m_transactions))
        transaction->m_database = nullptr;
}

QString Database::defaultClientLibrary() {
#ifdef Q_OS_WIN
    return QStringLiteral("gds32.dll");
#else
    return QStringLiteral("libfbclient.so.2");
#endif
}

void Database::open() {
    if (isOpen())
        return;
    // A client made by an earlier open is kept, because close never resets it, so reopening does
    // not load the library again.
    if (!m_client || m_client.use_count() == 0)
        m_client = std::make_shared<Client>(m_clientLibrary);
    Client::Status status(*m_client);
    detail::Ref<Firebird::IXpbBuilder> dpb(
        m_client->util()->getXpbBuilder(status.get(), Firebird::IXpbBuilder::DPB, nullptr, 0));
    if (!m_userName.isEmpty())
        dpb->insertString(status.get(), isc_dpb_user_name, m_userName.toUtf8().constData());
    if (!m_password.isEmpty())
        dpb->insertString(status.get(), isc_dpb_password, m_password.toUtf8().constData());
    // Texts travel as UTF-8 whatever the database's own character set is.
    dpb->insertString(status.get(), isc_dpb_lc_ctype, "UTF8");
    dpb->insertInt(status.get(), isc_dpb_sql_dialect, 3);

    detail::Ref<Firebird::IProvider> provider(m_client->master()->getDispatcher());
    const QByteArray name = m_databaseName.toUtf8();
    Firebird::IAttachment* handle = nullptr;
    try {
        handle = provider->attachDatabase(status.get(), name.constData(),
                                          dpb->getBufferLength(status.get()),
                                          dpb->getBuffer(status.get()));
    } catch (const DatabaseError& error) {
        // A file name the engine cannot transliterate gets a sentence naming the file. Every other
        // error is rethrown as a plain attach failure.
        if (error.hasCode(codes::transliterationFailed))
            throw error.asAttachFailure().withSentence(
                QStringLiteral("No se pudo pasar al motor de la base de datos el nombre del "
                               "archivo \"%1\".")
                    .arg(m_databaseName));
        throw error.asAttachFailure();
    }
    // Both steps run only after a successful attach, so a failed open leaves isOpen() false.
    m_client->resetConnectionLost();
    m_attachment = std::make_shared<detail::Attachment>(detail::Attachment{m_client, handle});
}

void Database::close() noexcept {
    closeEnding(false);
}

void Database::rollbackAndClose() noexcept {
    closeEnding(true);
}

void Database::rollbackTransactions() noexcept {
    // The loop walks a copy, so it is unaffected if ending a transaction changes m_transactions.
    for (Transaction* transaction : QList<Transaction*>(m_transactions))
        transaction->endQuietly(true);
}

void Database::closeEnding(bool rollback) noexcept {
    if (!m_attachment)
        return;
    for (Transaction* transaction : QList<Transaction*>(m_transactions))
        transaction->endQuietly(rollback);
    Client::QuietStatus status(*m_client);
    // The handle is cleared in the shared Attachment and the pointer is reset before detaching.
    // Holders of that Attachment then see a null handle, and isOpen() is false even if the detach
    // fails.
    Firebird::IAttachment* handle = std::exchange(m_attachment->handle, nullptr);
    m_attachment.reset();
    handle->detach(status.get());
    if (status.get()->getState() & Firebird::IStatus::STATE_ERRORS) {
        // A detach that fails still has to let go of the handle.
        handle->release();
    }
}

Client& Database::client() const {
    // The client survives close, so this throws only before the first open.
    if (!m_client)
        throw DatabaseError(QStringLiteral("La base de datos no está abierta."));
    return *m_client;
}

Firebird::IAttachment* Database::attachment() const {
    if (!m_attachment)
        throw DatabaseError(QStringLiteral("La base de datos no está abierta."));
    return m_attachment->handle;
}

void Database::addTransaction(Transaction* transaction) {
    m_transactions.append(transaction);
}

void Database::removeTransaction(Transaction* transaction) {
    m_transactions.removeOne(transaction);
}

} // namespace db
