// Start-up time of Marvesta on the embedded engine: from the start of a new process to the
// main window shown with its company and fiscal year restored, on an empty database and on
// one with 1,000,000 entry lines. Each figure is the median of several runs of a child
// process (this same program with --child), which prints "listo" once the window is up.
#include "CompleteBook.h"
#include "support/ProgramFolderFixture.h"
#include "support/TestDatabase.h"

#include "accounting/datamodule/Source.h"
#include "accounting/mainwindow/Main.h"
#include "accounting/mainwindow/Startup.h"
#include "platform/ui/Application.h"
#include "platform/ui/StatusBar.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// One company whose current year is 1, with two accounts; both databases get this seed, so the
// large one differs from the empty one only by its entries.
const char* const seed = R"(
insert into EMPRESAS (ID_EMPRESA, NOMBRE, CUIT) values (1, 'Empresa de Prueba', '30-00000000-0');
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,
  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (1, 1, '2024', '2024-01-01', '2024-12-31', 0, 0, 6, 0);
update EMPRESAS set REF_EJERCICIO_ACTUAL = 1 where ID_EMPRESA = 1;
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION) values (1, 1, 1, '110100', 'Caja', 1, 1, 0, 0);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION) values (2, 1, 4, '410100', 'Ventas', 1, 2, 0, 0);
)";

// 500,000 balanced entries of two lines each.
const char* const bulk = R"(
set term ^ ;
execute block as
  declare variable i integer = 1;
begin
  while (i <= 500000) do
  begin
    insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, VALIDO, NUMERO, FECHA, CONCEPTO)
      values (:i, 1, 1, :i, dateadd(mod(:i, 365) day to date '2024-01-01'), 'Venta');
    insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, DEBE)
      values (2 * :i - 1, :i, 1, 100.00);
    insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, HABER)
      values (2 * :i, :i, 2, 100.00);
    i = i + 1;
  end
end^
set term ; ^
)";

// Runs in the child process: it builds and shows the main window, and it prints the "listo" line
// the parent waits for only once the window is exposed and a fiscal year is active.
int runChild(int argc, char** argv) {
    ui::Application application(argc, argv);
    InitMarvesta();
    // argv[2] is the program folder the parent prepared; it is set before the window is built, so
    // start-up reads that folder's configuration.
    os::ProgramFolder::setPath(QString::fromLocal8Bit(argv[2]));
    auto window = std::make_unique<TfrmMain>();
    window->showMaximized();
    // A failure never prints "listo", so the parent stops with this stderr text.
    if (!QTest::qWaitForWindowExposed(window.get()) || !dtaSource->EjercicioActivo) {
        std::fprintf(stderr, "the main window did not come up with its year: %s\n",
                     qPrintable(window->StatusBar->panelText(1)));
        return 1;
    }
    std::printf("listo %s | %s\n", qPrintable(window->StatusBar->panelText(0)),
                qPrintable(window->StatusBar->panelText(1)));
    // stdout is a pipe here; flushing lets the parent see "listo" now, not at exit, so child
    // teardown is kept out of the time.
    std::fflush(stdout);
    return 0;
}

// Each run is timed from launching the process to the first sight of "listo", so process creation
// and library loading count too.
double medianStartMs(const QString& folder, int runs) {
    QList<double> times;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), folder});
        if (!child.waitForStarted(10000))
            qFatal("cannot start the child process");
        QByteArray out;
        // Output is collected across reads, since "listo" may arrive split between two chunks; the
        // loop also ends if the child exits without it.
        while (!out.contains("listo") && child.state() != QProcess::NotRunning) {
            child.waitForReadyRead(100);
            out += child.readAllStandardOutput();
        }
        // Taken before waiting for the child to finish, so its shutdown is not measured.
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        child.waitForFinished(30000);
        if (!out.contains("listo"))
            qFatal("start-up failed: %s", child.readAllStandardError().constData());
        times.append(ms);
    }
    std::sort(times.begin(), times.end());
    // With 7 runs the sorted index is 3, the fourth time; for an even count this takes the upper
    // of the two middle ones.
    return times[times.size() / 2];
}

// The configuration points the child at this database and company 1, which the window restores at
// start-up.
void prepare(const ProgramFolderFixture& folder, const TestDatabase& database) {
    folder.writeConfig("[BASE_DE_DATOS]\nPATH=" + database.path().toUtf8() +
                       "\n[GENERAL]\nEMPRESA_ACTUAL=1\n");
}

} // namespace

int main(int argc, char** argv) try {
    // The child is this program run again with "--child" and a folder, which medianStartMs passes.
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);

    // Set before any process starts; children inherit the environment, so every window is drawn
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication application(argc, argv);
    constexpr int runs = 7;

    TestDatabase empty;
    empty.runSql(QString::fromUtf8(seed));
    ProgramFolderFixture emptyFolder;
    prepare(emptyFolder, empty);
    const double emptyMs = medianStartMs(emptyFolder.path(), runs);
    std::printf("start-up, empty database:            %8.1f ms (median of %d)\n", emptyMs, runs);

    TestDatabase large;
    large.runSql(QString::fromUtf8(seed));
    QElapsedTimer fill;
    fill.start();
    // 500,000 entries of two lines each give the 1,000,000 lines checked next, before anything is
    // timed.
    large.runSql(QString::fromUtf8(bulk), Seeding::Bulk);
    bench::requireLines(large.path(), 1000000);
    std::printf("(1,000,000 entry lines written in %.1f s)\n",
                static_cast<double>(fill.elapsed()) / 1000.0);
    ProgramFolderFixture largeFolder;
    prepare(largeFolder, large);
    const double largeMs = medianStartMs(largeFolder.path(), runs);
    std::printf("start-up, 1,000,000 entry lines:     %8.1f ms (median of %d)\n", largeMs, runs);
    // Above 1 when start-up grows with the size of the book.
    std::printf("ratio large / empty:                 %8.2f\n", largeMs / emptyMs);
    return 0;
} catch (const std::exception& e) {
    return bench::stopped(e);
}
