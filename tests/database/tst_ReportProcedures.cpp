// The selectable procedures behind the books and balances, over a small year whose
// figures are worked out by hand (tst_ReportProcedures.sql describes it). Work rows are
// inserted in the same isql transaction that selects, as a report window does.

#include "support/Isql.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QtTest>

#include <memory>

namespace {

// Work rows of the running transaction; "Ajeno" rows carry another transaction's number
// and must never be seen.
QString tipo(int id, const QString& columna = QStringLiteral("null")) {
    // Writes a type choice for the running transaction. With the default null COLUMNA the choice
    // feeds single-column reports; a column number such as "3" ties it to that column of the
    // comparative or period-by-period balance.
    return QStringLiteral("insert into TMP_TIPOS_ASIENTO (ID_TMP_TIPOS_ASIENTO, ID_TRANSACCION, "
                          "REF_TIPO_ASIENTO,"
                          " REF_EJERCICIO, COLUMNA) values (gen_id(GEN_TMP_TIPOS_ASIENTO_ID, 1),"
                          " current_transaction, %1, 1, %2);\n")
        .arg(id)
        .arg(columna);
}
// Uses current_transaction + 1 and gives no COLUMNA, so the row belongs to another transaction
// number. Any case that adds one expects the same result as without it.
QString tipoAjeno(int id) {
    return QStringLiteral("insert into TMP_TIPOS_ASIENTO (ID_TMP_TIPOS_ASIENTO, ID_TRANSACCION, "
                          "REF_TIPO_ASIENTO,"
                          " REF_EJERCICIO) values (gen_id(GEN_TMP_TIPOS_ASIENTO_ID, 1), "
                          "current_transaction + 1, %1, 1);\n")
        .arg(id);
}
// Same as tipo for special-entry kinds: the running transaction, with an optional column number
// for the multi-column balances.
QString especial(int id, const QString& columna = QStringLiteral("null")) {
    return QStringLiteral(
               "insert into TMP_ASIENTOS_ESPECIALES (ID_TMP_ASIENTO_ESPECIAL, ID_TRANSACCION,"
               " REF_ASIENTO_ESPECIAL, COLUMNA) values (gen_id(GEN_TMP_ASIENTOS_ESPECIALES_ID, 1),"
               " current_transaction, %1, %2);\n")
        .arg(id)
        .arg(columna);
}
// A kind row under another transaction number, which the procedures must skip whatever it names.
QString especialAjeno(int id) {
    return QStringLiteral(
               "insert into TMP_ASIENTOS_ESPECIALES (ID_TMP_ASIENTO_ESPECIAL, ID_TRANSACCION,"
               " REF_ASIENTO_ESPECIAL) values (gen_id(GEN_TMP_ASIENTOS_ESPECIALES_ID, 1),"
               " current_transaction + 1, %1);\n")
        .arg(id);
}
// One period-by-period column: its number and its settings in TMP_BALANCE_EVOLUTIVO order.
QString columna(int k, const QString& numero, const QString& fecha, const QString& tipos,
                const QString& especiales) {
    // arg(k) fills %1 first; the four-string arg then fills %2 to %5 in order. Each string already
    // holds that filter's comma-separated values (3, 3, 2 and 1 of them), so the nine values line
    // up with FILTRA_NUMERO through FILTRA_ASIENTOS_ESPECIALES.
    return QStringLiteral(
               "insert into TMP_BALANCE_EVOLUTIVO (ID_TMP_BALANCE_EVOLUTIVO, ID_TRANSACCION, "
               "COLUMNA,"
               " FILTRA_NUMERO, NUMERO_DESDE, NUMERO_HASTA, FILTRA_FECHA, FECHA_DESDE, FECHA_HASTA,"
               " FILTRA_TIPOS_ASIENTO, TIPOS_ASIENTO_SIN_CATEGORIZAR, FILTRA_ASIENTOS_ESPECIALES)"
               " values (gen_id(GEN_TMP_BALANCE_EVOLUTIVO_ID, 1), current_transaction, %1, %2, %3, "
               "%4, %5);\n")
        .arg(k)
        .arg(numero, fecha, tipos, especiales);
}

// The filter of a single-column report, each part as the procedure's inputs.
struct Filtro {
    // Each default begins with 0 for the FILTRA_ flag, so a default-built Filtro filters nothing.
    // numero, fecha and cuentas each hold the flag followed by the from and to values.
    QString numero = QStringLiteral("0, null, null");
    QString fecha = QStringLiteral("0, null, null");
    // The flag, then TIPOS_ASIENTO_SIN_CATEGORIZAR; the chosen types themselves come from
    // TMP_TIPOS_ASIENTO rows in trabajo.
    QString tipos = QStringLiteral("0, null");
    // Only the flag is passed; the kinds chosen come from TMP_ASIENTOS_ESPECIALES rows in trabajo.
    QString especiales = QStringLiteral("0");
    QString cuentas = QStringLiteral("0, null, null");
    // SQL inserts run before the select in the same script; empty means no work rows.
    QString trabajo; // work rows

    // Journal order: number, date, types, kinds. Callers put ID_EJERCICIO in front.
    QString diario() const { return QStringList{numero, fecha, tipos, especiales}.join(", "); }
    // Ledger order has no number range: date, accounts, types, kinds. INFORME_MAYOR also needs its
    // two balance flags, which ledger_data writes by hand.
    QString mayor() const { return QStringList{fecha, cuentas, tipos, especiales}.join(", "); }
    // Trial-balance order: the journal's inputs with the account range inserted after the dates.
    // The cost-centre report shares it.
    QString saldos() const {
        return QStringList{numero, fecha, cuentas, tipos, especiales}.join(", ");
    }
};

// Pairs a filter with the row name QTest shows. nombre is a string literal, so it needs no
// ownership.
struct Caso {
    const char* nombre;
    Filtro filtro;
};

// The filters every single-column report is checked under.
QList<Caso> casos() {
    // The order of this list matters. The _data functions index their expected lists by position,
    // and some pick cases as all[4] or all[9].
    Filtro numeros;
    numeros.numero = QStringLiteral("1, 2, 5");
    // From 5 to 2: a reversed range, which the cases expect to match no entry.
    Filtro invertidos;
    invertidos.numero = QStringLiteral("1, 5, 2");
    Filtro fechas;
    fechas.fecha = QStringLiteral("1, '2026-01-10', '2026-01-31'");
    Filtro ventas;
    ventas.tipos = QStringLiteral("1, 0");
    // The duplicate tipo(1) must not double any line. The foreign row must be ignored, and the
    // type-2 row carries column 1, so it must not widen a single-column report.
    ventas.trabajo = tipo(1) + tipo(1) + tipoAjeno(2) + tipo(2, QStringLiteral("1"));
    Filtro ventasSinCategorizar;
    ventasSinCategorizar.tipos = QStringLiteral("1, 1");
    ventasSinCategorizar.trabajo = tipo(1) + tipo(1);
    // The uncategorised flag with no type rows, so only entries without a type pass.
    Filtro sinCategorizar;
    sinCategorizar.tipos = QStringLiteral("1, 1");
    // Type filtering switched on with no type chosen, which the cases expect to match nothing.
    Filtro ningunTipo;
    ningunTipo.tipos = QStringLiteral("1, 0");
    Filtro refundicion;
    refundicion.especiales = QStringLiteral("1");
    // Mirrors ventas for kinds: a duplicate, a foreign row and a kind tied to column 2.
    refundicion.trabajo =
        especial(2) + especial(2) + especialAjeno(1) + especial(1, QStringLiteral("2"));
    Filtro cuentas;
    cuentas.cuentas = QStringLiteral("1, '110000', '200000'");
    return {
        {"no filter", Filtro()},
        {"numbers 2 to 5", numeros},
        {"reversed numbers", invertidos},
        {"dates 10 to 31 January", fechas},
        {"type Ventas given twice", ventas},
        {"type Ventas and SIN CATEGORIZAR", ventasSinCategorizar},
        {"SIN CATEGORIZAR alone", sinCategorizar},
        {"type filter with nothing chosen", ningunTipo},
        {"kind refundicion given twice", refundicion},
        {"accounts 110000 to 200000", cuentas},
    };
}

// Builds the expected code plus the eight amount columns of BALANCE_PRESENTACION. The amount goes
// in column min(nivel, 7) and every other column is "<null>". For nivel 2 that gives code, five
// nulls (7 to 3), the amount, then two nulls.
QStringList presentacion(const QString& codigo, int nivel, const QString& importe) {
    QStringList row{codigo};
    // Counts down because the procedure returns COLUMNA7 first and COLUMNA0 last.
    for (int k = 7; k >= 0; --k)
        row << (k == qMin(nivel, 7) ? importe : QStringLiteral("<null>"));
    return row;
}

} // namespace

