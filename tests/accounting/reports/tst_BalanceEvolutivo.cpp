/*
 * Drives the evolutive balance report, whose filter dialog has one tab per possible amount column;
 * each tab ticked active becomes a column. ejecutar triggers the main window's command, lets a
 * callback fill the dialog, optionally presses F5 and then confirms. Inside a nested modal handler
 * it reads the visible grid columns, the work-table rows, the printed slots and both exports, then
 * closes the window with Esc. The data rows show that active tabs are packed into consecutive
 * columns. cleanup checks after every test that the command freed its dialog and its window.
 */
#include "BalancesPrueba.h"
#include "FiltrosPrueba.h"

#include "accounting/framework/LecturaObservada.h"
#include "support/ApplicationTestMain.h"
#include "support/PageChecks.h"

#include "accounting/reports/BalanceEvolutivo.h"
#include "accounting/reports/FiltroBalanceEvolutivo.h"
#include "accounting/reports/InformeBalanceEvolutivo.h"
#include "platform/db/DataSet.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <memory>

namespace {

// Everything read from the window before Esc closes it.
struct Resultado {
    bool ventanaAbierta = false;
    QStringList visibles;     // the grid's visible columns
    QStringList titulos;      // captions of the visible amount columns
    QList<QStringList> filas; // code and visible amounts
    QStringList pies;
    QStringList columnasTrabajo; // TMP_BALANCE_EVOLUTIVO rows
    QStringList tiposTrabajo;    // TMP_TIPOS_ASIENTO rows
    QStringList titulosImpresos; // lblSaldo1..12 as printed ("-" for a slot left out)
    QStringList totalesImpresos; // edtTotal1..12
    QStringList saldosSinUso;    // what the unused slots printed on the detail lines
    QString periodo;
    // The page size of the prepared pages, expected to be the same for every column count.
    QSizeF papel;
    QString texto;
    QStringList xls;            // the .xls export as xlsComoGrilla reads it, amounts a line below
    QList<QStringList> cuentas; // code and name of each grid row
    // The sheet stays readable after the window is gone, for hojaPorMeses' cell lookups.
    std::shared_ptr<const XlsSheet> hoja; // the .xls export read back
    // Size of the window's Columnas, which is the number of columns it built from the active tabs.
    int columnas = 0;
};

// Every column the grid can show, in a fixed order: code, account, then Saldo(k) for each slot up
// to MaximoColumnas.
QStringList todas() {
    QStringList names{QStringLiteral("CODIGO"), QStringLiteral("CUENTA")};
    for (int k = 1; k <= TfrmBalanceEvolutivo::MaximoColumnas; ++k)
        names.append(TfrmBalanceEvolutivo::Saldo(k));
    return names;
}

// Reads one printed item per slot, named base followed by k: "lblSaldo" gives lblSaldo1, lblSaldo2
// and so on. A slot that printed nothing yields "-", and a title that wrapped onto several lines
// is joined with spaces.
QStringList impresoPorSlot(const report::PageList& pages, const char* base) {
    QStringList texts;
    for (int k = 1; k <= TfrmBalanceEvolutivo::MaximoColumnas; ++k) {
        const QStringList printed = textos(pages, {QLatin1String(base) + QString::number(k)});
        texts.append(printed.isEmpty() ? QStringLiteral("-")
                                       : printed.join(u' ')); // a wrapped title, line by line
    }
    return texts;
}

} // namespace

// One LibrosBalances is shared by all tests, from initTestCase to cleanupTestCase.
class tst_BalanceEvolutivo : public QObject {
    Q_OBJECT

    std::unique_ptr<LibrosBalances> m_books;

