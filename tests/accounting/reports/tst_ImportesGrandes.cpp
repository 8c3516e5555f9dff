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
#include "support/PageChecks.h"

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
#include "platform/ui/MasterDetailGrid.h"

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

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("informe.pdf"));
        report->ExportToFilter(report::PdfExport(), pdf);
        QCOMPARE(pagechecks::amountsNotReadApart(pages, pagechecks::pdfText(pdf)), QStringList());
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