// Needed so that QTest::addColumn<Filtro> and QFETCH(Filtro, ...) can carry a Filtro through the
// data tables.
Q_DECLARE_METATYPE(Filtro)

class tst_ReportProcedures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void signatures_data();
    void signatures();
    void amountsAreWideDecimals();

    void journalEntries_data();
    void journalEntries();
    void journalLinesFollowTheirEntries_data();
    void journalLinesFollowTheirEntries();
    void journalLines();

    void ledgerAccounts_data();
    void ledgerAccounts();
    void ledger_data();
    void ledger();
    void ledgerCarriesEveryAccount();

    void trialBalance_data();
    void trialBalance();

    void presentationBalance_data();
    void presentationBalance();
    void presentationLevelsBelowSevenShareTheLastColumn();

    void comparativeBalance_data();
    void comparativeBalance();

    void periodBalance_data();
    void periodBalance();

    void costCentreBalance_data();
    void costCentreBalance();
    void moreThanEightCentresKeepEightColumns();
    void lineCostCentreRule_data();
    void lineCostCentreRule();

private:
    // Appends the select and a rollback to the work rows so that isql runs them as one script. The
    // inserts therefore share the select's transaction, which makes current_transaction match, and
    // nothing a case writes, books included, outlives the call.
    QList<QStringList> rows(const QString& workRows, const QString& select) const {
        return isqlQuery(m_db->path(), workRows + select + QStringLiteral(";\nrollback;\n"));
    }
    // Rows of one filter case, each row's values joined by "|".
    QStringList joined(const QString& workRows, const QString& select) const {
        QStringList result;
        for (const QStringList& row : rows(workRows, select))
            result << row.join(QLatin1Char('|'));
        return result;
    }

    // Created once in initTestCase and shared by every test. Each query rolls back, so all cases
    // see the same seeded year.
    std::unique_ptr<TestDatabase> m_db;
};

// Builds the test database once and seeds it from the fixture script, which sets up the
// hand-checked year.
void tst_ReportProcedures::initTestCase() {
    m_db = std::make_unique<TestDatabase>();
    QFile fixture(QStringLiteral(MARVESTA_TEST_DATA_DIR "/database/tst_ReportProcedures.sql"));
    QVERIFY2(fixture.open(QIODevice::ReadOnly), qPrintable(fixture.errorString()));
    const IsqlResult seeded =
        isqlRun(m_db->path(), QString::fromUtf8(fixture.readAll()) + "commit;");
    // A failed seed stops the whole run, since every figure below depends on it.
    QVERIFY2(seeded.succeeded(), qPrintable(seeded.output));
}

void tst_ReportProcedures::signatures_data() {
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QString>("outputs");
    const QString diario =
        "ID_EJERCICIO FILTRA_NUMERO NUMERO_DESDE NUMERO_HASTA FILTRA_FECHA FECHA_DESDE FECHA_HASTA"
        " FILTRA_TIPOS_ASIENTO TIPOS_ASIENTO_SIN_CATEGORIZAR FILTRA_ASIENTOS_ESPECIALES";
    const QString mayor =
        "FILTRA_FECHA FECHA_DESDE FECHA_HASTA FILTRA_CUENTAS CUENTA_DESDE CUENTA_HASTA"
        " FILTRA_TIPOS_ASIENTO TIPOS_ASIENTO_SIN_CATEGORIZAR FILTRA_ASIENTOS_ESPECIALES";
    const QString saldos =
        "ID_EJERCICIO FILTRA_NUMERO NUMERO_DESDE NUMERO_HASTA FILTRA_FECHA FECHA_DESDE FECHA_HASTA"
        " FILTRA_CUENTA CUENTA_DESDE CUENTA_HASTA FILTRA_TIPOS_ASIENTO "
        "TIPOS_ASIENTO_SIN_CATEGORIZAR"
        " FILTRA_ASIENTOS_ESPECIALES";
    // The comparative balance takes two full sets of journal filters, suffixed 1 and 2, then one
    // account range shared by both columns.
    QString comparativo = "ID_EJERCICIO";
    for (const char* n : {"1", "2"})
        comparativo +=
            QStringLiteral(
                " FILTRA_NUMERO%1 NUMERO_DESDE%1 NUMERO_HASTA%1 FILTRA_FECHA%1 FECHA_DESDE%1"
                " FECHA_HASTA%1 FILTRA_TIPOS_ASIENTO%1 TIPOS_ASIENTO_SIN_CATEGORIZAR%1"
                " FILTRA_ASIENTOS_ESPECIALES%1")
                .arg(QLatin1String(n));
    comparativo += " FILTRA_CUENTA CUENTA_DESDE CUENTA_HASTA";
    // The period-by-period balance takes only the year and an account range; its column settings
    // arrive through TMP_BALANCE_EVOLUTIVO rows.
    QString evolutivo = "ID_CUENTA CODIGO CUENTA CAPITULO";
    for (int k = 1; k <= 12; ++k)
        evolutivo += QStringLiteral(" SALDO%1").arg(k);
    // Eight centre columns, CENTRO_COSTO_0 to CENTRO_COSTO_7, then TOTAL.
    QString centros = "ID_CUENTA CODIGO CUENTA CAPITULO";
    for (int k = 0; k < 8; ++k)
        centros += QStringLiteral(" CENTRO_COSTO_%1").arg(k);
    centros += " TOTAL";

    QTest::newRow("INFORME_DIARIO_ASIENTOS")
        << "INFORME_DIARIO_ASIENTOS" << diario << "ID_ASIENTO NUMERO FECHA CONCEPTO";
    QTest::newRow("INFORME_DIARIO")
        << "INFORME_DIARIO" << diario
        << "REF_ASIENTO REF_CUENTA CODIGO CUENTA LEYENDA DEBE HABER NUMERO FECHA CONCEPTO";
    // The ledger inputs begin with the year; INFORME_MAYOR below adds its two balance flags after
    // it.
    QTest::newRow("INFORME_MAYOR_CUENTAS")
        << "INFORME_MAYOR_CUENTAS"
        << "ID_EJERCICIO " + mayor << "ID_CUENTA CODIGO DESCRIPCION CAPITULO";
    QTest::newRow("INFORME_MAYOR") << "INFORME_MAYOR"
                                   << "ID_EJERCICIO ARRASTRAR_SALDO SALDO_CAMBIO_FECHA " + mayor
                                   << "NUMERO FECHA CONCEPTO REF_CUENTA ID_MOVIMIENTO LEYENDA DEBE "
                                      "HABER SALDO DEBITOS CREDITOS";
    QTest::newRow("BALANCE_SALDOS")
        << "BALANCE_SALDOS" << saldos
        << "ID_CUENTA CODIGO CUENTA CAPITULO DEBITOS CREDITOS SALDO_DEUDOR SALDO_ACREEDOR SALDO";
    // The presentation balance shares the journal's inputs and so has no account range.
    QTest::newRow("BALANCE_PRESENTACION") << "BALANCE_PRESENTACION" << diario
                                          << "ID_CUENTA CODIGO CUENTA COLUMNA7 COLUMNA6 COLUMNA5 "
                                             "COLUMNA4 COLUMNA3 COLUMNA2 COLUMNA1 COLUMNA0"
                                             " MAX_NIVEL IMPUTABLE NIVEL";
    QTest::newRow("BALANCE_COMPARATIVO")
        << "BALANCE_COMPARATIVO" << comparativo
        << "ID_CUENTA CODIGO DESCRIPCION SALDO_COLUMNA1 SALDO_COLUMNA2";
    QTest::newRow("BALANCE_EVOLUTIVO")
        << "BALANCE_EVOLUTIVO"
        << "ID_EJERCICIO FILTRA_CUENTA CUENTA_DESDE CUENTA_HASTA" << evolutivo;
    QTest::newRow("INFORME_CENTROS_DE_COSTOS") << "INFORME_CENTROS_DE_COSTOS" << saldos << centros;
}

