/*
 * Tests the presentation balance window: each case opens a window through abrir with a
 * FiltroBalance, reads its rows back from the dataset with balance() and its visible grid fields
 * with visibles(), and compares them with expected strings. Windows are held by m_windows and
 * closed in cleanup, which also switches back to year 1 when a case selected the deep chart of
 * year 2. Other cases press the ledger button, prepare and export the printed report, and drive
 * the main-window command through its modal filter dialog. Stray messages from the books are
 * checked once, at the end of the run.
 */
#include "LibrosBalance.h"
#include "VentanasPrueba.h"

#include "support/ApplicationTestMain.h"
#include "support/MessageRecorder.h"
#include "support/PageChecks.h"

#include "accounting/framework/FiltroBalancePresentacion.h"
#include "accounting/framework/GruposFiltro.h"
#include "accounting/reports/BalancePresentacion.h"
#include "accounting/reports/InformeBalancePresentacion.h"
#include "platform/ui/Action.h"
#include "platform/ui/LookupCombo.h"

#include <QCheckBox>
#include <QTemporaryDir>

using namespace libros;

namespace {

// A row as the grid has it: code, name, level, postable, then the amount of each level
// column that is not empty ("C2 850.00").
QStringList balance(db::DataSet& ds) {
    // Rows come out in dataset order; the current row is not moved, as valueAt reads by index.
    QStringList rows;
    for (int row = 0; row < ds.recordCount(); ++row) {
        // Looks up the field's index on every call, so a missing field surfaces in the row it is
        // read from.
        const auto value = [&](const QString& field) {
            return ds.valueAt(row, ds.field(field).index());
        };
        QStringList cells{value(QStringLiteral("CODIGO")).toString(),
                          value(QStringLiteral("CUENTA")).toString(),
                          value(QStringLiteral("NIVEL")).toString(),
                          value(QStringLiteral("IMPUTABLE")).toString()};
        // Walks from COLUMNA7 down to COLUMNA0 and keeps only non-null amounts, so a level-2 row
        // reads "...|C2 850.00" and nothing else.
        for (int nivel = 7; nivel >= 0; --nivel) {
            const db::Value amount = value(QStringLiteral("COLUMNA%1").arg(nivel));
            if (!amount.isNull())
                cells << QStringLiteral("C%1 %2").arg(nivel).arg(amount.toString());
        }
        rows << cells.join(u'|');
    }
    return rows;
}

// Space-joined fields of the visible grid columns in column order, e.g. "CODIGO CUENTA COLUMNA2
// COLUMNA1 COLUMNA0".
QString visibles(const ui::DBGrid& grid) {
    QStringList shown;
    for (const ui::GridColumn& column : grid.columns())
        if (grid.isColumnVisible(column.field))
            shown << column.field;
    return shown.join(u' ');
}

} // namespace

class tst_BalancePresentacion : public QObject {
    Q_OBJECT

    std::unique_ptr<LibrosBalance> m_books;
    // Holds the windows opened by abrir until cleanup closes them.
    VentanasPrueba m_windows;

    // The filter is applied to the window before it is handed to m_windows to be shown; the
    // default empty filter is the whole year with nothing filtered.
    TfrmBalancePresentacion* abrir(const FiltroBalance& filtro = {}) {
        auto* ventana = new TfrmBalancePresentacion(nullptr);
        filtro.aplicar(*ventana);
        return m_windows.mostrar(ventana);
    }

    // Clicks the button found by object name, as a user would, not through a slot.
    static void pulsarMayor(QWidget* ventana) {
        QTest::mouseClick(ventana->findChild<QWidget*>(QStringLiteral("btnMayorCuenta")),
                          Qt::LeftButton);
    }

private slots:
    void initTestCase() { m_books = std::make_unique<LibrosBalance>(); }
    // Closes this case's windows, then returns to year 1 if a case selected another, so later
    // cases read the first chart.
    void cleanup() {
        m_windows.cerrar();
        if (dtaSource->IdEjercicioActual != 1)
            dtaSource->SeleccionarEjercicio(1);
    }
    // Checked once for the whole run, after every case has closed its windows.
    void cleanupTestCase() {
        VERIFY_MESSAGES(m_books->strayMessages());
        m_books.reset();
    }

