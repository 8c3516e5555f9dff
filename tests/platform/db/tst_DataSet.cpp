/*
 * Exercises DataSet against a sample books database: keys drawn from generators, edits through
 * OLD_ parameters, refresh statements, stepped fetching, bookmarks, signals, the item model,
 * master-detail links and how rows relate to transactions. init gives each test a fresh
 * ConnectedDatabase, one started Transaction and a company data set declared by declareCompanies.
 * cleanup releases these in reverse order, so the data set goes before its transaction and the
 * transaction before its connection. Results are read back through readBack in a separate
 * transaction, so only committed data is checked.
 */
#include "ConnectedDatabase.h"
#include "SampleData.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSetModel.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using db::DataSet;
using db::Decimal;
using db::Transaction;
using db::Value;

namespace {

// The company list's statements, as a list window declares them.
void declareCompanies(DataSet& ds) {
    // Ordering by key makes row positions follow ID_EMPRESA. With ids 1, 2 and 3, the rows sit at
    // indexes 0, 1 and 2, which bookmarksAndLocate relies on.
    ds.setSelectSql(QStringLiteral("select * from EMPRESAS order by ID_EMPRESA"));
    ds.setInsertSql(
        QStringLiteral("insert into EMPRESAS (ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT) "
                       "values (:ID_EMPRESA, :NOMBRE, :REF_EJERCICIO_ACTUAL, :CUIT)"));
    // The update sets ID_EMPRESA too and finds the row by OLD_ID_EMPRESA, so the key itself can
    // change, as updateChangesKeyThroughOld shows.
    ds.setModifySql(
        QStringLiteral("update EMPRESAS set ID_EMPRESA = :ID_EMPRESA, NOMBRE = :NOMBRE, "
                       "REF_EJERCICIO_ACTUAL = :REF_EJERCICIO_ACTUAL, CUIT = :CUIT "
                       "where ID_EMPRESA = :OLD_ID_EMPRESA"));
    ds.setDeleteSql(QStringLiteral("delete from EMPRESAS where ID_EMPRESA = :OLD_ID_EMPRESA"));
    ds.setRefreshSql(QStringLiteral("select * from EMPRESAS where ID_EMPRESA = :ID_EMPRESA"));
    // On append, ID_EMPRESA is drawn from the named generator. insertDrawsKeyBeforeDefaults shows
    // the key is already set when newRecord fires.
    ds.setKeyGenerator(QStringLiteral("ID_EMPRESA"), QStringLiteral("GEN_EMPRESAS_ID"));
}

// Reads one value through its own committed-read transaction.
Value readBack(db::Database& database, const QString& sql) {
    // A new transaction on the same connection does not see the test transaction's uncommitted
    // work. When the select returns no row, a null Value comes back.
    Transaction t(database);
    t.start();
    db::Statement s(t, sql);
    s.execute();
    return s.next() ? s.value(0) : Value();
}

} // namespace

class tst_DataSet : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void exec(const QString& sql);

    void insertDrawsKeyBeforeDefaults();
    void requiredFieldRefusalKeepsInsert();
    void updateChangesKeyThroughOld();
    void deleteAndRefresh();
    void cancelledKeyIsNeverReused();
    void spanishTextRoundTrips();
    void textLongerThanColumnIsRefused();
    void unsetParameterIsAnError();
    void amountsAreExact();
    void largestAmountAndOneCentMore();
    void bookmarksAndLocate();
    void readsInStepsAsTheRowsAreWalked();
    void gridOverASteppedDataSetSeesEveryRow();
    void disabledControlsHearNothing();
    void modelFollowsTheDataSet();
    void detailFollowsMaster();
    void partialRefreshKeepsTheOtherColumns();
    void rowStorageStaysBoundedOverManyPosts();
    void rowsOutliveTheirTransactionOnceAllAreRead();
    void changesGoThroughTheWriteTransaction();

private:
    std::unique_ptr<ConnectedDatabase> m_db;
    std::unique_ptr<Transaction> m_transaction;
    std::unique_ptr<DataSet> m_companies;
};