// Inputs are bound by position and outputs read by name: both lists, in order.
void tst_ReportProcedures::signatures() {
    QFETCH(QString, procedure);
    QFETCH(QString, inputs);
    QFETCH(QString, outputs);
    // Lists one kind of parameter in declared order; trim removes the CHAR padding of system
    // names. The order by makes the comparison check position as well as name.
    const auto names = [&](int kind) {
        QStringList list;
        for (const QStringList& row : isqlQuery(
                 m_db->path(),
                 QStringLiteral("select trim(RDB$PARAMETER_NAME) from RDB$PROCEDURE_PARAMETERS"
                                " where RDB$PROCEDURE_NAME = '%1' and RDB$PARAMETER_TYPE = %2"
                                " order by RDB$PARAMETER_NUMBER;")
                     .arg(procedure)
                     .arg(kind)))
            list << row.value(0);
        return list.join(QLatin1Char(' '));
    };
    // Firebird records input parameters as type 0 and output parameters as type 1.
    QCOMPARE(names(0), inputs);
    QCOMPARE(names(1), outputs);
}

// Every sum and balance is NUMERIC(18,2); line amounts keep the lines' NUMERIC(9,2).
void tst_ReportProcedures::amountsAreWideDecimals() {
    // Joins each output parameter to its domain and keeps only those with a nonzero scale, which
    // are the decimal amounts of the nine report procedures.
    const QList<QStringList> found = isqlQuery(
        m_db->path(),
        "select trim(p.RDB$PROCEDURE_NAME) || '.' || trim(p.RDB$PARAMETER_NAME), "
        "f.RDB$FIELD_PRECISION, f.RDB$FIELD_SCALE"
        " from RDB$PROCEDURE_PARAMETERS p join RDB$FIELDS f on f.RDB$FIELD_NAME = "
        "p.RDB$FIELD_SOURCE"
        " where p.RDB$PARAMETER_TYPE = 1 and f.RDB$FIELD_SCALE <> 0 and p.RDB$PROCEDURE_NAME in"
        " ('INFORME_DIARIO_ASIENTOS', 'INFORME_DIARIO', 'INFORME_MAYOR_CUENTAS', 'INFORME_MAYOR', "
        "'BALANCE_SALDOS',"
        " 'BALANCE_PRESENTACION', 'BALANCE_COMPARATIVO', 'BALANCE_EVOLUTIVO', "
        "'INFORME_CENTROS_DE_COSTOS')"
        " order by 1;");
    int wide = 0;
    for (const QStringList& row : found) {
        // DEBE and HABER are the only line amounts, read from INFORME_DIARIO and INFORME_MAYOR.
        const bool lineAmount = row.value(0).endsWith(QLatin1String(".DEBE")) ||
                                row.value(0).endsWith(QLatin1String(".HABER"));
        // Firebird stores scale as a negative number, so precision 18 and scale -2 concatenate to
        // "18-2".
        QCOMPARE(row.value(1) + row.value(2),
                 lineAmount ? QStringLiteral("9-2") : QStringLiteral("18-2"));
        // Counting the wide amounts means that a decimal output added, dropped or declared with
        // scale 0 changes the total.
        wide += lineAmount ? 0 : 1;
    }
    // 3 ledger, 5 trial, 8 presentation, 2 comparative, 12 period, 9 cost-centre amounts.
    QCOMPARE(wide, 39);
}

void tst_ReportProcedures::journalEntries_data() {
    QTest::addColumn<Filtro>("filtro");
    QTest::addColumn<QString>("numbers");
    // Parallel to casos(); the last entry belongs to the account-range case, which the loop skips.
    // Dates 10 to 31 January give "2 3 8" because entry 8 is dated the 10th, on the range's lower
    // bound.
    const QStringList expected = {
        "1 2 3 4 5 6 8", "2 3 4 5", "", "2 3 8", "2 4",
        "1 2 4 5 6",     "1 5 6",   "", "6",     "1 2 3 4 5 6 8",
    };
    const QList<Caso> all = casos();
    for (qsizetype i = 0; i < all.size(); ++i) {
        Filtro f = all[i].filtro;
        // Compared with a default-built Filtro, so only the case that sets an account range is
        // dropped.
        if (f.cuentas != Filtro().cuentas)
            continue; // the journal takes no account range
        QTest::newRow(all[i].nombre) << f << expected[i];
    }
}

