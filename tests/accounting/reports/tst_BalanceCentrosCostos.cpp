/*
 * Tests the cost-centre balance: the books of LibrosBalances with centrosSql on top, the column
 * layout in pixels, and the report as a user opens it from the main window. ejecutar arms two
 * modal handlers, one for the filter dialog and one for the report window it opens, and then
 * triggers the command. The nested handler reads the grid, the prepared pages, the text export and
 * the .xls export into a Resultado before closing the window with Esc. initTestCase builds the
 * books once. After every test, cleanup puts year 1 back and checks that the report form is gone.
 */
#include "BalancesPrueba.h"

#include "accounting/framework/LecturaObservada.h"
#include "support/ApplicationTestMain.h"
#include "support/PageChecks.h"

#include "accounting/framework/Filtro.h"
#include "accounting/framework/GruposFiltro.h"
#include "accounting/reports/BalanceCentrosCostos.h"
#include "accounting/reports/InformeCentrosCostos.h"
#include "platform/db/DataSet.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/DateEdit.h"

#include <QCheckBox>

namespace {

// Cost centres on top of the balance books. Year 2026: three centres entered as "Ventas",
// "Administración", "Producción"; the Proveedores lines are charged to them (entry 3's
// 150,00 to Producción, and entry 6 of 05/03: 60,00 to Ventas, 25,00 to Administración
// against Caja 85,00). Year 2027: no centres. Year 2028: eight centres, two of them "Obra"
// (keys 14 and 12), with Gastos 3,00 charged to "Obra" 12 and 7,00 to "Obra" 14. Year 2029:
// nine centres, the ninth in order ("Zeta") with a line of 9,00.
const QString centrosSql = QStringLiteral(R"(
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (1, 1, 'Ventas');
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (2, 1, 'Administración');
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (3, 1, 'Producción');
update MOVIMIENTOS_ASIENTO set REF_CENTRO_COSTO = 3 where ID_MOVIMIENTO = 5;
insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL)
  values (6, 1, null, 1, 6, '2026-03-05', 'Reparto', null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER, REF_CENTRO_COSTO) values (11, 6, 6, 'Ventas', 60.00, null, 1);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER, REF_CENTRO_COSTO) values (12, 6, 6, 'Administración', 25.00, null, 2);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (13, 6, 3, 'Caja', null, 85.00);
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,
  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (2, 1, 'Ejercicio 2027', '2027-01-01', '2027-12-31', 0, 1, 6, 1);
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,
  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (3, 1, 'Ejercicio 2028', '2028-01-01', '2028-12-31', 0, 1, 6, 1);
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,
  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (4, 1, 'Ejercicio 2029', '2029-01-01', '2029-12-31', 0, 1, 6, 1);
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (14, 3, 'Obra');
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (12, 3, 'Obra');
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (15, 3, 'Taller');
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (16, 3, 'Depósito');
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (17, 3, 'Fábrica');
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (18, 3, 'Local');
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (19, 3, 'Oficina');
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (20, 3, 'Ruta');
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
  values (20, 3, null, 1, '510000', 'Gastos', 1, 1, 1, 0, 0);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
  values (21, 3, null, 1, '110100', 'Caja', 1, 1, 0, 0, 0);
insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL)
  values (10, 3, null, 1, 1, '2028-02-01', 'Obras', null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER, REF_CENTRO_COSTO) values (20, 10, 20, 'Obra 14', 7.00, null, 14);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER, REF_CENTRO_COSTO) values (21, 10, 20, 'Obra 12', 3.00, null, 12);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (22, 10, 21, 'Caja', null, 10.00);
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (30, 4, 'Zeta');
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (31, 4, 'A1');
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (32, 4, 'A2');
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (33, 4, 'A3');
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (34, 4, 'A4');
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (35, 4, 'A5');
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (36, 4, 'A6');
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (37, 4, 'A7');
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (38, 4, 'A8');
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
  values (30, 4, null, 1, '510000', 'Gastos', 1, 1, 1, 0, 0);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
  values (31, 4, null, 1, '110100', 'Caja', 1, 1, 0, 0, 0);
insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL)
  values (11, 4, null, 1, 1, '2029-02-01', 'Zeta', null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER, REF_CENTRO_COSTO) values (30, 11, 30, 'Zeta', 9.00, null, 30);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (31, 11, 31, 'Caja', null, 9.00);
set generator GEN_CENTROS_COSTOS_ID to 38;
set generator GEN_EJERCICIOS_ID to 4;
set generator GEN_CUENTAS_ID to 31;
set generator GEN_ASIENTOS_ID to 11;
set generator GEN_MOVIMIENTOS_ASIENTO_ID to 31;
)");

// Every column name the grid can have, in grid order: CODIGO, CUENTA, one name per centre slot up
// to MaximoCentros, then TOTAL. ejecutar keeps the visible ones, so its third entry onwards is
// always the amount columns.
QStringList todas() {
    QStringList names{QStringLiteral("CODIGO"), QStringLiteral("CUENTA")};
    for (int k = 0; k < TfrmBalanceCentrosCostos::MaximoCentros; ++k)
        names.append(TfrmBalanceCentrosCostos::Centro(k));
    names.append(QStringLiteral("TOTAL"));
    return names;
}

// A left edge or width in the layout's pixels of a printed item (millimetres from the
// paper's edge, the left margin being 10 mm).
int pixeles(double millimetres) {
    // At 96 pixels to the inch, 25.4 mm gives 96 px. A heading 86 mm from the margin gives
    // qRound(86 * 96 / 25.4) = qRound(325.04) = 325. Rounding makes the comparisons with exact
    // pixel lists hold.
    return qRound(millimetres * 96.0 / 25.4);
}

using Posiciones = QList<QPair<int, int>>;

// Everything one run of the report shows, filled by the nested handler in ejecutar. Fields stay at
// their defaults when the window never opens.
struct Resultado {
    // Set only inside the report window's handler, so it stays false when the filter dialog is
    // cancelled or the window's type check fails.
    bool ventanaAbierta = false;
    // Names from todas() whose grid column is visible; the first two are CODIGO and CUENTA.
    QStringList visibles;
    // The grid captions of visibles, in the same order, e.g. "Código", "Cuenta", "Administración",
    // …, "Total".
    QStringList titulos;
    // One list per grid row: CODIGO, then each amount column as the grid formats it, e.g.
    // "210000", "25,00", "150,00", "60,00", "235,00". The account name is left out.
    QList<QStringList> filas;
    // The grid's footer for each amount column, centres then total.
    QStringList pies;
    QStringList totalesImpresos; // lblTotalCC0.. of the used centres, then lblTotalTotales
    QStringList encabezados;     // CÓDIGO ... TOTAL as printed
    Posiciones posiciones;       // left and width of each printed centre heading, then TOTAL
    // The text of lblPeriodo on the prepared pages, or an empty string when no such item is
    // printed.
    QString periodo;
    // Compared with 297 by 210, the size of an A4 page in landscape.
    QSizeF papel;
    // The rows of the work table of entry types that LecturaObservada saw during the run, e.g. "2
    // <null>".
    QStringList tiposTrabajo;
    // The whole report exported as text, searched for the grand total label and the period.
    QString texto;
    QStringList xls; // the .xls export as xlsComoGrilla reads it
};

} // namespace

// Owns the books for the whole class and leaves year 1 selected between tests. The report form is
// expected to free itself whenever its window is closed.
class tst_BalanceCentrosCostos : public QObject {
    Q_OBJECT

    std::unique_ptr<LibrosBalances> m_books;

