// A connection that the server drops under an open transaction: every call says the
// connection is lost, and a commit tells whether it may have been made. The connection is
// broken alone, never the shared server: through a relay of the test's own that is cut (a
// killed server: the socket dies) or by removing its attachment from the monitoring tables
// (a server stopping cleanly: the engine shuts the connection down).

#include "ConnectionRelay.h"
#include "SampleData.h"
#include "ServerDatabase.h"
#include "TestDatabase.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QTest>

#include <memory>

using db::DatabaseError;
using Result = db::DatabaseError::CommitResult;

namespace {

enum class Break { Killed, ShutDown, AnswerLost };
enum class Call { Statement, Commit, CommitAfterALostCall };
// A dead socket fails the read or already the write, and a shut-down connection answers
// that or a failed write, as it goes.
constexpr long anyLossCode = 0;

QString companyName(const ServerDatabase& server) {
    const auto database = server.connect();
    db::Transaction read(*database);
    read.start();
    db::Statement name(read, QStringLiteral("select NOMBRE from EMPRESAS where ID_EMPRESA = 1"));
    name.execute();
    return name.next() ? name.value(0).toString() : QString();
}

void exec(db::Transaction& transaction, const QString& sql) {
    db::Statement statement(transaction, sql);
    statement.execute();
}

} // namespace

class tst_LostConnection : public QObject {
    Q_OBJECT
    std::unique_ptr<ServerDatabase> m_server;

    std::unique_ptr<db::Database> through(const ConnectionRelay& relay) const {
        const ServerAccount account = serverAccount();
        auto database = std::make_unique<db::Database>();
        database->setDatabaseName(relay.databaseName(m_server->file()));
        database->setUserName(account.user);
        database->setPassword(account.password);
        database->open();
        return database;
    }

    // What the administrator's "delete from MON$ATTACHMENTS" does to one attachment, as the
    // server does to all of them when it is stopped.
    void shutDown(qint64 attachment) const {
        const auto administrator = m_server->connect();
        db::Transaction transaction(*administrator);
        transaction.start();
        db::Statement kill(transaction, QStringLiteral("delete from MON$ATTACHMENTS where "
                                                       "MON$ATTACHMENT_ID = :ID"));
        kill.params().set(QStringLiteral("ID"), attachment);
        kill.execute();
        transaction.commit();
    }

private slots:
    void initTestCase() { m_server = std::make_unique<ServerDatabase>(sampleBooksSql()); }
    void cleanupTestCase() { m_server.reset(); }

    void everyCallSaysTheConnectionIsLost_data() {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("call");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<long>("code");
        const auto row = [](const char* name, Break way, Call call, Result result, bool stored,
                            long code) {
            QTest::newRow(name) << int(way) << int(call) << int(result) << stored << code;
        };
        using namespace db::codes;
        row("killed: a statement", Break::Killed, Call::Statement, Result::NotACommit, false,
            anyLossCode);
        row("killed: the commit", Break::Killed, Call::Commit, Result::Unknown, false, anyLossCode);
        row("killed: a commit after a lost call", Break::Killed, Call::CommitAfterALostCall,
            Result::NotMade, false, anyLossCode);
        row("shut down: a statement", Break::ShutDown, Call::Statement, Result::NotACommit, false,
            attachmentShutdown);
        row("shut down: the commit", Break::ShutDown, Call::Commit, Result::Unknown, false,
            attachmentShutdown);
        row("shut down: a commit after a lost call", Break::ShutDown, Call::CommitAfterALostCall,
            Result::NotMade, false, anyLossCode);
        // The server commits, its answer never comes back: the commit failed for the
        // client, yet the row is stored.
        row("the answer of the commit lost", Break::AnswerLost, Call::Commit, Result::Unknown, true,
            netReadError);
    }
    void everyCallSaysTheConnectionIsLost() {
        QFETCH(int, way);
        QFETCH(int, call);
        QFETCH(int, result);
        QFETCH(bool, stored);
        QFETCH(long, code);
        const QString before = companyName(*m_server);
        ConnectionRelay relay;
        const auto database = through(relay);
        db::Transaction transaction(*database);
        transaction.start();
        db::Statement attachment(transaction,
                                 QStringLiteral("select current_connection from RDB$DATABASE"));
        attachment.execute();
        QVERIFY(attachment.next());
        const qint64 id = attachment.value(0).toInt64();
        attachment.close();
        const QString changed = QStringLiteral("Cambiada %1").arg(QTest::currentDataTag());
        exec(transaction, QStringLiteral("update EMPRESAS set NOMBRE = '%1' where ID_EMPRESA = 1")
                              .arg(changed.left(30)));

        switch (Break(way)) {
        case Break::Killed:
            relay.cut();
            break;
        case Break::ShutDown:
            shutDown(id);
            break;
        case Break::AnswerLost:
            relay.cutOnNextAnswer();
            break;
        }
        if (Call(call) == Call::CommitAfterALostCall) {
            try {
                exec(transaction, QStringLiteral("select 1 from RDB$DATABASE"));
                QFAIL("a statement ran on a broken connection");
            } catch (const DatabaseError& error) {
                QVERIFY2(error.connectionLost(), qPrintable(error.message()));
            }
        }
        try {
            if (Call(call) == Call::Statement)
                exec(transaction, QStringLiteral("select 1 from RDB$DATABASE"));
            else
                transaction.commit();
            QFAIL("the call ran on a broken connection");
        } catch (const DatabaseError& error) {
            QVERIFY2(error.connectionLost(), qPrintable(error.message()));
            QVERIFY2(code == anyLossCode || error.hasCode(code), qPrintable(error.message()));
            QCOMPARE(int(error.commitResult()), result);
        }
        if (Call(call) != Call::Statement) {
            // Nothing is left of a transaction whose commit met the lost connection: it can
            // be started again (and fails then for the connection, not for itself).
            QVERIFY(!transaction.isActive());
            try {
                transaction.start();
                QFAIL("a transaction started on a broken connection");
            } catch (const DatabaseError& error) {
                QVERIFY2(error.connectionLost(), qPrintable(error.message()));
            }
        }
        QCOMPARE(companyName(*m_server), stored ? changed.left(30) : before);
        if (stored) {
            const auto restore = m_server->connect();
            db::Transaction back(*restore);
            back.start();
            exec(back, QStringLiteral("update EMPRESAS set NOMBRE = '%1' where ID_EMPRESA = 1")
                           .arg(before));
            back.commit();
        }
    }

    // A server that is not there is met when attaching: no connection was lost.
    void aFailedAttachIsNoLostConnection() {
        ConnectionRelay relay;
        relay.cut();
        db::Database database;
        database.setDatabaseName(QStringLiteral("127.0.0.1/1:") + m_server->file());
        try {
            database.open();
            QFAIL("attached to no server");
        } catch (const DatabaseError& error) {
            QVERIFY(!error.codes().isEmpty());
            QVERIFY2(!error.connectionLost(), qPrintable(error.message()));
        }
    }
};

QTEST_GUILESS_MAIN(tst_LostConnection)
#include "tst_LostConnection.moc"
