/*
 * Tests the trial balance window through its grid, data set, printed report, exports and the main
 * window's command. Each case opens a window through abrir, which applies a FiltroBalance and
 * shows the window through m_windows, and cleanup closes those windows after every test. One
 * LibrosBalance set of books is built once for the whole run and is checked for stray messages at
 * its end. Table-driven cases compare rows, footer sums and printed lines for each filter; other
 * cases cover the tab rule for columns, column widths, report layout, the ledger opened from the
 * focused row and the filter dialog run from the main window.
 */
#include "LibrosBalance.h"
#include "VentanasPrueba.h"

#include "accounting/framework/LecturaObservada.h"
#include "support/ApplicationTestMain.h"
#include "support/GridChecks.h"
#include "support/MessageRecorder.h"
#include "support/PageChecks.h"

#include "accounting/framework/Filtro.h"
#include "accounting/framework/GruposFiltro.h"
#include "accounting/reports/BalanceSaldos.h"
#include "accounting/reports/InformeBalanceSaldos.h"
#include "platform/ui/Action.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>

using namespace libros;

namespace {

// Fields read from every data set row by libros::filas and joined with '|' into the strings of the
// "filas" column; the expected strings must follow this order: chapter, code, name, then the five
// amounts.
const QStringList camposSaldos{"CAPITULO", "CODIGO",       "CUENTA",         "DEBITOS",
                               "CREDITOS", "SALDO_DEUDOR", "SALDO_ACREEDOR", "SALDO"};
// The five amount columns in the order pie joins their footer sums; trialBalanceOfTheYear takes
// only the first four for the printed totals, because the report has no SALDO total.
const QStringList importes{"DEBITOS", "CREDITOS", "SALDO_DEUDOR", "SALDO_ACREEDOR", "SALDO"};

// The grid's footer sums, in column order.
QString pie(TfrmBalanceSaldos& balance) {
    // One footer sum per amount column, read through its field name, not its position.
    QStringList sums;
    for (const QString& column : importes)
        sums << balance.grdBalanceSaldos->footerSum(column).toString();
    // For the whole year this gives "1320.00|1320.00|1120.00|1120.00|0.00".
    return sums.join(u'|');
}

// Report item names of the totals band, used as they stand: the caption, then the debit, credit,
// debtor and creditor totals; textos returns their texts in this order, and printedPages keeps
// these items when rebuilding lines.
const QStringList totalesImpresos{"lblTotales", "lblTotalDebitos", "lblTotalCreditos",
                                  "lbltTotalDeudor", "lblTotalAcreedor"};

} // namespace

class tst_BalanceSaldos : public QObject {
    Q_OBJECT

    std::unique_ptr<LibrosBalance> m_books;
    // Holds every window abrir shows, so that cleanup can close them all after each test.
    VentanasPrueba m_windows;

    // A default FiltroBalance filters nothing, as the "whole year" rows show. The filter is
    // applied before the window is shown, so the rows read afterward follow it.
    TfrmBalanceSaldos* abrir(const FiltroBalance& filtro = {}) {
        auto* balance = new TfrmBalanceSaldos(nullptr);
        filtro.aplicar(*balance);
        return m_windows.mostrar(balance);
    }

private slots:
    // One set of books is shared by every test, so a test must not change the saved entries.
    void initTestCase() { m_books = std::make_unique<LibrosBalance>(); }
    void cleanup() { m_windows.cerrar(); }
    void cleanupTestCase() {
        // Any message the books recorded during the run and no test expected fails here.
        VERIFY_MESSAGES(m_books->strayMessages());
        m_books.reset();
    }

