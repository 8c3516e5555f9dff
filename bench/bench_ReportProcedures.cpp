// The report procedures over a year of 1,000,000 entry lines, each fetched whole through
// the data layer as its window does, against the anchor: the fastest of the plain selects
// a developer would write by hand for the same rows, each timed in the same run (best of
// three, procedure and anchors in turns) and shown with the plan the server chose for it,
// printed beside the targets. The per-account anchors are aggregate-first: the lines read
// in one pass (lines first, each with its entry; entries first, each with its lines; or,
// where no entry column is needed, every line of the book, which here are exactly the
// year's saved ones), grouped by REF_CUENTA + 0 so that no account index is walked, and
// only then joined to the accounts. An anchor that returns another number of rows than
// its procedure stops the benchmark.
//
//     build/bench/bench_ReportProcedures [lines [only]]   (default 1000000; "only" runs just
//                                                         the comparisons whose name starts so)

#include "CompleteBook.h"
#include "ConnectedDatabase.h"
#include "ProcessMemory.h"
#include "ReportBooks.h"

#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

struct Timing {
    double seconds = 0;
    int rows = 0;
};

// One hand-written select for a procedure's rows.
struct Anchor {
    QString form; // how it reads the lines
    QString sql;
};

void insertWorkRows(db::Transaction& t, const QString& workRows) {
    for (const QString& insert : workRows.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        db::Statement(t, insert).execute();
}

// One run in a snapshot transaction of its own, as a report window opens.
Timing fetchOnce(db::Database& database, const QString& workRows, const QString& select) {
    db::Transaction t(database, db::Transaction::Kind::Snapshot);
    t.start();
    insertWorkRows(t, workRows);
    db::DataSet ds(t);
    ds.setSelectSql(select);
    QElapsedTimer timer;
    timer.start();
    ds.open();
    const Timing timing{timer.nsecsElapsed() / 1e9, ds.recordCount()};
    t.rollback();
    return timing;
}

// The best of three runs of each select, taken in turns, so that a change in the load of
// the machine falls on all of them alike.
QList<Timing> bestInTurns(db::Database& database, const QString& workRows,
                          const QStringList& selects) {
    QList<Timing> best(selects.size());
    for (int run = 0; run < 3; ++run)
        for (qsizetype i = 0; i < selects.size(); ++i) {
            const Timing timing = fetchOnce(database, workRows, selects[i]);
            if (run == 0 || timing.seconds < best[i].seconds)
                best[i] = timing;
        }
    return best;
}

QString planOf(db::Database& database, const QString& select) {
    db::Transaction t(database, db::Transaction::Kind::Snapshot);
    t.start();
    db::Statement statement(t, select);
    const QString plan = statement.plan().simplified();
    t.rollback();
    return plan;
}

QString onlyPrefix;

// The procedure against every anchor; the ratio is to the fastest of them. The rows are
// the same unless the procedure adds rows of its own (the ledger's carried balances).
void compare(db::Database& database, const char* what, const QString& workRows,
             const QString& procedure, const QList<Anchor>& anchors, double target,
             bool sameRows = true) {
    if (!QString::fromUtf8(what).startsWith(onlyPrefix))
        return;
    QStringList selects{procedure};
    for (const Anchor& anchor : anchors)
        selects << anchor.sql;
    QList<Timing> byHand = bestInTurns(database, workRows, selects);
    const Timing p = byHand.takeFirst();
    qsizetype fastest = 0;
    for (qsizetype i = 0; i < anchors.size(); ++i) {
        if (sameRows && byHand[i].rows != p.rows)
            throw std::runtime_error(QStringLiteral("%1: the anchor \"%2\" returns %3 rows, the "
                                                    "procedure %4")
                                         .arg(QString::fromUtf8(what), anchors[i].form)
                                         .arg(byHand[i].rows)
                                         .arg(p.rows)
                                         .toStdString());
        if (byHand[i].seconds < byHand[fastest].seconds)
            fastest = i;
    }
    std::printf("%-56s %8d rows %6.2f s  anchor %8d rows %6.2f s  ratio %.2f (target <= %.2f)\n",
                what, p.rows, p.seconds, byHand[fastest].rows, byHand[fastest].seconds,
                p.seconds / byHand[fastest].seconds, target);
    for (qsizetype i = 0; i < anchors.size(); ++i)
        std::printf("  %s %-22s %6.2f s  %s\n", i == fastest ? "anchor" : "      ",
                    qPrintable(anchors[i].form), byHand[i].seconds,
                    qPrintable(planOf(database, anchors[i].sql)));
}

// The lines of the year's saved entries that pass `condition` (on A and M), read three
// ways, for a derived table "select M.REF_CUENTA + 0 as REF_CUENTA, <sums> <source>".
const QString kLinesFirst =
    QStringLiteral("from MOVIMIENTOS_ASIENTO M join ASIENTOS A on A.ID_ASIENTO = M.REF_ASIENTO"
                   " where A.REF_EJERCICIO = 1 and A.VALIDO = 1 %1 group by 1"
                   " plan sort (join (M natural, A index (PK_ASIENTOS)))");
const QString kEntriesFirst =
    QStringLiteral("from ASIENTOS A join MOVIMIENTOS_ASIENTO M on M.REF_ASIENTO = A.ID_ASIENTO"
                   " where A.REF_EJERCICIO = 1 and A.VALIDO = 1 %1 group by 1"
                   " plan sort (join (A index (FK_ASIENTOS_EJERCICIO), M index "
                   "(FK_MOVIMIENTOS_ASIENTO_ASIENTO)))");
const QString kEveryLine = QStringLiteral("from MOVIMIENTOS_ASIENTO M group by 1");

// A per-account aggregate by hand: outer has %1 where the derived table of the sums goes.
// Without a condition on the entries, every line of the book is a third way.
QList<Anchor> perAccount(const QString& outer, const QString& sums,
                         const QString& condition = QString()) {
    const QString derived = QStringLiteral("select M.REF_CUENTA + 0 as REF_CUENTA, ") + sums + u' ';
    QList<Anchor> anchors{
        {QStringLiteral("lines first"), outer.arg(derived + kLinesFirst.arg(condition))},
        {QStringLiteral("entries first"), outer.arg(derived + kEntriesFirst.arg(condition))},
    };
    if (condition.isEmpty() && !sums.contains(QRegularExpression(QStringLiteral("\\bA\\."))))
        anchors.append({QStringLiteral("every line of the book"), outer.arg(derived + kEveryLine)});
    return anchors;
}

const QString kBalance = QStringLiteral(
    "select C.ID_CUENTA, C.CODIGO, C.DESCRIPCION, L.DESCRIPCION as CAPITULO, %2 from (%1) S"
    " join CUENTAS C on C.ID_CUENTA = S.REF_CUENTA join LOOKUP_CAPITULOS L on L.ID_CAPITULO = "
    "C.REF_CAPITULO"
    " where C.REF_EJERCICIO = 1 order by C.REF_CAPITULO, C.CODIGO");

// The ledger's lines of the year's saved entries, in the ledger's order.
QList<Anchor> ledgerLines(const QString& condition, bool oneAccount) {
    const QString select = QStringLiteral(
        "select A.NUMERO, A.FECHA, A.CONCEPTO, M.REF_CUENTA, M.ID_MOVIMIENTO, M.LEYENDA, M.DEBE, "
        "M.HABER from MOVIMIENTOS_ASIENTO M join ASIENTOS A on A.ID_ASIENTO = M.REF_ASIENTO"
        " join CUENTAS C on C.ID_CUENTA = M.REF_CUENTA"
        " where A.REF_EJERCICIO = 1 and A.VALIDO = 1 %1 %2 order by C.CODIGO, A.FECHA, "
        "A.NUMERO, M.ID_MOVIMIENTO");
    const QString lines = oneAccount ? QStringLiteral("M index (FK_MOVIMIENTOS_ASIENTO_CUENTA)")
                                     : QStringLiteral("M natural");
    return {
        {QStringLiteral("as the server plans it"), select.arg(condition, QString())},
        {QStringLiteral("lines first"),
         select.arg(condition, "plan sort (join (" + lines +
                                   ", A index (PK_ASIENTOS), C index (PK_CUENTAS)))")},
        {QStringLiteral("entries first"),
         select.arg(condition, QStringLiteral("plan sort (join (A index (FK_ASIENTOS_EJERCICIO), "
                                              "M index (FK_MOVIMIENTOS_ASIENTO_ASIENTO), "
                                              "C index (PK_CUENTAS)))"))},
    };
}

QString sums(const QString& pattern, int from, int to) {
    QStringList list;
    for (int k = from; k <= to; ++k)
        list << pattern.arg(k);
    return list.join(QStringLiteral(", "));
}

} // namespace