    // The main window's command on the current year; prepare fills the plain filter dialog,
    // which is confirmed; the window is read and closed with Esc.
    Resultado ejecutar(const std::function<void(TfrmFiltro*)>& prepare = {}) {
        Resultado result;
        // Reads the entry-type work rows of the running transaction only, so rows from other
        // transactions never show in tiposTrabajo.
        const QString trabajo = QStringLiteral("select REF_TIPO_ASIENTO, COLUMNA from "
                                               "TMP_TIPOS_ASIENTO where ID_TRANSACCION = "
                                               "current_transaction");
        // Must exist before the command runs, so that the query is observed while the report
        // builds its work table.
        LecturaObservada lectura({trabajo});
        // Registered before the trigger at the end, since the filter dialog opens modally inside
        // trigger() and the handler has to be waiting for it.
        whenModal([&](QDialog* shown) {
            auto* dialog = qobject_cast<TfrmFiltro*>(shown);
            QVERIFY(dialog);
            // The filter dialog must belong to the global cost-centre balance form, not to some
            // other report.
            QCOMPARE(dialog->frmConsulta.data(), frmBalanceCentrosCostos.data());
            if (prepare)
                prepare(dialog);
            // Armed before the confirm click below, because confirming opens the report window
            // modally and this handler must already be waiting for it.
            whenModal(
                [&](QDialog* opened) {
                    auto* window = qobject_cast<TfrmBalanceCentrosCostos*>(opened);
                    QVERIFY(window);
                    // The report window hangs from the main window, which is why
                    // cancelarNoMuestraLaVentana finds the unshown form with that parent.
                    QCOMPARE(window->parent(), frmMain);
                    result.ventanaAbierta = true;
                    ui::DBGrid* grid = window->grdCentrosCostos;
                    for (const QString& name : todas())
                        if (grid->isColumnVisible(name)) {
                            result.visibles.append(name);
                            result.titulos.append(grid->columnCaption(name));
                        }
                    // Drops CODIGO and CUENTA, leaving the centre columns in use and TOTAL.
                    const QStringList amounts = result.visibles.mid(2);
                    result.filas =
                        filasGrilla(grid, QStringList{QStringLiteral("CODIGO")} + amounts);
                    result.pies = piesGrilla(grid, amounts);
                    // Lays the report out into pages. No printed item may overlap another, for any
                    // number of centres.
                    const report::PageList pages = window->frmInforme->Prepare();
                    QCOMPARE(pagechecks::overprinted(pages), QStringList());
                    // Names of the heading and total items for all MaximoCentros slots. textos
                    // keeps only the items that are printed, so an unused slot adds nothing.
                    QStringList headings{QStringLiteral("lblCodigo"), QStringLiteral("lblCuenta")};
                    QStringList totals;
                    for (int k = 0; k < TfrmBalanceCentrosCostos::MaximoCentros; ++k) {
                        headings.append(QStringLiteral("lblCentroCostos") + QString::number(k));
                        totals.append(QStringLiteral("lblTotalCC") + QString::number(k));
                    }
                    headings.append(QStringLiteral("lblTotal"));
                    totals.append(QStringLiteral("lblTotalTotales"));
                    result.encabezados = textos(pages, headings);
                    result.totalesImpresos = textos(pages, totals);
                    // Skips lblCodigo and lblCuenta. Only the centre headings that are printed,
                    // and lblTotal, get a position.
                    for (const QString& name : headings.mid(2))
                        if (const auto printed = item(pages, name))
                            result.posiciones.append(qMakePair(pixeles(printed->rect.left() - 10),
                                                               pixeles(printed->rect.width())));
                    result.periodo = textos(pages, {QStringLiteral("lblPeriodo")}).value(0);
                    result.papel = pages.paperSize;
                    result.tiposTrabajo = lectura.unidas(trabajo);
                    result.texto = exportadoComoTexto(*window->frmInforme);
                    // Given the printed centre and total headings and the grid rows, to rebuild
                    // the sheet the way the test compares it.
                    result.xls =
                        xlsComoGrilla(*window->frmInforme, result.encabezados.mid(2), result.filas);
                    // Closing with Esc ends the window's modal loop; the window then frees itself,
                    // which cleanup checks.
                    QTest::keyClick(window, Qt::Key_Escape);
                },
                dialog);
            QTest::mouseClick(dialog->btnConfirmar, Qt::LeftButton);
        });
        // Returns only once both modal handlers have finished, so result is complete when it is
        // returned.
        frmMain->actBalanceCentrosCostos->trigger();
        return result;
    }

private slots:
    // Built once for the class. Every test reads the same books and none of them writes to them.
    void initTestCase() { m_books = std::make_unique<LibrosBalances>(centrosSql); }
    void cleanupTestCase() { m_books.reset(); }
    void cleanup() {
        // centrosDelEjercicio selects years 2 to 4, and every other test expects year 1.
        if (dtaSource->IdEjercicioActual != 1)
            dtaSource->SeleccionarEjercicio(1);
        VERIFY_MESSAGES(m_books->strayMessages());
        // The window freed itself when it closed.
        QVERIFY(!frmBalanceCentrosCostos);
    }

