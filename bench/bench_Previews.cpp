// The journal and the ledger windows over a year of 1,000,000 entry lines, both open with
// their previews up at the same time, as a user may leave them: the process's peak resident
// memory, printed beside the 512 MiB bound, and what holds it (the rows each window has
// read, the pages of each preview).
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
#include <malloc.h>

namespace {

double seconds(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e9;
}

double mib(long kb) {
    return kb / 1024.0;
}

// A window's report generated into a document and shown in the program's preview window,
// which stays open; the last page and the first are drawn, as a user pages through.
struct Vista {
    std::unique_ptr<report::Document> document;
    TfrmPrevisualizar* ventana = nullptr;
};

Vista previsualizar(TfrmStandardReport& informe, const char* name) {
    QElapsedTimer timer;
    timer.start();
    Vista vista;
    vista.document =
        std::make_unique<report::Document>(informe.Prepare(), &informe.Report.printerSettings());
    vista.ventana = TfrmPrevisualizar::CreatePreview(nullptr, vista.document.get());
    vista.ventana->show();
    auto* preview = vista.ventana->findChild<report::PreviewWidget*>(QStringLiteral("QRPreview"));
    preview->setPageNumber(preview->pageCount());
    preview->viewport()->repaint();
    preview->setPageNumber(1);
    preview->viewport()->repaint();
    const struct mallinfo2 heap = mallinfo2();
    std::printf("%s previewed: %d pages in %.2f s, pages hold %.1f MiB; resident now %.1f MiB "
                "(heap in use %.1f MiB, free in the heap %.1f MiB), peak so far %.1f MiB\n",
                name, vista.document->pageCount(), seconds(timer),
                vista.document->pageList().pages.heapBytes() / 1048576.0, mib(residentKb("VmRSS:")),
                heap.uordblks / 1048576.0, heap.fordblks / 1048576.0, mib(residentKb("VmHWM:")));
    return vista;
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
    std::printf("resident before the windows %.1f MiB; peak with both windows and both previews "
                "open: %.1f MiB (bound 512)\n",
                mib(startKb), mib(residentKb("VmHWM:")));
    delete vistaMayor.ventana;
    delete vistaDiario.ventana;
    delete mayor;
    delete diario;
    return 0;
} catch (const std::exception& e) {
    return bench::stopped(e);
}
