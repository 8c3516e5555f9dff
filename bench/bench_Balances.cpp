// The trial balance and the presentation balance windows over a year of 1,000,000 entry
// lines, as a user waits for them: from the moment the window is asked for until its grid
// is on screen (transaction, work rows, procedure, best fit, report host), against the
// procedure alone fetched through the data layer in a snapshot transaction of its own; then
// the printed report and its PDF; with the process's peak resident memory, printed beside
// the targets. Each figure is the best of three runs, taken in turns.
//
//     build/bench/bench_Balances [lines]      (default 1000000)

#include "ProcessMemory.h"
#include "ReportBooks.h"

#include "accounting/framework/StandardReport.h"
#include "accounting/framework/WindowFixture.h"
#include "accounting/reports/BalancePresentacion.h"
#include "accounting/reports/BalanceSaldos.h"
#include "platform/db/DataSet.h"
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

// The procedure alone: opened and fetched whole, as the window's data set does.
double procedimiento(const QString& select) {
    db::Transaction t(*dtaSource->dbConta, db::Transaction::Kind::Snapshot);
    t.start();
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
double ventana(std::unique_ptr<Ventana>& window, ui::DBGrid* Ventana::*grid) {
    window.reset();
    QElapsedTimer timer;
    timer.start();
    window = std::make_unique<Ventana>(frmMain);
    window->show();
    ((*window).*grid)->viewport()->repaint();
    return seconds(timer);
}

template <class Ventana>
void medir(const char* nombre, const QString& select, ui::DBGrid* Ventana::*grid) {
    procedimiento(select); // the pages of the year in the server's cache, for both
    double solo = 1e9, conVentana = 1e9;
    std::unique_ptr<Ventana> window;
    for (int run = 0; run < 3; ++run) {
        solo = std::min(solo, procedimiento(select));
        conVentana = std::min(conVentana, ventana(window, grid));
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

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    QElapsedTimer timer;
    timer.start();
    WindowFixture program(booksSql(lines) +
                          QStringLiteral("update EMPRESAS set REF_EJERCICIO_ACTUAL = 1 where "
                                         "ID_EMPRESA = 1;\ncommit;\n"));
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

    std::printf("peak resident memory of the process: %.1f MiB (target < 512)\n",
                residentKb("VmHWM:") / 1024.0);
    return 0;
}