int main(int argc, char** argv) try {
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    onlyPrefix = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QElapsedTimer timer;
    timer.start();
    auto books = std::make_unique<ConnectedDatabase>(booksSql(lines), Seeding::Bulk);
    bench::requireLines(books->file.path(), booksLines(lines));
    // Every line of the book is then a line of a saved entry of year 1.
    bench::requireRows(books->file.path(),
                       QStringLiteral("select count(*) from ASIENTOS where REF_EJERCICIO <> 1 or "
                                      "VALIDO <> 1"),
                       0, "entries of another year or unsaved");
    std::printf("books: %d lines written in %.1f s\n", booksLines(lines),
                timer.nsecsElapsed() / 1e9);
    db::Database& database = books->database;

    const QString none10 = QStringLiteral("0, null, null, 0, null, null, 0, null, 0");
    const QString none13 =
        QStringLiteral("0, null, null, 0, null, null, 0, null, null, 0, null, 0");
    const QString noLedger = QStringLiteral("0, null, null, %1, 0, null, 0");

    compare(database, "INFORME_MAYOR, busiest account (half the lines)", {},
            "select * from INFORME_MAYOR(1, 0, 0, " + noLedger.arg("1, '400000', '400000'") + ")",
            ledgerLines(QStringLiteral("and M.REF_CUENTA = 9"), true), 1.2);
    compare(database, "INFORME_MAYOR, every account", {},
            "select * from INFORME_MAYOR(1, 0, 0, " + noLedger.arg("0, null, null") + ")",
            ledgerLines(QString(), false), 1.25);
    compare(database, "INFORME_MAYOR, every account, carried balance from July", {},
            "select * from INFORME_MAYOR(1, 1, 0, 1, '2026-07-01', '2026-12-31', 0, null, null, 0, "
            "null, 0)",
            ledgerLines(QStringLiteral("and A.FECHA between '2026-07-01' and '2026-12-31'"), false),
            1.25, false);

    // A plain select cannot walk the entries in number order and sort each entry's lines
    // alone: it sorts the whole journal.
    const QString journal = QStringLiteral(
        "select M.REF_ASIENTO, M.REF_CUENTA, C.CODIGO, C.DESCRIPCION, M.LEYENDA, M.DEBE, M.HABER, "
        "A.NUMERO, A.FECHA, A.CONCEPTO from ASIENTOS A join MOVIMIENTOS_ASIENTO M on "
        "M.REF_ASIENTO = A.ID_ASIENTO join CUENTAS C on C.ID_CUENTA = M.REF_CUENTA"
        " where A.REF_EJERCICIO = 1 and A.VALIDO = 1 %1 order by A.NUMERO, A.ID_ASIENTO, "
        "M.ID_MOVIMIENTO");
    compare(database, "INFORME_DIARIO (journal lines)", {},
            "select * from INFORME_DIARIO(1, " + none10 + ")",
            {{QStringLiteral("as the server plans it"), journal.arg(QString())},
             {QStringLiteral("lines first"),
              journal.arg(QStringLiteral("plan sort (join (M natural, A index (PK_ASIENTOS), "
                                         "C index (PK_CUENTAS)))"))},
             {QStringLiteral("entries first"),
              journal.arg(QStringLiteral("plan sort (join (A index (FK_ASIENTOS_EJERCICIO), "
                                         "M index (FK_MOVIMIENTOS_ASIENTO_ASIENTO), "
                                         "C index (PK_CUENTAS)))"))}},
            1.2);

    const QString debitsCredits =
        QStringLiteral("sum(M.DEBE) as DEBITOS, sum(M.HABER) as CREDITOS");
    const QString balance =
        kBalance.arg(QStringLiteral("%1"), QStringLiteral("S.DEBITOS, S.CREDITOS"));
    compare(database, "BALANCE_SALDOS", {}, "select * from BALANCE_SALDOS(1, " + none13 + ")",
            perAccount(balance, debitsCredits), 1.3);
    const QString typeRows = QStringLiteral(
        "insert into TMP_TIPOS_ASIENTO (ID_TMP_TIPOS_ASIENTO, ID_TRANSACCION, REF_TIPO_ASIENTO, "
        "REF_EJERCICIO) values (gen_id(GEN_TMP_TIPOS_ASIENTO_ID, 1), current_transaction, 1, 1);"
        "insert into TMP_TIPOS_ASIENTO (ID_TMP_TIPOS_ASIENTO, ID_TRANSACCION, REF_TIPO_ASIENTO, "
        "REF_EJERCICIO) values (gen_id(GEN_TMP_TIPOS_ASIENTO_ID, 1), current_transaction, 1, 1);");
    compare(
        database, "BALANCE_SALDOS, type 1 (twice) and SIN CATEGORIZAR", typeRows,
        "select * from BALANCE_SALDOS(1, 0, null, null, 0, null, null, 0, null, null, 1, 1, 0)",
        perAccount(balance, debitsCredits,
                   QStringLiteral("and (A.REF_TIPO_ASIENTO is null or A.REF_TIPO_ASIENTO = 1)")),
        1.3);
    compare(
        database, "BALANCE_SALDOS, dates March to May", {},
        "select * from BALANCE_SALDOS(1, 0, null, null, 1, '2026-03-01', '2026-05-31', 0, null, "
        "null, 0, null, 0)",
        perAccount(balance, debitsCredits,
                   QStringLiteral("and A.FECHA between '2026-03-01' and '2026-05-31'")),
        1.3);

    const QString importe = QStringLiteral("coalesce(M.DEBE, 0) - coalesce(M.HABER, 0)");
    compare(database, "BALANCE_PRESENTACION", {},
            "select * from BALANCE_PRESENTACION(1, " + none10 + ")",
            // Every account: those with lines get their sum, the others join them after.
            // (A left join would sum the lines once for every account.)
            perAccount(QStringLiteral(
                           "select C.ID_CUENTA, C.CODIGO, C.DESCRIPCION, S.SALDO from (%1) S join "
                           "CUENTAS C on C.ID_CUENTA = S.REF_CUENTA where C.REF_EJERCICIO = 1"
                           " union all select C.ID_CUENTA, C.CODIGO, C.DESCRIPCION, null from "
                           "CUENTAS C where C.REF_EJERCICIO = 1 and not exists (select 1 from "
                           "MOVIMIENTOS_ASIENTO M join ASIENTOS A on A.ID_ASIENTO = M.REF_ASIENTO"
                           " where M.REF_CUENTA = C.ID_CUENTA and A.VALIDO = 1) order by 2"),
                       "sum(" + importe + ") as SALDO"),
            1.2);

    compare(database, "BALANCE_COMPARATIVO, January against February", {},
            "select * from BALANCE_COMPARATIVO(1, 0, null, null, 1, '2026-01-01', '2026-01-31', 0, "
            "null, 0, 0, null, null, 1, '2026-02-01', '2026-02-28', 0, null, 0, 0, null, null)",
            perAccount(kBalance.arg(QStringLiteral("%1"), QStringLiteral("S.SALDO1, S.SALDO2")),
                       "sum(iif(A.FECHA between '2026-01-01' and '2026-01-31', " + importe +
                           ", 0)) as SALDO1, sum(iif(A.FECHA between '2026-02-01' and "
                           "'2026-02-28', " +
                           importe + ", 0)) as SALDO2"),
            1.2);
    QString months;
    QString monthSums;
    for (int k = 1; k <= 12; ++k) {
        const QString from = QStringLiteral("'2026-%1-01'").arg(k, 2, 10, QLatin1Char('0'));
        const QString to =
            QStringLiteral("dateadd(-1 day to dateadd(1 month to date %1))").arg(from);
        months +=
            QStringLiteral(
                "insert into TMP_BALANCE_EVOLUTIVO (ID_TMP_BALANCE_EVOLUTIVO, ID_TRANSACCION,"
                " COLUMNA, FILTRA_NUMERO, FILTRA_FECHA, FECHA_DESDE, FECHA_HASTA,"
                " FILTRA_TIPOS_ASIENTO, TIPOS_ASIENTO_SIN_CATEGORIZAR, "
                "FILTRA_ASIENTOS_ESPECIALES)"
                " values (gen_id(GEN_TMP_BALANCE_EVOLUTIVO_ID, 1), current_transaction, %1, 0, 1,"
                " %2, %3, 0, 0, 0);")
                .arg(k)
                .arg(from, to);
        monthSums += QStringLiteral("%1sum(iif(A.FECHA between %2 and %3, %4, 0)) as SALDO%5")
                         .arg(k == 1 ? QString() : QStringLiteral(", "), from, to, importe)
                         .arg(k);
    }
    compare(database, "BALANCE_EVOLUTIVO, twelve months", months,
            "select * from BALANCE_EVOLUTIVO(1, 0, null, null)",
            perAccount(kBalance.arg(QStringLiteral("%1"), sums(QStringLiteral("S.SALDO%1"), 1, 12)),
                       monthSums),
            1.2);
    if (onlyPrefix.isEmpty()) {
        // The month rows are work rows of BALANCE_EVOLUTIVO only: BALANCE_SALDOS reads none.
        const QList<Timing> both =
            bestInTurns(database, months,
                        {"select * from BALANCE_SALDOS(1, " + none13 + ")",
                         QStringLiteral("select * from BALANCE_EVOLUTIVO(1, 0, null, null)")});
        const Timing& trial = both[0];
        const Timing& twelve = both[1];
        std::printf("%-56s %6.2f s = %.2f trial balances (target <= 12, ideally little more "
                    "than 1)\n",
                    "BALANCE_EVOLUTIVO, twelve months, against BALANCE_SALDOS", twelve.seconds,
                    twelve.seconds / trial.seconds);
    }
    compare(database, "INFORME_CENTROS_DE_COSTOS", {},
            "select * from INFORME_CENTROS_DE_COSTOS(1, " + none13 + ")",
            perAccount(kBalance.arg(QStringLiteral("%1"),
                                    sums(QStringLiteral("S.C%1"), 1, 8) + ", S.TOTAL"),
                       sums("sum(iif(M.REF_CENTRO_COSTO = %1, " + importe + ", 0)) as C%1", 1, 8) +
                           ", sum(" + importe + ") as TOTAL"),
            1.2);
    std::printf("peak resident memory of the process: %.1f MB\n", residentKb("VmHWM:") / 1024.0);
    return 0;
} catch (const std::exception& e) {
    return bench::stopped(e);
}
