/*
 * Qt Test cases for db::StoredProc against one database built once per run from the procedures
 * script. That script declares P_SUMAR, the selectable P_FILAS and the package PKG_OTRO. A
 * StoredProc is made on a started transaction with a procedure name. Its inputs are set by
 * declared position or by name, execute() runs it, and output() reads results by name. The cases
 * check that lookup ignores case and packaged procedures, that every input must be set before
 * execute(), and that a selectable procedure is read through a DataSet instead.
 */
#include "ConnectedDatabase.h"

#include "platform/db/DataSet.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

#include <QTest>

using db::Decimal;
using db::StoredProc;

namespace {

// Two procedures whose inputs are deliberately declared out of alphabetical order.
const char* procedures = R"(
set term ^ ;
create procedure P_SUMAR (ZETA integer, ALFA numeric(9,2), TEXTO varchar(30))
returns (TOTAL numeric(18,2), ECO varchar(30)) as
begin
  TOTAL = ZETA * 1000 + ALFA;
  ECO = TEXTO || '!';
end^
create procedure P_FILAS (HASTA integer) returns (N integer, DOBLE numeric(18,2)) as
begin
  N = 1;
  while (N <= HASTA) do begin
    DOBLE = N * 2.5;
    suspend;
    N = N + 1;
  end
end^
-- A package with a procedure of the same name, other parameters and another result.
create package PKG_OTRO as
begin
  procedure P_SUMAR (A integer) returns (TOTAL integer);
end^
create package body PKG_OTRO as
begin
  procedure P_SUMAR (A integer) returns (TOTAL integer) as
  begin
    TOTAL = -A;
  end
  procedure P_SOLO_EN_PAQUETE returns (X integer) as
  begin
    X = 1;
  end
end^
set term ; ^
)";

} // namespace

class tst_StoredProc : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void inputsByDeclaredPositionOutputsByName();
    void everyInputMustBeSet();
    void unknownProcedureIsAnError();
    void packagedProcedureOfTheSameNameIsNotRead();
    void selectableProcedureIsADataSetSelect();

private:
    std::unique_ptr<ConnectedDatabase> m_db;
};

// The database is built once for the whole class; the cases only read metadata and call
// procedures, so they can share it.
void tst_StoredProc::initTestCase() {
    m_db = std::make_unique<ConnectedDatabase>(QString::fromLatin1(procedures));
}

void tst_StoredProc::inputsByDeclaredPositionOutputsByName() {
    db::Transaction t(m_db->database);
    t.start();
    // A lower-case name still finds P_SUMAR.
    StoredProc proc(t, QStringLiteral("p_sumar"));
    // Inputs are listed in declared order, ZETA before ALFA, not sorted by name, which is what
    // setInput by index relies on.
    QCOMPARE(proc.inputNames(), QStringList({"ZETA", "ALFA", "TEXTO"}));
    QCOMPARE(proc.outputNames(), QStringList({"TOTAL", "ECO"}));
    proc.setInput(0, 3);
    proc.setInput(1, *Decimal::parse(u"0.25"));
    proc.setInput(2, QStringLiteral("Año"));
    proc.execute();
    // TOTAL = 3 * 1000 + 0.25 = 3000.25, a numeric(18,2) read back as a Decimal.
    QCOMPARE(proc.output(QStringLiteral("TOTAL")).toDecimal().toString(),
             QStringLiteral("3000.25"));
    // Output names match regardless of case: eco reads ECO.
    QCOMPARE(proc.output(QStringLiteral("eco")).toString(), QStringLiteral("Año!"));
}

void tst_StoredProc::everyInputMustBeSet() {
    db::Transaction t(m_db->database);
    t.start();
    StoredProc proc(t, QStringLiteral("P_SUMAR"));
    proc.setInput(0, 1);
    // ZETA is set by position and TEXTO by name, leaving ALFA unset.
    proc.setInput(QStringLiteral("TEXTO"), QStringLiteral("x"));
    try {
        proc.execute();
        QFAIL("ran with an input unset");
    } catch (const db::DatabaseError& e) {
        // The error names the input that was left unset.
        QVERIFY2(e.message().contains(QStringLiteral("ALFA")), qPrintable(e.message()));
    }
    // Index 3 is past the three declared inputs.
    QVERIFY_THROWS_EXCEPTION(db::DatabaseError, proc.setInput(3, 1));
    // No output can be read, because the procedure never ran successfully.
    QVERIFY_THROWS_EXCEPTION(db::DatabaseError, proc.output(QStringLiteral("TOTAL")));
}

void tst_StoredProc::unknownProcedureIsAnError() {
    db::Transaction t(m_db->database);
    t.start();
    // The constructor accepts an unknown name; the error comes from execute() and names the
    // procedure.
    StoredProc proc(t, QStringLiteral("NO_EXISTE"));
    try {
        proc.execute();
        QFAIL("an unknown procedure ran");
    } catch (const db::DatabaseError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("NO_EXISTE")), qPrintable(e.message()));
    }
}

void tst_StoredProc::selectableProcedureIsADataSetSelect() {
    db::Transaction t(m_db->database, db::Transaction::Kind::Snapshot);
    t.start();
    db::DataSet rows(t);
    // A selectable procedure is queried like a table, so its rows come through a DataSet rather
    // than a StoredProc.
    rows.setSelectSql(QStringLiteral("select * from P_FILAS(:HASTA)"));
    rows.params().set(QStringLiteral("HASTA"), 4);
    rows.open();
    // With HASTA 4 the procedure suspends four rows; the last has N = 4 and DOBLE = 4 * 2.5 =
    // 10.00.
    QCOMPARE(rows.recordCount(), 4);
    rows.last();
    QCOMPARE(rows.value(QStringLiteral("DOBLE")).toDecimal().toString(), QStringLiteral("10.00"));
}

void tst_StoredProc::packagedProcedureOfTheSameNameIsNotRead() {
    db::Transaction t(m_db->database);
    t.start();
    StoredProc proc(t, QStringLiteral("P_SUMAR"));
    // The parameters read are those of the standalone P_SUMAR, not those of PKG_OTRO's P_SUMAR
    // with its single input A.
    QCOMPARE(proc.inputNames(), QStringList({"ZETA", "ALFA", "TEXTO"}));
    QCOMPARE(proc.outputNames(), QStringList({"TOTAL", "ECO"}));
    StoredProc packagedOnly(t, QStringLiteral("P_SOLO_EN_PAQUETE"));
    // A name that exists only inside a package is not found, so prepare() fails.
    QVERIFY_THROWS_EXCEPTION(db::DatabaseError, packagedOnly.prepare());
}

QTEST_GUILESS_MAIN(tst_StoredProc)
#include "tst_StoredProc.moc"
