/*
 * Tests MasterDetailGrid, which lists the rows of a master data set and nests under each master
 * the detail rows whose link column matches its key. Each nested block holds a header, the detail
 * rows and a footer of column sums. init builds a transaction, both data sets and the grid for
 * every test, and cleanup destroys them in reverse order. The tests check that detail rows are
 * read only in fetch steps, that each master shows just its own rows, and that focus reaches the
 * data sets' current records. They also cover expanding and collapsing, reopening, masters read in
 * steps as the view scrolls or focus moves past them, and columns wide enough for their widest
 * text.
 */
#include "support/ApplicationTestMain.h"
#include "support/ConnectedDatabase.h"
#include "support/GridChecks.h"

#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MasterDetailGrid.h"

#include <QAbstractItemModelTester>
#include <QScrollBar>
#include <QtTest>

using ui::GridColumn;
using ui::MasterDetailModel;

// Masters 1..4 by name; details grouped by master in the order 2, 1, 4 (master 3 has none),
// with one row of a master 9 that does not exist between them, and 1000 rows under
// master 4 so that a fetch in steps shows how far the grid reads.
class tst_MasterDetailGrid : public QObject {
    Q_OBJECT

    static QString seed() {
        // Tables are created and committed before the inserts. The execute block adds 1000 detail
        // rows with ORDEN 10 to 1009 under master 4, and set term changes the terminator so the
        // semicolons inside the block do not end it.
        return QStringLiteral(R"(
create table T_MAESTRO (ID integer not null, NOMBRE varchar(20));
create table T_DETALLE (ORDEN integer not null, REF integer, TEXTO varchar(20), IMPORTE numeric(18,2));
commit;
insert into T_MAESTRO values (1, 'Uno');
insert into T_MAESTRO values (2, 'Dos');
insert into T_MAESTRO values (3, 'Tres');
insert into T_MAESTRO values (4, 'Cuatro');
insert into T_DETALLE values (1, 2, 'a', 10.50);
insert into T_DETALLE values (2, 2, 'b', -0.50);
insert into T_DETALLE values (3, 9, 'huérfano', 99.00);
insert into T_DETALLE values (4, 1, 'c', 1.25);
set term ^ ;
execute block as
declare i integer = 0;
begin
  while (i < 1000) do
  begin
    insert into T_DETALLE values (:i + 10, 4, 'd', 0.01);
    i = i + 1;
  end
end^
set term ; ^
commit;
)");
    }

    std::unique_ptr<ConnectedDatabase> m_db;
    std::unique_ptr<db::Transaction> m_trs;
    std::unique_ptr<db::DataSet> m_master;
    std::unique_ptr<db::DataSet> m_detail;
    // Holds the data sets by pointer, so it is always reset before them.
    std::unique_ptr<ui::MasterDetailGrid> m_grid;

    // ORDEN is read but hidden, so children() yields only the two visible cells per row, as in
    // "Texto|Importe". Importe is an amount column whose footer shows its sum.
    static QList<GridColumn> detailColumns() {
        GridColumn importe{QStringLiteral("Importe"), QStringLiteral("IMPORTE"), 80,
                           Qt::AlignRight | Qt::AlignVCenter, GridColumn::Kind::Amount};
        importe.footerSum = true;
        GridColumn orden{QString(), QStringLiteral("ORDEN"), 0};
        orden.visible = false;
        return {orden, {QStringLiteral("Texto"), QStringLiteral("TEXTO"), 100}, importe};
    }

    // The texts of a master row's children: header, rows, footer.
    QStringList children(int master) const {
        MasterDetailModel* model = m_grid->masterDetailModel();
        const QModelIndex parent = model->masterIndex(master);
        QStringList texts;
        for (int row = 0; row < model->rowCount(parent); ++row) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(row, c, parent).data().toString();
            texts << cells.join(u'|');
        }
        return texts;
    }

    // A master data set of 1000 rows read step rows at a time, each the master of one row.
    void manyMasters(int step) {
        // The old grid is dropped before the data sets are closed and given new queries.
        m_grid.reset();
        m_detail->close();
        m_master->close();
        m_master->setSelectSql(QStringLiteral(
            "select ORDEN as ID, TEXTO as NOMBRE from T_DETALLE where REF = 4 order by ORDEN"));
        // The step applies to the master here, so the view reads masters 100 at a time.
        m_master->setFetchStep(step);
        m_detail->setSelectSql(QStringLiteral("select ORDEN, ORDEN as REF, TEXTO, IMPORTE from "
                                              "T_DETALLE where REF = 4 order by ORDEN"));
        m_grid = std::make_unique<ui::MasterDetailGrid>();
        m_grid->setMaster(m_master.get(), QStringLiteral("ID"),
                          {{QStringLiteral("Id"), QStringLiteral("ID"), 40}});
        m_grid->setDetail(m_detail.get(), QStringLiteral("REF"), detailColumns());
        m_grid->resize(400, 300);
    }

