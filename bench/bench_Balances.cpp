// The trial, presentation, comparative, period-by-period (twelve columns) and cost-centre
// balance windows over a year of 1,000,000 entry
// lines, as a user waits for them: from the moment the window is asked for until its grid
// is on screen (transaction, work rows, procedure, best fit, report host), against the
// procedure alone fetched through the data layer in a snapshot transaction of its own; then
// the printed report and its PDF; with the process's peak resident memory, printed beside
// the targets. Each figure is the best of three runs, taken in turns.
//
//     build/bench/bench_Balances [lines]      (default 1000000)

#include "CompleteBook.h"
#include "ProcessMemory.h"
#include "ReportBooks.h"

#include "accounting/framework/StandardReport.h"
#include "accounting/framework/WindowFixture.h"
#include "accounting/reports/BalanceCentrosCostos.h"
#include "accounting/reports/BalanceComparativo.h"
#include "accounting/reports/BalanceEvolutivo.h"
#include "accounting/reports/BalancePresentacion.h"
#include "accounting/reports/BalanceSaldos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Export.h"
#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

double seconds(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e9;
}

// The procedure alone: opened and fetched whole, as the window's data set does, after the
// work rows it reads (inserted outside the measure).
double procedimiento(const QString& select, const QStringList& filasTrabajo = {}) {
    db::Transaction t(*dtaSource->dbConta, db::Transaction::Kind::Snapshot);
    t.start();
    for (const QString& insert : filasTrabajo)
        db::Statement(t, insert).execute();
    db::DataSet ds(t);
    ds.setSelectSql(select);
    QElapsedTimer timer;
    timer.start();
    ds.open();
    ds.last();
    const double elapsed = seconds(timer);
    t.rollback();
    return elapsed;
}

// The window shown with its grid painted; it stays open for the report measures.
template <class Ventana>
double ventana(std::unique_ptr<Ventana>& window, ui::DBGrid* Ventana::*grid,
               const std::function<void(Ventana&)>& preparar) {
    window.reset();
    QElapsedTimer timer;
    timer.start();
    window = std::make_unique<Ventana>(frmMain);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (preparar)
        preparar(*window); // what the filter dialog writes
    window->show();
    ((*window).*grid)->viewport()->repaint();
    return seconds(timer);
}

template <class Ventana>
void medir(const char* nombre, const QString& select, ui::DBGrid* Ventana::*grid,
           const std::function<void(Ventana&)>& preparar = {},
           const QStringList& filasTrabajo = {}) {
    procedimiento(select, filasTrabajo); // the pages of the year in the server's cache
    double solo = 1e9, conVentana = 1e9;
    std::unique_ptr<Ventana> window;
    for (int run = 0; run < 3; ++run) {
        solo = std::min(solo, procedimiento(select, filasTrabajo));
        conVentana = std::min(conVentana, ventana(window, grid, preparar));
    }
    std::printf("%-26s procedure alone %6.2f s   window with its grid %6.2f s   ratio %.2f "
                "(target <= 1.50), %d rows\n",
                nombre, solo, conVentana, conVentana / solo,
                ((*window).*grid)->model()->rowCount());

    QElapsedTimer timer;
    timer.start();
    const report::PageList pages = window->frmInforme->Prepare();
    const double prepared = seconds(timer);
    QTemporaryDir dir;
    timer.restart();
    window->frmInforme->ExportToFilter(report::PdfExport(), dir.filePath(QStringLiteral("b.pdf")));
    std::printf("%-26s printed report %d pages in %.3f s, PDF in %.3f s\n", nombre,
                int(pages.pages.size()), prepared, seconds(timer));
}

} // namespace

