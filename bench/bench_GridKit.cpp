// The editable lines grid over 100,000 entry lines read from the database: scrolling to the
// last line and back by keys, and the footer sums computed anew after a line changes.

#include "CompleteBook.h"
#include "support/ConnectedDatabase.h"
#include "support/MessageRecorder.h"
#include "support/SampleData.h"

#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"

#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Entry 1 gets these lines with ids 100 to 100 + Lines - 1, besides the sample entry's two lines.
// The data set therefore holds Lines + 2 rows, and the last zero-based row is Lines + 1 (100001).
constexpr int Lines = 100000;
constexpr int Runs = 7;
constexpr double TargetMs = 50.0;

// Times each call of run separately, sorts the times and returns the middle one. With Runs = 7
// that is index 3, so one slow or fast run at each end cannot move the figure.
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

// Finds the /proc/self/status line that starts with key and returns the first number after it, in
// kB. For example, "VmHWM:   523412 kB" gives 523412. Returns -1 if the file cannot be read or no
// line has the key.
long residentKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Only a press is sent, with no release. sendEvent delivers it synchronously, so the grid has
// handled the key before this returns.
void pressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(widget, &press);
}

// A figure equal to TargetMs counts as too slow, since the comparison is strict.
void report(const char* what, double ms) {
    std::printf("%-44s %8.1f ms   target < %.0f ms  %s\n", what, ms, TargetMs,
                ms < TargetMs ? "ok" : "TOO SLOW");
}

} // namespace

