/*
 * Qt Test cases that drive db::Statement, db::Transaction and db::DataSet against a database built
 * from the sample books script before each test and dropped after it. Each case opens a
 * transaction on the fixture's connection and prepares a statement from SQL. It binds named
 * parameters through params(), calls execute(), and reads rows with next() and value().
 * Data-driven cases pair a _data method, which fills a table of rows, with a test method that
 * fetches one row per run. The cases check what survives a closed or reopened connection, and
 * which columns and parameter values execute() refuses with DatabaseError.
 */
#include "ConnectedDatabase.h"
#include "SampleData.h"

#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

using db::DatabaseError;
using db::Statement;
using db::Transaction;
using db::Value;

// Statements over the life of their connection, and what they refuse to bind or read.
class tst_Statement : public QObject {
    Q_OBJECT

    std::unique_ptr<ConnectedDatabase> m_db;

private slots:
    // Every test gets its own database built from the sample books script, so a change made in one
    // case never reaches the next.
    void init() { m_db = std::make_unique<ConnectedDatabase>(sampleBooksSql()); }
    // Destroying the fixture after each test releases it before init builds the next one.
    void cleanup() { m_db.reset(); }

    void statementsAndDataSetsMayOutliveTheirConnection();
    void preparedStatementsWorkAfterTheConnectionReopens();
    void blobColumnIsRefusedClearly();
    void integerParameterRefusesWhatDoesNotFit_data();
    void integerParameterRefusesWhatDoesNotFit();
    void dateParameterRefusesWhatIsNoDate_data();
    void dateParameterRefusesWhatIsNoDate();
    void parameterTypedAsNullTakesAValue();
    void planIsTheServersOwn_data();
    void planIsTheServersOwn();
};

void tst_Statement::statementsAndDataSetsMayOutliveTheirConnection() {
    // As windows owned by the main window may go after the data module: the connection
    // and its transaction are destroyed first, with a cursor still open.
    auto database = std::make_unique<db::Database>();
    database->setDatabaseName(m_db->file.path());
    m_db->database.close(); // the embedded engine lets one connection per process hold the file
    database->open();
    auto transaction = std::make_unique<Transaction>(*database);
    transaction->start();
    auto statement =
        std::make_unique<Statement>(*transaction, QStringLiteral("select CODIGO from CUENTAS"));
    statement->execute();
    QVERIFY(statement->next());
    auto companies = std::make_unique<db::DataSet>(*transaction);
    companies->setSelectSql(QStringLiteral("select * from EMPRESAS"));
    companies->open();
    // Order matters here: the connection goes first, then its transaction, while the statement's
    // cursor and the data set are still open; the case passes only if none of the destructors that
    // follow crashes.
    database.reset();
    transaction.reset();
    // The data set is expected to have been closed when its transaction was destroyed.
    QVERIFY(!companies->isOpen());
    companies.reset();
    // The statement is destroyed last, after both its transaction and its connection are gone.
    statement.reset();
}

void tst_Statement::preparedStatementsWorkAfterTheConnectionReopens() {
    db::Database& database = m_db->database;
    Transaction transaction(database);
    transaction.start();
    Statement count(transaction,
                    QStringLiteral("select count(*) from CUENTAS where REF_EJERCICIO = :ID"));
    count.params().set(QStringLiteral("ID"), 1);
    count.execute();
    QVERIFY(count.next());
    // In the sample data, five rows of CUENTAS have REF_EJERCICIO = 1.
    QCOMPARE(count.value(0).toInt(), 5);
    // Three rounds of close and open check that the statement, prepared once before the first
    // close, still runs each time without being built again.
    for (int round = 0; round < 3; ++round) {
        database.close();
        database.open();
        // Starting twice is an error, so the close must have ended the transaction; it has to be
        // started again before the statement can run.
        transaction.start();
        count.execute();
        QVERIFY(count.next());
        QCOMPARE(count.value(0).toInt(), 5);
    }
}

void tst_Statement::blobColumnIsRefusedClearly() {
    Transaction transaction(m_db->database);
    transaction.start();
    Statement source(
        transaction,
        QStringLiteral("select RDB$RELATION_NAME, RDB$DESCRIPTION from RDB$RELATIONS"));
    try {
        // The refusal comes from execute(), not from the constructor, and its message must name
        // both the column and its BLOB type.
        source.execute();
        QFAIL("a BLOB column opened as if it could be read");
    } catch (const DatabaseError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("RDB$DESCRIPTION")) &&
                     e.message().contains(QStringLiteral("BLOB")),
                 qPrintable(e.message()));
    }
}

// Each row names the SQL integer type to cast into, a double to bind, and whether that value
// should fit the type.
void tst_Statement::integerParameterRefusesWhatDoesNotFit_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<Value>("value");
    QTest::addColumn<bool>("fits");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("1e30 as bigint") << "bigint" << Value::fromDouble(1e30) << false;
    QTest::newRow("-1e30 as bigint") << "bigint" << Value::fromDouble(-1e30) << false;
    // 2^63 is exactly representable as a double but is one past the largest bigint, so it must be
    // refused.
    QTest::newRow("2^63 as bigint")
        << "bigint" << Value::fromDouble(9223372036854775808.0) << false;
    QTest::newRow("infinity as bigint") << "bigint" << Value::fromDouble(inf) << false;
    QTest::newRow("NaN as bigint") << "bigint" << Value::fromDouble(std::nan("")) << false;
    // 2.5 is in range but has a fraction, so it is refused rather than rounded.
    QTest::newRow("2.5 as bigint") << "bigint" << Value::fromDouble(2.5) << false;
    // -2^63 is the smallest bigint, so it fits exactly.
    QTest::newRow("-2^63 as bigint")
        << "bigint" << Value::fromDouble(-9223372036854775808.0) << true;
    // 3e9 is above 2147483647, the largest 32-bit integer.
    QTest::newRow("3e9 as integer") << "integer" << Value::fromDouble(3e9) << false;
    QTest::newRow("42.0 as integer") << "integer" << Value::fromDouble(42.0) << true;
    // The lowest 32-bit integer sits at the very edge of the range and must still be taken.
    QTest::newRow("-2147483648 as integer")
        << "integer" << Value::fromDouble(-2147483648.0) << true;
    QTest::newRow("1e30 as smallint") << "smallint" << Value::fromDouble(1e30) << false;
}

