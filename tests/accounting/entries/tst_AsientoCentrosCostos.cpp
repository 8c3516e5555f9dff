// The entry editor's cost-centre column driven by keys over a real database: a line of an
// account opened by cost centre takes a centre (typed code or F4), which is saved and
// counted under that centre by the cost-centre balance; other lines never carry one.

#include "EntryBooks.h"
#include "EntryEditorCells.h"

#include "support/ApplicationTestMain.h"

#include "accounting/framework/WindowFixture.h"

#include "accounting/entries/Asiento.h"
#include "platform/db/DataSet.h"
#include "platform/ui/CellEditor.h"
#include "platform/ui/DBEdits.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LookupList.h"

namespace {

const QString colCodigo = QStringLiteral("grdMovimientosDBTableViewREF_CUENTA");
const QString colHaber = QStringLiteral("grdMovimientosDBTableViewHABER");
const QString colCentro = QStringLiteral("grdMovimientosDBTableViewREF_CENTRO_COSTO");

// The entry books plus an account opened by cost centre (chapter 1, as such accounts are) and two
// centres of the year, numbered against their alphabetical order.
QString centresSql() {
    return entryBooksSql() + QStringLiteral(R"(
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
  values (9, 1, null, 1, '510100', 'Gastos Generales', 1, 1, 1, 0, 0);
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (1, 1, 'Ventas');
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (2, 1, 'Administración');
set generator GEN_CUENTAS_ID to 9;
set generator GEN_CENTROS_COSTOS_ID to 2;
)");
}

} // namespace

class tst_AsientoCentrosCostos : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> m_app;
    std::unique_ptr<MessageRecorder> m_messages;
    TfrmAsiento* editor() const { return frmAsiento; }
    ui::DBGrid* grid() const { return frmAsiento->grdMovimientos; }
    db::DataSet* lines() const { return frmAsiento->dtsMovimientos; }

    void openNewEntry() {
        editor()->NuevoAsiento();
        QVERIFY(showActive(editor()));
        QTRY_COMPARE(focused(), static_cast<QWidget*>(editor()->edtFecha));
        for (int i = 0; i < 4; ++i)
            press(Qt::Key_Return);
        QTRY_VERIFY(grid()->hasFocus() || grid()->cellEditor());
    }

    // Code, Enter past the name and the legend, the amounts, Enter out of Haber.
    void typeLine(const QString& code, const QString& debe, const QString& haber) {
        QCOMPARE(grid()->focusedColumnName(), colCodigo);
        type(code);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        type(debe);
        press(Qt::Key_Return);
        type(haber);
        press(Qt::Key_Return);
    }

    bool centreEditable(int row) const {
        const int column = grid()->columnOf(colCentro);
        return grid()->gridModel()->flags(grid()->gridModel()->index(row, column)) &
               Qt::ItemIsEditable;
    }

    void focusCell(int row, const QString& column) { focusLineCell(editor(), row, column); }

    QList<QStringList> savedLines(int entry) const {
        return m_app->committed(QStringLiteral("select REF_CUENTA, REF_CENTRO_COSTO from "
                                               "MOVIMIENTOS_ASIENTO where REF_ASIENTO = %1 "
                                               "order by ID_MOVIMIENTO")
                                    .arg(entry));
    }