    // The main window's command: prepare fills the dialog, which is confirmed with the
    // button (after F5 when asked); the window opened is read and closed with Esc.
    Resultado ejecutar(const std::function<void(TfrmFiltroBalanceEvolutivo*)>& prepare,
                       bool f5First = false) {
        Resultado result;
        // One row per built column with its filter flags and range, sorted by COLUMNA so the
        // joined rows compare with lists such as "1 0 1 …".
        const QString columnasTrabajo = QStringLiteral(
            "select COLUMNA, FILTRA_NUMERO, FILTRA_FECHA, FECHA_DESDE, FECHA_HASTA, "
            "FILTRA_TIPOS_ASIENTO, TIPOS_ASIENTO_SIN_CATEGORIZAR, FILTRA_ASIENTOS_ESPECIALES "
            "from TMP_BALANCE_EVOLUTIVO where ID_TRANSACCION = current_transaction order by "
            "COLUMNA");
        // Type references per column, as in the expected "3 2": column 3, reference 2.
        const QString tiposTrabajo = QStringLiteral(
            "select COLUMNA, REF_TIPO_ASIENTO from TMP_TIPOS_ASIENTO where ID_TRANSACCION = "
            "current_transaction order by COLUMNA, REF_TIPO_ASIENTO");
        // Built before the command runs, with both queries that unidas later answers.
        LecturaObservada lectura({columnasTrabajo, tiposTrabajo});
        whenModal([&](QDialog* shown) {
            auto* dialog = qobject_cast<TfrmFiltroBalanceEvolutivo*>(shown);
            QVERIFY(dialog);
            // Before anything is filled, the dialog's frmConsulta must already match the global
            // window pointer.
            QCOMPARE(dialog->frmConsulta.data(), frmBalanceEvolutivo.data());
            prepare(dialog);
            // F5 is pressed before confirming and must not close the dialog.
            if (f5First) {
                QTest::keyClick(dialog, Qt::Key_F5);
                QVERIFY(dialog->isVisible());
            }
            whenModal(
                [&](QDialog* opened) {
                    auto* window = qobject_cast<TfrmBalanceEvolutivo*>(opened);
                    QVERIFY(window);
                    result.ventanaAbierta = true;
                    // Read before the grid, so columnas can check it against the number of titles.
                    result.columnas = int(window->Columnas.size());
                    ui::DBGrid* grid = window->grdBalanceEvolutivo;
                    QStringList amounts;
                    // Keeps the visible names in todas() order. Those starting with "SALDO" are
                    // the amounts, and their captions become titulos.
                    for (const QString& name : todas())
                        if (grid->isColumnVisible(name)) {
                            result.visibles.append(name);
                            if (name.startsWith(QLatin1String("SALDO"))) {
                                amounts.append(name);
                                result.titulos.append(grid->columnCaption(name));
                            }
                        }
                    // filas pairs the code with the visible amounts only; cuentas keeps the code
                    // with the account name for the spreadsheet checks.
                    result.filas =
                        filasGrilla(grid, QStringList{QStringLiteral("CODIGO")} + amounts);
                    result.pies = piesGrilla(grid, amounts);
                    result.cuentas =
                        filasGrilla(grid, {QStringLiteral("CODIGO"), QStringLiteral("CUENTA")});
                    // Both queries are read while the window is still open.
                    result.columnasTrabajo = lectura.unidas(columnasTrabajo);
                    result.tiposTrabajo = lectura.unidas(tiposTrabajo);
                    const report::PageList pages = window->frmInforme->Prepare();
                    QCOMPARE(pagechecks::overprinted(pages), QStringList());
                    result.titulosImpresos = impresoPorSlot(pages, "lblSaldo");
                    result.totalesImpresos = impresoPorSlot(pages, "edtTotal");
                    // For each slot past the used columns, the detail-line field is read; slot 9's
                    // field is named estSaldo9. Empty texts are then removed, so any text left is
                    // something an unused slot printed.
                    for (int k = result.columnas + 1; k <= 12; ++k)
                        result.saldosSinUso += textos(
                            pages, {k == 9 ? QStringLiteral("estSaldo9")
                                           : QStringLiteral("edtSaldo") + QString::number(k)});
                    result.saldosSinUso.removeAll(QString());
                    // value(0) gives an empty string when the label printed nothing.
                    result.periodo = textos(pages, {QStringLiteral("lblPeriodo")}).value(0);
                    result.papel = pages.paperSize;
                    result.texto = exportadoComoTexto(*window->frmInforme);
                    // Skipped with no columns or with any empty caption. The final 1 reads the
                    // amounts one line below the code, as the xls field notes.
                    if (!result.titulos.isEmpty() && !result.titulos.contains(QString()))
                        result.xls =
                            xlsComoGrilla(*window->frmInforme, result.titulos, result.filas, 1);
                    result.hoja = std::make_shared<const XlsSheet>(
                        libros::exportadoComoXls(*window->frmInforme));
                    QTest::keyClick(window, Qt::Key_Escape);
                },
                dialog);
            QTest::mouseClick(dialog->btnConfirmar, Qt::LeftButton);
        });
        // As in the comparative test, the handlers run inside this trigger's modal loop.
        frmMain->actBalanceEvolutivo->trigger();
        return result;
    }

private slots:
    void initTestCase() { m_books = std::make_unique<LibrosBalances>(); }
    void cleanupTestCase() { m_books.reset(); }
    // Runs after every test, so a leaked dialog or window fails the test that left it behind.
    void cleanup() {
        VERIFY_MESSAGES(m_books->strayMessages());
        // The command frees its dialog and its window, shown or not.
        QVERIFY(!frmBalanceEvolutivo);
        QVERIFY(!frmFiltroBalanceEvolutivo);
        QVERIFY(frmMain->findChildren<TfrmBalanceEvolutivo*>().isEmpty());
    }