    // n centres give n + 1 left edges: one per centre, then the total. Each slot is the width
    // ancho.
    void disposicion_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<QList<int>>("izquierdas"); // the centres, then the total
        // With no centre the total column alone spans 722 px from 325.
        QTest::newRow("sin centros") << 0 << 722 << QList<int>{325};
        QTest::newRow("tres centros") << 3 << 180 << QList<int>{325, 505, 685, 865};
        QTest::newRow("ocho centros, el diseño")
            << 8 << 80 << QList<int>{325, 405, 485, 565, 645, 725, 805, 885, 965};
    }

    // Izquierda(n) is the total's left edge, so it must equal IzquierdaTotal().
    void disposicion() {
        QFETCH(int, n);
        QFETCH(int, ancho);
        QFETCH(QList<int>, izquierdas);
        const TDisposicionCentrosCostos disposicion{n};
        QCOMPARE(disposicion.Ancho(), ancho);
        QList<int> lefts;
        for (int k = 0; k <= n; ++k)
            lefts.append(disposicion.Izquierda(k));
        QCOMPARE(lefts, izquierdas);
        QCOMPARE(disposicion.IzquierdaTotal(), izquierdas.last());
        // The right end must stay within 1047 px. Three centres end at 865 + 180 = 1045, eight at
        // 965 + 80 = 1045, none at 325 + 722 = 1047.
        QVERIFY(disposicion.IzquierdaTotal() + ancho <= 1047);
    }

    // For each year: the grid captions, the grid rows and the printed positions of the centres and
    // the total.
    void centrosDelEjercicio_data() {
        QTest::addColumn<int>("ejercicio");
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QList<QStringList>>("filas");
        QTest::addColumn<Posiciones>("posiciones");

        // Year 1 sorts its centres by description, so Administración, Producción and Ventas come
        // first, in that order. Row 210000 adds up to 25 + 150 + 60 = 235.
        QTest::newRow("tres centros, en orden ascendente")
            << 1
            << QStringList{"Código", "Cuenta", "Administración", "Producción", "Ventas", "Total"}
            << QList<QStringList>{{"110100", "0,00", "0,00", "0,00", "655,00"},
                                  {"110200", "0,00", "0,00", "0,00", "150,00"},
                                  {"210000", "25,00", "150,00", "60,00", "235,00"},
                                  {"300000", "0,00", "0,00", "0,00", "-1.040,00"}}
            << Posiciones{{325, 180}, {505, 180}, {685, 180}, {865, 180}};
        // A year without centres shows no rows. Only the total column is printed, at its full
        // width.
        QTest::newRow("sin centros") << 2 << QStringList{"Código", "Cuenta", "Total"}
                                     << QList<QStringList>{} << Posiciones{{325, 722}};
        // Equal descriptions: the captions and the amounts take the same order (key 12 first).
        Posiciones diseno;
        // Eight centre slots and the total, each 80 px wide: 325, 405, …, 965.
        for (int k = 0; k <= 8; ++k)
            diseno.append(qMakePair(325 + 80 * k, 80));
        // The two "Obra" centres sort next to each other, key 12 first. So 3,00 is in the first
        // Obra column and 7,00 in the second.
        QTest::newRow("ocho centros, dos iguales")
            << 3 << QStringList{"Código", "Cuenta",  "Depósito", "Fábrica", "Local", "Obra",
                                "Obra",   "Oficina", "Ruta",     "Taller",  "Total"}
            << QList<QStringList>{{"110100", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00",
                                   "0,00", "-10,00"},
                                  {"510000", "0,00", "0,00", "0,00", "3,00", "7,00", "0,00", "0,00",
                                   "0,00", "10,00"}}
            << diseno;
        // The ninth centre has no column: its 9,00 shows only in the total.
        QTest::newRow("nueve centros")
            << 4 << QStringList{"Código", "Cuenta", "A1", "A2", "A3",   "A4",
                                "A5",     "A6",     "A7", "A8", "Total"}
            << QList<QStringList>{{"110100", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00",
                                   "0,00", "-9,00"},
                                  {"510000", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00",
                                   "0,00", "9,00"}}
            << diseno;
    }

    // The year is selected before the command runs; cleanup puts year 1 back.
    void centrosDelEjercicio() {
        QFETCH(int, ejercicio);
        QFETCH(QStringList, titulos);
        QFETCH(QList<QStringList>, filas);
        QFETCH(Posiciones, posiciones);
        dtaSource->SeleccionarEjercicio(ejercicio);

        const Resultado result = ejecutar();
        QVERIFY(result.ventanaAbierta);
        QCOMPARE(result.titulos, titulos);
        QCOMPARE(result.filas, filas);
        // Printed: the same captions upper-cased only where the layout says so, at the
        // run-time positions; the unused slots print nothing; totals are the footer sums.
        QStringList encabezados = titulos;
        // Only the code, account and total headings are printed upper-case; centre names print as
        // the grid shows them.
        encabezados[0] = QStringLiteral("CÓDIGO");
        encabezados[1] = QStringLiteral("CUENTA");
        encabezados.last() = QStringLiteral("TOTAL");
        QCOMPARE(result.encabezados, encabezados);
        QCOMPARE(result.posiciones, posiciones);
        // The printed total line must match the grid footer, column for column.
        QCOMPARE(result.totalesImpresos, result.pies);
        // The spreadsheet: every amount a number under its centre's heading.
        QCOMPARE(result.xls, grillaComoXls(filas, result.pies));
        // Landscape A4, however many centres there are.
        QCOMPARE(result.papel, QSizeF(297, 210));
        // Zeta, the ninth centre of year 4, gets no column in the text export either.
        QVERIFY(!result.texto.contains(QStringLiteral("Zeta")));
        QVERIFY2(result.texto.contains(QStringLiteral("TOTALES :")), qPrintable(result.texto));
        // The printed period line also appears in the text export.
        QVERIFY(result.texto.contains(result.periodo));
    }

    // febrero filters entries by date to February 2026. compras ticks the third entry type in the
    // filter's list. Both run on year 1.
    void filtrosYPeriodo_data() {
        QTest::addColumn<bool>("febrero");
        QTest::addColumn<bool>("compras");
        QTest::addColumn<QList<QStringList>>("filas");
        QTest::addColumn<QStringList>("pies");
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<QStringList>("tipos");
        // With no entry-type filter, the work table of types gets no rows.
        QTest::newRow("sin filtro: el ejercicio")
            << false << false
            << QList<QStringList>{{"110100", "0,00", "0,00", "0,00", "655,00"},
                                  {"110200", "0,00", "0,00", "0,00", "150,00"},
                                  {"210000", "25,00", "150,00", "60,00", "235,00"},
                                  {"300000", "0,00", "0,00", "0,00", "-1.040,00"}}
            << QStringList{"25,00", "150,00", "60,00", "0,00"}
            << QStringLiteral("PERIODO 01/01/2026 - 31/12/2026") << QStringList{};
        // The period line shows the filter's dates rather than the year's bounds.
        QTest::newRow("febrero")
            << true << false
            << QList<QStringList>{{"110100", "0,00", "0,00", "0,00", "40,00"},
                                  {"110200", "0,00", "0,00", "0,00", "-150,00"},
                                  {"210000", "0,00", "150,00", "0,00", "150,00"},
                                  {"300000", "0,00", "0,00", "0,00", "-40,00"}}
            << QStringList{"0,00", "150,00", "0,00", "0,00"}
            << QStringLiteral("PERIODO 01/02/2026 - 28/02/2026") << QStringList{};
        // Ticking one type writes one work row: type 2, with no COLUMNA value. In these books it
        // gives the same amounts as the February filter.
        QTest::newRow("tipo Compras: una fila de trabajo")
            << false << true
            << QList<QStringList>{{"110100", "0,00", "0,00", "0,00", "40,00"},
                                  {"110200", "0,00", "0,00", "0,00", "-150,00"},
                                  {"210000", "0,00", "150,00", "0,00", "150,00"},
                                  {"300000", "0,00", "0,00", "0,00", "-40,00"}}
            << QStringList{"0,00", "150,00", "0,00", "0,00"}
            << QStringLiteral("PERIODO 01/01/2026 - 31/12/2026") << QStringList{"2 <null>"};
    }

    // The prepare callback works the filter dialog's entry group, as a user does, before ejecutar
    // confirms it.
    void filtrosYPeriodo() {
        QFETCH(bool, febrero);
        QFETCH(bool, compras);
        QFETCH(QList<QStringList>, filas);
        QFETCH(QStringList, pies);
        QFETCH(QString, periodo);
        QFETCH(QStringList, tipos);
        const Resultado result = ejecutar([&](TfrmFiltro* dialog) {
            TGrupoFiltrosAsiento* grupo = dialog->gbxAsientos;
            if (febrero) {
                // The checkbox is clicked before the dates are set, as a user enables the date
                // range first.
                grupo->chkFiltrarFecha->click();
                grupo->edtFechaDesde->setDate(QDate(2026, 2, 1));
                grupo->edtFechaHasta->setDate(QDate(2026, 2, 28));
            }
            if (compras) {
                grupo->chkFiltrarTiposAsiento->click();
                grupo->clbTiposAsiento->item(2)->setCheckState(Qt::Checked);
            }
        });
        QCOMPARE(result.filas, filas);
        QCOMPARE(result.pies, pies);
        // The printed totals must match the expected footers as well as the grid.
        QCOMPARE(result.totalesImpresos, pies);
        QCOMPARE(result.periodo, periodo);
        QCOMPARE(result.tiposTrabajo, tipos);
    }

    // Esc cancels the filter dialog, so no report window opens and the second handler is never
    // armed.
    void cancelarNoMuestraLaVentana() {
        whenModal([](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        frmMain->actBalanceCentrosCostos->trigger();
        // Unshown, owned by the main window until it goes; then it is freed with it.
        QVERIFY(frmBalanceCentrosCostos);
        QVERIFY(!frmBalanceCentrosCostos->isVisible());
        QCOMPARE(frmBalanceCentrosCostos->parent(), frmMain);
        // The form is deleted here so that the check in cleanup, that no report form is left,
        // holds.
        delete frmBalanceCentrosCostos.data();
    }
};

// The moc include after it supplies the meta-object code for the Q_OBJECT test class defined in
// this .cpp.
MARVESTA_TEST_MAIN(tst_BalanceCentrosCostos)
#include "tst_BalanceCentrosCostos.moc"
