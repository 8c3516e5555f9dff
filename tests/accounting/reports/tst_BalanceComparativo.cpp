/*
 * Drives the comparative balance report through the main window's command. ejecutar triggers the
 * action and fills the modal filter dialog through a callback, then confirms it. From inside a
 * nested modal handler it reads the grid, the prepared pages, the work-table rows and both exports
 * of the window that opens, then closes that window with Esc. columnas compares that capture with
 * table-driven rows. reglasDelDialogo checks the dialog's own enabling and focus rules, and
 * cancelarNoAbreNada checks that Cancel leaves no window, dialog or child behind.
 */
#include "BalancesPrueba.h"
#include "FiltrosPrueba.h"

#include "accounting/framework/LecturaObservada.h"
#include "support/ApplicationTestMain.h"
#include "support/PageChecks.h"

#include "accounting/reports/BalanceComparativo.h"
#include "accounting/reports/FiltroBalanceComparativo.h"
#include "accounting/reports/InformeBalanceComparativo.h"
#include "platform/db/DataSet.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/LookupPair.h"

#include <QLineEdit>
#include <QTabWidget>

namespace {

// The code column followed by the three amount columns; filas rows are compared cell by cell in
// this order.
const QStringList columnasGrilla{QStringLiteral("CODIGO"), QStringLiteral("SALDO_COLUMNA1"),
                                 QStringLiteral("SALDO_COLUMNA2"), QStringLiteral("DIFERENCIA")};
// Only the amount columns, in the order of their footers and captions; the third one is the
// difference.
const QStringList importes{QStringLiteral("SALDO_COLUMNA1"), QStringLiteral("SALDO_COLUMNA2"),
                           QStringLiteral("DIFERENCIA")};

// What the window showed before it was closed.
struct Resultado {
    // One list per grid row, its cells in columnasGrilla order.
    QList<QStringList> filas;
    // Footer sums of the importes columns, in the same order.
    QStringList pies;
    // Captions of the importes columns, compared with the titles typed into the dialog.
    QStringList titulos;
    QStringList impresos;       // headings, then totals, as printed
    QStringList codigos;        // printed codes
    QList<QStringList> trabajo; // the window's type and kind work rows
    QString texto;              // the plain-text export
    QStringList xls;            // the .xls export as xlsComoGrilla reads it
    // Set only once the nested handler reaches the report window, so a test can tell an empty grid
    // from a window that never opened.
    bool ventanaAbierta = false;
};

} // namespace

// One LibrosBalances serves every test; initTestCase creates it and cleanupTestCase frees it.
class tst_BalanceComparativo : public QObject {
    Q_OBJECT

    std::unique_ptr<LibrosBalances> m_books;