    void presentationOfTheYear_data() {
        QTest::addColumn<FiltroBalance>("filtro");
        QTest::addColumn<QStringList>("filas");

        // Summarising rows sum their subtrees: Caja 850 plus Banco 270 gives 1120 on Caja y Bancos
        // and again on Activo, set against -1120 on Capital Social.
        QTest::newRow("whole year: subtrees summed, saved entries only")
            << FiltroBalance{}
            << QStringList{"100000|Activo|0|0|C0 1120.00", "110000|Caja y Bancos|1|0|C1 1120.00",
                           "110100|Caja|2|1|C2 850.00", "110200|Banco Nación|2|1|C2 270.00",
                           "300000|Capital Social|0|1|C0 -1120.00"};
        // Entries 2 and 3 only: Caja -150 plus Banco 200 gives 50 up the tree.
        QTest::newRow("entries 2 to 3")
            << numeros(2, 3)
            << QStringList{"100000|Activo|0|0|C0 50.00", "110000|Caja y Bancos|1|0|C1 50.00",
                           "110100|Caja|2|1|C2 -150.00", "110200|Banco Nación|2|1|C2 200.00",
                           "300000|Capital Social|0|1|C0 -50.00"};
        QTest::newRow("15/03 to 30/04")
            << fechas(dia(3, 15), dia(4, 30))
            << QStringList{"100000|Activo|0|0|C0 120.00", "110000|Caja y Bancos|1|0|C1 120.00",
                           "110100|Caja|2|1|C2 50.00", "110200|Banco Nación|2|1|C2 70.00",
                           "300000|Capital Social|0|1|C0 -120.00"};
        // Type 2 plus uncategorised entries: again -150 plus 200, 50 on both summarising rows.
        QTest::newRow("type Compras and SIN CATEGORIZAR: accounts without lines show 0")
            << tipos({2}, true)
            << QStringList{"100000|Activo|0|0|C0 50.00", "110000|Caja y Bancos|1|0|C1 50.00",
                           "110100|Caja|2|1|C2 -150.00", "110200|Banco Nación|2|1|C2 200.00",
                           "300000|Capital Social|0|1|C0 -50.00"};
        // Caja has no line of this type but keeps its row at 0.00; only Banco's 70 reaches the
        // totals.
        QTest::newRow("type Sueldos only")
            << tipos({3}, false)
            << QStringList{"100000|Activo|0|0|C0 70.00", "110000|Caja y Bancos|1|0|C1 70.00",
                           "110100|Caja|2|1|C2 0.00", "110200|Banco Nación|2|1|C2 70.00",
                           "300000|Capital Social|0|1|C0 -70.00"};
        QTest::newRow("special kind Apertura")
            << especiales({1})
            << QStringList{"100000|Activo|0|0|C0 70.00", "110000|Caja y Bancos|1|0|C1 70.00",
                           "110100|Caja|2|1|C2 0.00", "110200|Banco Nación|2|1|C2 70.00",
                           "300000|Capital Social|0|1|C0 -70.00"};
        // Compared as text, "100000" sorts before "11" and "300000" after "2", so Activo and
        // Capital Social drop out while summarising 110000 stays.
        QTest::newRow("codes from \"11\" to \"2\", as text: summarising accounts too")
            << cuentas(QStringLiteral("11"), QStringLiteral("2"))
            << QStringList{"110000|Caja y Bancos|1|0|C1 1120.00", "110100|Caja|2|1|C2 850.00",
                           "110200|Banco Nación|2|1|C2 270.00"};
        // A date range and an account range together: the range starting at 110100 drops both
        // summarising rows, leaving 800 plus 200 against -1000.
        FiltroBalance juntos = fechas(dia(1, 1), dia(2, 28));
        juntos.cuentas = {true, QStringLiteral("110100"), QStringLiteral("300000")};
        QTest::newRow("January and February, 110100 to 300000")
            << juntos
            << QStringList{"110100|Caja|2|1|C2 800.00", "110200|Banco Nación|2|1|C2 200.00",
                           "300000|Capital Social|0|1|C0 -1000.00"};
    }

