// The ledger window over a year of 1,000,000 entry lines, as a user waits for it: from
// the moment the window is asked for until the first account's movements are on screen
// (the fetch included), then every account expanded, the printed ledger generated and
// exported to PDF; with the process's peak resident memory, printed beside the targets.
// The procedures themselves, against a plain select of the same lines, are measured by
// bench_ReportProcedures.
//
//     build/bench/bench_Mayor [lines]      (default 1000000)

#include "CompleteBook.h"
#include "ProcessMemory.h"
#include "ReportBooks.h"

#include "accounting/framework/StandardReport.h"
#include "accounting/framework/WindowFixture.h"
#include "accounting/reports/Mayor.h"
#include "platform/db/DataSet.h"
#include "platform/report/Export.h"
#include "platform/ui/Action.h"
#include "platform/ui/MasterDetailGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

double seconds(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e9;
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
    const long startKb = residentKb("VmRSS:");

    timer.restart();
    auto* mayor = new TfrmMayor(frmMain);
    mayor->ExpandirPrimeraCuenta = true;
    mayor->show();
    mayor->grdMayor->viewport()->repaint();
    const double shown = seconds(timer);
    const auto first = mayor->grdMayor->masterDetailModel()->detailRange(0);
    std::printf("ledger window, first account's %d movements on screen: %.2f s (target <= 2.00), "
                "%d accounts, %d movements read so far\n",
                first.count, shown, mayor->grdMayor->masterCount(),
                mayor->dtsMayorMovimientos->fetchedRecordCount());

    std::printf("  resident now %.1f MiB, movements buffered %.1f MiB\n",
                residentKb("VmRSS:") / 1024.0,
                mayor->dtsMayorMovimientos->bufferedBytes() / 1048576.0);

    timer.restart();
    mayor->actExpandirTodo->trigger();
    mayor->grdMayor->viewport()->repaint();
    std::printf("Expandir Todo over %d movements: %.2f s\n",
                mayor->dtsMayorMovimientos->recordCount(), seconds(timer));

    std::printf("  resident now %.1f MiB, movements buffered %.1f MiB\n",
                residentKb("VmRSS:") / 1024.0,
                mayor->dtsMayorMovimientos->bufferedBytes() / 1048576.0);
    timer.restart();
    mayor->actContraerTodo->trigger();
    std::printf("Contraer Todo: %.2f s, resident now %.1f MiB\n", seconds(timer),
                residentKb("VmRSS:") / 1024.0);

    // The document the preview shows, then freed as the preview frees it when closed.
    timer.restart();
    {
        const report::PageList pages = mayor->frmInforme->Prepare();
        std::printf("printed ledger: %d pages in %.2f s, resident now %.1f MiB\n",
                    int(pages.pages.size()), seconds(timer), residentKb("VmRSS:") / 1024.0);
    }

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("mayor.pdf"));
    timer.restart();
    mayor->frmInforme->ExportToFilter(report::PdfExport(), pdf);
    std::printf("PDF export: %.2f s, %.1f MB\n", seconds(timer), QFileInfo(pdf).size() / 1e6);

    std::printf("resident at start %.1f MiB; peak of the process with the open window, its "
                "rows and the printed ledger: %.1f MiB (target < 512)\n",
                startKb / 1024.0, residentKb("VmHWM:") / 1024.0);
    delete mayor;
    return 0;
} catch (const std::exception& e) {
    return bench::stopped(e);
}