    void columnas_data() {
        // Filters use aplicarFiltros syntax, with several separated by ';'.
        QTest::addColumn<QStringList>("pestanas"); // "tab|title|filters"; ~ marks an inactive tab
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QList<QStringList>>("filas");
        QTest::addColumn<QStringList>("trabajo");
        QTest::addColumn<QStringList>("tipos");
        QTest::addColumn<QString>("periodo");

        // Tab 3 is ticked and then unticked, so tabs 2 and 5 become columns 1 and 2 and tab 3
        // leaves no work row. The period runs from the start of column 1's date range to the end
        // of column 2's.
        QTest::newRow("pestañas 2 y 5 compactadas")
            << QStringList{"2|Enero|fecha 2026-01-01 2026-01-31",
                           "~3|Ignorada|fecha 2026-03-01 2026-03-31;tipos 1",
                           "5|Febrero|fecha 2026-02-01 2026-02-28"}
            << QStringList{"Enero", "Febrero"}
            << QList<QStringList>{{"110100", "700,00", "40,00"},
                                  {"110200", "300,00", "-150,00"},
                                  {"210000", "0,00", "150,00"},
                                  {"300000", "-1.000,00", "-40,00"}}
            << QStringList{"1 0 1 2026-01-01 2026-01-31 0 0 0", "2 0 1 2026-02-01 2026-02-28 0 0 0"}
            << QStringList{} << QStringLiteral("PERIODO 01/01/2026 - 28/02/2026");
        // Tab 2 is active with no title and no filter, so it repeats tab 1's amounts under an
        // empty caption. Tab 3 sets both type flags and adds the type row "3 2". With no date
        // filter, the period covers the whole year in each such row.
        QTest::newRow("pestaña 3: SIN CATEGORIZAR y un tipo")
            << QStringList{"1|Todo|", "2||", "3|Sin tipo y Compras|tipos 0 2"}
            << QStringList{"Todo", "", "Sin tipo y Compras"}
            << QList<QStringList>{{"110100", "740,00", "740,00", "-260,00"},
                                  {"110200", "150,00", "150,00", "150,00"},
                                  {"210000", "150,00", "150,00", "150,00"},
                                  {"300000", "-1.040,00", "-1.040,00", "-40,00"}}
            << QStringList{"1 0 0 <null> <null> 0 0 0", "2 0 0 <null> <null> 0 0 0",
                           "3 0 0 <null> <null> 1 1 0"}
            << QStringList{"3 2"} << QStringLiteral("PERIODO 01/01/2026 - 31/12/2026");
        // With no active tab, the grid keeps only its codes, and there are no titles, work rows or
        // amounts.
        QTest::newRow("ninguna pestaña activa")
            << QStringList{"~1|Inactiva|numero 1 2"} << QStringList{}
            << QList<QStringList>{{"110100"}, {"110200"}, {"210000"}, {"300000"}} << QStringList{}
            << QStringList{} << QStringLiteral("PERIODO 01/01/2026 - 31/12/2026");
        // Tabs 4 and 7 become columns 1 and 2. Column 1 sets only the special-entry flag, and
        // column 2 only the number flag.
        QTest::newRow("primer asiento especial y números")
            << QStringList{"4|Especiales|especiales 0", "7|Asientos 2 a 3|numero 2 3"}
            << QStringList{"Especiales", "Asientos 2 a 3"}
            << QList<QStringList>{{"110100", "40,00", "-300,00"},
                                  {"110200", "0,00", "150,00"},
                                  {"210000", "0,00", "150,00"},
                                  {"300000", "-40,00", "0,00"}}
            << QStringList{"1 0 0 <null> <null> 0 0 1", "2 1 0 <null> <null> 0 0 0"}
            << QStringList{} << QStringLiteral("PERIODO 01/01/2026 - 31/12/2026");
    }