// Entries in number order, whatever their dates.
void tst_ReportProcedures::journalEntries() {
    // The unfiltered case expects 6 before 8 although entry 8 is dated 10 January and entry 6 31
    // March, so the order is checked to follow numbers.
    QFETCH(Filtro, filtro);
    QFETCH(QString, numbers);
    QStringList found;
    for (const QStringList& row :
         rows(filtro.trabajo,
              "select NUMERO from INFORME_DIARIO_ASIENTOS(1, " + filtro.diario() + ")"))
        found << row.value(0);
    QCOMPARE(found, numbers.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

void tst_ReportProcedures::journalLinesFollowTheirEntries_data() {
    // Reuses the same rows and expected numbers, the account-range case again left out.
    journalEntries_data();
}

// For every filter the lines are those of the listed entries, two per entry, each entry's
// lines together and in the entries' order.
void tst_ReportProcedures::journalLinesFollowTheirEntries() {
    QFETCH(Filtro, filtro);
    QFETCH(QString, numbers);
    // Every fixture entry has exactly two lines, so "2 4" becomes "2 2 4 4"; a lost or extra line
    // breaks the comparison.
    QStringList twice;
    for (const QString& n : numbers.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        twice << n << n;
    QStringList found;
    for (const QStringList& row :
         rows(filtro.trabajo, "select NUMERO from INFORME_DIARIO(1, " + filtro.diario() + ")"))
        found << row.value(0);
    QCOMPARE(found, twice);
}

void tst_ReportProcedures::journalLines() {
    // Lines within an entry do not follow account order: entry 5 lists account 6 before account 3.
    // An empty side of a line comes back as "<null>", not 0.00.
    const QStringList expected = {
        "1|3|110100|Caja|Caja inicial|1000.00|<null>|1|2026-01-02|Apertura",
        "1|7|300000|Capital|Capital inicial|<null>|1000.00|1|2026-01-02|Apertura",
        "2|3|110100|Caja|Cobro|200.00|<null>|2|2026-01-15|Venta enero",
        "2|8|400000|Ventas|Venta|<null>|200.00|2|2026-01-15|Venta enero",
        "3|4|110200|Banco|Compra|300.00|<null>|3|2026-01-15|Compra enero",
        "3|6|210000|Proveedores|A pagar|<null>|300.00|3|2026-01-15|Compra enero",
        "4|3|110100|Caja|Cobro|50.00|<null>|4|2026-02-10|Venta febrero",
        "4|8|400000|Ventas|Venta|<null>|50.00|4|2026-02-10|Venta febrero",
        "5|6|210000|Proveedores|Pago|100.00|<null>|5|2026-02-10|Pago proveedor",
        "5|3|110100|Caja|Pago|<null>|100.00|5|2026-02-10|Pago proveedor",
        "6|8|400000|Ventas|Cierre ventas|250.00|<null>|6|2026-03-31|Refundición",
        "6|7|300000|Capital|Resultado|<null>|250.00|6|2026-03-31|Refundición",
        "8|4|110200|Banco|Depósito|40.00|<null>|8|2026-01-10|Depósito",
        "8|3|110100|Caja|Depósito|<null>|40.00|8|2026-01-10|Depósito",
    };
    QCOMPARE(joined({}, "select * from INFORME_DIARIO(1, " + Filtro().diario() + ")"), expected);
}

void tst_ReportProcedures::ledgerAccounts_data() {
    QTest::addColumn<Filtro>("filtro");
    QTest::addColumn<QString>("codes");
    // Parallel to casos(). From 10 to 31 January only entries 2, 3 and 8 count, so Capital
    // (300000), whose lines fall on 2 January and 31 March, drops out.
    const QStringList expected = {
        "110100 110200 210000 300000 400000",
        "", // the ledger takes no number range: see below
        "",
        "110100 110200 210000 400000",
        "110100 400000",
        "110100 210000 300000 400000",
        "110100 210000 300000 400000",
        "",
        "300000 400000",
        "110100 110200",
    };
    const QList<Caso> all = casos();
    for (qsizetype i = 0; i < all.size(); ++i) {
        // Skips both number-range cases because INFORME_MAYOR_CUENTAS has no number input.
        if (all[i].filtro.numero != Filtro().numero)
            continue;
        QTest::newRow(all[i].nombre) << all[i].filtro << expected[i];
    }
}

// Postable accounts with lines under the filter, in code order, with their chapter.
void tst_ReportProcedures::ledgerAccounts() {
    QFETCH(Filtro, filtro);
    QFETCH(QString, codes);
    const QList<QStringList> found =
        rows(filtro.trabajo, "select CODIGO, DESCRIPCION, CAPITULO from INFORME_MAYOR_CUENTAS(1, " +
                                 filtro.mayor() + ")");
    QStringList foundCodes;
    for (const QStringList& row : found)
        foundCodes << row.value(0);
    QCOMPARE(foundCodes.join(QLatin1Char(' ')), codes);
    // Checks the description and chapter whenever Caja opens the list, so the chapter join is
    // covered for most cases.
    if (!found.isEmpty() && found.first().value(0) == QLatin1String("110100"))
        QCOMPARE(found.first(), (QStringList{"110100", "Caja", "Activo"}));
}

void tst_ReportProcedures::ledger_data() {
    QTest::addColumn<QString>("workRows");
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QStringList>("expected");
    // Restricts every case to 110100, Caja, which is REF_CUENTA 3.
    const QString caja = QStringLiteral("1, '110100', '110100'");
    // Two type inputs, then the kind flag.
    const QString noTypes = QStringLiteral("0, null, 0");
    // Rows are ordered by date, then number, then line: entry 8 on 10 January precedes entry 2.
    // The running SALDO goes 1000, 960, 1160, 1210, 1110. DEBITOS 1250 (1000+200+50) and CREDITOS
    // 140 (40+100) are the account's totals, repeated on every row.
    const QStringList plain = {
        "3|1|2026-01-02|Apertura|1|1000.00|<null>|1000.00|1250.00|140.00",
        "3|8|2026-01-10|Depósito|16|<null>|40.00|960.00|1250.00|140.00",
        "3|2|2026-01-15|Venta enero|3|200.00|<null>|1160.00|1250.00|140.00",
        "3|4|2026-02-10|Venta febrero|7|50.00|<null>|1210.00|1250.00|140.00",
        "3|5|2026-02-10|Pago proveedor|10|<null>|100.00|1110.00|1250.00|140.00",
    };
    QStringList dayChange = plain;
    // With SALDO_CAMBIO_FECHA set, entry 4 loses its balance because entry 5 falls on the same
    // day; only the last row of each date shows SALDO.
    dayChange[3] = "3|4|2026-02-10|Venta febrero|7|50.00|<null>|<null>|1250.00|140.00";
    // The carry row is dated at FECHA_DESDE and holds the January balance, 1000 - 40 + 200 = 1160.
    // Its DEBITOS 50 and CREDITOS 100 cover only the range, not the carried amount.
    const QString carry =
        "3|<null>|2026-02-01|Saldo anterior|<null>|<null>|<null>|1160.00|50.00|100.00";
    const QStringList carried = {
        carry,
        "3|4|2026-02-10|Venta febrero|7|50.00|<null>|1210.00|50.00|100.00",
        "3|5|2026-02-10|Pago proveedor|10|<null>|100.00|1110.00|50.00|100.00",
    };
    const QString february = QStringLiteral("1, '2026-02-01', '2026-12-31'");
    QTest::newRow("running balance in date, number, line order")
        << QString() << "0, 0, 0, null, null, " + caja + ", " + noTypes << plain;
    QTest::newRow("balance only where the day changes")
        << QString() << "0, 1, 0, null, null, " + caja + ", " + noTypes << dayChange;
    QTest::newRow("carried balance before the date range")
        << QString() << "1, 0, " + february + ", " + caja + ", " + noTypes << carried;
    QTest::newRow("carried balance with day change")
        << QString() << "1, 1, " + february + ", " + caja + ", " + noTypes
        << QStringList{carry, "3|4|2026-02-10|Venta febrero|7|50.00|<null>|<null>|50.00|100.00",
                       carried[2]};
    // ARRASTRAR_SALDO is set but FILTRA_FECHA is off, so no carry row appears and the output
    // equals plain.
    QTest::newRow("carry without a date filter carries nothing")
        << QString() << "1, 0, 0, null, null, " + caja + ", " + noTypes << plain;
    // Only entries 2 and 4 pass, once each despite the doubled type row: the balance runs 200 then
    // 250, with totals of 250 and 0.
    QTest::newRow("type Ventas given twice")
        << tipo(1) + tipo(1) + tipoAjeno(3) << "0, 0, 0, null, null, " + caja + ", 1, 0, 0"
        << QStringList{"3|2|2026-01-15|Venta enero|3|200.00|<null>|200.00|250.00|0.00",
                       "3|4|2026-02-10|Venta febrero|7|50.00|<null>|250.00|250.00|0.00"};
    // The carry applies the same type filter, so it holds only January's Ventas, 200, not 1160.
    QTest::newRow("carry under a type filter counts those types only")
        << tipo(1) + tipo(1) << "1, 0, " + february + ", " + caja + ", 1, 0, 0"
        << QStringList{"3|<null>|2026-02-01|Saldo anterior|<null>|<null>|<null>|200.00|50.00|0.00",
                       "3|4|2026-02-10|Venta febrero|7|50.00|<null>|250.00|50.00|0.00"};
    // The kind row restricts the ledger to entry 1; the foreign kind row adds nothing.
    QTest::newRow("kind apertura only")
        << especial(1) + especialAjeno(2) << "0, 0, 0, null, null, " + caja + ", 0, null, 1"
        << QStringList{"3|1|2026-01-02|Apertura|1|1000.00|<null>|1000.00|1000.00|0.00"};
    // 110101 to 110199 excludes 110100, so the result is empty rather than an error.
    QTest::newRow("an account range without the account")
        << QString() << "0, 0, 0, null, null, 1, '110101', '110199', " + noTypes << QStringList{};
}

void tst_ReportProcedures::ledger() {
    QFETCH(QString, workRows);
    QFETCH(QString, arguments);
    QFETCH(QStringList, expected);
    QCOMPARE(joined(workRows, "select REF_CUENTA, NUMERO, FECHA, CONCEPTO, ID_MOVIMIENTO, DEBE, "
                              "HABER, SALDO, DEBITOS,"
                              " CREDITOS from INFORME_MAYOR(1, " +
                                  arguments + ")"),
             expected);
}

// With a carried balance every account listed starts with its own carry row; accounts
// without lines in the range are not listed, as INFORME_MAYOR_CUENTAS does not list them.
void tst_ReportProcedures::ledgerCarriesEveryAccount() {
    // SALDO is debits minus credits. Account 8 goes -200, -250, then 0.00 after closing. Banco
    // (account 4) is absent because its only lines, entries 3 and 8, fall in January.
    const QStringList expected = {
        "3|<null>|<null>|<null>|1160.00", "3|4|50.00|<null>|1210.00",
        "3|5|<null>|100.00|1110.00",      "6|<null>|<null>|<null>|-300.00",
        "6|5|100.00|<null>|-200.00",      "7|<null>|<null>|<null>|-1000.00",
        "7|6|<null>|250.00|-1250.00",     "8|<null>|<null>|<null>|-200.00",
        "8|4|<null>|50.00|-250.00",       "8|6|250.00|<null>|0.00",
    };
    // Carry on, day change off, February to December, with no account, type or kind filter.
    QCOMPARE(joined({}, "select REF_CUENTA, NUMERO, DEBE, HABER, SALDO from INFORME_MAYOR(1, 1, 0, "
                        "1, '2026-02-01',"
                        " '2026-12-31', 0, null, null, 0, null, 0)"),
             expected);
    // The account list for the same range must name exactly the accounts that got carry rows
    // above.
    QCOMPARE(joined({}, "select CODIGO from INFORME_MAYOR_CUENTAS(1, 1, '2026-02-01', "
                        "'2026-12-31', 0, null, null,"
                        " 0, null, 0)"),
             (QStringList{"110100", "210000", "300000", "400000"}));
}

void tst_ReportProcedures::trialBalance_data() {
    QTest::addColumn<Filtro>("filtro");
    QTest::addColumn<QStringList>("expected");
    // SALDO is debits minus credits, and only the matching side of SALDO_DEUDOR or SALDO_ACREEDOR
    // is nonzero: Caja 1250 - 140 = 1110 debtor, Proveedores 100 - 300 = -200 with 200 creditor.
    const QString caja = "110100|Activo|1250.00|140.00|1110.00|0.00|1110.00";
    const QString banco = "110200|Activo|340.00|0.00|340.00|0.00|340.00";
    // Parallel to casos(). Accounts without lines under the filter are left out, so the reversed
    // range and the empty type choice give no rows; Ventas still shows with 0.00 because it has
    // lines.
    const QList<QStringList> expected = {
        {caja, banco, "210000|Pasivo|100.00|300.00|0.00|200.00|-200.00",
         "300000|Patrimonio Neto|0.00|1250.00|0.00|1250.00|-1250.00",
         "400000|Resultados Positivos|250.00|250.00|0.00|0.00|0.00"},
        {"110100|Activo|250.00|100.00|150.00|0.00|150.00",
         "110200|Activo|300.00|0.00|300.00|0.00|300.00",
         "210000|Pasivo|100.00|300.00|0.00|200.00|-200.00",
         "400000|Resultados Positivos|0.00|250.00|0.00|250.00|-250.00"},
        {},
        {"110100|Activo|200.00|40.00|160.00|0.00|160.00", banco,
         "210000|Pasivo|0.00|300.00|0.00|300.00|-300.00",
         "400000|Resultados Positivos|0.00|200.00|0.00|200.00|-200.00"},
        {"110100|Activo|250.00|0.00|250.00|0.00|250.00",
         "400000|Resultados Positivos|0.00|250.00|0.00|250.00|-250.00"},
        {"110100|Activo|1250.00|100.00|1150.00|0.00|1150.00",
         "210000|Pasivo|100.00|0.00|100.00|0.00|100.00",
         "300000|Patrimonio Neto|0.00|1250.00|0.00|1250.00|-1250.00",
         "400000|Resultados Positivos|250.00|250.00|0.00|0.00|0.00"},
        {"110100|Activo|1000.00|100.00|900.00|0.00|900.00",
         "210000|Pasivo|100.00|0.00|100.00|0.00|100.00",
         "300000|Patrimonio Neto|0.00|1250.00|0.00|1250.00|-1250.00",
         "400000|Resultados Positivos|250.00|0.00|250.00|0.00|250.00"},
        {},
        {"300000|Patrimonio Neto|0.00|250.00|0.00|250.00|-250.00",
         "400000|Resultados Positivos|250.00|0.00|250.00|0.00|250.00"},
        {caja, banco},
    };
    const QList<Caso> all = casos();
    for (qsizetype i = 0; i < all.size(); ++i)
        QTest::newRow(all[i].nombre) << all[i].filtro << expected[i];

    // Books of the case's own, written and rolled back with the select: a new postable
    // account 110300 and one entry on it against Banco.
    const auto cajaChica = [](int cuenta, int asiento, int valido, int numero) {
        return QStringLiteral(
                   "insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO,"
                   " DESCRIPCION, IMPUTABLE, SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, "
                   "AJUSTA_INFLACION,"
                   " NIVEL_AUTO) values (%1, 1, 2, 1, '110300', 'Caja chica', 1, 1, 0, 0, 0);\n"
                   "insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, "
                   "NUMERO,"
                   " FECHA, CONCEPTO, ASIENTO_ESPECIAL) values (%2, 1, null, %3, %4, '2026-03-02',"
                   " 'Caja chica', null);\n"
                   "insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, "
                   "LEYENDA, DEBE,"
                   " HABER) values (%2, %2, %1, 'Fondo', 7.00, null);\n"
                   "insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, "
                   "LEYENDA, DEBE,"
                   " HABER) values (%2 + 1, %2, 4, 'Fondo', null, 7.00);\n")
            .arg(cuenta)
            .arg(asiento)
            .arg(valido)
            .arg(numero);
    };
    // Only an unsaved entry touches the account: it gets no row, and Banco keeps its sums.
    Filtro sinGuardar;
    // VALIDO 0, so the result must equal the unfiltered case exactly.
    sinGuardar.trabajo = cajaChica(10, 40, 0, 9);
    QTest::newRow("an account whose only entry is unsaved") << sinGuardar << expected[0];
    // The year's accounts now span ids 1 to 25, and account 20 of year 2 lies among them.
    Filtro intercalada;
    // Account id 25 with a saved entry: Banco's credits become 7.00 and 110300 follows it in code
    // order.
    intercalada.trabajo = cajaChica(25, 40, 1, 9);
    QStringList conCajaChica = expected[0];
    conCajaChica[1] = "110200|Activo|340.00|7.00|333.00|0.00|333.00";
    conCajaChica.insert(2, "110300|Activo|7.00|0.00|7.00|0.00|7.00");
    QTest::newRow("an account of the year past another year's ids") << intercalada << conCajaChica;
    // 110200 to 110300 keeps just Banco and Caja chica, which are rows 1 and 2 of the widened
    // list.
    Filtro intercaladaConRango = intercalada;
    intercaladaConRango.cuentas = QStringLiteral("1, '110200', '110300'");
    QTest::newRow("the same with an account range")
        << intercaladaConRango << conCajaChica.mid(1, 2);
    // The new account takes id 10 this time, so the same two rows are checked with an id inside
    // the year's usual span.
    Filtro guardadaConRango;
    guardadaConRango.trabajo = cajaChica(10, 40, 1, 9);
    guardadaConRango.cuentas = intercaladaConRango.cuentas;
    QTest::newRow("a saved entry on a new account, an account range")
        << guardadaConRango << conCajaChica.mid(1, 2);
}

void tst_ReportProcedures::trialBalance() {
    QFETCH(Filtro, filtro);
    QFETCH(QStringList, expected);
    QCOMPARE(
        joined(filtro.trabajo,
               "select CODIGO, CAPITULO, DEBITOS, CREDITOS, SALDO_DEUDOR, SALDO_ACREEDOR, SALDO"
               " from BALANCE_SALDOS(1, " +
                   filtro.saldos() + ")"),
        expected);
}

void tst_ReportProcedures::presentationBalance_data() {
    QTest::addColumn<Filtro>("filtro");
    QTest::addColumn<QList<QStringList>>("expected");
    // Fixes the nine accounts in code order with each one's level. The summaries carry subtree
    // totals, such as 110000 = 1110 + 340 = 1450.
    const auto chart = [](const QStringList& amounts) {
        // 100000 110000 110100 110200 200000 210000 300000 400000 900000
        return QList<QStringList>{
            presentacion("100000", 0, amounts[0]), presentacion("110000", 1, amounts[1]),
            presentacion("110100", 2, amounts[2]), presentacion("110200", 2, amounts[3]),
            presentacion("200000", 0, amounts[4]), presentacion("210000", 1, amounts[5]),
            presentacion("300000", 0, amounts[6]), presentacion("400000", 0, amounts[7]),
            presentacion("900000", 0, amounts[8]),
        };
    };
    const QList<Caso> all = casos();
    // Only cases 0 to 6 and 8 are used. The reversed range still lists all nine accounts with
    // 0.00, unlike the trial balance, which drops them.
    QTest::newRow(all[0].nombre) << all[0].filtro
                                 << chart({"1450.00", "1450.00", "1110.00", "340.00", "-200.00",
                                           "-200.00", "-1250.00", "0.00", "0.00"});
    QTest::newRow(all[1].nombre) << all[1].filtro
                                 << chart({"450.00", "450.00", "150.00", "300.00", "-200.00",
                                           "-200.00", "0.00", "-250.00", "0.00"});
    QTest::newRow(all[2].nombre) << all[2].filtro
                                 << chart({"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
                                           "0.00", "0.00"});
    QTest::newRow(all[3].nombre) << all[3].filtro
                                 << chart({"500.00", "500.00", "160.00", "340.00", "-300.00",
                                           "-300.00", "0.00", "-200.00", "0.00"});
    QTest::newRow(all[4].nombre) << all[4].filtro
                                 << chart({"250.00", "250.00", "250.00", "0.00", "0.00", "0.00",
                                           "0.00", "-250.00", "0.00"});
    QTest::newRow(all[5].nombre) << all[5].filtro
                                 << chart({"1150.00", "1150.00", "1150.00", "0.00", "100.00",
                                           "100.00", "-1250.00", "0.00", "0.00"});
    QTest::newRow(all[6].nombre) << all[6].filtro
                                 << chart({"900.00", "900.00", "900.00", "0.00", "100.00", "100.00",
                                           "-1250.00", "250.00", "0.00"});
    QTest::newRow(all[8].nombre) << all[8].filtro
                                 << chart({"0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
                                           "-250.00", "250.00", "0.00"});
}

// Every account, summarising ones with the total of their subtree, each amount in the
// column of its level; MAX_NIVEL and IMPUTABLE and NIVEL on every row.
void tst_ReportProcedures::presentationBalance() {
    QFETCH(Filtro, filtro);
    QFETCH(QList<QStringList>, expected);
    const QList<QStringList> found =
        rows(filtro.trabajo,
             "select CODIGO, COLUMNA7, COLUMNA6, COLUMNA5, COLUMNA4, COLUMNA3, COLUMNA2, COLUMNA1,"
             " COLUMNA0, MAX_NIVEL, IMPUTABLE, NIVEL from BALANCE_PRESENTACION(1, " +
                 filtro.diario() + ")");
    // Counting first keeps the per-row loop from indexing past either list.
    QCOMPARE(found.size(), expected.size());
    // Levels and postable flags in chart order. MAX_NIVEL is 2 on every row, the deepest level of
    // this chart.
    const QList<int> levels = {0, 1, 2, 2, 0, 1, 0, 0, 0};
    const QList<int> postable = {0, 0, 1, 1, 0, 1, 1, 1, 1};
    for (qsizetype i = 0; i < found.size(); ++i) {
        QCOMPARE(found[i].mid(0, 9), expected[i]);
        QCOMPARE(found[i].mid(9),
                 (QStringList{"2", QString::number(postable[i]), QString::number(levels[i])}));
    }
}

// A chart nine levels deep: MAX_NIVEL stops at 7 and levels 7 and 8 share COLUMNA7.
void tst_ReportProcedures::presentationLevelsBelowSevenShareTheLastColumn() {
    // Year 3's chart is nine levels deep. The codes are "1" followed by the level in seven
    // zero-padded digits, so level 3 is "10000003", and every account shows 12.34.
    const QList<QStringList> found = rows(
        {},
        "select CODIGO, COLUMNA7, COLUMNA6, COLUMNA5, COLUMNA4, COLUMNA3, COLUMNA2, COLUMNA1, "
        "COLUMNA0,"
        " MAX_NIVEL, NIVEL from BALANCE_PRESENTACION(3, 0, null, null, 0, null, null, 0, null, 0)");
    QCOMPARE(found.size(), 9);
    for (int level = 0; level < 9; ++level) {
        QStringList wanted = presentacion(QStringLiteral("1%1").arg(level, 7, 10, QLatin1Char('0')),
                                          level, QStringLiteral("12.34"));
        // MAX_NIVEL stays 7 although the deepest level is 8.
        wanted << QStringLiteral("7") << QString::number(level);
        QCOMPARE(found[level], wanted);
    }
}

void tst_ReportProcedures::comparativeBalance_data() {
    QTest::addColumn<QString>("workRows");
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QStringList>("expected");
    // One full set of nine inputs for a column with nothing filtered.
    const QString none = QStringLiteral("0, null, null, 0, null, null, 0, null, 0");
    // Column 1 covers January and column 2 February: Caja 1000 - 40 + 200 = 1160, then 50 - 100 =
    // -50.
    QTest::newRow("January against February")
        << QString()
        << "0, null, null, 1, '2026-01-01', '2026-01-31', 0, null, 0,"
           " 0, null, null, 1, '2026-02-01', '2026-02-28', 0, null, 0, 0, null, null"
        << QStringList{"110100|1160.00|-50.00", "110200|340.00|0.00", "210000|-300.00|100.00",
                       "300000|-1000.00|0.00", "400000|-200.00|-50.00"};
    // Type 1 tied to column 1 gives Caja 250 and Ventas -250. Type 2 tied to column 2 gives Banco
    // 300 and Proveedores -300. The untied and foreign rows count nowhere.
    QTest::newRow("each column its own types")
        << tipo(1, "1") + tipo(1, "1") + tipo(2, "2") + tipo(2) + tipoAjeno(1)
        << "0, null, null, 0, null, null, 1, 0, 0, 0, null, null, 0, null, null, 1, 0, 0, 0, null, "
           "null"
        << QStringList{"110100|250.00|0.00", "110200|0.00|300.00", "210000|0.00|-300.00",
                       "300000|0.00|0.00", "400000|-250.00|0.00"};
    // Column 1 takes kind 2 through its tied row (Capital -250, Ventas 250). Column 2 takes
    // uncategorised entries with no type rows. The shared range keeps 300000 to 400000.
    QTest::newRow("kinds in one column, SIN CATEGORIZAR in the other, an account range")
        << especial(2, "1") + especial(1)
        << "0, null, null, 0, null, null, 0, null, 1,"
           " 0, null, null, 0, null, null, 1, 1, 0, 1, '300000', '400000'"
        << QStringList{"300000|-250.00|-1250.00", "400000|250.00|250.00"};
    // Column 1 covers entries 2 and 3; column 2's range from 5 to 2 matches nothing yet returns
    // 0.00 for every account.
    QTest::newRow("a reversed range gives zeros, never nulls")
        << QString()
        << "1, 2, 3, 0, null, null, 0, null, 0, 1, 5, 2, 0, null, null, 0, null, 0, 0, null, null"
        << QStringList{"110100|200.00|0.00", "110200|300.00|0.00", "210000|-300.00|0.00",
                       "300000|0.00|0.00", "400000|-200.00|0.00"};
    QTest::newRow("no filter at all")
        << QString() << none + ", " + none + ", 0, null, null"
        << QStringList{"110100|1110.00|1110.00", "110200|340.00|340.00", "210000|-200.00|-200.00",
                       "300000|-1250.00|-1250.00", "400000|0.00|0.00"};
}

void tst_ReportProcedures::comparativeBalance() {
    QFETCH(QString, workRows);
    QFETCH(QString, arguments);
    QFETCH(QStringList, expected);
    QCOMPARE(joined(workRows,
                    "select CODIGO, SALDO_COLUMNA1, SALDO_COLUMNA2 from BALANCE_COMPARATIVO(1, " +
                        arguments + ")"),
             expected);
}

void tst_ReportProcedures::periodBalance_data() {
    QTest::addColumn<QString>("workRows");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QList<QStringList>>("expected");
    // Pads to twelve with "<null>": columns that have no TMP_BALANCE_EVOLUTIVO row come back null,
    // while defined columns that match nothing give 0.00.
    const auto row = [](const QString& code, QStringList amounts) {
        while (amounts.size() < 12)
            amounts << QStringLiteral("<null>");
        return QStringList{code} + amounts;
    };
    const QString noNumber = QStringLiteral("0, null, null");
    const QString noDate = QStringLiteral("0, null, null");
    // Column 3 combines uncategorised entries with the type-1 rows tied to it, giving Caja 1150,
    // the trial balance's figure for that filter. The untied and foreign type rows count nowhere.
    QTest::newRow("January, February, SIN CATEGORIZAR and Ventas")
        << columna(1, noNumber, "1, '2026-01-01', '2026-01-31'", "0, 0", "0") +
               columna(2, noNumber, "1, '2026-02-01', '2026-02-28'", "0, 0", "0") +
               columna(3, noNumber, noDate, "1, 1", "0") + tipo(1, "3") + tipo(1, "3") + tipo(2) +
               tipoAjeno(2)
        << "0, null, null"
        << QList<QStringList>{row("110100", {"1160.00", "-50.00", "1150.00"}),
                              row("110200", {"340.00", "0.00", "0.00"}),
                              row("210000", {"-300.00", "100.00", "100.00"}),
                              row("300000", {"-1000.00", "0.00", "-1250.00"}),
                              row("400000", {"-200.00", "-50.00", "0.00"})};
    // Kind 2 tied to column 1 gives the closing entry, and kind 1 tied to column 2 gives the
    // opening one: Caja 1000, Capital -1000. The untied especial(1) counts nowhere.
    QTest::newRow("each column its own kinds")
        << columna(1, noNumber, noDate, "0, 0", "1") + columna(2, noNumber, noDate, "0, 0", "1") +
               especial(2, "1") + especial(2, "1") + especial(1, "2") + especial(1)
        << "0, null, null"
        << QList<QStringList>{row("110100", {"0.00", "1000.00"}), row("110200", {"0.00", "0.00"}),
                              row("210000", {"0.00", "0.00"}),
                              row("300000", {"-250.00", "-1000.00"}),
                              row("400000", {"250.00", "0.00"})};
    // Column k keeps entry number k only. Column 7 shows zeros since no entry 7 is listed, and
    // columns 9 to 12 likewise.
    QString twelve;
    for (int k = 1; k <= 12; ++k)
        twelve += columna(k, QStringLiteral("1, %1, %1").arg(k), noDate, "0, 0", "0");
    QTest::newRow("twelve columns, entry k in column k")
        << twelve << "0, null, null"
        << QList<QStringList>{
               row("110100", {"1000.00", "200.00", "0.00", "50.00", "-100.00", "0.00", "0.00",
                              "-40.00", "0.00", "0.00", "0.00", "0.00"}),
               row("110200", {"0.00", "0.00", "300.00", "0.00", "0.00", "0.00", "0.00", "40.00",
                              "0.00", "0.00", "0.00", "0.00"}),
               row("210000", {"0.00", "0.00", "-300.00", "0.00", "100.00", "0.00", "0.00", "0.00",
                              "0.00", "0.00", "0.00", "0.00"}),
               row("300000", {"-1000.00", "0.00", "0.00", "0.00", "0.00", "-250.00", "0.00", "0.00",
                              "0.00", "0.00", "0.00", "0.00"}),
               row("400000", {"0.00", "-200.00", "0.00", "-50.00", "0.00", "250.00", "0.00", "0.00",
                              "0.00", "0.00", "0.00", "0.00"})};
    // No column rows at all, and the account range keeps only Caja and Banco, with all twelve
    // amounts null.
    QTest::newRow("no column: every amount null; an account range")
        << QString() << "1, '110000', '200000'"
        << QList<QStringList>{row("110100", {}), row("110200", {})};
}

void tst_ReportProcedures::periodBalance() {
    QFETCH(QString, workRows);
    QFETCH(QString, range);
    QFETCH(QList<QStringList>, expected);
    QString select = QStringLiteral("select CODIGO");
    for (int k = 1; k <= 12; ++k)
        select += QStringLiteral(", SALDO%1").arg(k);
    // Compared row by row, not joined, so the twelve nulls are checked individually.
    QCOMPARE(rows(workRows, select + " from BALANCE_EVOLUTIVO(1, " + range + ")"), expected);
}

void tst_ReportProcedures::costCentreBalance_data() {
    QTest::addColumn<Filtro>("filtro");
    QTest::addColumn<QStringList>("expected");
    // The five unused centre columns, 3 to 7.
    const QString zeros = QStringLiteral("0.00|0.00|0.00|0.00|0.00");
    // Centres by description, then id: 2 Centro, 3 Centro, 1 Norte.
    const QList<Caso> all = casos();
    // Caja's centres sum to -100 + 50 + 200 = 150, while TOTAL is 1110: TOTAL also counts lines
    // without a centre.
    QTest::newRow(all[0].nombre) << all[0].filtro
                                 << QStringList{"110100|-100.00|50.00|200.00|" + zeros + "|1110.00",
                                                "110200|0.00|0.00|0.00|" + zeros + "|340.00",
                                                "210000|0.00|0.00|0.00|" + zeros + "|-200.00",
                                                "300000|0.00|0.00|0.00|" + zeros + "|-1250.00",
                                                "400000|0.00|0.00|0.00|" + zeros + "|0.00"};
    Filtro february;
    february.fecha = QStringLiteral("1, '2026-02-01', '2026-02-28'");
    // Only accounts with February lines are listed. Proveedores has no centre amounts but a total
    // of 100.00.
    QTest::newRow("February") << february
                              << QStringList{"110100|-100.00|50.00|0.00|" + zeros + "|-50.00",
                                             "210000|0.00|0.00|0.00|" + zeros + "|100.00",
                                             "400000|0.00|0.00|0.00|" + zeros + "|-50.00"};
    QTest::newRow(all[4].nombre) << all[4].filtro
                                 << QStringList{"110100|0.00|50.00|200.00|" + zeros + "|250.00",
                                                "400000|0.00|0.00|0.00|" + zeros + "|-250.00"};
    QTest::newRow(all[9].nombre) << all[9].filtro
                                 << QStringList{"110100|-100.00|50.00|200.00|" + zeros + "|1110.00",
                                                "110200|0.00|0.00|0.00|" + zeros + "|340.00"};
}

void tst_ReportProcedures::costCentreBalance() {
    QFETCH(Filtro, filtro);
    QFETCH(QStringList, expected);
    QCOMPARE(joined(filtro.trabajo,
                    "select CODIGO, CENTRO_COSTO_0, CENTRO_COSTO_1, CENTRO_COSTO_2, CENTRO_COSTO_3,"
                    " CENTRO_COSTO_4, CENTRO_COSTO_5, CENTRO_COSTO_6, CENTRO_COSTO_7, TOTAL"
                    " from INFORME_CENTROS_DE_COSTOS(1, " +
                        filtro.saldos() + ")"),
             expected);
}

// Nine centres entered in any order: the first eight by description fill the columns, the
// ninth counts only in the total, like the line without a centre.
void tst_ReportProcedures::moreThanEightCentresKeepEightColumns() {
    // Year 2 has nine centres. The first eight columns show 1.00 to 8.00 (36 in all), and the rest
    // of the 822.00 total comes from the ninth centre and the line without a centre.
    QCOMPARE(joined({}, "select CODIGO, CENTRO_COSTO_0, CENTRO_COSTO_1, CENTRO_COSTO_2, "
                        "CENTRO_COSTO_3, CENTRO_COSTO_4,"
                        " CENTRO_COSTO_5, CENTRO_COSTO_6, CENTRO_COSTO_7, TOTAL from "
                        "INFORME_CENTROS_DE_COSTOS(2,"
                        " 0, null, null, 0, null, null, 0, null, null, 0, null, 0)"),
             QStringList{"110100|1.00|2.00|3.00|4.00|5.00|6.00|7.00|8.00|822.00"});
}

void tst_ReportProcedures::lineCostCentreRule_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("accepted");
    const QString insert =
        QStringLiteral("insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA,"
                       " DEBE, REF_CENTRO_COSTO) values (900, 2, %1, 1.00, %2);");
    // Account 3, Caja, is opened by cost centre and centre 1 belongs to its year.
    QTest::newRow("account opened by cost centre") << insert.arg(3).arg(1) << true;
    QTest::newRow("no centre on any account") << insert.arg(4).arg(QStringLiteral("null")) << true;
    QTest::newRow("account not opened by cost centre") << insert.arg(4).arg(1) << false;
    // Centre 21 exists but belongs to another year, so the line must be refused.
    QTest::newRow("centre of another year") << insert.arg(3).arg(21) << false;
    QTest::newRow("centre that does not exist") << insert.arg(3).arg(99) << false;
}

// Only lines of accounts opened by cost centre carry a centre of their year; deleting the
// centre leaves the line unassigned.
void tst_ReportProcedures::lineCostCentreRule() {
    QFETCH(QString, line);
    QFETCH(bool, accepted);
    // Rolls back whether or not the insert succeeds. Acceptance is read from isql's result, so a
    // refusal has to make the script fail.
    const IsqlResult result = isqlRun(m_db->path(), line + "\nrollback;");
    QVERIFY2(result.succeeded() == accepted, qPrintable(result.output));
    if (!accepted)
        return;
    // Inserts the line again, deletes centre 1 and reads the line back. coalesce maps an
    // unassigned centre to "0", which also covers the case that began with no centre. Everything
    // is rolled back.
    QCOMPARE(isqlValue(m_db->path(),
                       line + "\ndelete from CENTROS_COSTOS where ID_CENTRO_COSTO = 1;"
                              "\nselect coalesce(REF_CENTRO_COSTO, 0) from MOVIMIENTOS_ASIENTO"
                              " where ID_MOVIMIENTO = 900;\nrollback;"),
             QStringLiteral("0"));
}

// The tests need no GUI, so a core application runs them.
QTEST_GUILESS_MAIN(tst_ReportProcedures)
#include "tst_ReportProcedures.moc"