    // Checks rows, grid row count, visible columns and the query parameters: FILTRA_CUENTA is 1
    // exactly when the filter has an account range, and CUENTA_DESDE stays null without one.
    void presentationOfTheYear() {
        QFETCH(FiltroBalance, filtro);
        QFETCH(QStringList, filas);
        TfrmBalancePresentacion* ventana = abrir(filtro);
        VERIFY_MESSAGES(m_books->strayMessages());
        QCOMPARE(balance(*ventana->dtsBalancePresentacion), filas);
        QCOMPARE(ventana->grdBalance->model()->rowCount(), filas.size());
        // Back on the first row after reading MAX_NIVEL on the last.
        QCOMPARE(ventana->dtsBalancePresentacion->currentRow(), 0);
        QCOMPARE(visibles(*ventana->grdBalance),
                 QStringLiteral("CODIGO CUENTA COLUMNA2 COLUMNA1 COLUMNA0"));
        const db::Params& p = ventana->dtsBalancePresentacion->params();
        QCOMPARE(p.value(QStringLiteral("FILTRA_CUENTA")).toInt(),
                 filtro.cuentas.FiltraCuentas ? 1 : 0);
        if (!filtro.cuentas.FiltraCuentas)
            QVERIFY(p.value(QStringLiteral("CUENTA_DESDE")).isNull());
    }

    // Visible amount columns follow the deepest level in the chart of the selected year, from 0 up
    // to COLUMNA7; the rows a filter leaves do not narrow them, and with no rows at all only
    // COLUMNA0 shows.
    void levelColumnsInUse_data() {
        QTest::addColumn<int>("ejercicio");
        QTest::addColumn<FiltroBalance>("filtro");
        QTest::addColumn<QString>("columnas");
        QTest::addColumn<QStringList>("filas");
        QTest::newRow("no row left: 0, only COLUMNA0")
            << 1 << cuentas(QStringLiteral("200000"), QStringLiteral("299999"))
            << "CODIGO CUENTA COLUMNA0" << QStringList{};
        QTest::newRow("deepest level 2")
            << 1 << FiltroBalance{} << "CODIGO CUENTA COLUMNA2 COLUMNA1 COLUMNA0"
            << QStringList{"100000|Activo|0|0|C0 1120.00", "110000|Caja y Bancos|1|0|C1 1120.00",
                           "110100|Caja|2|1|C2 850.00", "110200|Banco Nación|2|1|C2 270.00",
                           "300000|Capital Social|0|1|C0 -1120.00"};
        QTest::newRow("a chart nine levels deep: all eight, level 8 in COLUMNA7")
            << 2 << FiltroBalance{}
            << "CODIGO CUENTA COLUMNA7 COLUMNA6 COLUMNA5 COLUMNA4 COLUMNA3 COLUMNA2 COLUMNA1 "
               "COLUMNA0"
            << QStringList{"100000|Activo|0|0|C0 12.34",   "110100|Caja|1|1|C1 12.34",
                           "200000|Nivel 0|0|0|C0 -12.34", "200001|Nivel 1|1|0|C1 -12.34",
                           "200002|Nivel 2|2|0|C2 -12.34", "200003|Nivel 3|3|0|C3 -12.34",
                           "200004|Nivel 4|4|0|C4 -12.34", "200005|Nivel 5|5|0|C5 -12.34",
                           "200006|Nivel 6|6|0|C6 -12.34", "200007|Nivel 7|7|0|C7 -12.34",
                           "200008|Nivel 8|8|1|C7 -12.34"};
        QTest::newRow("the same chart, the range left with level 0 and 1 only: still all eight")
            << 2 << cuentas(QStringLiteral("100000"), QStringLiteral("110100"))
            << "CODIGO CUENTA COLUMNA7 COLUMNA6 COLUMNA5 COLUMNA4 COLUMNA3 COLUMNA2 COLUMNA1 "
               "COLUMNA0"
            << QStringList{"100000|Activo|0|0|C0 12.34", "110100|Caja|1|1|C1 12.34"};
    }

    void levelColumnsInUse() {
        QFETCH(int, ejercicio);
        QFETCH(FiltroBalance, filtro);
        QFETCH(QString, columnas);
        QFETCH(QStringList, filas);
        // Selects the year only when it differs from the current one; cleanup brings it back to 1.
        if (ejercicio != dtaSource->IdEjercicioActual)
            dtaSource->SeleccionarEjercicio(ejercicio);
        TfrmBalancePresentacion* ventana = abrir(filtro);
        QCOMPARE(balance(*ventana->dtsBalancePresentacion), filas);
        QCOMPARE(visibles(*ventana->grdBalance), columnas);
        // The printed report has all eight amount positions whatever the grid shows.
        if (!filas.isEmpty()) {
            // One txtCOLUMNAn item per row for each of the eight level columns, empty or not.
            const report::PageList pages = ventana->frmInforme->Prepare();
            for (const QString& nivel : TColumnasNivel::Columnas)
                QCOMPARE(textos(pages, {"txt" + nivel}).size(), filas.size());
        }
    }