    void columnas() {
        QFETCH(QStringList, pestanas);
        QFETCH(QStringList, titulos);
        QFETCH(QList<QStringList>, filas);
        QFETCH(QStringList, trabajo);
        QFETCH(QStringList, tipos);
        QFETCH(QString, periodo);

        // Each entry is "tab|title|filters". The tab number, with any '~' stripped, is one-based,
        // so "5" picks Pestanas[4].
        const Resultado result = ejecutar([&](TfrmFiltroBalanceEvolutivo* dialog) {
            for (const QString& pestana : pestanas) {
                const QStringList parts = pestana.split(u'|');
                const bool inactive = parts[0].startsWith(u'~');
                TPestanaColumna* tab = dialog->Pestanas[QString(parts[0]).remove(u'~').toInt() - 1];
                // The filters are set while the tab is active; an inactive one is unticked after.
                tab->chkActiva->click();
                QTest::keyClicks(tab->edtTitulo, parts[1]);
                aplicarFiltros(tab->gbxAsientos, parts[2]);
                if (inactive)
                    tab->chkActiva->click();
            }
        });
        QVERIFY(result.ventanaAbierta);
        // n is both the expected column count and the number of Saldo columns that must be
        // visible.
        const int n = int(titulos.size());
        QCOMPARE(result.columnas, n);
        QStringList visibles{QStringLiteral("CODIGO"), QStringLiteral("CUENTA")};
        for (int k = 1; k <= n; ++k)
            visibles.append(TfrmBalanceEvolutivo::Saldo(k));
        QCOMPARE(result.visibles, visibles);
        QCOMPARE(result.titulos, titulos);
        QCOMPARE(result.filas, filas);
        QCOMPARE(result.columnasTrabajo, trabajo);
        QCOMPARE(result.tiposTrabajo, tipos);

        // Printed: the titles and the footer sums of the used slots, nothing in the others.
        QStringList titulosImpresos = titulos;
        // The footers are padded with "-" to 12 slots, like the titles, because unused slots print
        // nothing.
        QStringList totales = result.pies;
        while (titulosImpresos.size() < 12) {
            titulosImpresos.append(QStringLiteral("-"));
            totales.append(QStringLiteral("-"));
        }
        // An empty title prints an empty heading.
        for (QString& title : titulosImpresos)
            if (title.isEmpty())
                title = QStringLiteral("-");
        // Empty printed headings are turned into "-" as well, so an empty title and a label that
        // printed nothing compare equal.
        QStringList impresos = result.titulosImpresos;
        for (QString& title : impresos)
            if (title.isEmpty())
                title = QStringLiteral("-");
        QCOMPARE(impresos, titulosImpresos);
        QCOMPARE(result.totalesImpresos, totales);
        QCOMPARE(result.saldosSinUso, QStringList());
        QCOMPARE(result.periodo, periodo);
        QCOMPARE(result.papel, QSizeF(297, 210));
        QVERIFY(result.texto.contains(QStringLiteral("Balance Evolutivo de Saldos")));
        QVERIFY(result.texto.contains(periodo));
        // The totals line is checked only when there is at least one column, since pies is empty
        // otherwise.
        if (n > 0)
            QVERIFY2(
                result.texto.contains(QRegularExpression(
                    QStringLiteral("TOTALES :\\s+") + QRegularExpression::escape(result.pies[0]))),
                qPrintable(result.texto));
        // In the spreadsheet each record's amounts, and the totals, stand on the line below
        // the code (and "TOTALES :"), every one a number under its column's title.
        if (n > 0 && !titulos.contains(QString()))
            QCOMPARE(result.xls, grillaComoXls(filas, result.pies));
    }

    // The row count sets how many tabs, from January on, are activated.
    void hojaPorMeses_data() {
        QTest::addColumn<int>("meses");
        QTest::newRow("tres meses") << 3;
        // The last slots reach under the page number and its label.
        QTest::newRow("doce meses") << 12;
    }