void tst_DataSet::init() {
    m_db = std::make_unique<ConnectedDatabase>(sampleBooksSql());
    m_transaction = std::make_unique<Transaction>(m_db->database);
    m_transaction->start();
    m_companies = std::make_unique<DataSet>(*m_transaction);
    declareCompanies(*m_companies);
}

// Reverse order of creation: the data set is released before the transaction it reads through, and
// the transaction before the connection.
void tst_DataSet::cleanup() {
    m_companies.reset();
    m_transaction.reset();
    m_db.reset();
}

// Runs inside the test's own transaction, so rows written here are visible to the data sets opened
// afterwards, without a commit.
void tst_DataSet::exec(const QString& sql) {
    db::Statement statement(*m_transaction, sql);
    statement.execute();
}

// The sample has one company with id 1, so the generator's draw seen in newRecord is expected to
// be 2. The handler also sets CUIT as a default. The new row counts in recordCount at index 1
// before it is posted, and the commit closes the data set.
void tst_DataSet::insertDrawsKeyBeforeDefaults() {
    DataSet& ds = *m_companies;
    ds.open();
    QCOMPARE(ds.recordCount(), 1);
    Value keyAtDefaults;
    connect(&ds, &DataSet::newRecord, this, [&] {
        keyAtDefaults = ds.value(QStringLiteral("ID_EMPRESA"));
        ds.field(QStringLiteral("CUIT")).setValue(QStringLiteral("30-00000000-1"));
    });
    ds.append();
    QCOMPARE(ds.state(), DataSet::State::Insert);
    QCOMPARE(keyAtDefaults.toInt(), 2);
    QCOMPARE(ds.recordCount(), 2);
    QCOMPARE(ds.currentRow(), 1);
    ds.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("Segunda"));
    ds.post();
    QCOMPARE(ds.state(), DataSet::State::Browse);
    m_transaction->commit();
    QVERIFY(!ds.isOpen());
    QCOMPARE(readBack(m_db->database, "select CUIT from EMPRESAS where ID_EMPRESA = 2").toString(),
             QStringLiteral("30-00000000-1"));
}

// Posting without NOMBRE raises RequiredFieldError naming the field. The row stays in Insert, so
// the user can fill it in and post again.
void tst_DataSet::requiredFieldRefusalKeepsInsert() {
    DataSet& ds = *m_companies;
    ds.open();
    ds.append();
    ds.field(QStringLiteral("CUIT")).setValue(QStringLiteral("30-00000000-1"));
    try {
        ds.post();
        QFAIL("an empty NOMBRE was posted");
    } catch (const db::RequiredFieldError& e) {
        QCOMPARE(e.fieldName(), QStringLiteral("NOMBRE"));
        QVERIFY(e.message().contains(QStringLiteral("NOMBRE")));
    }
    QCOMPARE(ds.state(), DataSet::State::Insert);
    ds.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("Con nombre"));
    ds.post();
    QCOMPARE(ds.state(), DataSet::State::Browse);
}

// Row 9 is written through exec, then its key is changed to 40. oldValue still gives 9, which
// binds OLD_ID_EMPRESA, so the update moves row 9 instead of looking for a row 40.
void tst_DataSet::updateChangesKeyThroughOld() {
    DataSet& ds = *m_companies;
    exec(QStringLiteral("insert into EMPRESAS values (9, 'Sin ejercicios', null, '30-9')"));
    ds.open();
    QVERIFY(ds.locate(QStringLiteral("ID_EMPRESA"), 9));
    ds.edit();
    ds.field(QStringLiteral("ID_EMPRESA")).setValue(40);
    ds.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("Renombrada"));
    QCOMPARE(ds.field(QStringLiteral("ID_EMPRESA")).oldValue().toInt(), 9);
    ds.post();
    m_transaction->commit();
    QCOMPARE(readBack(m_db->database, "select count(*) from EMPRESAS where ID_EMPRESA = 9").toInt(),
             0);
    QCOMPARE(
        readBack(m_db->database, "select NOMBRE from EMPRESAS where ID_EMPRESA = 40").toString(),
        QStringLiteral("Renombrada"));
}