int main(int argc, char** argv) try {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    QElapsedTimer timer;
    timer.start();
    WindowFixture program(booksSql(lines) +
                              QStringLiteral("update EMPRESAS set REF_EJERCICIO_ACTUAL = 1 where "
                                             "ID_EMPRESA = 1;\ncommit;\n"),
                          Seeding::Bulk);
    bench::requireLines(program.path(), booksLines(lines));
    std::printf("books: %d lines written in %.1f s\n", lines, seconds(timer));

    medir<TfrmBalanceSaldos>(
        "Balance de Sumas y Saldos",
        QStringLiteral("select * from BALANCE_SALDOS(1, 0, null, null, 0, null, null, 0, null, "
                       "null, 0, null, 0)"),
        &TfrmBalanceSaldos::grdBalanceSaldos);
    medir<TfrmBalancePresentacion>(
        "Balance de Presentación",
        QStringLiteral("select * from BALANCE_PRESENTACION(1, 0, null, null, 0, null, null, 0, "
                       "null, 0)"),
        &TfrmBalancePresentacion::grdBalance);

    medir<TfrmBalanceComparativo>(
        "Balance Comparativo",
        QStringLiteral("select BALANCE_COMPARATIVO.*, (SALDO_COLUMNA2 - SALDO_COLUMNA1) as "
                       "DIFERENCIA from BALANCE_COMPARATIVO(1, 0, null, null, 1, '2026-01-01', "
                       "'2026-06-30', 0, null, 0, 0, null, null, 1, '2026-07-01', '2026-12-31', "
                       "0, null, 0, 0, null, null) where (SALDO_COLUMNA1 <> 0) or "
                       "(SALDO_COLUMNA2 <> 0)"),
        &TfrmBalanceComparativo::grdBalanceComparativo,
        std::function<void(TfrmBalanceComparativo&)>([](TfrmBalanceComparativo& w) {
            w.FiltraFecha = w.Columna2.FiltraFecha = true;
            w.FechaDesde = QDate(2026, 1, 1).startOfDay();
            w.FechaHasta = QDate(2026, 6, 30).startOfDay();
            w.Columna2.FechaDesde = QDate(2026, 7, 1).startOfDay();
            w.Columna2.FechaHasta = QDate(2026, 12, 31).startOfDay();
        }));

    // Twelve monthly columns: one pass over the lines with twelve conditional sums.
    QStringList meses;
    for (int k = 1; k <= 12; ++k)
        meses << QStringLiteral(
                     "insert into TMP_BALANCE_EVOLUTIVO (ID_TMP_BALANCE_EVOLUTIVO, "
                     "ID_TRANSACCION, COLUMNA, FILTRA_NUMERO, FILTRA_FECHA, FECHA_DESDE, "
                     "FECHA_HASTA, FILTRA_TIPOS_ASIENTO, TIPOS_ASIENTO_SIN_CATEGORIZAR, "
                     "FILTRA_ASIENTOS_ESPECIALES) values (gen_id(GEN_TMP_BALANCE_EVOLUTIVO_ID, "
                     "1), current_transaction, %1, 0, 1, '%2', '%3', 0, 0, 0)")
                     .arg(k)
                     .arg(QDate(2026, k, 1).toString(Qt::ISODate),
                          QDate(2026, k, 1).addMonths(1).addDays(-1).toString(Qt::ISODate));
    medir<TfrmBalanceEvolutivo>(
        "Balance Evolutivo (12)",
        QStringLiteral("select * from BALANCE_EVOLUTIVO(1, 0, null, null)"),
        &TfrmBalanceEvolutivo::grdBalanceEvolutivo,
        std::function<void(TfrmBalanceEvolutivo&)>([](TfrmBalanceEvolutivo& w) {
            w.Columnas.clear();
            for (int k = 1; k <= 12; ++k) {
                TFiltrosColumna columna;
                columna.Titulo = QStringLiteral("Mes %1").arg(k);
                columna.SetFechaDesde(QDate(2026, k, 1).startOfDay());
                columna.SetFechaHasta(QDate(2026, k, 1).addMonths(1).addDays(-1).startOfDay());
                w.Columnas.push_back(columna);
            }
        }),
        meses);
    medir<TfrmBalanceCentrosCostos>(
        "Informe Centros de Costos",
        QStringLiteral("select * from INFORME_CENTROS_DE_COSTOS(1, 0, null, null, 0, null, null, "
                       "0, null, null, 0, null, 0)"),
        &TfrmBalanceCentrosCostos::grdCentrosCostos);

    std::printf("peak resident memory of the process: %.1f MiB (target < 512)\n",
                residentKb("VmHWM:") / 1024.0);
    return 0;
} catch (const std::exception& e) {
    return bench::stopped(e);
}