    // Each row holds a filter, the expected rows as
    // "chapter|code|name|debits|credits|debtor|creditor|saldo", and the footer sums. The debtor or
    // creditor balance takes the positive difference: Caja for the whole year, 1050.00 debits less
    // 200.00 credits, is 850.00 debtor and 850.00 SALDO; Capital, 0.00 against 1120.00, is 1120.00
    // creditor and -1120.00 SALDO.
    void trialBalanceOfTheYear_data() {
        QTest::addColumn<FiltroBalance>("filtro");
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QString>("sumas");

        // Each prefix ends in '|', so the amounts append directly.
        const QString caja = QStringLiteral("Activo|110100|Caja|");
        const QString banco = QStringLiteral("Activo|110200|Banco Nación|");
        const QString capital = QStringLiteral("Patrimonio Neto|300000|Capital Social|");
        QTest::newRow("whole year: saved entries only")
            << FiltroBalance{}
            << QStringList{caja + "1050.00|200.00|850.00|0.00|850.00",
                           banco + "270.00|0.00|270.00|0.00|270.00",
                           capital + "0.00|1120.00|0.00|1120.00|-1120.00"}
            << "1320.00|1320.00|1120.00|1120.00|0.00";
        // Here credits exceed debits for Caja: 50.00 against 200.00 puts 150.00 on the creditor
        // side and -150.00 in SALDO.
        QTest::newRow("entries 2 to 3") << numeros(2, 3)
                                        << QStringList{caja + "50.00|200.00|0.00|150.00|-150.00",
                                                       banco + "200.00|0.00|200.00|0.00|200.00",
                                                       capital + "0.00|50.00|0.00|50.00|-50.00"}
                                        << "250.00|250.00|200.00|200.00|0.00";
        QTest::newRow("15/03 to 30/04") << fechas(dia(3, 15), dia(4, 30))
                                        << QStringList{caja + "50.00|0.00|50.00|0.00|50.00",
                                                       banco + "70.00|0.00|70.00|0.00|70.00",
                                                       capital + "0.00|120.00|0.00|120.00|-120.00"}
                                        << "120.00|120.00|120.00|120.00|0.00";
        // tipos takes the type ids and whether entries without a type are added as well.
        QTest::newRow("type Ventas and SIN CATEGORIZAR")
            << tipos({1}, true)
            << QStringList{caja + "1050.00|0.00|1050.00|0.00|1050.00",
                           capital + "0.00|1050.00|0.00|1050.00|-1050.00"}
            << "1050.00|1050.00|1050.00|1050.00|0.00";
        QTest::newRow("types Compras and Sueldos, typed entries only")
            << tipos({2, 3}, false)
            << QStringList{caja + "0.00|200.00|0.00|200.00|-200.00",
                           banco + "270.00|0.00|270.00|0.00|270.00",
                           capital + "0.00|70.00|0.00|70.00|-70.00"}
            << "270.00|270.00|270.00|270.00|0.00";
        // An empty id list with the flag set keeps only the entries that have no type.
        QTest::newRow("only SIN CATEGORIZAR")
            << tipos({}, true)
            << QStringList{caja + "50.00|0.00|50.00|0.00|50.00",
                           capital + "0.00|50.00|0.00|50.00|-50.00"}
            << "50.00|50.00|50.00|50.00|0.00";
        QTest::newRow("special kind Apertura")
            << especiales({1})
            << QStringList{banco + "70.00|0.00|70.00|0.00|70.00",
                           capital + "0.00|70.00|0.00|70.00|-70.00"}
            << "70.00|70.00|70.00|70.00|0.00";
        // With Capital left out the sums no longer balance: debits 1320.00, credits 200.00, debtor
        // 850+270=1120.00, and SALDO 1120.00.
        QTest::newRow("accounts 110100 to 110200: debits and credits differ")
            << cuentas(QStringLiteral("110100"), QStringLiteral("110200"))
            << QStringList{caja + "1050.00|200.00|850.00|0.00|850.00",
                           banco + "270.00|0.00|270.00|0.00|270.00"}
            << "1320.00|200.00|1120.00|0.00|1120.00";
        // With no row, every footer sum still reads 0.00 rather than being empty.
        QTest::newRow("no account in range")
            << cuentas(QStringLiteral("200000"), QStringLiteral("299999")) << QStringList{}
            << "0.00|0.00|0.00|0.00|0.00";
    }

    // Opening must raise no message; the grid must show exactly as many rows as the data set
    // holds.
    void trialBalanceOfTheYear() {
        QFETCH(FiltroBalance, filtro);
        QFETCH(QStringList, filas);
        QFETCH(QString, sumas);
        TfrmBalanceSaldos* balance = abrir(filtro);
        VERIFY_MESSAGES(m_books->strayMessages());
        QCOMPARE(libros::filas(*balance->dtsBalanceSaldos, camposSaldos), filas);
        QCOMPARE(pie(*balance), sumas);
        QCOMPARE(balance->grdBalanceSaldos->model()->rowCount(), filas.size());
        // The printed totals are the footer sums, in the report's format.
        QStringList impresos{QStringLiteral("TOTALES :")};
        for (const QString& column : importes.first(4))
            impresos << db::DecimalFormat(QStringLiteral(",0.00"), u',', u'.')
                            .format(balance->grdBalanceSaldos->footerSum(column));
        // Prepare builds the pages, and textos reads the texts of the named items in order.
        QCOMPARE(textos(balance->frmInforme->Prepare(), totalesImpresos), impresos);
    }

