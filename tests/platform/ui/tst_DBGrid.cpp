/*
 * Tests ui::DBGrid over a data set of the seeded companies. Its model shows the chosen columns
 * read-only, its current index and the data set's current row follow each other, header sorting
 * maps view rows back to data set rows, and hit tests tell header, cell, footer and empty space
 * apart. Further tests cover check-box columns, the footer row, widths that hold an amount
 * column's widest text, and an editable grid that posts a row when the current row leaves it. init
 * builds a new database, transaction, data set, source and shown grid before each test, and
 * cleanup frees them in reverse order.
 */
#include "support/ApplicationTestMain.h"
#include "support/ConnectedDatabase.h"
#include "support/GridChecks.h"

#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>

namespace {
// By id the companies come in the order Beta, Alfa, Gama, so sorting by name changes the order;
// the single year is closed so the check-box column shows a tick.
const char* const seed = R"(
insert into EMPRESAS (ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT) values (1, 'Beta', null, '30-00000001-1');
insert into EMPRESAS (ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT) values (2, 'Alfa', null, '30-00000002-2');
insert into EMPRESAS (ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT) values (3, 'Gama', null, '30-00000003-3');
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,
  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (1, 1, 'Uno', '2026-01-01', '2026-12-31', 1, 1, 6, 0);
)";
}

// The data grid over a data set: what it shows, the current row both ways, sorting, hit
// tests and the footer.
class tst_DBGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<ConnectedDatabase> m_db;
    std::unique_ptr<db::Transaction> m_transaction;
    std::unique_ptr<db::DataSet> m_set;
    std::unique_ptr<ui::DataSource> m_source;
    // Depends on the source, data set and transaction declared before it; cleanup resets it first.
    std::unique_ptr<ui::DBGrid> m_grid;