private slots:
    void initTestCase() { m_db = std::make_unique<ConnectedDatabase>(seed()); }

    void init() {
        m_trs = std::make_unique<db::Transaction>(m_db->database);
        m_trs->start();
        m_master = std::make_unique<db::DataSet>(*m_trs);
        m_master->setSelectSql(QStringLiteral("select ID, NOMBRE from T_MAESTRO order by ID"));
        m_detail = std::make_unique<db::DataSet>(*m_trs);
        m_detail->setSelectSql(
            QStringLiteral("select ORDEN, REF, TEXTO, IMPORTE from T_DETALLE order by ORDEN"));
        // With 1004 detail rows, opening reads only the first 50; opensWithoutReadingTheDetailRows
        // and rowsOfEachMasterUnderItsRow check that count.
        m_detail->setFetchStep(50);
        m_grid = std::make_unique<ui::MasterDetailGrid>();
        m_grid->setMaster(m_master.get(), QStringLiteral("ID"),
                          {{QStringLiteral("Id"), QStringLiteral("ID"), 40},
                           {QStringLiteral("Nombre"), QStringLiteral("NOMBRE"), 100}});
        m_grid->setDetail(m_detail.get(), QStringLiteral("REF"), detailColumns());
        // The data sets are opened after both are bound to the grid.
        m_master->open();
        m_detail->open();
        m_grid->resize(400, 300);
    }

    void cleanup() {
        m_grid.reset();
        m_detail.reset();
        m_master.reset();
        m_trs.reset();
    }
    void cleanupTestCase() { m_db.reset(); }

    void opensWithoutReadingTheDetailRows() {
        m_grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
        QCOMPARE(m_grid->masterCount(), 4);
        // A master row's first column shows the ID and the name together, here "2 Dos" for master
        // row 1.
        QCOMPARE(m_grid->masterDetailModel()->index(1, 0).data().toString(),
                 QStringLiteral("2 Dos"));
        QCOMPARE(m_detail->fetchedRecordCount(), 50);
        for (int master = 0; master < 4; ++master)
            QVERIFY(!m_grid->isMasterExpanded(master));
    }

    void rowsOfEachMasterUnderItsRow() {
        m_grid->expandMaster(1);
        QVERIFY(m_grid->isMasterExpanded(1));
        // Master row 1 is ID 2: rows a (10.50) and b (-0.50), with a footer of 10.50 - 0.50 =
        // 10,00, shown with a decimal comma.
        QCOMPARE(children(1), (QStringList{"Texto|Importe", "a|10,50", "b|-0,50", "|10,00"}));
        // Those rows lie within the first 50 read, so expanding reads no further step.
        QCOMPARE(m_detail->fetchedRecordCount(), 50); // still the first step only
        QCOMPARE(children(0), (QStringList{"Texto|Importe", "c|1,25", "|1,25"}));
        // Master row 2 is ID 3, which has no detail rows.
        QCOMPARE(children(2), QStringList()); // no rows: nothing under it
        // Master row 3 is ID 4, whose 1000 rows of 0.01 sum to 10.00. footerSum returns the raw
        // value with a decimal point, not the displayed text.
        QCOMPARE(m_grid->footerSum(3, QStringLiteral("IMPORTE")).toString(),
                 QStringLiteral("10.00"));
        // 1000 rows plus header and footer make 1002, and reading them leaves no fetch running.
        QCOMPARE(children(3).size(), 1002);
        QVERIFY(!m_detail->isFetching());
        // The row of master 9 shows under no master row.
        int shown = 0;
        for (int master = 0; master < 4; ++master)
            shown += m_grid->masterDetailModel()->detailRange(master).count;
        // Of the 1004 detail records, the one with REF 9 belongs to no master, so the ranges count
        // 1003.
        QCOMPARE(shown, m_detail->recordCount() - 1);
    }

    void focusedRowsReachTheDataSets() {
        // Before the grid is shown, nothing is focused and both rows report -1.
        QCOMPARE(m_grid->focusedMasterRow(), -1);
        QCOMPARE(m_grid->focusedDetailRow(), -1);
        m_grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
        // Master row 3 is ID 4, and focusing it moves the master data set there with no detail row
        // focused.
        m_grid->setFocusedMaster(3);
        QCOMPARE(m_grid->focusedMasterRow(), 3);
        QCOMPARE(m_master->value(QStringLiteral("ID")).toInt(), 4);
        QCOMPARE(m_grid->focusedDetailRow(), -1);
        // The argument is a detail record number: record 3 is ORDEN 4, text c, under master ID 1,
        // so focus moves to master row 0.
        m_grid->setFocusedDetail(3); // 'c', the one row of master 1
        QCOMPARE(m_grid->focusedMasterRow(), 0);
        QCOMPARE(m_grid->focusedDetailRow(), 3);
        QCOMPARE(m_detail->value(QStringLiteral("TEXTO")).toString(), QStringLiteral("c"));
        // Down from the movement: the footer row, which is no movement.
        m_grid->setFocus();
        // c is master 0's only row, so Down lands on its footer, which maps to no detail record.
        QTest::keyClick(m_grid.get(), Qt::Key_Down);
        QCOMPARE(m_grid->focusedMasterRow(), 0);
        QCOMPARE(m_grid->focusedDetailRow(), -1);
        QCOMPARE(m_grid->masterDetailModel()->kindOf(m_grid->currentIndex()),
                 MasterDetailModel::RowKind::Footer);
    }

    void expandAllCollapseAllAndReopen() {
        // The tester checks the model's consistency through every change below.
        QAbstractItemModelTester tester(m_grid->masterDetailModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_grid->expandAll();
        for (int master = 0; master < 4; ++master)
            QCOMPARE(m_grid->isMasterExpanded(master), master != 2);
        m_grid->collapseAll();
        for (int master = 0; master < 4; ++master)
            QVERIFY(!m_grid->isMasterExpanded(master));
        m_grid->expandMaster(0);
        // Reopening the detail collapses the expanded master, yet its children are read again from
        // the new rows.
        m_detail->close();
        m_detail->open();
        QVERIFY(!m_grid->isMasterExpanded(0));
        QCOMPARE(children(0), (QStringList{"Texto|Importe", "c|1,25", "|1,25"}));
        m_master->close();
        // Closing the master data set empties the grid.
        QCOMPARE(m_grid->masterCount(), 0);
    }

    void mastersReadInStepsAsTheViewScrolls() {
        manyMasters(100);
        MasterDetailModel* model = m_grid->masterDetailModel();
        m_master->open();
        m_detail->open();
        m_grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
        QCOMPARE(m_master->fetchedRecordCount(), 100);
        QCOMPARE(model->rowCount(), 100);
        // Only the first step of 100 of the 1000 masters is read when the grid is shown.
        QVERIFY(model->canFetchMore({}));

        // Scrolling to the bottom reads the next step, and on to the last row.
        for (int i = 0; i < 20 && model->canFetchMore({}); ++i) {
            m_grid->verticalScrollBar()->setValue(m_grid->verticalScrollBar()->maximum());
            QCoreApplication::processEvents();
        }
        QVERIFY(model->rowCount() > 100);
        QTRY_COMPARE(model->rowCount(), 1000);
        QVERIFY(!model->canFetchMore({}));
        // Master IDs start at ORDEN 10, so row 999 is 999 + 10 = 1009.
        QCOMPARE(model->index(999, 0).data().toString(), QStringLiteral("1009"));

        // The tester reads on itself whenever the model changes, so it watches the rows once
        // they are all read.
        QAbstractItemModelTester tester(model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_grid->expandAll();
        QVERIFY(m_grid->isMasterExpanded(999));
        // Master row 999 owns one detail row: header, row and footer make 3.
        QCOMPARE(model->rowCount(model->masterIndex(999)), 3);
        m_grid->collapseAll();
    }

    void movesPastTheRowsReadReadThemFirst() {
        manyMasters(100);
        MasterDetailModel* model = m_grid->masterDetailModel();
        m_master->open();
        m_detail->open();
        m_grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));

        // Focusing and expanding a row not read yet.
        m_grid->setFocusedMaster(250);
        QCOMPARE(m_grid->focusedMasterRow(), 250);
        QCOMPARE(m_master->value(QStringLiteral("ID")).toInt(), 260);
        QVERIFY(m_master->fetchedRecordCount() < 1000);
        m_grid->expandMaster(400);
        QVERIFY(m_grid->isMasterExpanded(400));
        // The single detail row under each master is 0.01, so the footer sum is 0.01.
        QCOMPARE(m_grid->footerSum(400, QStringLiteral("IMPORTE")).toString(),
                 QStringLiteral("0.01"));
        QVERIFY(m_master->fetchedRecordCount() < 1000);

        // Ctrl+End goes to the last row of all, not of those read.
        m_grid->setFocus();
        // Ctrl+End reads every remaining step and lands on row 999, ID 1009.
        QTest::keyClick(m_grid.get(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(m_grid->focusedMasterRow(), 999);
        QCOMPARE(m_master->value(QStringLiteral("ID")).toInt(), 1009);

        // Down from the last master row read goes on to the next step.
        m_master->close();
        // Reopening goes back to the first step of 100 rows.
        m_master->open();
        QCOMPARE(model->rowCount(), 100);
        const int last = model->rowCount() - 1;
        m_grid->setFocusedMaster(last);
        // From row 99, Down reads the next step and moves to row 100, whose ID is 100 + 10 = last
        // + 11.
        QTest::keyClick(m_grid.get(), Qt::Key_Down);
        QCOMPARE(m_grid->focusedMasterRow(), last + 1);
        QCOMPARE(m_master->value(QStringLiteral("ID")).toInt(), last + 11);

        m_grid->expandAll();
        // expandAll reads all the masters first.
        QCOMPARE(model->rowCount(), 1000);
        QVERIFY(m_grid->isMasterExpanded(999));
        // The last detail record is ORDEN 1009, which belongs to master row 999.
        m_grid->setFocusedDetail(m_detail->recordCount() - 1);
        QCOMPARE(m_grid->focusedMasterRow(), 999);
    }

    // Columns narrower than their widest texts: a master column of 20 pixels for six digits,
    // a first detail column (which also holds a detail row's indentation) and an amount
    // column whose sum shows in the bold footer. They widen as the grid's font grows.
    void columnsHoldTheirWidestTextInTheFont_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("the application's font") << 1.0;
        QTest::newRow("twice as large") << 2.0;
    }
    void columnsHoldTheirWidestTextInTheFont() {
        QFETCH(double, scale);
        m_grid.reset();
        m_master->close();
        m_detail->close();
        m_master->setSelectSql(QStringLiteral("select 999999 as ID from RDB$DATABASE"));
        m_detail->setSelectSql(QStringLiteral(
            "select 999999 as REF, '99999999' as TEXTO, cast(-9999999.99 as numeric(18,2)) as "
            "IMPORTE from RDB$DATABASE union all select 999999, '99999999', -999989999999.99 from "
            "RDB$DATABASE"));
        // The 20-pixel widths are too narrow on purpose, so only the widest texts can make the
        // columns fit.
        GridColumn id{QStringLiteral("Id"), QStringLiteral("ID"), 20};
        id.widest = QStringLiteral("999999");
        GridColumn texto{QStringLiteral("Texto"), QStringLiteral("TEXTO"), 20};
        texto.widest = QStringLiteral("99999999");
        GridColumn importe{QStringLiteral("Importe"), QStringLiteral("IMPORTE"), 20,
                           Qt::AlignRight | Qt::AlignVCenter, GridColumn::Kind::Amount};
        importe.footerSum = true;
        importe.widest = QStringLiteral("-999.999.999.999,99");
        m_grid = std::make_unique<ui::MasterDetailGrid>();
        m_grid->setMaster(m_master.get(), QStringLiteral("ID"), {id});
        m_grid->setDetail(m_detail.get(), QStringLiteral("REF"), {texto, importe});
        m_master->open();
        m_detail->open();
        m_grid->resize(600, 300);
        QFont font = m_grid->font();
        font.setPointSizeF(font.pointSizeF() * scale);
        // The font is set before expanding and showing, so widths are measured in the scaled font.
        m_grid->setFont(font);
        m_grid->expandAll();
        m_grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
        QCOMPARE(children(0).last(), QStringLiteral("|-999.999.999.999,98"));
        // An empty list from cutCells is expected at both font scales.
        QCOMPARE(gridchecks::cutCells(*m_grid), QStringList());
    }
};

MARVESTA_TEST_MAIN(tst_MasterDetailGrid)
#include "tst_MasterDetailGrid.moc"