    // Types 1 and 2 without the untyped entries, together with special kind 1.
    void workRowsAndInputs() {
        FiltroBalance filtro = tipos({1, 2}, false);
        filtro.asientos.FiltraAsientosEspeciales = true;
        filtro.asientos.IdsAsientosEspeciales = ids({1});
        // Declared after the filter is built, this string hides the tipos helper for the rest of
        // the function.
        const QString tipos = QStringLiteral(
            "select count(*) from TMP_TIPOS_ASIENTO where ID_TRANSACCION = current_transaction "
            "and REF_EJERCICIO = 1 and COLUMNA is null");
        const QString especiales = QStringLiteral("select count(*) from TMP_ASIENTOS_ESPECIALES "
                                                  "where ID_TRANSACCION = current_transaction");
        // Made before abrir, so that the window's opening falls within what is watched.
        LecturaObservada lectura({tipos, especiales});
        TfrmBalanceSaldos* balance = abrir(filtro);
        // One work row for each type id, and one for the single special kind.
        QCOMPARE(lectura.contar(tipos), 2);
        QCOMPARE(lectura.contar(especiales), 1);
        // The data set's parameters: the type filter is on, the untyped entries are off because
        // tipos was given false, and the number and account filters are off, with NUMERO_DESDE
        // left null.
        const db::Params& p = balance->dtsBalanceSaldos->params();
        QCOMPARE(p.value(QStringLiteral("FILTRA_TIPOS_ASIENTO")).toInt(), 1);
        QCOMPARE(p.value(QStringLiteral("TIPOS_ASIENTO_SIN_CATEGORIZAR")).toInt(), 0);
        QCOMPARE(p.value(QStringLiteral("FILTRA_NUMERO")).toInt(), 0);
        QVERIFY(p.value(QStringLiteral("NUMERO_DESDE")).isNull());
        QCOMPARE(p.value(QStringLiteral("FILTRA_CUENTA")).toInt(), 0);
        // Types 1 and 2 and kind 1 have no entry in common.
        QCOMPARE(balance->dtsBalanceSaldos->recordCount(), 0);
    }

    // Checks the window's texts, the tab rule for visible columns, and the width of each column
    // against its content.
    void windowAndTabRule() {
        TfrmBalanceSaldos* balance = abrir();
        QCOMPARE(balance->windowTitle(), QStringLiteral("Balance de Sumas y Saldos"));
        QCOMPARE(balance->findChild<QWidget*>(QStringLiteral("btnMayorCuenta"))->toolTip(),
                 QStringLiteral("Mayor de Cuenta"));
        QTabBar* tabs = balance->tabSaldos;
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Sumas && Saldos"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Saldo Deudor && Acreedor"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("Saldo"));
        QCOMPARE(tabs->currentIndex(), 0);
        ui::DBGrid* grid = balance->grdBalanceSaldos;
        QVERIFY(grid->isFooterVisible());
        QVERIFY(grid->isRowSelection());
        // Best fit plus 10 pixels: room for the heading and the widest text, and 10 more; no
        // more than that but where the widest value the column can hold (a code of eight
        // digits, a sum of -999.999.999.999,99) needs more in the grid's font.
        for (int c = 0; c < grid->columns().size(); ++c) {
            // Hidden columns are not measured.
            if (!grid->isColumnVisible(grid->columnName(c)))
                continue;
            // Starts from the header's hint, so that the heading counts toward the widest text.
            int widest = grid->horizontalHeader()->sectionSizeHint(c);
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                widest = std::max(widest, grid->fontMetrics().horizontalAdvance(
                                              grid->model()->index(row, c).data().toString()));
            // Column 0 can hold a code of eight digits, column 1 has no bound, and every other
            // column can hold the widest amount.
            const QString masAncho = c == 0   ? QStringLiteral("99999999")
                                     : c == 1 ? QString()
                                              : QStringLiteral("-999.999.999.999,99");
            // For column 1 the needed width is 0, so only the best-fit bound applies; otherwise it
            // is the text's advance plus the text margin on both sides and 2 more.
            const int necesario = masAncho.isEmpty()
                                      ? 0
                                      : grid->fontMetrics().horizontalAdvance(masAncho) +
                                            2 * gridchecks::textMargin(grid) + 2;
            QVERIFY2(grid->columnWidth(c) >= widest + 10, qPrintable(grid->columnName(c)));
            // A slack of 30 pixels against the 10 of the lower bound leaves 20 pixels of
            // tolerance.
            QVERIFY2(grid->columnWidth(c) <= std::max(widest + 30, necesario),
                     qPrintable(grid->columnName(c)));
        }

