// Every printed report and every grid of the books and balances over the books of
// ImportesGrandes.h: the widest amounts, sums and texts the columns can hold. On paper no
// text overprints another and pdftotext reads every amount apart; on screen every cell and
// footer shows its text whole. The ledger and the trial balance are grabbed on a screen of
// 1024x768 to PNGs in the temporary folder (marvesta-layouts/) for a person to look at.
#include "ImportesGrandes.h"
#include "LibrosBalance.h"
#include "VentanasPrueba.h"

#include "support/ApplicationTestMain.h"
#include "support/GridChecks.h"
#include "support/LayoutChecks.h"
#include "support/PageChecks.h"
#include "support/TextColumns.h"

#include "accounting/entries/Asiento.h"
#include "accounting/framework/StandardABMForm.h"
#include "accounting/masterdata/Cuentas.h"
#include "accounting/masterdata/InformePlanCuentas.h"
#include "accounting/reports/BalanceCentrosCostos.h"
#include "accounting/reports/BalanceComparativo.h"
#include "accounting/reports/BalanceEvolutivo.h"
#include "accounting/reports/BalancePresentacion.h"
#include "accounting/reports/BalanceSaldos.h"
#include "accounting/reports/Diario.h"
#include "accounting/reports/Mayor.h"
#include "platform/report/Export.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/KeyShortcuts.h"
#include "platform/ui/MasterDetailGrid.h"

#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace {

// The first faults, readable in the failure message.
QString primerasFallas(const QStringList& faults) {
    return faults.mid(0, 12).join(QStringLiteral(" | "));
}

QDateTime dia(int month, int day) {
    return QDateTime(QDate(2026, month, day), QTime());
}

// What a grid of a few columns shows short: values and titles cut, columns out of sight
// behind a horizontal scroll bar, the window off the screen.
QStringList enPantalla(QWidget* window, ui::DBGrid& grid) {
    QStringList faults = gridchecks::cutCells(grid) + gridchecks::cutCaptions(grid);
    if (grid.horizontalScrollBar()->maximum() > 0)
        faults << QStringLiteral("%1 scrolls %2 px across")
                      .arg(grid.objectName())
                      .arg(grid.horizontalScrollBar()->maximum());
    if (!window->screen()->availableGeometry().contains(window->frameGeometry()))
        faults << QStringLiteral("the window leaves the screen");
    return faults;
}

} // namespace

class tst_ImportesGrandes : public QObject {
    Q_OBJECT

    std::unique_ptr<LibrosPrueba> m_books;
    VentanasPrueba m_windows;

    template <typename W> W* mostrar(W* window) {
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        return m_windows.mostrar(window);
    }

    // The journal from entry 999.700 on (entry 1's twenty thousand lines are left out).
    TfrmDiario* diario(bool todo = false) {
        auto* window = new TfrmDiario(nullptr);
        if (!todo) {
            window->FiltraNumero = true;
            window->NumeroDesde = grandes::PrimerNumero;
            window->NumeroHasta = grandes::PrimerNumero + grandes::Asientos - 1;
        }
        return mostrar(window);
    }

    // The ledger from 02/01 on, each account's balance carried from entry 1.
    TfrmMayor* mayor(bool todo = false) {
        auto* window = new TfrmMayor(nullptr);
        if (!todo) {
            window->FiltraFecha = true;
            window->FechaDesde = dia(1, 2);
            window->FechaHasta = dia(12, 31);
            window->ArrastrarSaldo = true;
        }
        return mostrar(window);
    }

    TfrmBalanceComparativo* comparativo() {
        auto* window = new TfrmBalanceComparativo(nullptr);
        window->Titulo1 = QStringLiteral("Ejercicio completo");
        window->Titulo2 = grandes::treinta(QStringLiteral("Desde el 2 de enero"));
        window->TituloDiferencia = QStringLiteral("Diferencia");
        window->Columna2.FiltraFecha = true;
        window->Columna2.FechaDesde = dia(1, 2);
        window->Columna2.FechaHasta = dia(12, 31);
        return mostrar(window);
    }

