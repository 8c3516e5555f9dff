// Opening the company, fiscal-year and picker windows over 10,000 rows, against the bare
// select of the same rows through the data layer (the anchor), measured in the same run.

#include "CompleteBook.h"
#include "support/MessageRecorder.h"
#include "support/ProgramFolderFixture.h"
#include "support/TestDatabase.h"

#include "accounting/datamodule/Source.h"
#include "accounting/mainwindow/Main.h"
#include "accounting/mainwindow/Splash.h"
#include "accounting/masterdata/Ejercicios.h"
#include "accounting/masterdata/Empresas.h"
#include "accounting/masterdata/SeleccionarEjercicioActual.h"
#include "accounting/masterdata/SeleccionarEmpresaActual.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"

#include <QElapsedTimer>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Every seeding check, window check and anchor check compares against this count; the seed inserts
// exactly this many companies and fiscal years.
constexpr int Rows = 10000;
// Odd, so with 7 sorted times the median is times[3], the fourth, with three runs on each side.
constexpr int Runs = 7;

// Times each call on its own timer, sorts the Runs durations in milliseconds and returns the
// middle one, so one slow outlier cannot move the figure.
double medianMs(const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The anchor opens its own transaction, select, open, close and commit, so each timed run pays the
// whole data-layer round trip and no window work.
void bareSelect(const QString& sql, bool withCompany) {
    db::Transaction transaction(*dtaSource->dbConta);
    transaction.start();
    db::DataSet set(transaction);
    set.setSelectSql(sql);
    // Pass true only for selects that name :ID_EMPRESA; company 1 holds every seeded fiscal year,
    // so these selects also return Rows rows.
    if (withCompany)
        set.params().set(QStringLiteral("ID_EMPRESA"), 1);
    set.open();
    // qFatal ends the process, so a short seed can never produce a flattering ratio.
    if (set.recordCount() < Rows)
        qFatal("expected %d rows, got %d", Rows, set.recordCount());
    set.close();
    transaction.commit();
}

// Opens the window, lets it paint, scrolls its grid to the end and back, then closes it.
template <typename Window> void openWindow() {
    auto* window = new Window(frmMain);
    window->show();
    // Lets the show and first paint run before the count is read; all of this lies inside the time
    // medianMs measures.
    QCoreApplication::processEvents();
    // At least Rows rows must reach the grid's model, so a window that loads only part of its rows
    // fails instead of timing fast.
    if (window->grdGeneric->model()->rowCount() < Rows)
        qFatal("the window shows %d rows", window->grdGeneric->model()->rowCount());
    window->close();
    delete window;
}

// The window opens and paints once outside the timing; only the scroll-and-repaint pairs are
// measured, and repaint draws at once so each scroll's painting falls inside the timed span.
template <typename Window> double scrollMs() {
    auto* window = new Window(frmMain);
    window->show();
    QCoreApplication::processEvents();
    const double ms = medianMs([&] {
        window->grdGeneric->scrollToBottom();
        window->grdGeneric->repaint();
        window->grdGeneric->scrollToTop();
        window->grdGeneric->repaint();
    });
    window->close();
    delete window;
    return ms;
}

// For example, a 250 ms window against a 30 ms select gives 8.33 and "ok"; 300 ms against 30 ms
// gives exactly 10 and "TOO SLOW".
void report(const char* what, double windowMs, double anchorMs) {
    const double ratio = windowMs / anchorMs;
    std::printf("%-40s %8.1f ms   bare select %7.1f ms   ratio %5.2f  %s\n", what, windowMs,
                anchorMs, ratio, ratio < 10.0 ? "ok (< 10)" : "TOO SLOW (>= 10)");
}

} // namespace

int main(int argc, char** argv) try {
    // Must be set before the application object is built, which picks the platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.0.0"));
    MessageRecorder messages; // no box may wait for a user

    TestDatabase database;
    // One execute block fills both tables; %1 becomes Rows, and every fiscal year goes to company
    // 1.
    database.runSql(QStringLiteral(R"(
set term ^ ;
execute block as
declare i integer = 1;
begin
  while (i <= %1) do
  begin
    insert into EMPRESAS (ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT)
      values (:i, 'Empresa ' || :i, null, '30-' || lpad(:i, 8, '0') || '-1');
    insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,
      VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
      values (:i, 1, 'Ejercicio ' || :i, dateadd(:i day to date '2000-01-01'), dateadd(:i + 300 day to date '2000-01-01'),
              0, 1, 6, 1);
    i = i + 1;
  end
end^
set term ; ^
)")
                        .arg(Rows),
                    Seeding::Bulk);
    bench::requireRows(database.path(), QStringLiteral("select count(*) from EMPRESAS"), Rows,
                       "companies");
    bench::requireRows(database.path(), QStringLiteral("select count(*) from EJERCICIOS"), Rows,
                       "fiscal years");
    ProgramFolderFixture folder;
    // Points the program at the seeded database and makes company 1, the one with every fiscal
    // year, the current one.
    folder.writeConfig("[BASE_DE_DATOS]\nPATH=" + database.path().toUtf8() +
                       "\n[GENERAL]\nEMPRESA_ACTUAL=1\n");
    // Built before any window opens, since each window is created with frmMain as its parent.
    TfrmMain main;
    if (frmSplash)
        frmSplash->close();

    const QString empresas = QStringLiteral("select * from EMPRESAS");
    const QString ejercicios =
        QStringLiteral("select * from EJERCICIOS\nwhere REF_EMPRESA = :ID_EMPRESA");
    const QString elegirEmpresa = QStringLiteral("select ID_EMPRESA, NOMBRE, CUIT from EMPRESAS");
    const QString elegirEjercicio =
        QStringLiteral("select ID_EJERCICIO, DESCRIPCION, FECHA_INICIO, FECHA_FIN from EJERCICIOS\n"
                       "where REF_EMPRESA = :ID_EMPRESA");
    openWindow<TfrmEmpresas>(); // warm-up: first paint, fonts, prepared plans
    // The anchor's first run is also kept out of the medians.
    bareSelect(empresas, false);

    std::printf("%d rows, median of %d runs\n", Rows, Runs);
    // Both medians are taken before report prints; C++ leaves unspecified which of the two
    // arguments is evaluated first.
    report("open TfrmEmpresas", medianMs(openWindow<TfrmEmpresas>),
           medianMs([&] { bareSelect(empresas, false); }));
    report("open TfrmEjercicios", medianMs(openWindow<TfrmEjercicios>),
           medianMs([&] { bareSelect(ejercicios, true); }));
    report("open TfrmSeleccionarEmpresaActual", medianMs(openWindow<TfrmSeleccionarEmpresaActual>),
           medianMs([&] { bareSelect(elegirEmpresa, false); }));
    report("open TfrmSeleccionarEjercicioActual",
           medianMs(openWindow<TfrmSeleccionarEjercicioActual>),
           medianMs([&] { bareSelect(elegirEjercicio, true); }));
    // The scroll figures are printed with no anchor and no bound.
    std::printf("%-40s %8.1f ms\n", "scroll TfrmEmpresas end and back", scrollMs<TfrmEmpresas>());
    std::printf("%-40s %8.1f ms\n", "scroll company picker end and back",
                scrollMs<TfrmSeleccionarEmpresaActual>());
    // Unexpected messages are printed, but the exit code stays 0.
    if (!messages.allAsExpected())
        std::printf("unexpected messages: %s\n", qPrintable(messages.problems()));
    return 0;
} catch (const std::exception& e) {
    return bench::stopped(e);
}