    // Checks title, tooltip, row selection, hidden footer, empty captions over the eight amount
    // columns, and amounts shown with dot thousands and comma decimals.
    void window() {
        TfrmBalancePresentacion* ventana = abrir();
        QCOMPARE(ventana->windowTitle(), QStringLiteral("Balance de Presentación"));
        QCOMPARE(ventana->findChild<QWidget*>(QStringLiteral("btnMayorCuenta"))->toolTip(),
                 QStringLiteral("Mayor de Cuenta"));
        ui::DBGrid* grid = ventana->grdBalance;
        QVERIFY(grid->isRowSelection());
        QVERIFY(!grid->isFooterVisible());
        QStringList captions;
        for (const ui::GridColumn& column : grid->columns())
            captions << column.caption;
        QCOMPARE(captions, (QStringList{"Código", "Cuenta", "", "", "", "", "", "", "", ""}));
        // Row 4 is Capital Social, level 0, so its amount sits in COLUMNA0.
        QCOMPARE(
            grid->model()->index(4, grid->columnOf(QStringLiteral("COLUMNA0"))).data().toString(),
            QStringLiteral("-1.120,00"));
        // Row 0 is Activo, level 0, so its COLUMNA1 cell is empty rather than zero.
        QCOMPARE(
            grid->model()->index(0, grid->columnOf(QStringLiteral("COLUMNA1"))).data().toString(),
            QString());
        // Best fit plus 10 pixels, on the columns left visible.
        const int caja = grid->fontMetrics().horizontalAdvance(QStringLiteral("Caja y Bancos"));
        QVERIFY(grid->columnWidth(grid->columnOf(QStringLiteral("CUENTA"))) >= caja + 10);
        // The upper bound keeps the best fit from stretching the name column past 250 pixels.
        QVERIFY(grid->columnWidth(grid->columnOf(QStringLiteral("CUENTA"))) < 250);
    }

    // The number filter is refused first whatever the row, even a postable one; without it a
    // summarising row, or no row at all, gets the non-postable refusal.
    void ledgerRefusals_data() {
        QTest::addColumn<FiltroBalance>("filtro");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("mensaje");
        const QString numero = MensajeMayorSinNumeros;
        QTest::newRow("number filter first, on a summarising account")
            << numeros(1, 4) << 0 << numero;
        QTest::newRow("number filter first, on a postable account") << numeros(1, 4) << 2 << numero;
        QTest::newRow("summarising account") << FiltroBalance{} << 1
                                             << "No se puede informar el Mayor de una Cuenta no "
                                                "Imputable.";
        QTest::newRow("no row at all")
            << cuentas(QStringLiteral("200000"), QStringLiteral("299999")) << -1
            << "No se puede informar el Mayor de una Cuenta no Imputable.";
    }

