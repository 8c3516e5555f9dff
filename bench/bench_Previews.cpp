// The journal and the ledger windows over a year of 1,000,000 entry lines, both open with
// their previews up at the same time, as a user may leave them: the process's peak resident
// memory, printed beside the 512 MiB bound, and what holds it (the rows each window has
// read, the pages of each preview); the time each report takes to generate, and the part
// of it the page store takes (every page appended again to an empty store once the peak
// is read), beside the bound that keeps the store from weighing on generation.
//
//     build/bench/bench_Previews [lines]      (default 1000000)

#include "CompleteBook.h"
#include "ProcessMemory.h"
#include "ReportBooks.h"

#include "accounting/framework/Previsualizar.h"
#include "accounting/framework/StandardReport.h"
#include "accounting/framework/WindowFixture.h"
#include "accounting/reports/Diario.h"
#include "accounting/reports/Mayor.h"
#include "platform/db/DataSet.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWidget.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <ctime>
#include <malloc.h>

namespace {

double seconds(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e9;
}

double mib(long kb) {
    return kb / 1024.0;
}

// CPU time of this thread, which generates the pages: less swayed than the clock by other
// work on a shared machine.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// A window's report generated into a document and shown in the program's preview window,
// which stays open; the last page and the first are drawn, as a user pages through.
struct Vista {
    std::unique_ptr<report::Document> document;
    TfrmPrevisualizar* ventana = nullptr;
    double generation = 0; // CPU seconds
};

// The store's part of a generation should stay small: generation time includes it.
constexpr double storeShareBound = 0.15;

Vista previsualizar(TfrmStandardReport& informe, const char* name) {
    const struct mallinfo2 before = mallinfo2();
    std::printf("%s: before generating, resident %.1f MiB, heap in use %.1f MiB (mapped %.1f "
                "MiB)\n",
                name, mib(residentKb("VmRSS:")), before.uordblks / 1048576.0,
                before.hblkhd / 1048576.0);
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuSeconds();
    report::PageList pages = informe.Prepare();
    std::printf("%s generated: %lld pages in %.2f s (CPU %.2f s)\n", name,
                qlonglong(pages.pages.size()), seconds(timer), cpuSeconds() - cpu);
    Vista vista;
    vista.generation = cpuSeconds() - cpu;
    vista.document =
        std::make_unique<report::Document>(std::move(pages), &informe.Report.printerSettings());
    vista.ventana = TfrmPrevisualizar::CreatePreview(nullptr, vista.document.get());
    vista.ventana->show();
    auto* preview = vista.ventana->findChild<report::PreviewWidget*>(QStringLiteral("QRPreview"));
    preview->setPageNumber(preview->pageCount());
    preview->viewport()->repaint();
    preview->setPageNumber(1);
    preview->viewport()->repaint();
    const struct mallinfo2 heap = mallinfo2();
    std::printf("%s previewed: %d pages in %.2f s, pages hold %.1f MiB; resident now %.1f MiB "
                "(heap in use %.1f MiB, mapped %.1f MiB, free in the heap %.1f MiB), peak so far "
                "%.1f MiB\n",
                name, vista.document->pageCount(), seconds(timer),
                vista.document->pageList().pages.heapBytes() / 1048576.0, mib(residentKb("VmRSS:")),
                heap.uordblks / 1048576.0, heap.hblkhd / 1048576.0, heap.fordblks / 1048576.0,
                mib(residentKb("VmHWM:")));
    return vista;
}

// The CPU time of appending every page of the document to an empty store, and of reading
// every page back from it: what the store itself costs generation and paging.
void medirAlmacen(const Vista& vista, const char* name) {
    const report::PageStore& pages = vista.document->pageList().pages;
    report::PageStore copy;
    double append = 0;
    for (const report::Page& page : pages) {
        const double cpu = cpuSeconds();
        copy.append(page);
        append += cpuSeconds() - cpu;
    }
    const double cpu = cpuSeconds();
    qsizetype items = 0;
    for (const report::Page& page : copy)
        items += page.items.size();
    const double read = cpuSeconds() - cpu;
    const double share = append / vista.generation;
    std::printf("%s pages stored in %.2f s CPU: %.1f %% of its generation (bound %.0f %%) %s; "
                "%lld items read back in %.2f s (%.0f us a page)\n",
                name, append, 100 * share, 100 * storeShareBound,
                share < storeShareBound ? "ok" : "OVER", qlonglong(items), read,
                1e6 * read / double(copy.size()));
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
    auto* diario = new TfrmDiario(frmMain);
    diario->show();
    std::printf("journal window open: %.2f s, resident %.1f MiB\n", seconds(timer),
                mib(residentKb("VmRSS:")));
    const Vista vistaDiario = previsualizar(*diario->frmInforme, "journal");

    timer.restart();
    auto* mayor = new TfrmMayor(frmMain);
    mayor->ExpandirPrimeraCuenta = true;
    mayor->show();
    std::printf("ledger window open: %.2f s\n", seconds(timer));
    const Vista vistaMayor = previsualizar(*mayor->frmInforme, "ledger");

    std::printf("rows held: journal entries %.1f MiB, journal lines %.1f MiB, ledger accounts "
                "%.1f MiB, ledger movements %.1f MiB\n",
                diario->dtsDiarioAsientos->bufferedBytes() / 1048576.0,
                diario->dtsDiarioMovimientos->bufferedBytes() / 1048576.0,
                mayor->dtsMayorCuentas->bufferedBytes() / 1048576.0,
                mayor->dtsMayorMovimientos->bufferedBytes() / 1048576.0);
    const double peak = mib(residentKb("VmHWM:"));
    std::printf("resident before the windows %.1f MiB; peak with both windows and both previews "
                "open: %.1f MiB (bound 512 MiB) %s\n",
                mib(startKb), peak, peak < 512 ? "ok" : "OVER");
    std::printf("generation: journal %.2f s, ledger %.2f s CPU\n", vistaDiario.generation,
                vistaMayor.generation);
    medirAlmacen(vistaDiario, "journal");
    medirAlmacen(vistaMayor, "ledger");
    delete vistaMayor.ventana;
    delete vistaDiario.ventana;
    delete mayor;
    delete diario;
    return 0;
} catch (const std::exception& e) {
    return bench::stopped(e);
}