        // Visible fields in column order, joined with spaces.
        const auto visibles = [grid] {
            QStringList shown;
            for (const ui::GridColumn& column : grid->columns())
                if (grid->isColumnVisible(column.field))
                    shown << column.field;
            return shown.join(u' ');
        };
        // Clicks the centre of the tab as a user would.
        const auto pulsar = [tabs](int tab) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        };
        // Tab 0 shows both sums and both balances, tab 2 only SALDO, and tab 1 only the two
        // balances.
        QCOMPARE(visibles(),
                 QStringLiteral("CODIGO CUENTA DEBITOS CREDITOS SALDO_DEUDOR SALDO_ACREEDOR"));
        pulsar(2);
        QCOMPARE(visibles(), QStringLiteral("CODIGO CUENTA SALDO"));
        pulsar(1);
        QCOMPARE(visibles(), QStringLiteral("CODIGO CUENTA SALDO_DEUDOR SALDO_ACREEDOR"));
        // Leaves the SALDO tab selected before printing.
        pulsar(2);
        // The report keeps its four amount columns whatever the tab.
        const report::PageList pages = balance->frmInforme->Prepare();
        // pagechecks::overprinted must report no overprinted item.
        QCOMPARE(pagechecks::overprinted(pages), QStringList());
        QCOMPARE(
            textos(pages, {"lblCodigo", "lblCuenta", "lblDebitos", "lblCreditos", "lblDeudor",
                           "lblAcreedor"}),
            (QStringList{"CÓDIGO", "CUENTA", "DÉBITOS", "CRÉDITOS", "S. DEUDOR", "S. ACREEDOR"}));
        // One txtDebitos and one txtSaldoAcreedor item for each of the three account rows of the
        // whole year.
        QCOMPARE(textos(pages, {"txtDebitos"}).size(), 3);
        QCOMPARE(textos(pages, {"txtSaldoAcreedor"}).size(), 3);
        pulsar(0);
        QCOMPARE(visibles(),
                 QStringLiteral("CODIGO CUENTA DEBITOS CREDITOS SALDO_DEUDOR SALDO_ACREEDOR"));
        // An index past the three tabs gives no column set.
        QVERIFY(!TColumnasSaldos::Visibles(3));
    }

    // Each row holds a filter, the page's lines as they read, and the period label.
    void printedPages_data() {
        QTest::addColumn<FiltroBalance>("filtro");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("periodo");
        QTest::newRow("whole year")
            << FiltroBalance{}
            << QStringList{"Activo",
                           "110100 Caja 1.050,00 200,00 850,00 0,00",
                           "110200 Banco Nación 270,00 0,00 270,00 0,00",
                           "Patrimonio Neto",
                           "300000 Capital Social 0,00 1.120,00 0,00 1.120,00",
                           "TOTALES : 1.320,00 1.320,00 1.120,00 1.120,00"}
            << "PERIODO 01/01/2026 - 31/12/2026";
        FiltroBalance rango = fechas(dia(1, 1), dia(3, 31));
        // The account range leaves out Capital, so no "Patrimonio Neto" line prints, and the dates
        // keep only Banco's 200.00 from entry 2.
        rango.cuentas = {true, QStringLiteral("110100"), QStringLiteral("110200")};
        QTest::newRow("dates and accounts")
            << rango
            << QStringList{"Activo", "110100 Caja 1.050,00 200,00 850,00 0,00",
                           "110200 Banco Nación 200,00 0,00 200,00 0,00",
                           "TOTALES : 1.250,00 200,00 1.050,00 0,00"}
            << "PERIODO 01/01/2026 - 31/03/2026";
        // With no rows, the page still prints the totals line and the period.
        QTest::newRow("no rows: totals of nothing")
            << cuentas(QStringLiteral("200000"), QStringLiteral("299999"))
            << QStringList{"TOTALES : 0,00 0,00 0,00 0,00"} << "PERIODO 01/01/2026 - 31/12/2026";
    }

    // Rebuilds the page's lines from item positions and checks them, the period, and the totals'
    // alignment.
    void printedPages() {
        QFETCH(FiltroBalance, filtro);
        QFETCH(QStringList, lineas);
        QFETCH(QString, periodo);
        TfrmBalanceSaldos* balance = abrir(filtro);
        const report::PageList pages = balance->frmInforme->Prepare();
        QCOMPARE(pages.title, QStringLiteral("Balance de Sumas y Saldos"));
        // Every case fits on one page.
        QCOMPARE(pages.pages.size(), 1);
        // Lines as they read on the page: items of the same top, left to right.
        QStringList leidas;
        const report::Page page = pages.pages.first();
        const QStringList cuerpo{"txtCapitulo", "txtCodigo",      "txtCuenta",       "txtDebitos",
                                 "txtCreditos", "txtSaldoDeudor", "txtSaldoAcreedor"};
        // -1 matches no real top, although the first item starts a line anyway through the isEmpty
        // test.
        double top = -1;
        for (const report::PageItem& item : page.items) {
            // Only body and totals items take part, so headers and labels do not join the lines.
            if (!cuerpo.contains(item.name) && !totalesImpresos.contains(item.name))
                continue;
            // An item more than 1.5 units above or below the previous item starts a new line;
            // otherwise it joins the current line after a space.
            if (qAbs(item.rect.top() - top) > 1.5 || leidas.isEmpty())
                leidas << item.text;
            else
                leidas.last() += u' ' + item.text;
            // Each item is compared with the item before it, not with the first item of its line.
            top = item.rect.top();
        }
        QCOMPARE(leidas, lineas);
        QCOMPARE(textos(pages, {"lblPeriodo"}), QStringList{periodo});
        // Each total stands under its column heading (both right-aligned).
        for (const auto& [total, encabezado] : {std::pair{"lblTotalDebitos", "lblDebitos"},
                                                {"lblTotalCreditos", "lblCreditos"},
                                                {"lbltTotalDeudor", "lblDeudor"},
                                                {"lblTotalAcreedor", "lblAcreedor"}})
            QCOMPARE(qRound(item(pages, total)->rect.right() * 10),
                     qRound(item(pages, encabezado)->rect.right() * 10));
        // The report has no SALDO column at all.
        QVERIFY(!item(pages, QStringLiteral("txtSaldo")));
    }

    // Two windows with different filters stay open together; the March one is prepared first, so
    // that each report must read its own window's rows.
    void eachReportPrintsItsOwnWindow() {
        TfrmBalanceSaldos* anual = abrir();
        TfrmBalanceSaldos* marzo = abrir(fechas(dia(3, 1), dia(3, 31)));
        QCOMPARE(textos(marzo->frmInforme->Prepare(), totalesImpresos),
                 (QStringList{"TOTALES :", "50,00", "50,00", "50,00", "50,00"}));
        QCOMPARE(textos(anual->frmInforme->Prepare(), totalesImpresos),
                 (QStringList{"TOTALES :", "1.320,00", "1.320,00", "1.120,00", "1.120,00"}));
        // A second Prepare of the same window still prints its own period.
        QCOMPARE(textos(anual->frmInforme->Prepare(), {"lblPeriodo"}),
                 QStringList{"PERIODO 01/01/2026 - 31/12/2026"});
    }

    // A chapter heading prints again when its chapter comes back after another chapter, not once
    // per chapter.
    void chapterGroupAgainWhenTheChapterReturns() {
        TfrmBalanceSaldos* balance = abrir();
        // The same rows twice: Activo, Patrimonio Neto, Activo, Patrimonio Neto.
        db::DataSet& ds = *balance->dtsBalanceSaldos;
        const QString select = ds.selectSql();
        // The data set is closed before its select is changed.
        ds.close();
        // union all repeats the three rows, giving six rows with the chapters alternating.
        ds.setSelectSql(select + QStringLiteral("\nunion all\n") + select);
        balance->trsBalanceSaldos->start(); // the window's reading ended once all was read
        ds.open();
        QCOMPARE(ds.recordCount(), 6);
        const report::PageList pages = balance->frmInforme->Prepare();
        QCOMPARE(textos(pages, {"txtCapitulo"}),
                 (QStringList{"Activo", "Patrimonio Neto", "Activo", "Patrimonio Neto"}));
        const report::Font negrita{QStringLiteral("Courier New"), 10, true};
        // The chapter heading prints in bold Courier New at 10 points.
        QCOMPARE(item(pages, QStringLiteral("txtCapitulo"))->font, negrita);
    }

    // ConPosicionGuardada runs the report with the data set's controls disabled, then enables them
    // again and restores the current row.
    void positionKeptAroundAReport() {
        TfrmBalanceSaldos* balance = abrir();
        elegirFila(balance->grdBalanceSaldos, 1);
        QCOMPARE(balance->dtsBalanceSaldos->currentRow(), 1);
        bool detached = false;
        ConPosicionGuardada(*balance, [&] {
            detached = balance->dtsBalanceSaldos->controlsDisabled();
            balance->frmInforme->Prepare();
        });
        QVERIFY(detached);
        QVERIFY(!balance->dtsBalanceSaldos->controlsDisabled());
        QCOMPARE(balance->dtsBalanceSaldos->currentRow(), 1);
        // The grid's current index is compared through viewRow, since the grid's row for data row
        // 1 need not be 1.
        QCOMPARE(balance->grdBalanceSaldos->currentIndex().row(),
                 balance->grdBalanceSaldos->viewRow(1));
    }

    // Under a number filter the ledger is refused with one message and never opened.
    void ledgerRefusedUnderANumberFilter() {
        TfrmBalanceSaldos* balance = abrir(numeros(1, 3));
        elegirFila(balance->grdBalanceSaldos, 0);
        MessageRecorder messages;
        // Exactly one message is expected, and VERIFY_MESSAGES checks it was shown.
        messages.expect();
        QTest::mouseClick(balance->findChild<QWidget*>(QStringLiteral("btnMayorCuenta")),
                          Qt::LeftButton);
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.texts(),
                 QStringList{"El Informe Mayor solamente permite filtrar por rango de fechas los "
                             "Asientos y no por número.\r\nNo filtre por número para ver el "
                             "Mayor correlativo."});
        QVERIFY(balance->findChildren<TfrmMayor*>().isEmpty());
    }

    // Each row holds a filter, the grid row to focus, its account code, and the number of
    // movements the ledger must list.
    void ledgerOfTheFocusedAccountWithThisWindowsFilters_data() {
        QTest::addColumn<FiltroBalance>("filtro");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("movimientos");

        FiltroBalance tiposYFechas = tipos({1, 2}, true);
        tiposYFechas.asientos.FiltraFecha = true;
        tiposYFechas.asientos.FechaDesde = dia(1, 1);
        tiposYFechas.asientos.FechaHasta = dia(3, 31);
        // The account range runs from 110100 to 300000, so Caja is row 0 and Banco row 1.
        tiposYFechas.cuentas = {true, QStringLiteral("110100"), QStringLiteral("300000")};
        // Caja: #1, #2 and #3 pass; Banco: #2.
        QTest::newRow("dates and types, Caja") << tiposYFechas << 0 << "110100" << 3;
        QTest::newRow("dates and types, Banco") << tiposYFechas << 1 << "110200" << 1;
        // With special kind 1 only Banco and Capital have rows, so Capital is row 1.
        QTest::newRow("special kind, Capital") << especiales({1}) << 1 << "300000" << 1;
        // Unfiltered, Capital is row 2, with three movements.
        QTest::newRow("no filter, Capital") << FiltroBalance{} << 2 << "300000" << 3;
    }

    void ledgerOfTheFocusedAccountWithThisWindowsFilters() {
        QFETCH(FiltroBalance, filtro);
        QFETCH(int, fila);
        QFETCH(QString, codigo);
        QFETCH(int, movimientos);
        TfrmBalanceSaldos* balance = abrir(filtro);
        elegirFila(balance->grdBalanceSaldos, fila);
        // Records what the ledger holds when it opens, for the checks below.
        MayorVisto mayor;
        mayor.capturar();
        QTest::mouseClick(balance->findChild<QWidget*>(QStringLiteral("btnMayorCuenta")),
                          Qt::LeftButton);
        QVERIFY(mayor.abierto);
        QCOMPARE(mayor.owner, balance);
        // The ledger is limited to the focused account alone and opened expanded.
        QVERIFY(mayor.filtraCuentas);
        QCOMPARE(mayor.cuentaDesde, codigo);
        QCOMPARE(mayor.cuentaHasta, codigo);
        QCOMPARE(mayor.cuentas, QStringList{codigo});
        QVERIFY(mayor.expandida);
        QCOMPARE(mayor.movimientos, movimientos);
        // The ledger never filters by number; its date, type and special-kind filters follow this
        // window's filter.
        QVERIFY(!mayor.filtraNumero);
        QCOMPARE(mayor.filtraFecha, filtro.asientos.FiltraFecha);
        if (filtro.asientos.FiltraFecha) {
            QCOMPARE(mayor.fechaDesde, filtro.asientos.FechaDesde.date());
            QCOMPARE(mayor.fechaHasta, filtro.asientos.FechaHasta.date());
        }
        QCOMPARE(mayor.filtraTipos, filtro.asientos.FiltraTiposAsiento);
        // Untyped entries count only while the type filter itself is on.
        QCOMPARE(mayor.sinCategorizar,
                 filtro.asientos.FiltraTiposAsiento && filtro.asientos.TiposAsientoSinCategorizar);
        // The TInteger ids are turned into plain ints to compare with what the ledger recorded.
        QList<int> tiposEsperados, especialesEsperados;
        for (const TInteger& id : filtro.asientos.IdsTiposAsiento)
            tiposEsperados << id.Value;
        for (const TInteger& id : filtro.asientos.IdsAsientosEspeciales)
            especialesEsperados << id.Value;
        QCOMPARE(mayor.tipos, tiposEsperados);
        QCOMPARE(mayor.filtraEspeciales, filtro.asientos.FiltraAsientosEspeciales);
        QCOMPARE(mayor.especiales, especialesEsperados);
        // Freed right after; this window keeps its own lists and rows.
        QTRY_VERIFY(balance->findChildren<TfrmMayor*>().isEmpty());
        // The window's own type list keeps its size after the ledger is gone.
        QCOMPARE(balance->IdsTiposAsiento.size(), filtro.asientos.IdsTiposAsiento.size());
        QCOMPARE(balance->dtsBalanceSaldos->currentRow(), fila);
    }

    // The rows come from pantallasDeUsuario, one screen size each.
    void layoutAtScreenSizes_data() { pantallasDeUsuario(); }

    void layoutAtScreenSizes() {
        QFETCH(QSize, pantalla);
        auto* ventana = abrir();
        // presentar returns the layout faults found at that size, and all of them are reported on
        // failure.
        const QStringList faults = presentar(ventana, pantalla, QStringLiteral("saldos"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // Exports the report as PDF, XLS and text and reads each file back.
    void exportsReadBack() {
        TfrmBalanceSaldos* balance = abrir();
        // The temporary folder and the three files are removed when the test ends.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("saldos.pdf"));
        const QString xls = dir.filePath(QStringLiteral("saldos.xls"));
        const QString txt = dir.filePath(QStringLiteral("saldos.txt"));
        balance->frmInforme->ExportToFilter(report::PdfExport(), pdf);
        balance->frmInforme->ExportToFilter(report::XlsExport(), xls);
        balance->frmInforme->ExportToFilter(report::TextExport(), txt);

        // -layout keeps the columns apart and "-" writes the text to standard output; the patterns
        // accept one or more spaces between columns.
        const QString text =
            ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, "-"});
        for (const char* pattern : {"CÓDIGO +CUENTA +DÉBITOS +CRÉDITOS +S\\. DEUDOR +S\\. ACREEDOR",
                                    "110200 +Banco Nación +270,00 +0,00 +270,00 +0,00",
                                    "TOTALES : +1\\.320,00 +1\\.320,00 +1\\.120,00 +1\\.120,00",
                                    "PERIODO 01/01/2026 - 31/12/2026"})
            QVERIFY2(text.contains(QRegularExpression(QString::fromUtf8(pattern))),
                     qPrintable(text));

        // Every value under its heading, the totals as numbers.
        const XlsSheet hoja(xls);
        QVERIFY2(hoja.error().isEmpty(), qPrintable(hoja.error()));
        const QStringList encabezados{"CÓDIGO",   "CUENTA",    "DÉBITOS",
                                      "CRÉDITOS", "S. DEUDOR", "S. ACREEDOR"};
        // The chapter prints as a row of its own.
        QVERIFY(hoja.rowOf(QStringLiteral("Patrimonio Neto")) >= 0);
        // under joins the cells found under the headings with '|'; the amounts appear with '#'
        // before them, as numbers.
        QCOMPARE(hoja.under(encabezados, hoja.rowOf(QStringLiteral("110100"))),
                 "110100|Caja|#1050.00|#200.00|#850.00|#0.00");
        QCOMPARE(hoja.under(encabezados, hoja.rowOf(QStringLiteral("300000"))),
                 "300000|Capital Social|#0.00|#1120.00|#0.00|#1120.00");
        // The totals row has an empty code cell.
        QCOMPARE(hoja.under(encabezados, hoja.rowOf(QStringLiteral("TOTALES :"))),
                 "|TOTALES :|#1320.00|#1320.00|#1120.00|#1120.00");

        QFile file(txt);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The text export is read as UTF-8 so that accented names match.
        const QString plain = QString::fromUtf8(file.readAll());
        QVERIFY2(plain.contains(QRegularExpression(
                     QStringLiteral("300000 +Capital Social +0,00 +1\\.120,00 +0,00 +1\\.120,00"))),
                 qPrintable(plain));
    }

    // The command runs the filter dialog, then the window; both are handled modally.
    void mainWindowCommandRunsDialogThenWindow() {
        QString titulo;
        QStringList vistas;
        bool numero = false;
        // The first handler catches the filter dialog and ignores any other dialog.
        whenModal([&](QDialog* dialog) {
            auto* filtro = qobject_cast<TfrmFiltro*>(dialog);
            if (!filtro)
                return;
            // The window's handler is set up before confirming, so it is ready when the window
            // opens; it records the title, the number flag and the codes, then closes the window
            // with Escape.
            whenModal(
                [&](QDialog* window) {
                    auto* balance = qobject_cast<TfrmBalanceSaldos*>(window);
                    if (!balance)
                        return;
                    titulo = balance->windowTitle();
                    numero = balance->FiltraNumero;
                    vistas = filas(*balance->dtsBalanceSaldos, {QStringLiteral("CODIGO")});
                    QTest::keyClick(window, Qt::Key_Escape);
                },
                dialog);
            QCheckBox* box = filtro->gbxAsientos->chkFiltrarNumero;
            box->setFocus();
            // Space on the focused box turns the number filter on, as a key press would.
            QTest::keyClick(box, Qt::Key_Space);
            // Entries up to 2 touch Caja, Banco and Capital, so all three codes are expected.
            filtro->gbxAsientos->edtNumeroHasta->setValue(2);
            QTest::mouseClick(filtro->btnConfirmar, Qt::LeftButton);
        });
        frmMain->findChild<QAction*>(QStringLiteral("actBalanceSaldos"))->trigger();
        QCOMPARE(titulo, QStringLiteral("Balance de Sumas y Saldos"));
        QVERIFY(numero);
        QCOMPARE(vistas, (QStringList{"110100", "110200", "300000"}));
        // No filter dialog is left, and the window is gone once the event loop has run.
        QVERIFY(frmMain->findChildren<TfrmFiltro*>().isEmpty());
        QTRY_VERIFY(frmMain->findChildren<TfrmBalanceSaldos*>().isEmpty());
    }

    // A cancelled filter dialog leaves the window created, hidden and with its transaction not
    // started.
    void cancelledDialogLeavesTheWindowUnshown() {
        whenModal([](QDialog* dialog) {
            if (qobject_cast<TfrmFiltro*>(dialog))
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        frmMain->findChild<QAction*>(QStringLiteral("actBalanceSaldos"))->trigger();
        const QList<TfrmBalanceSaldos*> left = frmMain->findChildren<TfrmBalanceSaldos*>();
        QCOMPARE(left.size(), 1);
        QVERIFY(!left.first()->isVisible());
        QVERIFY(!left.first()->trsBalanceSaldos->isActive());
        // The test deletes the window itself, since m_windows never held it.
        delete left.first();
    }
};

MARVESTA_TEST_MAIN(tst_BalanceSaldos)
#include "tst_BalanceSaldos.moc"
