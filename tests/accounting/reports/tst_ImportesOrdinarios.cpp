// Every printed book and balance over the small books of LibrosBalance.h: their amounts
// print in the layouts' Courier New at the size of their band, all alike, and the PDF
// embeds no face but Courier New's metric stand-in.
#include "LibrosBalance.h"
#include "VentanasPrueba.h"

#include "support/ApplicationTestMain.h"
#include "support/PageChecks.h"

#include "accounting/reports/BalanceCentrosCostos.h"
#include "accounting/reports/BalanceComparativo.h"
#include "accounting/reports/BalanceEvolutivo.h"
#include "accounting/reports/BalancePresentacion.h"
#include "accounting/reports/BalanceSaldos.h"
#include "accounting/reports/Diario.h"
#include "accounting/reports/Mayor.h"
#include "platform/report/Export.h"

#include <QTemporaryDir>

// Data-driven check: each row names one report window, builds it over the shared balance books,
// prepares its pages, and collects the font family and point size of every printed amount; it then
// exports the same report to PDF and inspects the embedded fonts.
class tst_ImportesOrdinarios : public QObject {
    Q_OBJECT

    std::unique_ptr<LibrosBalance> m_books;
    // Every window a row shows is registered here, so cleanup can close it before the next row
    // runs.
    VentanasPrueba m_windows;

    // Delete-on-close is turned off before the window is shown, so closing it does not free the
    // window while its frmInforme host is still being used.
    template <typename W> TfrmStandardReport* informeDe(W* window) {
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        return m_windows.mostrar(window)->frmInforme.data();
    }

    // Maps a row name to a freshly built report window; a name no branch knows gives nullptr,
    // which the test's QVERIFY turns into a failure rather than a crash.
    TfrmStandardReport* informe(const QString& nombre) {
        if (nombre == QLatin1String("diario"))
            return informeDe(new TfrmDiario(nullptr));
        if (nombre == QLatin1String("mayor"))
            return informeDe(new TfrmMayor(nullptr));
        if (nombre == QLatin1String("sumas y saldos"))
            return informeDe(new TfrmBalanceSaldos(nullptr));
        if (nombre == QStringLiteral("presentación"))
            return informeDe(new TfrmBalancePresentacion(nullptr));
        // The comparative balance gets a second column that filters by date, from March 1 to
        // December 31, 2026.
        if (nombre == QLatin1String("comparativo")) {
            auto* window = new TfrmBalanceComparativo(nullptr);
            window->Columna2.FiltraFecha = true;
            window->Columna2.FechaDesde = QDateTime(QDate(2026, 3, 1), QTime());
            window->Columna2.FechaHasta = QDateTime(QDate(2026, 12, 31), QTime());
            return informeDe(window);
        }
        if (nombre == QLatin1String("evolutivo")) {
            // Twelve extra columns titled "Mes 1" to "Mes 12" are pushed; their filters keep their
            // default values.
            auto* window = new TfrmBalanceEvolutivo(nullptr);
            for (int mes = 1; mes <= 12; ++mes) {
                TFiltrosColumna columna;
                columna.Titulo = QStringLiteral("Mes %1").arg(mes);
                window->Columnas.push_back(columna);
            }
            // Maps a row name to a freshly built report window and returns that window's report
            // host; a name no branch knows gives nullptr, which the test's QVERIFY turns into a
            // failure rather than a crash.
            return informeDe(window);
        }
        if (nombre == QLatin1String("centros de costos"))
            return informeDe(new TfrmBalanceCentrosCostos(nullptr));
        return nullptr;
    }

private slots:
    // The books are built once for the whole case and released only in cleanupTestCase.
    void initTestCase() { m_books = std::make_unique<LibrosBalance>(); }
    // Windows are closed first and stray messages are checked afterwards, so any message a row's
    // report left behind fails that row.
    void cleanup() {
        m_windows.cerrar();
        VERIFY_MESSAGES(m_books->strayMessages());
    }
    void cleanupTestCase() { m_books.reset(); }

    // Each row holds a report name and the distinct point sizes expected for its amounts, in
    // ascending order.
    void importesEnCourierNew_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QList<double>>("puntos"); // of the amounts' bands, as laid out
        QTest::newRow("diario") << "diario" << QList<double>{8};
        QTest::newRow("mayor") << "mayor" << QList<double>{8};
        QTest::newRow("sumas y saldos") << "sumas y saldos" << QList<double>{8};
        QTest::newRow("presentación") << "presentación" << QList<double>{6};
        // Rows in 9 points, the line of totals in 8.
        QTest::newRow("comparativo") << "comparativo" << QList<double>{8, 9};
        QTest::newRow("evolutivo") << "evolutivo" << QList<double>{8};
        QTest::newRow("centros de costos") << "centros de costos" << QList<double>{8, 9};
    }

    void importesEnCourierNew() {
        QFETCH(QString, nombre);
        QFETCH(QList<double>, puntos);
        // Only Text items whose trimmed text matches the amount pattern are counted, and each
        // family and size is recorded once. A comparativo with rows at 9 points and totals at 8
        // collects {9, 8}, which sorts to {8, 9}.
        TfrmStandardReport* report = informe(nombre);
        QVERIFY(report);
        const report::PageList pages = report->Prepare();
        QStringList familias;
        QList<double> tamanos;
        for (const report::Page& page : pages.pages)
            for (const report::PageItem& item : page.items)
                if (item.kind == report::PageItem::Kind::Text &&
                    pagechecks::amountPattern().match(item.text.trimmed()).hasMatch()) {
                    if (!familias.contains(item.font.family))
                        familias << item.font.family;
                    if (!tamanos.contains(item.font.pointSize))
                        tamanos << item.font.pointSize;
                }
        // Sorting removes any dependence on the order in which amounts appear on the pages; the
        // expected lists are written ascending to match.
        std::sort(tamanos.begin(), tamanos.end());
        QCOMPARE(familias, QStringList{QStringLiteral("Courier New")});
        QCOMPARE(tamanos, puntos);
        // Amounts must also not overprint any other item on the page.
        QCOMPARE(pagechecks::overprinted(pages), QStringList());

        // The temporary directory, and the PDF inside it, is removed when the test returns.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("informe.pdf"));
        report->ExportToFilter(report::PdfExport(), pdf);
        const QStringList fuentes = pagechecks::pdfFonts(pdf);
        // An empty font list fails with the file's path, so the loop below cannot pass with
        // nothing to check.
        QVERIFY2(!fuentes.isEmpty(), qPrintable(pdf));
        // Each embedded font name must contain LiberationMono, and a failure prints the offending
        // name.
        for (const QString& fuente : fuentes)
            QVERIFY2(fuente.contains(QLatin1String("LiberationMono")), qPrintable(fuente));
    }
};

MARVESTA_TEST_MAIN(tst_ImportesOrdinarios)
#include "tst_ImportesOrdinarios.moc"