    void ledgerRefusals() {
        QFETCH(FiltroBalance, filtro);
        QFETCH(int, fila);
        QFETCH(QString, mensaje);
        TfrmBalancePresentacion* ventana = abrir(filtro);
        // A row of -1 leaves the selection as the window opened it.
        if (fila >= 0)
            elegirFila(ventana->grdBalance, fila);
        // Expecting the message before the click lets the recorder take the refusal instead of
        // letting it count as stray.
        MessageRecorder messages;
        messages.expect();
        pulsarMayor(ventana);
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.texts(), QStringList{mensaje});
        // A refusal opens no ledger under the window.
        QVERIFY(ventana->findChildren<TfrmMayor*>().isEmpty());
    }

    // The ledger opens with this window's date, type, special-kind and account filters, narrowed
    // to the chosen account.
    void ledgerOfAPostableAccountWithThisWindowsFilters() {
        FiltroBalance filtro = tipos({1, 3}, false);
        filtro.asientos.FiltraFecha = true;
        filtro.asientos.FechaDesde = dia(1, 1);
        filtro.asientos.FechaHasta = dia(4, 30);
        filtro.asientos.FiltraAsientosEspeciales = true;
        filtro.asientos.IdsAsientosEspeciales = ids({1, 2});
        filtro.cuentas = {true, QStringLiteral("100000"), QStringLiteral("300000")};
        TfrmBalancePresentacion* ventana = abrir(filtro);
        // Only entry 4 passes (type Sueldos, kind Apertura): Banco D 70.
        QCOMPARE(balance(*ventana->dtsBalancePresentacion).at(3),
                 QStringLiteral("110200|Banco Nación|2|1|C2 70.00"));
        elegirFila(ventana->grdBalance, 3);
        // Records the parameters the ledger is opened with, read back below.
        MayorVisto mayor;
        mayor.capturar();
        pulsarMayor(ventana);
        QVERIFY(mayor.abierto);
        QCOMPARE(mayor.owner, ventana);
        QCOMPARE(mayor.cuentaDesde, QStringLiteral("110200"));
        QCOMPARE(mayor.cuentaHasta, QStringLiteral("110200"));
        QCOMPARE(mayor.cuentas, QStringList{"110200"});
        QVERIFY(mayor.expandida);
        QCOMPARE(mayor.movimientos, 1);
        QVERIFY(mayor.filtraFecha);
        QCOMPARE(mayor.fechaDesde, QDate(2026, 1, 1));
        QCOMPARE(mayor.fechaHasta, QDate(2026, 4, 30));
        QVERIFY(mayor.filtraTipos);
        QVERIFY(!mayor.sinCategorizar);
        QCOMPARE(mayor.tipos, (QList<int>{1, 3}));
        QVERIFY(mayor.filtraEspeciales);
        QCOMPARE(mayor.especiales, (QList<int>{1, 2}));
        // Waits for the ledger to be gone from the window's children.
        QTRY_VERIFY(ventana->findChildren<TfrmMayor*>().isEmpty());
        // The window keeps its own two special-kind ids after the ledger has used them.
        QCOMPARE(ventana->IdsAsientosEspeciales.size(), 2);
    }

    // One page with nothing printed over anything else; names are indented two spaces per level,
    // and amounts land in the column of their level.
    void printedPages() {
        TfrmBalancePresentacion* ventana = abrir();
        const report::PageList pages = ventana->frmInforme->Prepare();
        QCOMPARE(pages.title, QStringLiteral("Balance de Presentación"));
        QCOMPARE(pagechecks::overprinted(pages), QStringList());
        QCOMPARE(pages.pages.size(), 1);
        QCOMPARE(textos(pages, {"lblCodigo", "lblCuenta"}), (QStringList{"CODIGO", "CUENTA"}));
        QCOMPARE(textos(pages, {"txtCuenta"}), (QStringList{"Activo", "  Caja y Bancos", "    Caja",
                                                            "    Banco Nación", "Capital Social"}));
        QCOMPARE(textos(pages, {"txtCOLUMNA0"}),
                 (QStringList{"1.120,00", "", "", "", "-1.120,00"}));
        QCOMPARE(textos(pages, {"txtCOLUMNA2"}), (QStringList{"", "", "850,00", "270,00", ""}));
        // Eight amount positions from COLUMNA7 on the left to COLUMNA0 on the right, all
        // right of the name.
        double left = item(pages, QStringLiteral("txtCuenta"))->rect.right();
        for (const QString& nivel : TColumnasNivel::Columnas) {
            const double x = item(pages, "txt" + nivel)->rect.left();
            QVERIFY2(x >= left - 0.01, qPrintable(nivel));
            left = x + 1;
        }
        // Labels this report does not print, while the report date stays.
        for (const char* ausente : {"lblPeriodo", "lblTotales", "txtCapitulo"})
            QVERIFY(!item(pages, QString::fromLatin1(ausente)));
        QVERIFY(item(pages, QStringLiteral("lblFechaInforme")));
    }

    // Two spaces per level: level 3 gets six and level 8 sixteen. The year change is undone by
    // cleanup.
    void deepChartPrintsSixSpacesForLevelThree() {
        dtaSource->SeleccionarEjercicio(2);
        TfrmBalancePresentacion* ventana =
            abrir(cuentas(QStringLiteral("200003"), QStringLiteral("200008")));
        QCOMPARE(textos(ventana->frmInforme->Prepare(), {"txtCuenta"}),
                 (QStringList{"      Nivel 3", "        Nivel 4", "          Nivel 5",
                              "            Nivel 6", "              Nivel 7",
                              "                Nivel 8"}));
    }

    void layoutAtScreenSizes_data() { pantallasDeUsuario(); }

    // presentar lays the window out at the screen size of each data row and returns its faults,
    // joined into the failure message.
    void layoutAtScreenSizes() {
        QFETCH(QSize, pantalla);
        auto* ventana = abrir();
        const QStringList faults = presentar(ventana, pantalla, QStringLiteral("presentacion"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void exportsReadBack() {
        TfrmBalancePresentacion* ventana = abrir();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("presentacion.pdf"));
        const QString xls = dir.filePath(QStringLiteral("presentacion.xls"));
        ventana->frmInforme->ExportToFilter(report::PdfExport(), pdf);
        ventana->frmInforme->ExportToFilter(report::XlsExport(), xls);
        // pdftotext with -layout keeps the columns side by side, so the patterns below allow any
        // run of spaces between fields.
        const QString text =
            ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, "-"});
        for (const char* pattern : {"CODIGO +CUENTA", "100000 +Activo +1\\.120,00",
                                    "110100 +Caja +850,00", "300000 +Capital Social +-1\\.120,00"})
            QVERIFY2(text.contains(QRegularExpression(QString::fromUtf8(pattern))),
                     qPrintable(text));
        // Each level's amount in the level's own column, as on paper (the first level rightmost).
        const XlsSheet hoja(xls);
        QVERIFY2(hoja.error().isEmpty(), qPrintable(hoja.error()));
        const QStringList encabezados{"CODIGO", "CUENTA"};
        // One column further left per level deeper: level 0 in column 9, level 1 in 8, level 2 in
        // 7.
        QCOMPARE(hoja.under(encabezados, hoja.rowOf(QStringLiteral("100000"))),
                 "100000|Activo|9=#1120.00");
        QCOMPARE(hoja.under(encabezados, hoja.rowOf(QStringLiteral("110000"))),
                 "110000|  Caja y Bancos|8=#1120.00");
        QCOMPARE(hoja.under(encabezados, hoja.rowOf(QStringLiteral("110100"))),
                 "110100|    Caja|7=#850.00");
        QCOMPARE(hoja.under(encabezados, hoja.rowOf(QStringLiteral("300000"))),
                 "300000|Capital Social|9=#-1120.00");
    }

    // The filter handler registers a second handler for the window before confirming, so it is in
    // place when the window opens from the dialog; that handler reads the window and closes it
    // with F12.
    void mainWindowCommandOffersSummarisingAccounts() {
        QString titulo;
        QString desde, hasta;
        QStringList vistas;
        whenModal([&](QDialog* dialog) {
            auto* filtro = qobject_cast<TfrmFiltroBalancePresentacion*>(dialog);
            if (!filtro)
                return;
            whenModal(
                [&](QDialog* window) {
                    auto* ventana = qobject_cast<TfrmBalancePresentacion*>(window);
                    if (!ventana)
                        return;
                    titulo = ventana->windowTitle();
                    desde = ventana->CuentaDesde;
                    hasta = ventana->CuentaHasta;
                    vistas = filas(*ventana->dtsBalancePresentacion, {QStringLiteral("CODIGO")});
                    QTest::keyClick(window, Qt::Key_F12);
                },
                dialog);
            // Ticks the account filter with a key press, as a user would, so the window opens with
            // its default account range.
            QCheckBox* box = filtro->gbxFiltrosCuentas->chkFiltrarCuenta;
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
            QTest::mouseClick(filtro->btnConfirmar, Qt::LeftButton);
        });
        // Runs the whole chain; the values below are filled only if both handlers ran.
        frmMain->findChild<QAction*>(QStringLiteral("actBalancePresentacion"))->trigger();
        QCOMPARE(titulo, QStringLiteral("Balance de Presentación"));
        // The default range runs from the lowest to the highest code of all accounts.
        QCOMPARE(desde, QStringLiteral("100000"));
        QCOMPARE(hasta, QStringLiteral("300000"));
        QCOMPARE(vistas, (QStringList{"100000", "110000", "110100", "110200", "300000"}));
        // The filter dialog is gone as soon as the command returns; the window goes away later, so
        // it is waited for.
        QVERIFY(frmMain->findChildren<TfrmFiltroBalancePresentacion*>().isEmpty());
        QTRY_VERIFY(frmMain->findChildren<TfrmBalancePresentacion*>().isEmpty());
    }
};

MARVESTA_TEST_MAIN(tst_BalancePresentacion)
#include "tst_BalancePresentacion.moc"