// A rename through a separate statement does not change the buffered row until refresh reads it
// again by key. Removing the only row then leaves currentRow at -1 with eof set.
void tst_DataSet::deleteAndRefresh() {
    DataSet& ds = *m_companies;
    ds.open();
    db::Statement rename(
        *m_transaction,
        QStringLiteral("update EMPRESAS set NOMBRE = 'Por otra vía' where ID_EMPRESA = 1"));
    rename.execute();
    QCOMPARE(ds.value(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Quorlane S.A."));
    ds.refresh();
    QCOMPARE(ds.value(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Por otra vía"));

    ds.remove();
    QVERIFY(ds.isEmpty());
    QCOMPARE(ds.currentRow(), -1);
    QVERIFY(ds.eof());
    m_transaction->commit();
    QCOMPARE(readBack(m_db->database, "select count(*) from EMPRESAS").toInt(), 0);
    // The company took its fiscal year, accounts and entries with it.
    QCOMPARE(readBack(m_db->database, "select count(*) from MOVIMIENTOS_ASIENTO").toInt(), 0);
}

// cancel drops the appended row, but the drawn key is not handed back. Even after a rollback, the
// next append is expected to draw a larger value.
void tst_DataSet::cancelledKeyIsNeverReused() {
    DataSet& ds = *m_companies;
    ds.open();
    ds.append();
    const int drawn = ds.value(QStringLiteral("ID_EMPRESA")).toInt();
    ds.cancel();
    QCOMPARE(ds.recordCount(), 1);
    QCOMPARE(ds.state(), DataSet::State::Browse);
    m_transaction->rollback();
    m_transaction->start();
    ds.open();
    ds.append();
    QVERIFY(ds.value(QStringLiteral("ID_EMPRESA")).toInt() > drawn);
}

// The text contains non-ASCII characters that take more than one byte in UTF-8. Comparing
// char_length with QString::size checks that the server counts characters, not bytes; every
// character here fits in one UTF-16 unit.
void tst_DataSet::spanishTextRoundTrips() {
    const QString text = QStringLiteral("Código ñ ¿Confirma baja?");
    DataSet& ds = *m_companies;
    ds.open();
    ds.append();
    ds.field(QStringLiteral("NOMBRE")).setValue(text);
    ds.field(QStringLiteral("CUIT")).setValue(QStringLiteral("30-11111111-1"));
    ds.post();
    m_transaction->commit();
    QCOMPARE(
        readBack(m_db->database, "select NOMBRE from EMPRESAS where ID_EMPRESA = 2").toString(),
        text);
    QCOMPARE(
        readBack(m_db->database, "select char_length(NOMBRE) from EMPRESAS where ID_EMPRESA = 2")
            .toInt(),
        int(text.size()));
}

void tst_DataSet::textLongerThanColumnIsRefused() {
    DataSet& ds = *m_companies;
    ds.open();
    ds.append();
    // 31 characters is expected to exceed NOMBRE. The longest name posted in
    // rowStorageStaysBoundedOverManyPosts is 30 characters.
    ds.field(QStringLiteral("NOMBRE")).setValue(QString(31, u'x'));
    ds.field(QStringLiteral("CUIT")).setValue(QStringLiteral("30-11111111-1"));
    try {
        ds.post();
        QFAIL("a 31-character name was stored");
    } catch (const db::DatabaseError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("truncation")), qPrintable(e.message()));
    }
    // A refused post leaves the row in Insert. cancel discards it, so the commit leaves only the
    // sample company.
    QCOMPARE(ds.state(), DataSet::State::Insert);
    ds.cancel();
    m_transaction->commit();
    QCOMPARE(readBack(m_db->database, "select count(*) from EMPRESAS").toInt(), 1);
}

// The error must name the parameter left unset. setNull counts as setting it, and REF_EMPRESA =
// null matches no row, so the data set opens empty.
void tst_DataSet::unsetParameterIsAnError() {
    DataSet years(*m_transaction);
    years.setSelectSql(QStringLiteral("select * from EJERCICIOS where REF_EMPRESA = :ID_EMPRESA"));
    try {
        years.open();
        QFAIL("opened with an unset parameter");
    } catch (const db::DatabaseError& e) {
        QVERIFY2(e.message().contains(QStringLiteral(":ID_EMPRESA")), qPrintable(e.message()));
    }
    QVERIFY(!years.isOpen());
    years.params().setNull(QStringLiteral("ID_EMPRESA"));
    years.open();
    QVERIFY(years.isEmpty());
}

// In cents, 3000 × 1,234,567 = 3,703,701,000, past 2,147,483,647. The server's sum must come back
// as a Decimal of 37037010.00.
void tst_DataSet::amountsAreExact() {
    // 3,000 lines of 12,345.67 on one account: the server's sum passes 32 bits.
    exec(QStringLiteral(
        "execute block as declare i integer = 0; begin\n"
        "while (i < 3000) do begin\n"
        "insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, DEBE, HABER) "
        "values (gen_id(GEN_MOVIMIENTOS_ASIENTO_ID, 1), 1, 4, 12345.67, null);\n"
        "i = i + 1; end end"));
    DataSet sums(*m_transaction);
    sums.setSelectSql(QStringLiteral(
        "select sum(DEBE) as TOTAL from MOVIMIENTOS_ASIENTO where REF_CUENTA = :CUENTA"));
    sums.params().set(QStringLiteral("CUENTA"), 4);
    sums.open();
    // The column's type must be Decimal, not a floating type.
    QCOMPARE(sums.field(QStringLiteral("TOTAL")).type(), db::FieldType::Decimal);
    QCOMPARE(sums.value(QStringLiteral("TOTAL")).toDecimal().toString(),
             QStringLiteral("37037010.00"));

    DataSet lines2(*m_transaction);
    lines2.setSelectSql(
        QStringLiteral("select DEBE from MOVIMIENTOS_ASIENTO where REF_CUENTA = 4"));
    lines2.open();
    // Adding the 3000 lines one at a time on the client must give exactly the server's total, with
    // no rounding drift.
    Decimal clientSum;
    for (lines2.first(); !lines2.eof(); lines2.next())
        clientSum += lines2.field(QStringLiteral("DEBE")).asDecimal();
    QCOMPARE(clientSum, sums.value(QStringLiteral("TOTAL")).toDecimal());
}

// Inserts lines for entry 1 on account 4. 9999999.99 must be stored. 10000000.00 must be refused
// with some message, and the row must stay in Insert.
void tst_DataSet::largestAmountAndOneCentMore() {
    DataSet lines(*m_transaction);
    lines.setSelectSql(
        QStringLiteral("select * from MOVIMIENTOS_ASIENTO where REF_ASIENTO = :ID_ASIENTO"));
    lines.setInsertSql(
        QStringLiteral("insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, "
                       "LEYENDA, DEBE, HABER) values (:ID_MOVIMIENTO, :REF_ASIENTO, :REF_CUENTA, "
                       ":LEYENDA, :DEBE, :HABER)"));
    lines.setKeyGenerator(QStringLiteral("ID_MOVIMIENTO"),
                          QStringLiteral("GEN_MOVIMIENTOS_ASIENTO_ID"));
    lines.params().set(QStringLiteral("ID_ASIENTO"), 1);
    lines.open();
    auto addLine = [&](const char* amount) {
        lines.append();
        lines.field(QStringLiteral("REF_ASIENTO")).setValue(1);
        lines.field(QStringLiteral("REF_CUENTA")).setValue(4);
        lines.field(QStringLiteral("DEBE")).setValue(*Decimal::parse(QString::fromLatin1(amount)));
        lines.post();
    };
    addLine("9999999.99");
    try {
        addLine("10000000.00");
        QFAIL("one cent past the largest amount was stored");
    } catch (const db::DatabaseError& e) {
        QVERIFY2(!e.message().isEmpty(), "the refusal carries no message");
    }
    QCOMPARE(lines.state(), DataSet::State::Insert);
    lines.cancel();
    // In cents, 21474836.48 is 2,147,483,648, one past 2,147,483,647. The refusal here must name
    // the DEBE column.
    try {
        addLine("21474836.48"); // does not even fit the column's 32 bits
        QFAIL("an amount past 32 bits was bound");
    } catch (const db::DatabaseError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("DEBE")), qPrintable(e.message()));
    }
    lines.cancel();
    // Only the 9999999.99 line is committed, so it is the maximum. The count of 3 is that line
    // plus the rows the sample already had.
    m_transaction->commit();
    QCOMPARE(readBack(m_db->database, "select max(DEBE) from MOVIMIENTOS_ASIENTO")
                 .toDecimal()
                 .toString(),
             QStringLiteral("9999999.99"));
    QCOMPARE(readBack(m_db->database, "select count(*) from MOVIMIENTOS_ASIENTO").toInt(), 3);
}