    // Twelve columns, each the year up to the end of its month (entry 1 in all of them).
    TfrmBalanceEvolutivo* evolutivo() {
        auto* window = new TfrmBalanceEvolutivo(nullptr);
        for (int mes = 1; mes <= 12; ++mes) {
            TFiltrosColumna columna;
            columna.Titulo =
                grandes::treinta(QStringLiteral("Saldo al cierre del mes %1").arg(mes));
            columna.FiltraFecha = true;
            columna.FechaDesde = dia(1, 1);
            columna.FechaHasta = QDateTime(QDate(2026, mes, 1).addMonths(1).addDays(-1), QTime());
            window->Columnas.push_back(columna);
        }
        return mostrar(window);
    }

    // The report of each printed book, from a window of its own.
    TfrmStandardReport* informe(const QString& nombre) {
        const QHash<QString, std::function<TfrmStandardReport*()>> informes{
            {QStringLiteral("diario"), [this] { return diario()->frmInforme.data(); }},
            {QStringLiteral("mayor"), [this] { return mayor()->frmInforme.data(); }},
            {QStringLiteral("sumas y saldos"),
             [this] { return mostrar(new TfrmBalanceSaldos(nullptr))->frmInforme.data(); }},
            {QStringLiteral("presentación"),
             [this] { return mostrar(new TfrmBalancePresentacion(nullptr))->frmInforme.data(); }},
            {QStringLiteral("comparativo"), [this] { return comparativo()->frmInforme.data(); }},
            {QStringLiteral("evolutivo"), [this] { return evolutivo()->frmInforme.data(); }},
            {QStringLiteral("centros de costos"),
             [this] { return mostrar(new TfrmBalanceCentrosCostos(nullptr))->frmInforme.data(); }},
            {QStringLiteral("plan de cuentas"),
             [this]() -> TfrmStandardReport* {
                 auto* cuentas = new TfrmCuentas(frmMain);
                 m_windows.append(cuentas);
                 return new TfrmInformePlanCuentas(cuentas);
             }},
        };
        return informes.value(nombre, [] { return nullptr; })();
    }

private slots:
    void initTestCase() { m_books = std::make_unique<LibrosPrueba>(grandes::librosSql()); }
    void cleanup() {
        m_windows.cerrar();
        VERIFY_MESSAGES(m_books->strayMessages());
    }
    void cleanupTestCase() { m_books.reset(); }