    // Runs the main window's command, fills the dialog through prepare, confirms with the
    // button and reads the window it opens; the window is then closed with Esc.
    Resultado ejecutar(const std::function<void(TfrmFiltroBalanceComparativo*)>& prepare) {
        Resultado result;
        // Type rows tagged 'T' and special-entry rows tagged 'E' of the current transaction,
        // sorted by tag, column and reference so that joined rows match fixed lists such as "T 1
        // 2".
        const QString trabajo = QStringLiteral(
            "select 'T', COLUMNA, REF_TIPO_ASIENTO from TMP_TIPOS_ASIENTO where ID_TRANSACCION = "
            "current_transaction union all select 'E', COLUMNA, REF_ASIENTO_ESPECIAL from "
            "TMP_ASIENTOS_ESPECIALES where ID_TRANSACCION = current_transaction order by 1, 2, 3");
        // Created before the command runs, with the query that filas later answers.
        LecturaObservada lectura({trabajo});
        // Registered before trigger, because the dialog is modal and trigger does not return until
        // the dialog closes.
        whenModal([&](QDialog* shown) {
            auto* dialog = qobject_cast<TfrmFiltroBalanceComparativo*>(shown);
            QVERIFY(dialog);
            prepare(dialog);
            // Registered inside the first handler and before the confirm click, because confirming
            // opens the report window modally over the dialog.
            whenModal(
                [&](QDialog* opened) {
                    auto* window = qobject_cast<TfrmBalanceComparativo*>(opened);
                    QVERIFY(window);
                    result.ventanaAbierta = true;
                    // The window must be owned by the dialog and also be the one held by the
                    // global pointer.
                    QCOMPARE(window->parent(), dialog);
                    QCOMPARE(frmBalanceComparativo.data(), window);
                    ui::DBGrid* grid = window->grdBalanceComparativo;
                    result.filas = filasGrilla(grid, columnasGrilla);
                    result.pies = piesGrilla(grid, importes);
                    for (const QString& column : importes)
                        result.titulos.append(grid->columnCaption(column));
                    // Prepare lays out the report pages; overprinted must return an empty list for
                    // them.
                    const report::PageList pages = window->frmInforme->Prepare();
                    QCOMPARE(pagechecks::overprinted(pages), QStringList());
                    // The three headings come first and then the three totals, so columnas can
                    // compare the result with titulos + pies.
                    for (const char* name :
                         {"lblColumna1", "lblColumna2", "lblDiferencia", "lblTotalColumna1",
                          "lblTotalColumna2", "lbltTotalDiferencia"})
                        result.impresos += textos(pages, {QLatin1String(name)});
                    result.codigos = textos(pages, {QStringLiteral("txtCodigo")});
                    // The work rows are read inside the handler, before Esc closes the window.
                    result.trabajo = lectura.filas(trabajo);
                    result.texto = exportadoComoTexto(*window->frmInforme);
                    // The spreadsheet is read only when every caption is non-empty. The "febrero
                    // contra enero" row leaves all titles empty, so it skips this read, and
                    // columnas skips the matching comparison.
                    if (!result.titulos.contains(QString()))
                        result.xls =
                            xlsComoGrilla(*window->frmInforme, result.titulos, result.filas);
                    // Esc closes the window, which ends the nested modal and returns control to
                    // the confirm click.
                    QTest::keyClick(window, Qt::Key_Escape);
                },
                dialog);
            QTest::mouseClick(dialog->btnConfirmar, Qt::LeftButton);
        });
        // Every handler runs inside this call's modal loop, so result is complete when the call
        // returns.
        frmMain->actBalanceComparativo->trigger();
        return result;
    }

private slots:
    void initTestCase() { m_books = std::make_unique<LibrosBalances>(); }
    void cleanupTestCase() { m_books.reset(); }
    // Each test ends by verifying whatever strayMessages reports for the books.
    void cleanup() { VERIFY_MESSAGES(m_books->strayMessages()); }

    // filtros1 and filtros2 are aplicarFiltros strings for the two tabs. rangoCajaYBanco restricts
    // the accounts to a lookup range. trabajo holds the expected work rows, each joined with
    // spaces.
    void columnas_data() {
        QTest::addColumn<QString>("filtros1");
        QTest::addColumn<QString>("filtros2");
        QTest::addColumn<bool>("rangoCajaYBanco");
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QList<QStringList>>("filas");
        QTest::addColumn<QStringList>("pies");
        QTest::addColumn<QStringList>("trabajo");

        const QString enero = QStringLiteral("fecha 2026-01-01 2026-01-31");
        const QString febrero = QStringLiteral("fecha 2026-02-01 2026-02-28");
        const QStringList titulos{QStringLiteral("Enero"), QStringLiteral("Febrero"),
                                  QStringLiteral("Diferencia")};
        // Difference = column 2 − column 1. For 110100: 40,00 − 700,00 = -660,00. The footers add
        // the two rows: 700,00 + 300,00 = 1.000,00.
        QTest::newRow("enero contra febrero, Caja y Banco")
            << enero << febrero << true << titulos
            << QList<QStringList>{{"110100", "700,00", "40,00", "-660,00"},
                                  {"110200", "300,00", "-150,00", "-450,00"}}
            << QStringList{"1.000,00", "-110,00", "-1.110,00"} << QStringList{};
        // An account without January movements shows 0 there; one without February's, 0.
        QTest::newRow("enero contra febrero, todas las cuentas")
            << enero << febrero << false << titulos
            << QList<QStringList>{{"110100", "700,00", "40,00", "-660,00"},
                                  {"110200", "300,00", "-150,00", "-450,00"},
                                  {"210000", "0,00", "150,00", "150,00"},
                                  {"300000", "-1.000,00", "-40,00", "960,00"}}
            << QStringList{"0,00", "0,00", "0,00"} << QStringList{};
        // With the filters swapped, the columns swap and every difference changes sign. For
        // 210000: 0,00 − 150,00 = -150,00. The titles are left empty.
        QTest::newRow("febrero contra enero: 150,00 que desaparece")
            << febrero << enero << false << QStringList{"", "", ""}
            << QList<QStringList>{{"110100", "40,00", "700,00", "660,00"},
                                  {"110200", "-150,00", "300,00", "450,00"},
                                  {"210000", "150,00", "0,00", "-150,00"},
                                  {"300000", "-40,00", "-1.000,00", "-960,00"}}
            << QStringList{"0,00", "0,00", "0,00"} << QStringList{};
        // A number range from 3 to 2 selects nothing. The grid is empty, but the footers still
        // read 0,00.
        QTest::newRow("sin saldos: grilla vacía")
            << QStringLiteral("fecha 2026-03-01 2026-03-31") << QStringLiteral("numero 3 2")
            << false << titulos << QList<QStringList>{} << QStringList{"0,00", "0,00", "0,00"}
            << QStringList{};
        // Each column keeps its own types: Compras in column 1, entries without a type in 2.
        QTest::newRow("tipos por columna")
            << QStringLiteral("tipos 2") << QStringLiteral("tipos 0") << false << titulos
            << QList<QStringList>{{"110100", "40,00", "-300,00", "-340,00"},
                                  {"110200", "-150,00", "300,00", "450,00"},
                                  {"210000", "150,00", "0,00", "-150,00"},
                                  {"300000", "-40,00", "0,00", "40,00"}}
            << QStringList{"0,00", "0,00", "0,00"} << QStringList{"T 1 2"};
        // Column 1 has no filter. The single work row "E 2 1" is tagged 'E', with column 2 and
        // reference 1.
        QTest::newRow("primer asiento especial en la 2da")
            << QString() << QStringLiteral("especiales 0") << false << titulos
            << QList<QStringList>{{"110100", "740,00", "40,00", "-700,00"},
                                  {"110200", "150,00", "0,00", "-150,00"},
                                  {"210000", "150,00", "0,00", "-150,00"},
                                  {"300000", "-1.040,00", "-40,00", "1.000,00"}}
            << QStringList{"0,00", "0,00", "0,00"} << QStringList{"E 2 1"};
    }