// Rows 1, 2 and 3 sit at indexes 0, 1 and 2. A case-insensitive partial search with the lower-case
// field name finds Beta. A failed locate leaves the cursor where it was, at index 1. The bookmark
// still returns to Gamma after moving, but once that row is removed the bookmark is invalid and
// gotoBookmark throws.
void tst_DataSet::bookmarksAndLocate() {
    exec(QStringLiteral("insert into EMPRESAS values (2, 'Beta', null, '30-2')"));
    exec(QStringLiteral("insert into EMPRESAS values (3, 'Gamma', null, '30-3')"));
    DataSet& ds = *m_companies;
    ds.open();
    QVERIFY(ds.locate(QStringLiteral("NOMBRE"), QStringLiteral("Gamma")));
    QCOMPARE(ds.currentRow(), 2);
    const DataSet::Bookmark mark = ds.bookmark();
    QVERIFY(ds.locate(QStringLiteral("nombre"), QStringLiteral("be"),
                      DataSet::CaseInsensitive | DataSet::PartialKey));
    QCOMPARE(ds.value(QStringLiteral("ID_EMPRESA")).toInt(), 2);
    QVERIFY(!ds.locate(QStringLiteral("NOMBRE"), QStringLiteral("Delta")));
    QCOMPARE(ds.currentRow(), 1);
    QVERIFY(ds.locate(QStringLiteral("ID_EMPRESA"), 1));
    ds.gotoBookmark(mark);
    QCOMPARE(ds.value(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Gamma"));
    ds.remove();
    QVERIFY(!ds.isValidBookmark(mark));
    QVERIFY_THROWS_EXCEPTION(db::DatabaseError, ds.gotoBookmark(mark));
}

// Six more companies make seven, read two rows per step.
void tst_DataSet::readsInStepsAsTheRowsAreWalked() {
    for (int id = 2; id <= 7; ++id)
        exec(QStringLiteral("insert into EMPRESAS values (%1, 'Empresa %1', null, '30-%1')")
                 .arg(id));
    DataSet& ds = *m_companies;
    ds.setFetchStep(2);
    ds.open();
    QVERIFY(ds.isFetching());
    QVERIFY(!ds.isEmpty());
    // Walking past the rows read brings the next step, in the select's order.
    QList<int> walked;
    // The increment runs ds.next() after each body. Once ids 1, 2 and 3 are taken, the cursor has
    // already moved to the fourth row, which the bookmark then marks.
    for (int i = 0; i < 3; ++i, ds.next())
        walked << ds.value(QStringLiteral("ID_EMPRESA")).toInt();
    QCOMPARE(walked, (QList<int>{1, 2, 3}));
    QVERIFY(ds.isFetching());
    const DataSet::Bookmark mark = ds.bookmark();
    QCOMPARE(ds.value(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Empresa 4"));
    // What needs every row reads the rest first.
    QVERIFY(ds.locate(QStringLiteral("NOMBRE"), QStringLiteral("Empresa 7")));
    QVERIFY(!ds.isFetching());
    QCOMPARE(ds.recordCount(), 7);
    ds.gotoBookmark(mark);
    QCOMPARE(ds.value(QStringLiteral("ID_EMPRESA")).toInt(), 4);
    ds.last();
    QCOMPARE(ds.value(QStringLiteral("ID_EMPRESA")).toInt(), 7);

    // A walk to the end reads every row once and ends with the cursor closed.
    ds.close();
    ds.open();
    walked.clear();
    for (ds.first(); !ds.eof(); ds.next())
        walked << ds.value(QStringLiteral("ID_EMPRESA")).toInt();
    QCOMPARE(walked, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    QVERIFY(!ds.isFetching());
    QCOMPARE(ds.recordCount(), 7);

    // A new row at the end comes after the rows still to be read.
    ds.close();
    ds.open();
    // Only the first step has been read after reopening, yet the appended row lands at index 7,
    // after all seven rows.
    ds.append();
    QCOMPARE(ds.currentRow(), 7);
    ds.cancel();
}

// With a step of 2, the model still reports all five rows and serves the last one. The tester
// fails the test if the model breaks any item-model rule while the data set changes.
// setCurrentRow(3) selects the fourth row.
void tst_DataSet::gridOverASteppedDataSetSeesEveryRow() {
    for (int id = 2; id <= 5; ++id)
        exec(QStringLiteral("insert into EMPRESAS values (%1, 'Empresa %1', null, '30-%1')")
                 .arg(id));
    DataSet& ds = *m_companies;
    ds.setFetchStep(2);
    db::DataSetModel model(&ds);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    ds.open();
    model.setColumns({QStringLiteral("NOMBRE")});
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.index(4, 0).data().toString(), QStringLiteral("Empresa 5"));
    ds.setCurrentRow(3);
    QCOMPARE(ds.value(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Empresa 4"));
}

// disableControls nests, so two calls need two enableControls. While disabled, rowInserted is not
// emitted but afterScroll still is. Only the last enable emits a single dataReset.
void tst_DataSet::disabledControlsHearNothing() {
    DataSet& ds = *m_companies;
    ds.open();
    QSignalSpy resets(&ds, &DataSet::dataReset);
    QSignalSpy inserted(&ds, &DataSet::rowInserted);
    QSignalSpy scrolled(&ds, &DataSet::afterScroll);
    ds.disableControls();
    ds.disableControls();
    ds.append();
    ds.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("Silenciosa"));
    ds.field(QStringLiteral("CUIT")).setValue(QStringLiteral("30-4"));
    ds.post();
    ds.first();
    QCOMPARE(inserted.count(), 0);
    QVERIFY(scrolled.count() > 0); // the windows' own events still run
    ds.enableControls();
    QCOMPARE(resets.count(), 0); // still disabled once
    ds.enableControls();
    QCOMPARE(resets.count(), 1);
}

// The model tracks the data set step by step: an appended row shows before it is posted, a field
// edit shows in its cell, and cancel, remove and close each bring rowCount back down.
void tst_DataSet::modelFollowsTheDataSet() {
    DataSet& ds = *m_companies;
    db::DataSetModel model(&ds);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    ds.open();
    model.setColumns({QStringLiteral("NOMBRE"), QStringLiteral("CUIT")});
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Quorlane S.A."));
    ds.append();
    QCOMPARE(model.rowCount(), 2);
    ds.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("Pendiente"));
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("Pendiente"));
    ds.cancel();
    QCOMPARE(model.rowCount(), 1);
    ds.remove();
    QCOMPARE(model.rowCount(), 0);
    ds.close();
    QCOMPARE(model.rowCount(), 0);
}

// Entry 2, with NUMERO 2, gets one 5.00 line. The detail's :ID_ASIENTO matches the master's
// ID_ASIENTO column. Opening the master opens the detail on the first entry, with two lines;
// moving to the next entry reads its one line; closing the master closes the detail.
void tst_DataSet::detailFollowsMaster() {
    exec(QStringLiteral("insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, VALIDO, NUMERO, FECHA) "
                        "values (2, 1, 1, 2, '2026-02-01')"));
    exec(QStringLiteral("insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, "
                        "DEBE) values (3, 2, 4, 5.00)"));
    DataSet entries(*m_transaction);
    entries.setSelectSql(QStringLiteral("select ID_ASIENTO from ASIENTOS order by NUMERO"));
    DataSet lines(*m_transaction);
    lines.setSelectSql(
        QStringLiteral("select * from MOVIMIENTOS_ASIENTO where REF_ASIENTO = :ID_ASIENTO"));
    lines.setMaster(&entries);
    entries.open();
    QVERIFY(lines.isOpen());
    QCOMPARE(lines.recordCount(), 2);
    entries.next();
    QCOMPARE(lines.recordCount(), 1);
    QCOMPARE(lines.value(QStringLiteral("DEBE")).toDecimal().toString(), QStringLiteral("5.00"));
    entries.close();
    QVERIFY(!lines.isOpen());
}

// The refresh statement upper-cases CONCEPTO and leaves out ASIENTO_ESPECIAL. After post the row
// shows the upper-cased text, so the post refreshed it. ASIENTO_ESPECIAL keeps the 4 read at open,
// both after that post and after an explicit refresh.
void tst_DataSet::partialRefreshKeepsTheOtherColumns() {
    exec(QStringLiteral("update ASIENTOS set ASIENTO_ESPECIAL = 4 where ID_ASIENTO = 1"));
    // The header's refresh reads every column but ASIENTO_ESPECIAL.
    DataSet entries(*m_transaction);
    entries.setSelectSql(QStringLiteral("select * from ASIENTOS"));
    entries.setModifySql(QStringLiteral(
        "update ASIENTOS set CONCEPTO = :CONCEPTO where ID_ASIENTO = :OLD_ID_ASIENTO"));
    entries.setRefreshSql(
        QStringLiteral("select ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, "
                       "upper(CONCEPTO) as CONCEPTO from ASIENTOS where ID_ASIENTO = :ID_ASIENTO"));
    entries.open();
    entries.edit();
    entries.field(QStringLiteral("CONCEPTO")).setValue(QStringLiteral("Aporte revisado"));
    entries.post();
    QCOMPARE(entries.value(QStringLiteral("CONCEPTO")).toString(),
             QStringLiteral("APORTE REVISADO"));
    QCOMPARE(entries.value(QStringLiteral("ASIENTO_ESPECIAL")).toInt(), 4);
    entries.refresh();
    QCOMPARE(entries.value(QStringLiteral("ASIENTO_ESPECIAL")).toInt(), 4);
    QCOMPARE(entries.value(QStringLiteral("FECHA")).toDate(), QDate(2026, 1, 2));
}

void tst_DataSet::rowStorageStaysBoundedOverManyPosts() {
    // An editor posting and refreshing one row 20,000 times (some 2.5 MB of row copies), with texts
    // that grow and shrink, holds no more than the rows it shows.
    DataSet& ds = *m_companies;
    ds.open();
    // Taken after open, this is the baseline; after 20,000 posts the buffer must be exactly the
    // same size.
    const std::size_t atOpen = ds.bufferedBytes();
    const QString longName(25, u'x');
    for (int i = 0; i < 20000; ++i) {
        ds.edit();
        ds.field(QStringLiteral("NOMBRE"))
            .setValue(i % 2 ? longName + QString::number(i) : QString::number(i));
        try {
            ds.post();
        } catch (const db::DatabaseError& e) {
            QFAIL(qPrintable(QStringLiteral("post %1: %2").arg(i).arg(e.message())));
        }
    }
    QCOMPARE(ds.value(QStringLiteral("NOMBRE")).toString(), longName + QStringLiteral("19999"));
    QCOMPARE(ds.bufferedBytes(), atOpen);
    // Rollback discards all 20,000 updates.
    m_transaction->rollback();
}

// Uses a separate snapshot transaction, started and ended three times, reading two rows per step
// with rows kept after the transaction ends. Ending it with rows still unread closes the data set.
// Ending it after every row was read keeps all five rows open for walking, but a post then fails
// because there is no transaction to write through.
void tst_DataSet::rowsOutliveTheirTransactionOnceAllAreRead() {
    Transaction reading(m_db->database, Transaction::Kind::Snapshot);
    DataSet accounts(reading);
    accounts.setSelectSql(QStringLiteral("select ID_CUENTA, CODIGO from CUENTAS order by 1"));
    accounts.setModifySql(
        QStringLiteral("update CUENTAS set CODIGO = :CODIGO where ID_CUENTA = :OLD_ID_CUENTA"));
    accounts.setFetchStep(2);
    accounts.setRowsOutliveTransaction(true);
    QSignalSpy allRead(&accounts, &DataSet::allRowsRead);

    // Ended half-read: the rows left cannot come any more, the data set closes.
    reading.start();
    accounts.open();
    QVERIFY(accounts.isFetching());
    QCOMPARE(allRead.count(), 0);
    reading.commit();
    QVERIFY(!accounts.isOpen());

    // Read to the end, then ended: every row stays, walked as before.
    reading.start();
    accounts.open();
    // Walking to eof reads the remaining steps, and allRowsRead fires once, when the last row
    // arrives.
    while (!accounts.eof())
        accounts.next();
    QCOMPARE(allRead.count(), 1);
    reading.commit();
    QVERIFY(accounts.isOpen());
    QCOMPARE(accounts.recordCount(), 5);
    QStringList codes;
    for (accounts.first(); !accounts.eof(); accounts.next())
        codes << accounts.value(QStringLiteral("CODIGO")).toString();
    QCOMPARE(codes, (QStringList{"100000", "110000", "110100", "110200", "300000"}));
    // Nothing can be changed without a transaction; the row stays as read.
    accounts.first();
    accounts.edit();
    accounts.field(QStringLiteral("CODIGO")).setValue(QStringLiteral("199999"));
    QVERIFY_THROWS_EXCEPTION(db::DatabaseError, accounts.post());
    accounts.cancel();
    QCOMPARE(accounts.value(QStringLiteral("CODIGO")).toString(), QStringLiteral("100000"));

    // All read at open: said once the rows are there.
    reading.start();
    accounts.close();
    // A step of 0 reads every row in open itself, so allRowsRead has already fired a second time
    // when open returns.
    accounts.setFetchStep(0);
    accounts.open();
    QCOMPARE(allRead.count(), 2);
    reading.commit();
    QCOMPARE(accounts.recordCount(), 5);
}

// The data set reads through a read-only transaction, so its first post must fail.
// setWriteTransaction sends the update through a separate read-committed transaction, while the
// reading transaction stays active and the data set stays open.
void tst_DataSet::changesGoThroughTheWriteTransaction() {
    Transaction shared(m_db->database, Transaction::Kind::ReadOnlyReadCommitted);
    Transaction writing(m_db->database, Transaction::Kind::ReadCommitted);
    shared.start();
    DataSet company(shared);
    company.setSelectSql(QStringLiteral("select * from EMPRESAS where ID_EMPRESA = 1"));
    company.setModifySql(
        QStringLiteral("update EMPRESAS set NOMBRE = :NOMBRE where ID_EMPRESA = :OLD_ID_EMPRESA"));
    company.open();

    // The reading transaction writes nothing.
    company.edit();
    company.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("Sin escritura"));
    QVERIFY_THROWS_EXCEPTION(db::DatabaseError, company.post());
    company.cancel();

    company.setWriteTransaction(&writing);
    writing.start();
    company.edit();
    company.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("Quorlane Argentina"));
    company.post();
    const QString read = QStringLiteral("select NOMBRE from EMPRESAS where ID_EMPRESA = 1");
    // The new name is posted but not yet committed, so readBack's own transaction still sees the
    // old one.
    QCOMPARE(readBack(m_db->database, read).toString(), QStringLiteral("Quorlane S.A."));
    writing.commit();
    QCOMPARE(readBack(m_db->database, read).toString(), QStringLiteral("Quorlane Argentina"));
    // The reading goes on, and reads the change committed.
    QVERIFY(shared.isActive());
    QVERIFY(company.isOpen());
    // The reading transaction is read-committed, so reopening inside it picks up the name the
    // writing transaction committed.
    company.close();
    company.open();
    QCOMPARE(company.value(QStringLiteral("NOMBRE")).toString(),
             QStringLiteral("Quorlane Argentina"));
}

QTEST_GUILESS_MAIN(tst_DataSet)
#include "tst_DataSet.moc"