    void paginasLegibles_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QStringList>("importes"); // worked out by hand from the books
        QTest::newRow("diario") << "diario" << QStringList{"9.999.999,99", "-9.999.999,99"};
        // Proveedores carries -100.009.999.899,99 from entry 1, then 60 more credits.
        QTest::newRow("mayor") << "mayor"
                               << QStringList{"-100.009.999.899,99", "-100.609.999.899,39",
                                              "599.999.999,40",      "-599.999.999,40",
                                              "2.399.999.997,60",    "-9.999.999,99"};
        QTest::newRow("sumas y saldos")
            << "sumas y saldos"
            << QStringList{"-100.609.999.899,39", "100.609.999.899,39", "-98.209.999.901,79",
                           "103.009.999.896,99", "203.619.999.796,38"};
        QTest::newRow("presentación")
            << "presentación" << QStringList{"-201.219.999.798,78", "-100.609.999.899,39"};
        QTest::newRow("comparativo") << "comparativo"
                                     << QStringList{"-100.609.999.899,39", "-599.999.999,40",
                                                    "100.009.999.899,99", "-201.219.999.798,78"};
        QTest::newRow("evolutivo")
            << "evolutivo" << QStringList{"-100.609.999.899,39", "-201.219.999.798,78"};
        QTest::newRow("centros de costos")
            << "centros de costos" << QStringList{"-100.609.999.899,39", "-201.219.999.798,78"};
        QTest::newRow("plan de cuentas") << "plan de cuentas" << QStringList{};
    }

    void paginasLegibles() {
        QFETCH(QString, nombre);
        QFETCH(QStringList, importes);
        TfrmStandardReport* report = informe(nombre);
        QVERIFY(report);
        const report::PageList pages = report->Prepare();
        const QStringList impresos = pagechecks::amountsOf(pages);
        for (const QString& importe : importes)
            QVERIFY2(impresos.contains(importe), qPrintable(importe));
        QCOMPARE(pagechecks::overprinted(pages), QStringList());
        QCOMPARE(pagechecks::amountsUnlikeInTheirColumn(pages), QStringList());

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("informe.pdf"));
        report->ExportToFilter(report::PdfExport(), pdf);
        QCOMPARE(pagechecks::amountsNotReadApart(pages, pagechecks::pdfText(pdf)), QStringList());
    }

    // Every report's spreadsheet as xlrd reads it back: each value under its heading (a
    // heading that wraps read over its lines), empty fields as empty cells in their place,
    // totals as numbers. Each row is found by a text of its own, or is the one below it
    // (the period-by-period balance prints its amounts and totals on the line below the
    // code and the label).
    void hojasLegibles_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QStringList>("encabezados");
        QTest::addColumn<QList<QStringList>>("filas"); // text, rows below, as under() reads it
        const auto saldoAl = [](int mes) {
            return grandes::treinta(QStringLiteral("Saldo al cierre del mes %1").arg(mes));
        };
        QStringList meses;
        for (int mes = 1; mes <= 12; ++mes)
            meses << saldoAl(mes);
        QStringList centros;
        for (int k = 1; k <= 8; ++k)
            centros << grandes::treinta(QStringLiteral("Centro %1 de costos").arg(k));
        const QString proveedores = grandes::treinta(QStringLiteral("Proveedores del exterior"));

        // Entry 999.700: Caja's debit and Bancos' credit, each in its own column; entry
        // 999.709 carries -9.999.999,99 on both.
        QTest::newRow("diario")
            << "diario" << QStringList{"CÓDIGO", "CUENTA", "LEYENDA", "DEBE", "HABER"}
            << QList<QStringList>{
                   {"Concepto del asiento 0 de la c", "0",
                    "#999700.00|02/01/2026|Concepto del asiento 0 de la c||"},
                   {"Concepto del asiento 0 de la c", "1",
                    "21000000|Caja en pesos de la casa centr|Leyenda 20003 de la casa centr|"
                    "#9999999.99|"},
                   {"Concepto del asiento 0 de la c", "2",
                    "22000000|Bancos en pesos de la casa cen|Leyenda 20004 de la casa centr||"
                    "#9999999.99"},
                   {"Concepto del asiento 9 de la c", "2",
                    "22000000|Bancos en pesos de la casa cen|Leyenda 20026 de la casa centr||"
                    "#-9999999.99"}};
        // The number under ASIENTO, the date in the column after it; Proveedores' sums over
        // its 60 credits from 02/01.
        QTest::newRow("mayor")
            << "mayor" << QStringList{"ASIENTO", "CONCEPTO", "LEYENDA", "DEBE", "HABER", "SALDO"}
            << QList<QStringList>{
                   {"11111111", "0", "11111111|" + proveedores + "||||"},
                   {"Saldo anterior", "0", "|Saldo anterior||||#-100009999899.99|1=02/01/2026"},
                   {"Saldo anterior", "1",
                    "#999700.00|Concepto del asiento 0 de la c|Leyenda 20005 de la casa centr||"
                    "#9999999.99|#-100019999899.98|1=02/01/2026"},
                   {"TOTAL :", "0", "||TOTAL :|#0.00|#599999999.40|"}};
        QTest::newRow("sumas y saldos")
            << "sumas y saldos"
            << QStringList{"CÓDIGO", "CUENTA", "DÉBITOS", "CRÉDITOS", "S. DEUDOR", "S. ACREEDOR"}
            << QList<QStringList>{
                   {"Activo", "0", "Activo|||||"},
                   {"11111111", "0",
                    "11111111|" + proveedores + "|#0.00|#100609999899.39|#0.00|#100609999899.39"},
                   {"21000000", "0",
                    "21000000|Caja en pesos de la casa centr|#2399999997.60|#0.00|#2399999997.60|"
                    "#0.00"},
                   {"TOTALES :", "0",
                    "|TOTALES :|#-98209999901.79|#103009999896.99|#2399999997.60|"
                    "#203619999796.38"}};
        // No headings over the levels: each level has a column of its own, level 7 first.
        QTest::newRow("presentación")
            << "presentación" << QStringList{"CODIGO", "CUENTA"}
            << QList<QStringList>{
                   {"10000000", "0", "10000000|Nivel 0 del activo de la casa |9=#-201219999798.78"},
                   {"11100000", "0",
                    "11100000|    Nivel 2 del activo de la casa |7=#-201219999798.78"},
                   {"11111111", "0",
                    "11111111|" + QString(14, u' ') + proveedores + "|2=#-100609999899.39"},
                   {"20000000", "0", "20000000|Pasivo corriente de la casa ce|9=#0.00"}};
        QTest::newRow("comparativo")
            << "comparativo"
            << QStringList{"CÓDIGO", "CUENTA", "Ejercicio completo",
                           grandes::treinta(QStringLiteral("Desde el 2 de enero")), "Diferencia"}
            << QList<QStringList>{
                   {"11111111", "0",
                    "11111111|" + proveedores +
                        "|#-100609999899.39|#-599999999.40|"
                        "#100009999899.99"},
                   {"TOTALES :", "0",
                    "|TOTALES :|#-201219999798.78|#-1199999998.80|#200019999799.98"}};
        // Proveedores' balance at each month's end: entry 1's 10.001 credits and the 5, 10,
        // ... 60 more of the entries up to then; Caja's debits less twice its negative ones.
        QTest::newRow("evolutivo")
            << "evolutivo" << meses
            << QList<QStringList>{
                   {"11111111", "1",
                    "#-100059999899.94|#-100109999899.89|#-100159999899.84|#-100209999899.79|"
                    "#-100259999899.74|#-100309999899.69|#-100359999899.64|#-100409999899.59|"
                    "#-100459999899.54|#-100519999899.48|#-100569999899.43|#-100609999899.39"},
                   {"21000000", "1",
                    "#209999999.79|#399999999.60|#599999999.40|#809999999.19|#999999999.00|"
                    "#1209999998.79|#1409999998.59|#1599999998.40|#1809999998.19|"
                    "#2009999997.99|#2219999997.78|#2399999997.60"},
                   {"TOTALES :", "1",
                    "#-200119999799.88|#-200219999799.78|#-200319999799.68|#-200419999799.58|"
                    "#-200519999799.48|#-200619999799.38|#-200719999799.28|#-200819999799.18|"
                    "#-200919999799.08|#-201039999798.96|#-201139999798.86|#-201219999798.78"}};
        // Centres 1, 3, 6 and 8 take 8 of Proveedores' 60 later credits, the others 7;
        // entry 1's 10.001 are centre 1's.
        QTest::newRow("centros de costos")
            << "centros de costos"
            << QStringList{"CÓDIGO", "CUENTA"} + centros + QStringList{"TOTAL"}
            << QList<QStringList>{
                   {"11111111", "0",
                    "11111111|" + proveedores +
                        "|#-100089999899.91|#-69999999.93|#-79999999.92|#-69999999.93|"
                        "#-69999999.93|#-79999999.92|#-69999999.93|#-79999999.92|"
                        "#-100609999899.39"},
                   {"TOTALES :", "0",
                    "|TOTALES :|#-99709999900.29|#149999999.85|#299999999.70|#149999999.85|"
                    "#299999999.70|#149999999.85|#299999999.70|#149999999.85|"
                    "#-201219999798.78"}};
        QTest::newRow("plan de cuentas")
            << "plan de cuentas" << QStringList{"CÓDIGO", "CUENTA"}
            << QList<QStringList>{{"11111111", "0", "11111111|" + QString(28, u' ') + proveedores},
                                  {"20000000", "0", "20000000|Pasivo corriente de la casa ce"}};
    }

    void hojasLegibles() {
        QFETCH(QString, nombre);
        QFETCH(QStringList, encabezados);
        QFETCH(QList<QStringList>, filas);
        TfrmStandardReport* report = informe(nombre);
        QVERIFY(report);
        const XlsSheet hoja = libros::exportadoComoXls(*report);
        QVERIFY2(hoja.error().isEmpty(), qPrintable(hoja.error()));
        QStringList leidas, esperadas;
        for (const QStringList& fila : filas) {
            const int row = hoja.rowOf(fila[0]);
            leidas << (row < 0 ? QStringLiteral("<no row of %1>").arg(fila[0])
                               : hoja.under(encabezados, row + fila[1].toInt()));
            esperadas << fila[2];
        }
        QCOMPARE(leidas, esperadas);
    }

    // Every report's ".txt" read back column by column: each amount and each account code
    // a word of its own, as many times as the pages print it; each amount ending in the
    // character column where the heading above it ends (a heading that wraps by its first
    // line); where the paper prints no heading over the amounts, the amounts of each column
    // end in one character column.
    void textosLegibles_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QStringList>("encabezados");  // over the amount columns
        QTest::addColumn<int>("columnas");             // amount columns without a heading
        QTest::addColumn<QList<QStringList>>("filas"); // text, lines below, amounts under them
        const QStringList meses(12, QStringLiteral("Saldo al"));
        const QStringList centros = {"Centro 1", "Centro 2", "Centro 3", "Centro 4", "Centro 5",
                                     "Centro 6", "Centro 7", "Centro 8", "TOTAL"};

        QTest::newRow("diario") << "diario" << QStringList{"DEBE", "HABER"} << 0
                                << QList<QStringList>{
                                       {"Caja en pesos", "0", "9.999.999,99|"},
                                       {"Bancos en pesos", "0", "|9.999.999,99"},
                                       {"Concepto del asiento 9 de", "1", "-9.999.999,99|"},
                                       {"Concepto del asiento 9 de", "2", "|-9.999.999,99"}};
        QTest::newRow("mayor") << "mayor" << QStringList{"DEBE", "HABER", "SALDO"} << 0
                               << QList<QStringList>{
                                      {"Saldo anterior", "0", "||-100.009.999.899,99"},
                                      {"Saldo anterior", "1", "|9.999.999,99|-100.019.999.899,98"},
                                      {"TOTAL :", "0", "0,00|599.999.999,40|"}};
        QTest::newRow("sumas y saldos")
            << "sumas y saldos" << QStringList{"DÉBITOS", "CRÉDITOS", "S. DEUDOR", "S. ACREEDOR"}
            << 0
            << QList<QStringList>{
                   {"11111111", "0", "0,00|100.609.999.899,39|0,00|100.609.999.899,39"},
                   {"21000000", "0", "2.399.999.997,60|0,00|2.399.999.997,60|0,00"},
                   {"TOTALES :", "0",
                    "-98.209.999.901,79|103.009.999.896,99|2.399.999.997,60|203.619.999.796,38"}};
        // No headings over the levels: level 7 in the first column, level 0 in the last.
        QTest::newRow("presentación")
            << "presentación" << QStringList{} << 8
            << QList<QStringList>{{"10000000", "0", "|||||||-201.219.999.798,78"},
                                  {"11100000", "0", "|||||-201.219.999.798,78||"},
                                  {"11111111", "0", "-100.609.999.899,39|||||||"}};
        QTest::newRow("comparativo")
            << "comparativo" << QStringList{"Ejercicio", "Desde el 2 de", "Diferencia"} << 0
            << QList<QStringList>{
                   {"11111111", "0", "-100.609.999.899,39|-599.999.999,40|100.009.999.899,99"},
                   {"TOTALES :", "0", "-201.219.999.798,78|-1.199.999.998,80|200.019.999.799,98"}};
        QTest::newRow("evolutivo")
            << "evolutivo" << meses << 0
            << QList<QStringList>{{"11111111", "1",
                                   "-100.059.999.899,94|-100.109.999.899,89|-100.159.999.899,84|"
                                   "-100.209.999.899,79|-100.259.999.899,74|-100.309.999.899,69|"
                                   "-100.359.999.899,64|-100.409.999.899,59|-100.459.999.899,54|"
                                   "-100.519.999.899,48|-100.569.999.899,43|-100.609.999.899,39"},
                                  {"TOTALES :", "1",
                                   "-200.119.999.799,88|-200.219.999.799,78|-200.319.999.799,68|"
                                   "-200.419.999.799,58|-200.519.999.799,48|-200.619.999.799,38|"
                                   "-200.719.999.799,28|-200.819.999.799,18|-200.919.999.799,08|"
                                   "-201.039.999.798,96|-201.139.999.798,86|-201.219.999.798,78"}};
        QTest::newRow("centros de costos")
            << "centros de costos" << centros << 0
            << QList<QStringList>{
                   {"11111111", "0",
                    "-100.089.999.899,91|-69.999.999,93|-79.999.999,92|-69.999.999,93|"
                    "-69.999.999,93|-79.999.999,92|-69.999.999,93|-79.999.999,92|"
                    "-100.609.999.899,39"},
                   {"TOTALES :", "0",
                    "-99.709.999.900,29|149.999.999,85|299.999.999,70|149.999.999,85|"
                    "299.999.999,70|149.999.999,85|299.999.999,70|149.999.999,85|"
                    "-201.219.999.798,78"}};
        // The chart prints no amounts: its codes read apart from the names.
        QTest::newRow("plan de cuentas")
            << "plan de cuentas" << QStringList{"CÓDIGO", "CUENTA"} << 0 << QList<QStringList>{};
    }

    void textosLegibles() {
        QFETCH(QString, nombre);
        QFETCH(QStringList, encabezados);
        QFETCH(int, columnas);
        QFETCH(QList<QStringList>, filas);
        TfrmStandardReport* report = informe(nombre);
        QVERIFY(report);
        const report::PageList pages = report->Prepare();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("informe.txt"));
        report->ExportToFilter(report::TextExport(), path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString exported = QString::fromUtf8(file.readAll());
        const TextColumns text(exported);

        QCOMPARE(primerasFallas(pagechecks::amountsNotReadApart(pages, exported)), QString());
        // Each account code printed is a word of its own too.
        static const QRegularExpression codigo(QStringLiteral("^\\d{8}$"));
        int codigos = 0;
        for (const report::Page& page : pages.pages)
            for (const report::PageItem& item : page.items)
                codigos += item.kind == report::PageItem::Kind::Text &&
                           codigo.match(item.text.trimmed()).hasMatch();
        QVERIFY(codigos > 0);
        QCOMPARE(exported.split(QRegularExpression(QStringLiteral("\\s+"))).filter(codigo).size(),
                 codigos);
        QList<int> ends = text.headingEnds(encabezados);
        QVERIFY2(ends.size() == encabezados.size(), qPrintable(encabezados.join(u'|')));
        if (columnas > 0) {
            ends = text.amountEnds();
            QCOMPARE(ends.size(), columnas);
        }
        QCOMPARE(primerasFallas(text.strayAmounts(ends)), QString());
        QStringList leidas, esperadas;
        for (const QStringList& fila : filas) {
            const int line = text.lineOf(fila[0]);
            leidas << (line < 0 ? QStringLiteral("<no line of %1>").arg(fila[0])
                                : text.under(ends, line + fila[1].toInt()));
            esperadas << fila[2];
        }
        QCOMPARE(leidas, esperadas);
    }

    void grillasLegibles() {
        // Unfiltered, so that the grids and their footers hold the year's widest sums.
        TfrmDiario* journal = diario(true);
        journal->grdDiario->expandAll();
        QCOMPARE(primerasFallas(gridchecks::cutCells(*journal->grdDiario)), QString());

        TfrmMayor* ledger = mayor(true);
        ledger->grdMayor->expandAll();
        QCOMPARE(primerasFallas(gridchecks::cutCells(*ledger->grdMayor)), QString());

        auto* saldos = mostrar(new TfrmBalanceSaldos(nullptr));
        for (int tab = 0; tab < saldos->tabSaldos->count(); ++tab) {
            saldos->tabSaldos->setCurrentIndex(tab);
            QCOMPARE(primerasFallas(gridchecks::cutCells(*saldos->grdBalanceSaldos)), QString());
        }
        QCOMPARE(primerasFallas(gridchecks::cutCells(
                     *mostrar(new TfrmBalancePresentacion(nullptr))->grdBalance)),
                 QString());
        QCOMPARE(primerasFallas(gridchecks::cutCells(*comparativo()->grdBalanceComparativo)),
                 QString());
        QCOMPARE(primerasFallas(gridchecks::cutCells(*evolutivo()->grdBalanceEvolutivo)),
                 QString());
        QCOMPARE(primerasFallas(gridchecks::cutCells(
                     *mostrar(new TfrmBalanceCentrosCostos(nullptr))->grdCentrosCostos)),
                 QString());
    }

    // The list windows as their commands open them over the widest rows: every value and
    // title whole, every column in sight without scrolling, and Esc closes each.
    void listas_data() {
        QTest::addColumn<QString>("comando");
        for (const char* comando : {"actEmpresas", "actEjercicios", "actCentrosCostos",
                                    "actTiposAsiento", "actAsientosModelos", "actAsientos"})
            QTest::newRow(comando) << QString::fromLatin1(comando);
    }

    void listas() {
        QFETCH(QString, comando);
        frmMain->resize(1024, 768);
        frmMain->show();
        QStringList faltas;
        bool abierta = false;
        bool cerrada = false;
        whenModal([&](QDialog* dialog) {
            QPointer<TfrmStandardABMForm> lista = qobject_cast<TfrmStandardABMForm*>(dialog);
            QVERIFY(lista);
            abierta = true;
            QVERIFY(lista->DataSet->recordCount() > 0);
            lista->grdGeneric->setFocus();
            QTRY_VERIFY(lista->grdGeneric->hasFocus());
            savedGrab(lista, QStringLiteral("lista-") + comando);
            faltas = enPantalla(lista, *lista->grdGeneric);
            QTest::keyClick(lista->grdGeneric, Qt::Key_Escape);
            cerrada = !lista || !lista->isVisible();
            if (lista && lista->isVisible())
                lista->reject();
        });
        frmMain->Actions->action(comando)->trigger();
        QVERIFY(abierta);
        QCOMPARE(primerasFallas(faltas), QString());
        QVERIFY(cerrada);
    }

    // The entry editor over entry 1 (ten thousand and one lines each of 9.999.999,99 on the
    // two level-7 accounts), opened from the entries list with F6: its amounts, footer sums,
    // balance and titles whole, and every column in sight.
    void editorDeAsientos() {
        frmMain->resize(1024, 768);
        frmMain->show();
        QStringList faltas;
        QString saldo;
        bool editado = false;
        whenModal([&](QDialog* dialog) {
            auto* lista = qobject_cast<TfrmStandardABMForm*>(dialog);
            QVERIFY(lista);
            QVERIFY(lista->DataSet->locate(QStringLiteral("NUMERO"), 1));
            whenModal(
                [&](QDialog* editor) {
                    auto* asiento = qobject_cast<TfrmAsiento*>(editor);
                    QVERIFY(asiento);
                    editado = true;
                    QTRY_COMPARE(asiento->dtsMovimientos->recordCount(),
                                 2 * grandes::LineasIniciales);
                    savedGrab(asiento, QStringLiteral("asiento-grande"));
                    faltas = enPantalla(asiento, *asiento->grdMovimientos);
                    QLabel* importe = asiento->lblSaldoValue;
                    saldo = importe->text();
                    if (!importe->isVisible() || importe->sizeHint().width() > importe->width())
                        faltas << QStringLiteral("the balance %1 needs %2 px, has %3")
                                      .arg(saldo)
                                      .arg(importe->sizeHint().width())
                                      .arg(importe->width());
                    asiento->reject();
                },
                lista);
            lista->grdGeneric->setFocus();
            QTest::keyClick(lista->grdGeneric, Qt::Key_F6);
            lista->reject();
        });
        frmMain->actAsientos->trigger();
        QVERIFY(editado);
        QCOMPARE(primerasFallas(faltas), QString());
        // Debits of -100.009.999.899,99 less credits of 100.009.999.899,99.
        QCOMPARE(saldo, QStringLiteral("-200.019.999.799,98"));
    }

    // Each command of the ledger (the report window with the most) shows a picture of its
    // own, filling its button's 32 x 32: none is the style's floppy disk of saving, none is
    // a small picture in the middle of its button.
    void imagenesDeComandos() {
        TfrmMayor* ledger = mayor();
        const QImage guardar =
            ledger->style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(32).toImage();
        QHash<QString, QImage> imagenes;
        QStringList faltas;
        const auto buttons =
            ledger->findChildren<ui::ActionButton*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(buttons.size() >= 8);
        for (const ui::ActionButton* button : buttons) {
            const QString name = button->objectName();
            const QSize size = button->iconSize();
            if (button->icon().actualSize(size) != size)
                faltas << QStringLiteral("%1 shows %2 px of %3")
                              .arg(name)
                              .arg(button->icon().actualSize(size).width())
                              .arg(size.width());
            const QImage imagen = button->icon().pixmap(size).toImage();
            if (imagen == guardar)
                faltas << name + QStringLiteral(" shows the picture of saving");
            for (auto other = imagenes.cbegin(); other != imagenes.cend(); ++other)
                if (other.value() == imagen)
                    faltas << QStringLiteral("%1 shows the picture of %2").arg(name, other.key());
            imagenes.insert(name, imagen);
        }
        QCOMPARE(primerasFallas(faltas), QString());
    }

    void pantallas() {
        TfrmMayor* ledger = mayor();
        ledger->grdMayor->expandAll();
        // Where the first account's rows end in its footer of sums and the next one starts.
        const ui::MasterDetailModel& model = *ledger->grdMayor->masterDetailModel();
        const QModelIndex primera = model.masterIndex(0);
        ledger->grdMayor->scrollTo(model.index(model.rowCount(primera) - 1, 0, primera),
                                   QAbstractItemView::PositionAtCenter);
        QCOMPARE(libros::presentar(ledger, QSize(1024, 768), QStringLiteral("mayor-grande")),
                 QStringList());
        // The trial balance widens to show its four amount columns side by side.
        auto* saldos = mostrar(new TfrmBalanceSaldos(nullptr));
        QCOMPARE(
            libros::presentar(saldos, QSize(1024, 768), QStringLiteral("sumas-y-saldos-grande")),
            QStringList());
        QCOMPARE(saldos->grdBalanceSaldos->horizontalScrollBar()->maximum(), 0);
        // The comparative balance shows its three amounts beside the description, their
        // typed titles whole.
        auto* comparacion = comparativo();
        // The scroll bar follows the grid's layout, which the grid does when events run.
        QTRY_COMPARE(comparacion->grdBalanceComparativo->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(
            libros::presentar(comparacion, QSize(1024, 768), QStringLiteral("comparativo-grande")),
            QStringList());
        QCOMPARE(primerasFallas(enPantalla(comparacion, *comparacion->grdBalanceComparativo)),
                 QString());
    }
};

// The windows are shown on a screen of 1024x768, the smallest users have (the offscreen
// platform reads its screens from a configuration file).
int main(int argc, char** argv) {
    QTemporaryFile screens;
    if (!screens.open())
        return 1;
    screens.write(R"({"screens": [{"name": "1024x768", "x": 0, "y": 0, "width": 1024,
                     "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    ui::Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_ImportesGrandes tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_ImportesGrandes.moc"