int main(int argc, char** argv) try {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    MessageRecorder messages; // no box may wait for a user

    ConnectedDatabase database(sampleBooksSql() + QStringLiteral(R"(
set term ^ ;
execute block as
declare i integer = 0;
begin
  while (i < %1) do
  begin
    insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER)
      values (100 + :i, 1, 3 + mod(:i, 3), 'Línea ' || :i,
              iif(mod(:i, 2) = 0, 12.34, null), iif(mod(:i, 2) = 1, 12.34, null));
    i = i + 1;
  end
end^
set term ; ^
)")
                                                      .arg(Lines),
                               Seeding::Bulk);
    // Refuses to run unless the file holds all the generated lines plus the sample entry's two.
    bench::requireLines(database.file.path(), Lines + 2); // and the sample entry's two
    db::Transaction transaction(database.database);
    transaction.start();
    db::DataSet cuentas(transaction);
    // The postable accounts, ordered by code, feed the lookups of both account columns.
    cuentas.setSelectSql(QStringLiteral("select ID_CUENTA, CODIGO, DESCRIPCION from CUENTAS "
                                        "where IMPUTABLE = 1 order by CODIGO"));
    cuentas.open();
    db::DataSet movimientos(transaction);
    movimientos.setSelectSql(QStringLiteral(
        "select * from MOVIMIENTOS_ASIENTO where REF_ASIENTO = 1 order by ID_MOVIMIENTO"));
    // Only DEBE is written back, keyed by the row's old id, which is enough for the footer test's
    // edits to post.
    movimientos.setModifySql(QStringLiteral(
        "update MOVIMIENTOS_ASIENTO set DEBE = :DEBE where ID_MOVIMIENTO = :OLD_ID_MOVIMIENTO"));
    QElapsedTimer opening;
    opening.start();
    movimientos.open();
    const double openMs = opening.nsecsElapsed() / 1e6;
    // qFatal aborts the process, so no figures are printed over a partial load.
    if (movimientos.recordCount() < Lines)
        qFatal("expected %d lines, got %d", Lines, movimientos.recordCount());

    ui::DataSource source(&movimientos);
    ui::GridLookup lookup{&cuentas,
                          QStringLiteral("ID_CUENTA"),
                          QStringLiteral("CODIGO"),
                          {{QStringLiteral("Código"), QStringLiteral("CODIGO"), 80},
                           {QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), 220}},
                          350};
    // Same source and key as lookup; only the shown field differs, so the second column shows the
    // description for the same REF_CUENTA.
    ui::GridLookup byName = lookup;
    byName.displayField = QStringLiteral("DESCRIPCION");
    ui::DBGrid grid;
    grid.setEditable(true);
    // Columns are indexed from 0, so Debe and Haber, the summed ones, are footer columns 3 and 4.
    grid.setColumns({
        {.caption = QStringLiteral("Código"),
         .field = QStringLiteral("REF_CUENTA"),
         .width = 85,
         .kind = ui::GridColumn::Kind::Lookup,
         .lookup = lookup},
        {.caption = QStringLiteral("Cuenta"),
         .field = QStringLiteral("REF_CUENTA"),
         .width = 200,
         .kind = ui::GridColumn::Kind::Lookup,
         .name = QStringLiteral("REF_CUENTA2"),
         .lookup = byName},
        {.caption = QStringLiteral("Leyenda"), .field = QStringLiteral("LEYENDA"), .width = 250},
        {.caption = QStringLiteral("Debe"),
         .field = QStringLiteral("DEBE"),
         .width = 80,
         .kind = ui::GridColumn::Kind::Amount,
         .footerSum = true},
        {.caption = QStringLiteral("Haber"),
         .field = QStringLiteral("HABER"),
         .width = 80,
         .kind = ui::GridColumn::Kind::Amount,
         .footerSum = true},
    });
    grid.setDataSource(&source);
    grid.setFooterVisible(true);
    grid.resize(760, 500);
    grid.show();
    QCoreApplication::processEvents();
    grid.setFocus();

    const double scrollMs = medianMs([&] {
        pressKey(&grid, Qt::Key_End, Qt::ControlModifier);
        // repaint paints at once, so drawing the rows at the far end falls inside the timed run.
        grid.repaint();
        // Ctrl+End must land on index Lines + 1; any other row means the keys did not move the
        // data set as expected.
        if (movimientos.currentRow() != Lines + 1)
            qFatal("Ctrl+End reached line %d", movimientos.currentRow());
        pressKey(&grid, Qt::Key_Home, Qt::ControlModifier);
        grid.repaint();
        if (movimientos.currentRow() != 0)
            qFatal("Ctrl+Home reached line %d", movimientos.currentRow());
    });

    db::Field& debe = movimientos.field(QStringLiteral("DEBE"));
    int step = 0;
    const double footerMs = medianMs([&] {
        // One line's debit changes; the footer's sums are computed over every line again.
        movimientos.setCurrentRow(0);
        movimientos.edit();
        // step grows on every run, so each post writes a value different from the one already
        // there.
        debe.setValue(db::Decimal::fromUnits(100 + ++step, 2));
        movimientos.post();
        // Reading the footer text after the post puts the recomputed sum inside the timing; an
        // empty text aborts.
        const QString text = grid.footerText(3);
        if (text.isEmpty())
            qFatal("no footer sum");
    });

    std::printf("%d lines (+2 of the sample entry), median of %d runs\n", Lines, Runs);
    std::printf("%-44s %8.1f ms\n", "open the lines data set (not part of the target)", openMs);
    report("scroll to the last line and back (Ctrl+End, Ctrl+Home)", scrollMs);
    report("change one line and recompute the footer", footerMs);
    std::printf("footer: Debe %s, Haber %s\n", qPrintable(grid.footerText(3)),
                qPrintable(grid.footerText(4)));
    std::printf("peak resident memory of the process: %.1f MB\n", residentKb("VmHWM:") / 1024.0);
    // Rolls back the posted DEBE edits instead of committing them.
    transaction.rollback();
    // MessageRecorder keeps the messages shown during the run; any it did not expect are printed,
    // but the exit code stays 0.
    if (!messages.allAsExpected())
        std::printf("unexpected messages: %s\n", qPrintable(messages.problems()));
    return 0;
} catch (const std::exception& e) {
    return bench::stopped(e);
}