    void hojaPorMeses() {
        QFETCH(int, meses);
        const QStringList nombres{"Enero",      "Febrero", "Marzo",     "Abril",
                                  "Mayo",       "Junio",   "Julio",     "Agosto",
                                  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
        // Each month counts one entry, in turn, so that neighbouring months differ.
        const Resultado result = ejecutar([&](TfrmFiltroBalanceEvolutivo* dialog) {
            for (int k = 0; k < meses; ++k) {
                TPestanaColumna* tab = dialog->Pestanas[k];
                tab->chkActiva->click();
                QTest::keyClicks(tab->edtTitulo, nombres[k]);
                // Each tab selects a single entry number, k % 4 + 1: tab 0 takes 1, tab 3 takes 4
                // and tab 4 takes 1 again, so neighbouring months never match.
                aplicarFiltros(tab->gbxAsientos, QStringLiteral("numero %1 %1").arg(k % 4 + 1));
            }
        });
        QVERIFY(result.ventanaAbierta);
        QCOMPARE(result.titulos, nombres.mid(0, meses));
        const XlsSheet& hoja = *result.hoja;
        QVERIFY2(hoja.error().isEmpty(), qPrintable(hoja.error()));

        // The months stand side by side, each over its own amounts on the line below the code.
        const QList<int> columnas = hoja.columnsOf(result.titulos);
        QCOMPARE(columnas.size(), meses);
        for (int k = 1; k < meses; ++k)
            QCOMPARE(columnas[k], columnas[k - 1] + 1);
        QCOMPARE(result.xls, grillaComoXls(result.filas, result.pies));

        // The code and the name (and "TOTALES :") stand in columns of their own, the same on
        // every line, with nothing of their line under a month.
        const QString bajoLosMeses(meses, u'|');
        // The first account's row is searched across the first 64 cells to find where the code and
        // the name stand.
        const int primera = hoja.rowOf(result.cuentas.first().first());
        QVERIFY(primera >= 0);
        int codigo = -1;
        int nombre = -1;
        for (int c = 0; c < 64; ++c) {
            if (hoja.cell(primera, c) == result.cuentas.first().first())
                codigo = c;
            if (hoja.cell(primera, c) == result.cuentas.first().last())
                nombre = c;
        }
        QStringList lineas;
        QStringList esperadas;
        for (const QStringList& cuenta : result.cuentas) {
            // Every account line must put its code and name in those same two columns. The totals
            // line below has only "TOTALES :" in the code's column.
            lineas << hoja.under(result.titulos, hoja.rowOf(cuenta.first()));
            esperadas << bajoLosMeses + QStringLiteral("%1=%2|%3=%4")
                                            .arg(codigo)
                                            .arg(cuenta.first())
                                            .arg(nombre)
                                            .arg(cuenta.last());
        }
        lineas << hoja.under(result.titulos, hoja.rowOf(QStringLiteral("TOTALES :")));
        esperadas << bajoLosMeses + QStringLiteral("%1=TOTALES :").arg(codigo);
        QCOMPARE(lineas, esperadas);
    }

    // Every tab is activated and F5 is pressed before confirming. That gives 12 columns, 14
    // visible grid columns with the code and the account, 12 work rows, and a printed total in
    // every slot.
    void doceColumnasYF5() {
        const Resultado result = ejecutar(
            [](TfrmFiltroBalanceEvolutivo* dialog) {
                for (TPestanaColumna* tab : dialog->Pestanas)
                    tab->chkActiva->click();
            },
            true);
        QCOMPARE(result.columnas, 12);
        QCOMPARE(result.visibles.size(), 14);
        QCOMPARE(result.columnasTrabajo.size(), 12);
        QVERIFY(!result.totalesImpresos.contains(QStringLiteral("-")));
    }

    // checked is set only at the end, so the final QVERIFY catches a dialog that never showed or a
    // check that returned early from the lambda.
    void activarColumna() {
        bool checked = false;
        ejecutar([&](TfrmFiltroBalanceEvolutivo* dialog) {
            QCOMPARE(dialog->windowTitle(),
                     QStringLiteral("Filtros & Opciones del Balance de Saldos Evolutivo"));
            QCOMPARE(dialog->pagColumnas->count(), 12);
            // The tab texts carry '&' mnemonics, as in "1&0ma".
            QCOMPARE(dialog->pagColumnas->tabText(9), QStringLiteral("1&0ma"));
            TPestanaColumna* uno = dialog->Pestanas[0];
            TGrupoFiltrosAsiento* grupo = uno->gbxAsientos;
            // Every tab starts with its title and filters disabled.
            QVERIFY(!uno->edtTitulo->isEnabled() && !grupo->chkFiltrarNumero->isEnabled());
            uno->chkActiva->click();
            QVERIFY(uno->edtTitulo->isEnabled() && uno->lblTitulo->isEnabled());
            for (QWidget* box : {static_cast<QWidget*>(grupo->chkFiltrarNumero),
                                 static_cast<QWidget*>(grupo->chkFiltrarFecha),
                                 static_cast<QWidget*>(grupo->chkFiltrarTiposAsiento),
                                 static_cast<QWidget*>(grupo->chkFiltrarAsientosEspeciales),
                                 static_cast<QWidget*>(grupo->lblNumeroDesde)})
                QVERIFY2(box->isEnabled(), qPrintable(box->objectName()));
            // A filter's value editors stay disabled until its own box is ticked.
            QVERIFY(!grupo->edtNumeroDesde->isEnabled() && !grupo->clbTiposAsiento->isEnabled());
            // Unticking keeps every tick; ticking again brings each filter's editors back.
            grupo->chkFiltrarFecha->click();
            uno->chkActiva->click();
            QVERIFY(!grupo->chkFiltrarFecha->isEnabled() && grupo->chkFiltrarFecha->isChecked());
            QVERIFY(!grupo->edtFechaDesde->isEnabled() && !uno->edtTitulo->isEnabled());
            uno->chkActiva->click();
            QVERIFY(grupo->edtFechaDesde->isEnabled() && !grupo->edtNumeroDesde->isEnabled());
            // "&Todos" of tab 4 ticks its own list and no other.
            TPestanaColumna* cuatro = dialog->Pestanas[3];
            cuatro->chkActiva->click();
            cuatro->gbxAsientos->chkFiltrarTiposAsiento->click();
            QTest::mouseClick(cuatro->gbxAsientos->btnTiposAsientoTodos, Qt::LeftButton);
            // A full list has every id from checkedIds(1) except one, plus item 0 checked. An
            // untouched list has none of them.
            for (TPestanaColumna* tab : dialog->Pestanas) {
                ui::CheckListBox* list = tab->gbxAsientos->clbTiposAsiento;
                const bool all =
                    list->checkedIds(1).size() == list->count() - 1 && list->isChecked(0);
                const bool none = list->checkedIds(1).isEmpty() && !list->isChecked(0);
                QVERIFY(tab == cuatro ? all : none);
            }
            // Enter on the activation box moves on without unticking it.
            uno->chkActiva->setFocus();
            QTest::keyClick(uno->chkActiva, Qt::Key_Return);
            QVERIFY(uno->chkActiva->isChecked());
            QCOMPARE(QApplication::focusWidget(), uno->edtTitulo);
            checked = true;
        });
        QVERIFY(checked);
    }

    // Esc rejects the dialog; cleanup then checks that nothing was left behind.
    void cancelarLiberaLaVentana() {
        whenModal([](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        frmMain->actBalanceEvolutivo->trigger();
        // cleanup() checks that nothing is left.
    }

    // Built directly rather than through the command. The dialog is declared after the window, so
    // it is destroyed first, while frmConsulta still points to a live window.
    void laFiltroSinPestanaNoTocaLosFiltrosDeLaVentana() {
        // The window's own number, date, type and kind fields stay untouched by the dialog.
        TfrmBalanceEvolutivo window(nullptr);
        TfrmFiltroBalanceEvolutivo dialog(nullptr);
        dialog.frmConsulta = &window;
        QVERIFY(showActive(&dialog));
        dialog.Pestanas[0]->chkActiva->click();
        aplicarFiltros(dialog.Pestanas[0]->gbxAsientos, QStringLiteral("numero 1 2"));
        // F5 is pressed twice, yet one column must remain, so each press rebuilds Columnas rather
        // than adding to it.
        QTest::keyClick(&dialog, Qt::Key_F5);
        QTest::keyClick(&dialog, Qt::Key_F5);
        QCOMPARE(window.Columnas.size(), std::size_t(1));
        QVERIFY(window.Columnas[0].FiltraNumero);
        QCOMPARE(window.Columnas[0].NumeroHasta, 2);
        // The tab's number filter goes to Columnas[0] only; the window's own flags stay false.
        QVERIFY(!window.FiltraNumero && !window.FiltraFecha && !window.FiltraTiposAsiento);
        dialog.reject();
    }
};

MARVESTA_TEST_MAIN(tst_BalanceEvolutivo)
#include "tst_BalanceEvolutivo.moc"