private slots:
    void init() {
        m_db = std::make_unique<ConnectedDatabase>(QString::fromUtf8(seed));
        m_transaction = std::make_unique<db::Transaction>(m_db->database);
        m_transaction->start();
        m_set = std::make_unique<db::DataSet>(*m_transaction);
        m_set->setSelectSql(QStringLiteral("select * from EMPRESAS order by ID_EMPRESA"));
        m_set->open();
        m_source = std::make_unique<ui::DataSource>(m_set.get());
        m_grid = std::make_unique<ui::DBGrid>();
        // Each column gives a caption, a field name, a width in pixels and, for CUIT, an
        // alignment.
        m_grid->setColumns({{QStringLiteral("Nombre"), QStringLiteral("NOMBRE"), 120},
                            {QStringLiteral("CUIT"), QStringLiteral("CUIT"), 90, Qt::AlignCenter}});
        m_grid->setDataSource(m_source.get());
        m_grid->resize(300, 200);
        m_grid->show();
        // Several tests need laid-out geometry, so each waits until the grid is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
    }
    // Freed in reverse order of creation, so no object outlives what it refers to.
    void cleanup() {
        m_grid.reset();
        m_source.reset();
        m_set.reset();
        m_transaction.reset();
        m_db.reset();
    }

    // QAbstractItemModelTester watches the model until the end of the test and fails it on any
    // inconsistent change, which is why the data set is appended to, cancelled, closed and
    // reopened at the end.
    void showsTheChosenColumnsAsAModelShould() {
        QAbstractItemModelTester tester(m_grid->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(m_grid->model()->columnCount(), 2);
        QCOMPARE(m_grid->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Nombre"));
        QCOMPARE(m_grid->model()->index(1, 0).data().toString(), QStringLiteral("Alfa"));
        QCOMPARE(m_grid->columnWidth(0), 120);
        // CUIT was given AlignCenter, and the model reports it under TextAlignmentRole.
        QCOMPARE(Qt::Alignment(m_grid->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt()),
                 Qt::Alignment(Qt::AlignCenter));
        QCOMPARE(m_grid->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(m_grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!(m_grid->model()->flags(m_grid->model()->index(0, 0)) & Qt::ItemIsEditable));
        m_set->append(); // a pending row and its removal are seen by the model
        m_set->cancel();
        m_set->close();
        m_set->open();
    }

    // Setting the data set's row moves and selects the grid row, and Up in the grid moves the data
    // set: from row 2 up to row 1, whose NOMBRE is Alfa.
    void theCurrentRowFollowsBothWays() {
        QCOMPARE(m_grid->currentIndex().row(), 0);
        m_set->setCurrentRow(2);
        QCOMPARE(m_grid->currentIndex().row(), 2);
        QVERIFY(m_grid->selectionModel()->isRowSelected(2, {}));
        m_grid->setFocus();
        QTest::keyClick(m_grid.get(), Qt::Key_Up);
        QCOMPARE(m_set->currentRow(), 1);
        QCOMPARE(m_set->value(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Alfa"));
    }

    // By id the rows read Beta, Alfa, Gama; a click on the Nombre header sorts them to Alfa, Beta,
    // Gama. View row 0 then shows Alfa, which is data set row 1, data set row 0 (Beta) sits at
    // view row 1, and choosing view row 2 makes Gama current.
    void sortingByAHeaderKeepsTheDataSetRowOfWhatIsShown() {
        m_grid->setSortable(true);
        QCOMPARE(m_grid->model()->index(0, 0).data().toString(),
                 QStringLiteral("Beta")); // unsorted at first
        QHeaderView* header = m_grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 10, 5));
        QCOMPARE(m_grid->model()->index(0, 0).data().toString(), QStringLiteral("Alfa"));
        QCOMPARE(m_grid->dataSetRow(0), 1);
        QCOMPARE(m_grid->viewRow(0), 1);
        m_grid->setCurrentIndex(m_grid->model()->index(2, 0));
        QCOMPARE(m_set->value(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Gama"));
    }

    // hitTest takes grid coordinates, so the cell's centre is mapped from the viewport first. A
    // double click on the header or a cell emits dblClick, and hitTestAtPointer then names where
    // it landed.
    void hitTestsTellCellsHeadersAndEmptySpace() {
        QHeaderView* header = m_grid->horizontalHeader();
        QCOMPARE(m_grid->hitTest(header->geometry().center()), ui::DBGrid::HitArea::Header);
        const QRect cell = m_grid->visualRect(m_grid->model()->index(0, 0));
        QCOMPARE(m_grid->hitTest(m_grid->viewport()->mapTo(m_grid.get(), cell.center())),
                 ui::DBGrid::HitArea::Cell);
        // Subtracting (-2, 2) moves 2 pixels right and 2 up from the viewport's bottom left, below
        // the three rows, where no cell lies.
        QCOMPARE(m_grid->hitTest(m_grid->viewport()->geometry().bottomLeft() - QPoint(-2, 2)),
                 ui::DBGrid::HitArea::None);
        int clicks = 0;
        connect(m_grid.get(), &ui::DBGrid::dblClick, this, [&] { ++clicks; });
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
        QCOMPARE(clicks, 1);
        QCOMPARE(m_grid->hitTestAtPointer(), ui::DBGrid::HitArea::Header);
        QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(clicks, 2);
        QCOMPARE(m_grid->hitTestAtPointer(), ui::DBGrid::HitArea::Cell);
    }

    // A Check column shows its flag through CheckStateRole with no display text; CERRADO = 1 reads
    // as Checked, and the cell is not user-checkable. The date column shows dd/MM/yyyy.
    void aFlagColumnShowsAsACheckBox() {
        db::DataSet years(*m_transaction);
        years.setSelectSql(QStringLiteral("select * from EJERCICIOS"));
        years.open();
        ui::DataSource source(&years);
        ui::DBGrid grid;
        grid.setColumns({{QStringLiteral("Inicio"), QStringLiteral("FECHA_INICIO"), 80},
                         {QStringLiteral("Cerrado"), QStringLiteral("CERRADO"), 60, Qt::AlignCenter,
                          ui::GridColumn::Kind::Check}});
        grid.setDataSource(&source);
        QCOMPARE(grid.model()->index(0, 0).data().toString(), QStringLiteral("01/01/2026"));
        QCOMPARE(grid.model()->index(0, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(grid.model()->index(0, 1).data().toString(), QString());
        QVERIFY(!(grid.model()->flags(grid.model()->index(0, 1)) & Qt::ItemIsUserCheckable));
    }

    // The footer is hidden until asked for. Texts are set per column and an unset column gives an
    // empty string; the child named footer sits below the viewport and hit-tests as Footer.
    void theFooterRowHoldsTextsBelowTheRows() {
        QVERIFY(!m_grid->isFooterVisible());
        m_grid->setFooterVisible(true);
        m_grid->setFooterText(1, QStringLiteral("1.000,00"));
        QCOMPARE(m_grid->footerText(1), QStringLiteral("1.000,00"));
        QCOMPARE(m_grid->footerText(0), QString());
        auto* footer = m_grid->findChild<QWidget*>(QStringLiteral("footer"));
        QVERIFY(footer && footer->isVisible());
        QVERIFY(footer->geometry().top() > m_grid->viewport()->geometry().bottom());
        QCOMPARE(m_grid->hitTest(footer->geometry().center()), ui::DBGrid::HitArea::Footer);
    }

    // An amount column of 20 pixels whose widest value needs more: it holds that value,
    // as given, after a best fit to narrower contents, and when the font grows.
    void aColumnHoldsItsWidestTextInTheGridsFont_data() {
        QTest::addColumn<QString>("step");
        // The empty step applies nothing, so the width is checked straight after setColumns.
        QTest::newRow("as given") << "";
        QTest::newRow("after a best fit") << "best fit";
        QTest::newRow("in a font twice as large") << "font";
    }
    void aColumnHoldsItsWidestTextInTheGridsFont() {
        QFETCH(QString, step);
        db::DataSet set(*m_transaction);
        set.setSelectSql(
            QStringLiteral("select cast(0.01 as numeric(18,2)) as IMPORTE from EMPRESAS"));
        set.open();
        ui::DataSource source(&set);
        ui::DBGrid grid;
        ui::GridColumn importe{QStringLiteral("Importe"), QStringLiteral("IMPORTE"), 20,
                               Qt::AlignRight | Qt::AlignVCenter, ui::GridColumn::Kind::Amount};
        importe.widest = QStringLiteral("-999.999.999.999,99");
        grid.setColumns({importe});
        grid.setDataSource(&source);
        if (step == QLatin1String("best fit"))
            grid.bestFitColumns(10);
        if (step == QLatin1String("font")) {
            QFont font = grid.font();
            font.setPointSizeF(font.pointSizeF() * 2);
            grid.setFont(font);
        }
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // The delegate's room: the cell, a pixel short of the column (the grid line), less
        // its margins.
        const double room = grid.columnWidth(0) - 1 - 2 * gridchecks::textMargin(&grid);
        // elidedText returns the text unchanged only if it fits in room, so equality shows the
        // widest value fits whole.
        QCOMPARE(QFontMetricsF(grid.font()).elidedText(importe.widest, Qt::ElideRight, room),
                 importe.widest);
        // The width must stay under the text's advance plus 20 pixels, so the column fits widest
        // without being far wider.
        QVERIFY(grid.columnWidth(0) < QFontMetrics(grid.font()).horizontalAdvance(importe.widest) +
                                          20); // and not much wider
    }

    // In an editable grid setData puts the row in Edit, and moving the current index to another
    // row posts it, back to Browse. Setting a cell to the text it already holds leaves the row in
    // Browse.
    void anEditableGridWritesCellsIntoTheRowAndPostsOnLeavingIt() {
        db::DataSet set(*m_transaction);
        set.setSelectSql(QStringLiteral("select * from EMPRESAS order by ID_EMPRESA"));
        set.setModifySql(QStringLiteral(
            "update EMPRESAS set NOMBRE = :NOMBRE where ID_EMPRESA = :OLD_ID_EMPRESA"));
        set.open();
        ui::DataSource source(&set);
        ui::DBGrid grid;
        grid.setEditable(true);
        grid.setColumns({{QStringLiteral("Nombre"), QStringLiteral("NOMBRE"), 120},
                         {QStringLiteral("CUIT"), QStringLiteral("CUIT"), 90}});
        grid.setDataSource(&source);
        QVERIFY(grid.model()->setData(grid.model()->index(0, 0), QStringLiteral("Beta SA"),
                                      Qt::EditRole));
        QCOMPARE(set.state(), db::DataSet::State::Edit);
        grid.setCurrentIndex(grid.model()->index(1, 0)); // leaving the row posts it
        QCOMPARE(set.state(), db::DataSet::State::Browse);
        set.first();
        QCOMPARE(set.value(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Beta SA"));
        // The same text typed again leaves the row alone.
        QVERIFY(grid.model()->setData(grid.model()->index(0, 0), QStringLiteral("Beta SA"),
                                      Qt::EditRole));
        QCOMPARE(set.state(), db::DataSet::State::Browse);
    }
};

MARVESTA_TEST_MAIN(tst_DBGrid)
#include "tst_DBGrid.moc"