    void columnas() {
        QFETCH(QString, filtros1);
        QFETCH(QString, filtros2);
        QFETCH(bool, rangoCajaYBanco);
        QFETCH(QStringList, titulos);
        QFETCH(QList<QStringList>, filas);
        QFETCH(QStringList, pies);
        QFETCH(QStringList, trabajo);

        // The callback only fills the dialog; ejecutar confirms it and captures the window.
        const Resultado result = ejecutar([&](TfrmFiltroBalanceComparativo* dialog) {
            aplicarFiltros(dialog->Pestanas[0]->gbxAsientos, filtros1);
            aplicarFiltros(dialog->Pestanas[1]->gbxAsientos, filtros2);
            QTest::keyClicks(dialog->Pestanas[0]->edtTitulo, titulos[0]);
            QTest::keyClicks(dialog->Pestanas[1]->edtTitulo, titulos[1]);
            QTest::keyClicks(dialog->edtDiferencia, titulos[2]);
            // The account filter is ticked before its range is set. This row expects only 110100
            // and 110200.
            if (rangoCajaYBanco) {
                dialog->gbxFiltrosCuentas->chkFiltrarCuenta->click();
                dialog->gbxFiltrosCuentas->Desde->setKey(3);
                dialog->gbxFiltrosCuentas->Hasta->setKey(4);
            }
        });
        QVERIFY(result.ventanaAbierta);
        QCOMPARE(result.filas, filas);
        QCOMPARE(result.pies, pies);
        QCOMPARE(result.titulos, titulos);
        // The report prints the typed titles and the grid's footer sums under them.
        QCOMPARE(result.impresos, titulos + pies);
        // The printed codes must appear in the grid's row order.
        QStringList codigos;
        for (const QStringList& fila : filas)
            codigos.append(fila[0]);
        QCOMPARE(result.codigos, codigos);
        // Each work row is joined with spaces. In "tipos por columna" only column 1's type filter
        // yields a row, "T 1 2"; "tipos 0" in column 2 adds none.
        QStringList filasTrabajo;
        for (const QStringList& row : result.trabajo)
            filasTrabajo.append(row.join(u' '));
        QCOMPARE(filasTrabajo, trabajo);
        // Read back from the export: the title and the totals line.
        QVERIFY(result.texto.contains(QStringLiteral("Balance Comparativo")));
        // Any whitespace may separate the label from the first footer sum. On failure the whole
        // export is printed.
        QVERIFY2(result.texto.contains(QRegularExpression(QStringLiteral("TOTALES :\\s+") +
                                                          QRegularExpression::escape(pies[0]))),
                 qPrintable(result.texto));
        // And from the spreadsheet: every amount a number under its column's title.
        if (!titulos.contains(QString()))
            QCOMPARE(result.xls, grillaComoXls(filas, pies));
        // The dialog closed with its window and was freed by the command.
        QVERIFY(!frmFiltroBalanceComparativo);
        // No modal widget may remain once the command returns.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // checked is set only at the end of the callback. It stays false if the dialog never showed or
    // if a check inside returned early, because QVERIFY in a lambda returns only from the lambda.
    void reglasDelDialogo() {
        bool checked = false;
        ejecutar([&](TfrmFiltroBalanceComparativo* dialog) {
            TGrupoFiltrosAsiento* uno = dialog->Pestanas[0]->gbxAsientos;
            TGrupoFiltrosAsiento* dos = dialog->Pestanas[1]->gbxAsientos;
            QCOMPARE(dialog->windowTitle(),
                     QStringLiteral("Ingrese los datos de filtrado del Informe"));
            // Three tabs: one for each column and one for the difference.
            QCOMPARE(dialog->pagColumnas->count(), 3);
            QCOMPARE(dialog->pagColumnas->tabText(2), QStringLiteral("Diferencia"));
            // The dialog-level filter group stays hidden; each tab uses its own gbxAsientos.
            QVERIFY(!dialog->gbxAsientos->isVisible());
            // Tab 2 starts from these defaults before anything is clicked.
            QCOMPARE(dos->edtFechaDesde->date(), QDate(2026, 1, 1));
            QCOMPARE(dos->edtNumeroHasta->value(), 5);
            // Ticking the date box of tab 2 enables its editors only.
            dos->chkFiltrarFecha->click();
            QVERIFY(dos->edtFechaDesde->isEnabled() && dos->edtFechaHasta->isEnabled());
            QVERIFY(!uno->edtFechaDesde->isEnabled() && !uno->edtFechaHasta->isEnabled());
            QVERIFY(!dos->edtNumeroDesde->isEnabled());
            // "&Todos" of tab 2 ticks its list, "SIN CATEGORIZAR" included, and no other.
            dos->chkFiltrarTiposAsiento->click();
            QTest::mouseClick(dos->btnTiposAsientoTodos, Qt::LeftButton);
            // checkedIds(0) returns one entry fewer than the list holds, and item 0 is checked
            // separately, so together they cover every item.
            QCOMPARE(dos->clbTiposAsiento->checkedIds(0).size() + 1, dos->clbTiposAsiento->count());
            QVERIFY(dos->clbTiposAsiento->isChecked(0));
            QVERIFY(uno->clbTiposAsiento->checkedIds(0).isEmpty() &&
                    !uno->clbTiposAsiento->isChecked(0));
            // Enter on a check box moves on without ticking it or confirming (the number
            // editors are disabled, so the date box is next).
            dialog->pagColumnas->setCurrentIndex(0);
            uno->chkFiltrarNumero->setFocus();
            QTest::keyClick(uno->chkFiltrarNumero, Qt::Key_Return);
            QVERIFY(!uno->chkFiltrarNumero->isChecked());
            QCOMPARE(QApplication::focusWidget(), uno->chkFiltrarFecha);
            QVERIFY(dialog->isVisible());
            checked = true;
        });
        QVERIFY(checked);
    }

    // Cancel must leave the global pointers null and no report window among the main window's
    // children.
    void cancelarNoAbreNada() {
        whenModal([](QDialog* dialog) {
            QTest::mouseClick(qobject_cast<TfrmFiltroBalanceComparativo*>(dialog)->btnCancelar,
                              Qt::LeftButton);
        });
        frmMain->actBalanceComparativo->trigger();
        QVERIFY(!frmBalanceComparativo);
        QVERIFY(!frmFiltroBalanceComparativo);
        QVERIFY(frmMain->findChildren<TfrmBalanceComparativo*>().isEmpty());
    }
};

MARVESTA_TEST_MAIN(tst_BalanceComparativo)
#include "tst_BalanceComparativo.moc"