private slots:
    void init() {
        m_app = std::make_unique<WindowFixture>(centresSql());
        m_messages = std::make_unique<MessageRecorder>();
        QVERIFY(!frmAsiento);
        frmAsiento = new TfrmAsiento(frmMain);
    }

    void cleanup() {
        VERIFY_MESSAGES(*m_messages);
        m_messages.reset();
        VERIFY_MESSAGES(m_app->strayMessages());
        m_app.reset();
        QVERIFY(!frmAsiento);
    }

    void aLineOfAnOpenedAccountTakesACentreAndTheBalanceShowsIt() {
        openNewEntry();
        QCOMPARE(grid()->columnCaption(colCentro), QStringLiteral("Centro de Costo"));
        // Enter out of Haber reaches the centre on a line that can take one.
        typeLine(QStringLiteral("510100"), QStringLiteral("100"), {});
        QCOMPARE(grid()->focusedColumnName(), colCentro);
        QVERIFY(centreEditable(0));
        type(QStringLiteral("1")); // by its code
        press(Qt::Key_Return);
        QCOMPARE(lines()->recordCount(), 2);
        QCOMPARE(grid()->focusedColumnName(), colCodigo);

        typeLine(QStringLiteral("510100"), QStringLiteral("50"), {});
        QCOMPARE(grid()->focusedColumnName(), colCentro);
        press(Qt::Key_F4);
        auto* centre = qobject_cast<ui::LookupCellEditor*>(grid()->cellEditor());
        QVERIFY(centre);
        QTRY_VERIFY(centre->isDroppedDown());
        ui::LookupList* list = centre->dropDownList();
        QCOMPARE(list->model()->columnCount(), 2);
        QTRY_COMPARE(focused(), static_cast<QWidget*>(list));
        press(Qt::Key_Down);
        if (list->currentIndex().row() != 1)
            press(Qt::Key_Down);
        QCOMPARE(list->currentIndex().row(), 1);
        press(Qt::Key_Return);
        QTRY_VERIFY(!centre->isDroppedDown());
        QCOMPARE(centre->text(), QStringLiteral("Administración"));
        press(Qt::Key_Return);
        QCOMPARE(lines()->recordCount(), 3);

        // An ordinary account: Enter out of Haber leaves the line, as without centres.
        typeLine(QStringLiteral("110100"), {}, QStringLiteral("150"));
        QVERIFY(!centreEditable(2));
        QCOMPARE(focused(), static_cast<QWidget*>(editor()->btnConfirmarYNuevo));
        const int entry = editor()->AsientoActual();
        press(Qt::Key_F6);
        QVERIFY(!editor()->isVisible());
        QCOMPARE(savedLines(entry), (QList<QStringList>{{"9", "1"}, {"9", "2"}, {"3", "<null>"}}));

        // Centres in description order: Administración, then Ventas.
        QCOMPARE(m_app->committed(QStringLiteral(
                     "select CENTRO_COSTO_0, CENTRO_COSTO_1, CENTRO_COSTO_2, TOTAL "
                     "from INFORME_CENTROS_DE_COSTOS(1, 0, null, null, 0, null, null, 0, null, "
                     "null, 0, 0, 0) where CODIGO = '510100'")),
                 (QList<QStringList>{{"50.00", "100.00", "0.00", "150.00"}}));
    }

    void anOrdinaryLineTakesNoCentreAndChangingTheAccountClearsIt() {
        openNewEntry();
        typeLine(QStringLiteral("510100"), QStringLiteral("80"), {});
        QCOMPARE(grid()->focusedColumnName(), colCentro);
        type(QStringLiteral("2"));
        press(Qt::Key_Return);
        QCOMPARE(lines()->recordCount(), 2);
        typeLine(QStringLiteral("110100"), {}, QStringLiteral("80"));
        QCOMPARE(focused(), static_cast<QWidget*>(editor()->btnConfirmarYNuevo));
        QVERIFY(centreEditable(0));
        QVERIFY(!centreEditable(1));

        // The centre cell of an ordinary line opens nothing to type in.
        focusCell(1, colCentro);
        QVERIFY(!grid()->cellEditor());
        type(QStringLiteral("1"));
        QVERIFY(!grid()->cellEditor());
        QVERIFY(lines()->value(QStringLiteral("REF_CENTRO_COSTO")).isNull());

        // The line with a centre moved to an ordinary account loses it.
        focusCell(0, colCodigo);
        QCOMPARE(lines()->value(QStringLiteral("REF_CENTRO_COSTO")).toInt(), 2);
        type(QStringLiteral("300000"));
        press(Qt::Key_Return);
        QCOMPARE(lines()->value(QStringLiteral("REF_CUENTA")).toInt(), 5);
        QVERIFY(lines()->value(QStringLiteral("REF_CENTRO_COSTO")).isNull());
        QVERIFY(!centreEditable(0));

        const int entry = editor()->AsientoActual();
        press(Qt::Key_F6);
        QVERIFY(!editor()->isVisible());
        QCOMPARE(savedLines(entry), (QList<QStringList>{{"5", "<null>"}, {"3", "<null>"}}));
    }
};

MARVESTA_TEST_MAIN(tst_AsientoCentrosCostos)
#include "tst_AsientoCentrosCostos.moc"