void tst_Statement::integerParameterRefusesWhatDoesNotFit() {
    QFETCH(QString, type);
    QFETCH(Value, value);
    QFETCH(bool, fits);
    Transaction transaction(m_db->database);
    transaction.start();
    // arg() splices the type into the cast, so the same statement text serves every row.
    Statement echo(transaction,
                   QStringLiteral("select cast(:N as %1) from RDB$DATABASE").arg(type));
    echo.params().set(QStringLiteral("N"), value);
    if (!fits) {
        // A value that does not fit is refused when the statement executes, not when the parameter
        // is set.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, echo.execute());
        return;
    }
    echo.execute();
    QVERIFY(echo.next());
    // Comparing as doubles shows that the value came back from the server unchanged.
    QCOMPARE(echo.value(0).toDouble(), value.toDouble());
}

void tst_Statement::dateParameterRefusesWhatIsNoDate_data() {
    QTest::addColumn<Value>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("invalid QDate") << Value(QDate()) << false;
    // Years 1 through 9999 are the range the test expects to be accepted; both ends and values
    // just outside them are listed.
    QTest::newRow("year 10000") << Value(QDate(10000, 1, 1)) << false;
    QTest::newRow("year 0") << Value(QDate(0, 12, 31)) << false;
    // A Julian day that lies far before year 1.
    QTest::newRow("far past") << Value(QDate::fromJulianDay(-5000000000LL)) << false;
    // A null QDateTime bound to a date parameter is refused as well.
    QTest::newRow("invalid timestamp") << Value(QDateTime()) << false;
    QTest::newRow("first day") << Value(QDate(1, 1, 1)) << true;
    QTest::newRow("last day") << Value(QDate(9999, 12, 31)) << true;
}

void tst_Statement::dateParameterRefusesWhatIsNoDate() {
    QFETCH(Value, value);
    QFETCH(bool, accepted);
    Transaction transaction(m_db->database);
    transaction.start();
    Statement echo(transaction, QStringLiteral("select cast(:D as date) from RDB$DATABASE"));
    echo.params().set(QStringLiteral("D"), value);
    if (!accepted) {
        QVERIFY_THROWS_EXCEPTION(DatabaseError, echo.execute());
        return;
    }
    echo.execute();
    QVERIFY(echo.next());
    QCOMPARE(echo.value(0).toDate(), value.toDate());
}

void tst_Statement::parameterTypedAsNullTakesAValue() {
    // The server types the second :ID as "null or not" only.
    Transaction transaction(m_db->database);
    transaction.start();
    Statement count(
        transaction,
        QStringLiteral("select count(*) from CUENTAS where ID_CUENTA = :ID or :ID is null"));
    // With ID 3, exactly one account matches by key.
    count.params().set(QStringLiteral("ID"), 3);
    count.execute();
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 1);
    // With ID null, the second condition holds for every row, so all five accounts are counted.
    count.params().setNull(QStringLiteral("ID"));
    count.execute();
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 5);
}

// Each row pairs a query with the plan text that plan() must return for it.
void tst_Statement::planIsTheServersOwn_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("plan");
    QTest::newRow("scan") << "select CODIGO from CUENTAS"
                          << "PLAN (CUENTAS NATURAL)";
    QTest::newRow("key") << "select CODIGO from CUENTAS where ID_CUENTA = :ID"
                         << "PLAN (CUENTAS INDEX (PK_CUENTAS))";
    // The plan written in lower case inside the query comes back in the server's upper-case form.
    QTest::newRow("sorted join")
        << "select C.CODIGO from CUENTAS C join MOVIMIENTOS_ASIENTO M on M.REF_CUENTA = C.ID_CUENTA"
           " where M.REF_ASIENTO = :ID plan sort (join (M index (FK_MOVIMIENTOS_ASIENTO_ASIENTO), "
           "C index (PK_CUENTAS)))"
           " order by M.ID_MOVIMIENTO"
        << "PLAN SORT (JOIN (M INDEX (FK_MOVIMIENTOS_ASIENTO_ASIENTO), C INDEX (PK_CUENTAS)))";
}

// The plan of the statement as prepared, which then runs with its parameters as before.
void tst_Statement::planIsTheServersOwn() {
    QFETCH(QString, sql);
    QFETCH(QString, plan);
    Transaction transaction(m_db->database);
    transaction.start();
    Statement statement(transaction, sql);
    // plan() is read before execute(), from the prepared statement alone.
    QCOMPARE(statement.plan(), plan);
    // Only queries that declare an :ID parameter get a value bound; the scan row has none.
    if (statement.parameterNames().contains(QStringLiteral("ID")))
        statement.params().set(QStringLiteral("ID"), 1);
    statement.execute();
    QVERIFY(statement.next());
    // The run that follows still returns a non-empty CODIGO, so reading the plan did not disturb
    // execution.
    QVERIFY(!statement.value(0).toString().isEmpty());
}

// Runs the test class without a GUI application object.
QTEST_GUILESS_MAIN(tst_Statement)
#include "tst_Statement.moc"
