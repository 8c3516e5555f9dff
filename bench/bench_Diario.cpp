// The journal over a year of 1,000,000 entry lines, as a user waits for it, end to end from
// the database:
//   - the anchor: the same lines fetched by a plain data set over INFORME_DIARIO;
//   - the journal window opened until its first entries are on screen (best of three), on
//     that year and on a year of 10,000 lines: under 0.5 s, and the large year within 2x of
//     the small one;
//   - a fresh journal window and the paginated text journal written from it (the lines
//     still to be read come during the run), the two together against the anchor (target:
//     within 2x), since whatever the window reads or sorts before its first screen is part
//     of the wait for the text;
//   - the printed journal generated (what the preview shows) and exported to PDF, with the
//     process's peak resident memory (target: below 512 MiB);
//   - the text journal written again with the rows already read: the peak grows by much
//     less than the file, since the text is streamed, never held.
//
//     build/bench/bench_Diario [lines]      (default 1000000)

#include "CompleteBook.h"
#include "ProcessMemory.h"
#include "ReportBooks.h"

#include "accounting/framework/FileNameEdit.h"
#include "accounting/framework/StandardReport.h"
#include "accounting/framework/WindowFixture.h"
#include "accounting/reports/Diario.h"
#include "accounting/reports/DiarioExportacion.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/report/Export.h"
#include "platform/ui/MasterDetailGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int kSmallYear = 10000;

double seconds(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e9;
}

// Resets the peak resident size to the current one (Linux: "5" to clear_refs).
void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double mib(long kb) {
    return kb / 1024.0;
}

// The program over a year of that many lines, refused unless the year is complete.
std::unique_ptr<WindowFixture> books(int lines) {
    QElapsedTimer timer;
    timer.start();
    auto program = std::make_unique<WindowFixture>(
        booksSql(lines) + QStringLiteral("update EMPRESAS set REF_EJERCICIO_ACTUAL = 1 where "
                                         "ID_EMPRESA = 1;\ncommit;\n"),
        Seeding::Bulk);
    bench::requireLines(program->path(), booksLines(lines));
    std::printf("books: %d lines written in %.1f s\n", booksLines(lines), seconds(timer));
    return program;
}

// The anchor: every line of the journal read from the procedure, every field touched.
double anchor() {
    db::Transaction transaction(*dtaSource->dbConta, db::Transaction::Kind::Snapshot);
    transaction.start();
    db::DataSet rows(transaction);
    rows.setSelectSql(QStringLiteral("select * from INFORME_DIARIO(:ID_EJERCICIO, 0, null, "
                                     "null, 0, null, null, 0, null, 0)"));
    rows.params().set(QStringLiteral("ID_EJERCICIO"), 1);
    QElapsedTimer timer;
    timer.start();
    rows.open();
    qint64 touched = 0;
    for (rows.first(); !rows.eof(); rows.next())
        for (int f = 0; f < rows.fieldCount(); ++f)
            touched += rows.field(f).isNull() ? 0 : 1;
    const double fetch = seconds(timer);
    std::printf("anchor: %d lines fetched from INFORME_DIARIO in %.2f s (%lld values)\n",
                rows.recordCount(), fetch, touched);
    transaction.commit();
    return fetch;
}

struct Opening {
    double seconds = 0;
    int shown = 0;   // entries the grid holds
    int entries = 0; // entries and lines read from the procedures so far
    int lines = 0;
};

// From the window asked for until its first entries are on screen, the first one expanded.
Opening open(TfrmDiario*& window) {
    QElapsedTimer timer;
    timer.start();
    window = new TfrmDiario(frmMain);
    window->show();
    window->grdDiario->expandMaster(0);
    window->grdDiario->viewport()->repaint();
    return {seconds(timer), window->grdDiario->masterDetailModel()->rowCount(),
            window->dtsDiarioAsientos->fetchedRecordCount(),
            window->dtsDiarioMovimientos->fetchedRecordCount()};
}

// The best of three openings, each window closed after it.
Opening firstScreen() {
    Opening best;
    for (int run = 0; run < 3; ++run) {
        TfrmDiario* window = nullptr;
        const Opening opening = open(window);
        delete window;
        if (run == 0 || opening.seconds < best.seconds)
            best = opening;
    }
    return best;
}

} // namespace

int main(int argc, char** argv) try {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;

    Opening small;
    {
        const auto program = books(kSmallYear);
        anchor(); // the year in the server's cache, as for the large year below
        small = firstScreen();
    }
    const auto program = books(lines);
    const double fetch = anchor();
    const Opening large = firstScreen();
    std::printf("journal window, first entries on screen (best of 3): %.3f s at %d lines, %.3f s "
                "at %d lines (target < 0.500 s); ratio %.2f (target <= 2.00); %d entries shown, "
                "%d entries and %d lines read so far\n",
                small.seconds, booksLines(kSmallYear), large.seconds, booksLines(lines),
                large.seconds / small.seconds, large.shown, large.entries, large.lines);

    resetPeak();
    const long startKb = residentKb("VmRSS:");
    TfrmDiario* window = nullptr;
    const Opening opening = open(window);
    QTemporaryDir dir;
    auto* exportacion = qobject_cast<TfrmDiarioExportacion*>(window->frmExportacion.data());
    const QString text = dir.filePath(QStringLiteral("Informe Diario.txt"));
    exportacion->edtGuardarEn->setFileName(text);
    QElapsedTimer timer;
    timer.start();
    exportacion->ExportarTexto();
    const double written = seconds(timer);
    std::printf("fresh window %.2f s + text journal (64 lines a page) %.2f s = %.2f s, %.1f MB; "
                "%.2fx the anchor (target <= 2.00)\n",
                opening.seconds, written, opening.seconds + written, QFileInfo(text).size() / 1e6,
                (opening.seconds + written) / fetch);

    std::printf("rows held: entries %.1f MiB, lines %.1f MiB; resident %.1f MiB\n",
                window->dtsDiarioAsientos->bufferedBytes() / 1048576.0,
                window->dtsDiarioMovimientos->bufferedBytes() / 1048576.0,
                mib(residentKb("VmRSS:")));
    {
        timer.restart();
        const report::PageList pages = window->frmInforme->Prepare();
        std::printf("printed journal (preview's pages): %d pages in %.2f s, %.1f MiB held; "
                    "peak so far %.1f MiB\n",
                    int(pages.pages.size()), seconds(timer), pages.pages.heapBytes() / 1048576.0,
                    mib(residentKb("VmHWM:")));
    }

    const QString pdf = dir.filePath(QStringLiteral("Informe Diario.pdf"));
    timer.restart();
    window->frmInforme->ExportToFilter(report::PdfExport(), pdf);
    std::printf("PDF export: %.2f s, %.1f MB\n", seconds(timer), QFileInfo(pdf).size() / 1e6);
    std::printf("resident before the window %.1f MiB; peak with the open window, its rows, the "
                "printed journal and the PDF: %.1f MiB (target < 512)\n",
                mib(startKb), mib(residentKb("VmHWM:")));

    resetPeak();
    const long beforeKb = residentKb("VmRSS:");
    timer.restart();
    exportacion->ExportarTexto();
    std::printf("text journal again, rows in memory: %.2f s; peak grew by %.1f MiB for a "
                "%.1f MiB file (no copy of the text held)\n",
                seconds(timer), mib(residentKb("VmHWM:") - beforeKb),
                QFileInfo(text).size() / 1048576.0);
    delete window;
    return 0;
} catch (const std::exception& e) {
    return bench::stopped(e);
}
