/*
 * Exercises the ledger window TfrmMayor over the test books, extended with one entry that shares a
 * day with another. Each check opens a ledger, either through abrir with a Filtro or directly,
 * reads what its grid shows through libro, and compares the result with lines worked out by hand.
 * Other checks drive the filter dialog, the go-to-entry action (with a test editor installed
 * through EstablecerEditorAsientos), the main window's command, the printed pages, and the PDF and
 * XLS exports. Windows are tracked in m_windows and closed in cleanup, which also uninstalls the
 * editor; stray messages are checked once, at the end of the case.
 */
#include "VentanasPrueba.h"
#include "accounting/framework/ConsultaPrueba.h"
#include "accounting/framework/LecturaObservada.h"
#include "support/ApplicationTestMain.h"
#include "support/MessageRecorder.h"
#include "support/PageChecks.h"
#include "support/XlsSheet.h"

#include "accounting/entries/Asiento.h"
#include "accounting/framework/GruposFiltro.h"
#include "accounting/reports/FiltroMayores.h"
#include "accounting/reports/InformeMayores.h"
#include "accounting/reports/Mayor.h"
#include "platform/db/Statement.h"
#include "platform/report/Export.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/MasterDetailGrid.h"

#include <QCheckBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// The test books plus entry 6 on the day of entry 3, so that one account has two lines on
// one day. The year worked out by hand (running balance = debits - credits, by date, entry
// number, line):
//
//   110100 Caja          #1 02/01 D 1000 -> 1000   #2 10/02 H 200 -> 800
//                        #3 15/03 D   50 ->  850   #6 15/03 D  30 -> 880   D 1080  C  200
//   110200 Banco Nación  #2 10/02 D  200 ->  200   #6 15/03 H  30 -> 170
//                        #4 20/04 D   70 ->  240                           D  270  C   30
//   300000 Capital       #1 02/01 H 1000 -> -1000  #3 15/03 H  50 -> -1050
//                        #4 20/04 H   70 -> -1120                          D    0  C 1120
// Entry 5 is being edited (VALIDO = 0) and never counts.
QString librosMayor() {
    // Appends entry 6 and its two lines to the shared test SQL, then sets both generators to the
    // highest ids now in use (6 and 12), so rows inserted later do not collide with them.
    return consultaPruebaSql() + QStringLiteral(R"(
insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL)
  values (6, 1, 1, 1, 6, '2026-03-15', 'Cobro', null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (11, 6, 3, 'Cobro en caja', 30.00, null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (12, 6, 4, 'Banco', null, 30.00);
set generator GEN_ASIENTOS_ID to 6;
set generator GEN_MOVIMIENTOS_ASIENTO_ID to 12;
)");
}

// Bundles the two filter bases the ledger inherits with its two balance flags; abrir copies each
// part onto a new window, and Q_DECLARE_METATYPE lets it be used as a data column.
struct Filtro {
    TFiltrosAsiento asientos;
    TFiltroCuentas cuentas;
    bool arrastrar = false;
    bool cambioFecha = false;
};

// Builds a TIntegerList from literal ids, so filter rows can be written inline.
TIntegerList ids(std::initializer_list<int> values) {
    TIntegerList list;
    for (int value : values)
        list.append(TInteger(value));
    return list;
}

// All dates fall in 2026 and carry a non-midnight time.
QDateTime dia(int month, int day) {
    return QDateTime(QDate(2026, month, day), QTime(13, 45)); // the time is dropped
}

// From February to the end of the year, each account's balance carried from before.
Filtro arrastreDesdeFebrero() {
    Filtro filtro;
    filtro.asientos.FiltraFecha = true;
    filtro.asientos.FechaDesde = dia(2, 1);
    filtro.asientos.FechaHasta = dia(12, 31);
    filtro.arrastrar = true;
    return filtro;
}

// Each account as the grid shows it: "code name: D debits C credits" from the footer, and
// then its rows "number date debe haber saldo" as the cells read.
QStringList libro(TfrmMayor& mayor) {
    // Master rows give one header line each, built from the parent index's text and the grid's
    // DEBE and HABER footer sums. Detail rows are then read from dtsMayorMovimientos at the flat
    // row numbers in that account's detailRange, which assumes dataset rows line up with the
    // model's detail rows.
    ui::MasterDetailGrid& grid = *mayor.grdMayor;
    ui::MasterDetailModel& model = *grid.masterDetailModel();
    QStringList lines;
    for (int cuenta = 0; cuenta < grid.masterCount(); ++cuenta) {
        const QModelIndex parent = model.masterIndex(cuenta);
        lines << QStringLiteral("%1: D %2 C %3")
                     .arg(parent.data().toString(),
                          grid.footerSum(cuenta, QStringLiteral("DEBE")).toString(),
                          grid.footerSum(cuenta, QStringLiteral("HABER")).toString());
        const ui::MasterDetailModel::Range range = model.detailRange(cuenta);
        for (int row = range.first; row < range.first + range.count; ++row) {
            QStringList cells;
            for (const char* field : {"NUMERO", "FECHA", "DEBE", "HABER", "SALDO"}) {
                const db::Value v = mayor.dtsMayorMovimientos->valueAt(
                    row, mayor.dtsMayorMovimientos->field(QString::fromLatin1(field)).index());
                // A null value prints as "-" and a date as dd/MM, so a carried-balance row with no
                // number, debit or credit reads "- 01/02 - - 1000.00".
                cells << (v.isNull()   ? QStringLiteral("-")
                          : v.isDate() ? v.toDate().toString(QStringLiteral("dd/MM"))
                                       : v.toString());
            }
            lines << cells.join(u' ');
        }
    }
    return lines;
}

// DEBITOS and CREDITOS of every row of each account agree with its footer sums.
bool totalesIgualesAlPie(TfrmMayor& mayor) {
    // DEBITOS and CREDITOS repeat the account's totals on each of its rows. The first row that
    // differs from a footer sum returns false. An account with no rows passes.
    ui::MasterDetailGrid& grid = *mayor.grdMayor;
    db::DataSet& ds = *mayor.dtsMayorMovimientos;
    for (int cuenta = 0; cuenta < grid.masterCount(); ++cuenta) {
        const auto range = grid.masterDetailModel()->detailRange(cuenta);
        for (int row = range.first; row < range.first + range.count; ++row)
            if (ds.valueAt(row, ds.field(QStringLiteral("DEBITOS")).index()).toDecimal() !=
                    grid.footerSum(cuenta, QStringLiteral("DEBE")) ||
                ds.valueAt(row, ds.field(QStringLiteral("CREDITOS")).index()).toDecimal() !=
                    grid.footerSum(cuenta, QStringLiteral("HABER")))
                return false;
    }
    return true;
}

// Runs an external tool and waits up to 60 seconds. A tool that fails to start, times out or exits
// non-zero yields a "<program failed>" marker, which the regex checks then fail on while printing
// the marker.
QString ejecutar(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The whole year from the hand-worked table, in the form libro produces; "-" marks the empty side
// of each line.
const QStringList libroCompleto{
    "110100 Caja: D 1080.00 C 200.00", "1 02/01 1000.00 - 1000.00",
    "2 10/02 - 200.00 800.00",         "3 15/03 50.00 - 850.00",
    "6 15/03 30.00 - 880.00",          "110200 Banco Nación: D 270.00 C 30.00",
    "2 10/02 200.00 - 200.00",         "6 15/03 - 30.00 170.00",
    "4 20/04 70.00 - 240.00",          "300000 Capital Social: D 0.00 C 1120.00",
    "1 02/01 - 1000.00 -1000.00",      "3 15/03 - 50.00 -1050.00",
    "4 20/04 - 70.00 -1120.00"};

} // namespace

Q_DECLARE_METATYPE(Filtro)

class tst_Mayor : public QObject {
    Q_OBJECT

    std::unique_ptr<LibrosPrueba> m_books;
    VentanasPrueba m_windows;

    // The filter bases are assigned through static_cast slices and both flags are copied before
    // the window is handed to m_windows to be shown; owner is optional and defaults to no parent.
    TfrmMayor* abrir(const Filtro& filtro = {}, QWidget* owner = nullptr) {
        auto* mayor = new TfrmMayor(owner);
        static_cast<TFiltrosAsiento&>(*mayor) = filtro.asientos;
        static_cast<TFiltroCuentas&>(*mayor) = filtro.cuentas;
        mayor->ArrastrarSaldo = filtro.arrastrar;
        mayor->SaldoCambioFecha = filtro.cambioFecha;
        return m_windows.mostrar(mayor);
    }

    // An editor that changes the debit of line 1 (entry 1) by another transaction of the
    // program and commits, as the entry editor saves.
    struct EditorPrueba {
        // abiertos counts the calls to the open callback, and ultimoAsiento keeps the last entry
        // id it received.
        int abiertos = 0;
        int ultimoAsiento = 0;
        bool visible = false;
        // Returns two callbacks: the first reports visible, and the second records the entry and
        // adds 1 to each non-null debit of that entry in its own committed transaction. For entry
        // 2, the only such line is Banco's 200.00, which becomes 201.00.
        TEditorAsientos interfaz() {
            return {[this] { return visible; },
                    [this](int idAsiento) {
                        ++abiertos;
                        ultimoAsiento = idAsiento;
                        db::Transaction edicion(*dtaSource->dbConta);
                        edicion.start();
                        db::Statement cambio(
                            edicion,
                            QStringLiteral("update MOVIMIENTOS_ASIENTO set DEBE = DEBE + 1 "
                                           "where REF_ASIENTO = :ID and DEBE is not null"));
                        cambio.params().set(QStringLiteral("ID"), idAsiento);
                        cambio.execute();
                        edicion.commit();
                    }};
        }
    };

private slots:
    // The books are the shared test SQL plus entry 6, loaded once for the case.
    void initTestCase() { m_books = std::make_unique<LibrosPrueba>(librosMayor()); }
    void cleanup() {
        m_windows.cerrar();
        // Installing an empty editor matters because the callbacks capture a stack EditorPrueba;
        // left installed, they would point at a dead object in the next test.
        EstablecerEditorAsientos({});
    }
    // Stray messages are checked here, once for the whole case, before the books are released.
    void cleanupTestCase() {
        VERIFY_MESSAGES(m_books->strayMessages());
        m_books.reset();
    }

    // Each row holds a Filtro and the exact lines libro must return for it.
    void ledgerOfTheYear_data() {
        QTest::addColumn<Filtro>("filtro");
        QTest::addColumn<QStringList>("lineas");

        QTest::newRow("every account, unfiltered") << Filtro{} << libroCompleto;

        // A number filter from 2 to 2 is set, but the ledger does not apply it, so the full year
        // is expected.
        Filtro numeros;
        numeros.asientos.FiltraNumero = true;
        numeros.asientos.NumeroDesde = 2;
        numeros.asientos.NumeroHasta = 2;
        QTest::newRow("entry numbers are ignored") << numeros << libroCompleto;

        // February through March with no carried balance, so each running balance restarts at
        // zero. Caja goes -200, then -150 after +50, then -120 after +30, while its footer counts
        // only 80 debit and 200 credit.
        Filtro fechas;
        fechas.asientos.FiltraFecha = true;
        fechas.asientos.FechaDesde = dia(2, 1);
        fechas.asientos.FechaHasta = dia(3, 31);
        QTest::newRow("date range") << fechas
                                    << QStringList{"110100 Caja: D 80.00 C 200.00",
                                                   "2 10/02 - 200.00 -200.00",
                                                   "3 15/03 50.00 - -150.00",
                                                   "6 15/03 30.00 - -120.00",
                                                   "110200 Banco Nación: D 200.00 C 30.00",
                                                   "2 10/02 200.00 - 200.00",
                                                   "6 15/03 - 30.00 170.00",
                                                   "300000 Capital Social: D 0.00 C 50.00",
                                                   "3 15/03 - 50.00 -50.00"};

        // The same range with the balance carried adds an opening row dated 01/02, with the
        // balance from before February: Caja 1000, Banco 0.00 (a row is added even though Banco
        // had no earlier movement), Capital -1000. The footer sums still cover only the range.
        Filtro arrastre = fechas;
        arrastre.arrastrar = true;
        QTest::newRow("date range, balance carried")
            << arrastre
            << QStringList{"110100 Caja: D 80.00 C 200.00",
                           "- 01/02 - - 1000.00",
                           "2 10/02 - 200.00 800.00",
                           "3 15/03 50.00 - 850.00",
                           "6 15/03 30.00 - 880.00",
                           "110200 Banco Nación: D 200.00 C 30.00",
                           "- 01/02 - - 0.00",
                           "2 10/02 200.00 - 200.00",
                           "6 15/03 - 30.00 170.00",
                           "300000 Capital Social: D 0.00 C 50.00",
                           "- 01/02 - - -1000.00",
                           "3 15/03 - 50.00 -1050.00"};

        // Carrying with no date filter adds no opening row; the result is the plain ledger.
        Filtro sinFechas;
        sinFechas.arrastrar = true;
        QTest::newRow("carried balance without a date filter") << sinFechas << libroCompleto;

        // Entries 3 and 6 share 15/03 in Caja, so entry 3's line shows no balance and only the
        // day's last line shows 880.00.
        Filtro cambioDia;
        cambioDia.cambioFecha = true;
        cambioDia.cuentas = {true, QStringLiteral("110100"), QStringLiteral("110100")};
        QTest::newRow("balance only where the day changes")
            << cambioDia
            << QStringList{"110100 Caja: D 1080.00 C 200.00", "1 02/01 1000.00 - 1000.00",
                           "2 10/02 - 200.00 800.00", "3 15/03 50.00 - -",
                           "6 15/03 30.00 - 880.00"};

        // With types 1 and 2 and accounts 110100 to 110200, entry 3 is absent, so Caja runs 1000,
        // 800, 830 and its debits add up to 1030.
        Filtro tipos;
        tipos.asientos.FiltraTiposAsiento = true;
        tipos.asientos.IdsTiposAsiento = ids({1, 2});
        tipos.cuentas = {true, QStringLiteral("110100"), QStringLiteral("110200")};
        QTest::newRow("two types: each work row twice, counted once")
            << tipos
            << QStringList{"110100 Caja: D 1030.00 C 200.00",
                           "1 02/01 1000.00 - 1000.00",
                           "2 10/02 - 200.00 800.00",
                           "6 15/03 30.00 - 830.00",
                           "110200 Banco Nación: D 200.00 C 30.00",
                           "2 10/02 200.00 - 200.00",
                           "6 15/03 - 30.00 170.00"};

        // Only entry 4 matches the special kind 1, so each of its two accounts starts from zero at
        // 70.
        Filtro especial;
        especial.asientos.FiltraAsientosEspeciales = true;
        especial.asientos.IdsAsientosEspeciales = ids({1});
        QTest::newRow("one special kind")
            << especial
            << QStringList{"110200 Banco Nación: D 70.00 C 0.00", "4 20/04 70.00 - 70.00",
                           "300000 Capital Social: D 0.00 C 70.00", "4 20/04 - 70.00 -70.00"};

        // An account range with no accounts leaves the grid with no rows at all.
        Filtro ninguna;
        ninguna.cuentas = {true, QStringLiteral("200000"), QStringLiteral("299999")};
        QTest::newRow("no account in range") << ninguna << QStringList{};
    }

    void ledgerOfTheYear() {
        QFETCH(Filtro, filtro);
        QFETCH(QStringList, lineas);
        // Opening the window must itself leave no stray message, and that is checked before
        // anything is compared.
        TfrmMayor* mayor = abrir(filtro);
        VERIFY_MESSAGES(m_books->strayMessages());
        QCOMPARE(libro(*mayor), lineas);
        QVERIFY(totalesIgualesAlPie(*mayor));
        // Nothing is expanded unless asked for.
        for (int cuenta = 0; cuenta < mayor->grdMayor->masterCount(); ++cuenta)
            QVERIFY(!mayor->grdMayor->isMasterExpanded(cuenta));
        // The dataset parameters must mirror the flags as 0 or 1. Both dated rows use dia(2, 1),
        // so FECHA_DESDE must be February 1 with the time dropped.
        const db::Params& p = mayor->dtsMayorMovimientos->params();
        QCOMPARE(p.value(QStringLiteral("ARRASTRAR_SALDO")).toInt(), filtro.arrastrar ? 1 : 0);
        QCOMPARE(p.value(QStringLiteral("FILTRA_FECHA")).toInt(),
                 filtro.asientos.FiltraFecha ? 1 : 0);
        if (filtro.asientos.FiltraFecha)
            QCOMPARE(p.value(QStringLiteral("FECHA_DESDE")).toDate(), QDate(2026, 2, 1));
    }

    // LecturaObservada counts rows in the work tables for the current transaction while the ledger
    // opens. With two types and one special kind, the expected counts are twice the ids given:
    // type 1 appears 2 times, all types 4 times, and specials 2 times.
    void workRowsHoldEachIdOncePerDataSet() {
        Filtro filtro;
        filtro.asientos.FiltraTiposAsiento = true;
        filtro.asientos.IdsTiposAsiento = ids({1, 2});
        filtro.asientos.FiltraAsientosEspeciales = true;
        filtro.asientos.IdsAsientosEspeciales = ids({1});
        const QString tipo1 = QStringLiteral("select count(*) from TMP_TIPOS_ASIENTO where "
                                             "ID_TRANSACCION = current_transaction and "
                                             "REF_TIPO_ASIENTO = 1");
        const QString tipos = QStringLiteral(
            "select count(*) from TMP_TIPOS_ASIENTO where ID_TRANSACCION = current_transaction");
        const QString especiales = QStringLiteral("select count(*) from TMP_ASIENTOS_ESPECIALES "
                                                  "where ID_TRANSACCION = current_transaction");
        LecturaObservada lectura({tipo1, tipos, especiales});
        abrir(filtro);
        QCOMPARE(lectura.contar(tipo1), 2);
        QCOMPARE(lectura.contar(tipos), 4);
        QCOMPARE(lectura.contar(especiales), 2);
    }

    // The dialog edits a ledger that is never shown first. The carry box starts disabled and
    // unchecked, while the day-change box is already enabled.
    void filterDialogOptions() {
        auto* mayor = new TfrmMayor(nullptr);
        m_windows.append(mayor);
        TfrmFiltroMayores dialog(nullptr);
        dialog.frmConsulta = mayor;
        QVERIFY(showActive(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Filtrar Informe Mayor"));
        QCOMPARE(dialog.gbxOpcionesMayor->title(), QStringLiteral("Opciones de Mayor"));
        QCheckBox* fecha = dialog.gbxAsientos->chkFiltrarFecha;
        QCheckBox* arrastra = dialog.chkArrastraSaldo;
        QCOMPARE(arrastra->text(), QStringLiteral("Arrastra Saldos :"));
        QCOMPARE(dialog.chkSaldoCambioFecha->text(),
                 QStringLiteral("Saldos solo con cambio de día :"));
        QVERIFY(!arrastra->isEnabled());
        QVERIFY(!arrastra->isChecked());
        QVERIFY(dialog.chkSaldoCambioFecha->isEnabled());

        // A mouse click near the box's right edge ticks the date filter, which enables the carry
        // box and ticks it. Space then unticks the date filter, which disables carry but leaves it
        // ticked.
        QTest::mouseClick(fecha, Qt::LeftButton, {},
                          QPoint(fecha->width() - 8, fecha->height() / 2));
        QVERIFY(fecha->isChecked());
        QVERIFY(arrastra->isEnabled());
        QVERIFY(arrastra->isChecked());
        fecha->setFocus();
        QTest::keyClick(fecha, Qt::Key_Space);
        QVERIFY(!fecha->isChecked());
        QVERIFY(!arrastra->isEnabled());
        QVERIFY(arrastra->isChecked());

        // Enter on the day-change box moves on without ticking it.
        dialog.chkSaldoCambioFecha->setFocus();
        QTest::keyClick(dialog.chkSaldoCambioFecha, Qt::Key_Return);
        QVERIFY(!dialog.chkSaldoCambioFecha->isChecked());
        QVERIFY(dialog.isVisible());

        // F5 writes the options into the ledger while the dialog stays open, so carry ends up true
        // with no date filter.
        QTest::keyClick(&dialog, Qt::Key_F5); // confirm without closing
        QVERIFY(dialog.isVisible());
        QVERIFY(mayor->ArrastrarSaldo);
        QVERIFY(!mayor->SaldoCambioFecha);
        QVERIFY(!mayor->FiltraFecha);
        dialog.close();

        // The untick case: ARRASTRAR_SALDO = 1 with FILTRA_FECHA = 0 is the plain ledger.
        QVERIFY(showActive(mayor));
        const db::Params& p = mayor->dtsMayorMovimientos->params();
        QCOMPARE(p.value(QStringLiteral("ARRASTRAR_SALDO")).toInt(), 1);
        QCOMPARE(p.value(QStringLiteral("FILTRA_FECHA")).toInt(), 0);
        QCOMPARE(libro(*mayor), libroCompleto);
    }

    // A source that filters by entry number makes MostrarMayorCuenta show one message with the
    // exact text and build no ledger under the source.
    void oneAccountRefusedWhileTheSourceFiltersByNumber() {
        auto* origen = new TfrmConsultaPrueba(nullptr);
        m_windows.append(origen);
        origen->FiltraNumero = true;
        origen->NumeroDesde = 1;
        origen->NumeroHasta = 3;
        MessageRecorder messages;
        messages.expect();
        MostrarMayorCuenta(origen, QStringLiteral("110100"));
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.texts(),
                 QStringList{"El Informe Mayor solamente permite filtrar por rango de fechas los "
                             "Asientos y no por número.\r\nNo filtre por número para ver el Mayor "
                             "correlativo."});
        QVERIFY(origen->findChildren<TfrmMayor*>().isEmpty());
    }

    // The source filters from January 1 to April 30, by types 1 and 2 with uncategorized allowed,
    // and not by special kinds. The ledger runs modally: the handler reads it and presses Escape
    // before MostrarMayorCuenta returns.
    void oneAccountWithTheSourcesFilters() {
        auto* origen = new TfrmConsultaPrueba(nullptr);
        m_windows.append(origen);
        origen->FiltraFecha = true;
        origen->FechaDesde = dia(1, 1);
        origen->FechaHasta = dia(4, 30);
        origen->FiltraTiposAsiento = true;
        origen->TiposAsientoSinCategorizar = true;
        origen->IdsTiposAsiento = ids({1, 2});
        origen->FiltraAsientosEspeciales = false;
        QStringList seen;
        int tipo1 = 0;
        bool expandida = false;
        QDate desde;
        QPointer<TfrmMayor> shown;
        whenModal([&](QDialog* dialog) {
            shown = qobject_cast<TfrmMayor*>(dialog);
            if (!shown)
                return;
            seen = libro(*shown);
            expandida = shown->grdMayor->isMasterExpanded(0);
            desde = shown->FechaDesde.date();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        const QString tipos = QStringLiteral("select count(*) from TMP_TIPOS_ASIENTO where "
                                             "ID_TRANSACCION = current_transaction and "
                                             "REF_TIPO_ASIENTO = 1");
        // The type-1 work rows are counted during the call; the expected count of 2 is checked
        // below.
        LecturaObservada lectura({tipos});
        MostrarMayorCuenta(origen, QStringLiteral("110100"));
        tipo1 = lectura.contar(tipos);
        // After the call, the ledger either no longer exists or is hidden.
        QVERIFY(shown.isNull() || !shown->isVisible());
        QCOMPARE(seen, (QStringList{"110100 Caja: D 1080.00 C 200.00", "1 02/01 1000.00 - 1000.00",
                                    "2 10/02 - 200.00 800.00", "3 15/03 50.00 - 850.00",
                                    "6 15/03 30.00 - 880.00"}));
        // The single account is shown expanded, and its FechaDesde is the source's January 1 with
        // the time dropped.
        QVERIFY(expandida);
        QCOMPARE(desde, QDate(2026, 1, 1));
        QCOMPARE(tipo1, 2);
        // Freed once, by its opener, right after the modal run; the lists stay the source's.
        QVERIFY(shown.isNull());
        // The source still holds its own two type ids after the ledger is gone.
        QCOMPARE(origen->IdsTiposAsiento.size(), 2);
        QVERIFY(origen->findChildren<TfrmMayor*>().isEmpty());
    }

    void fromTheEntryEditorEveryAccountCollapsedWithItsAccountFocused() {
        auto* mayor = new TfrmMayor(nullptr);
        m_windows.append(mayor);
        // Account id 4 is Banco: every account must show collapsed, with focus on master row 1,
        // code 110200.
        mayor->IdCuentaPreseleccionada = 4;
        QVERIFY(showActive(mayor));
        QCOMPARE(mayor->grdMayor->masterCount(), 3);
        QCOMPARE(libro(*mayor), libroCompleto);
        for (int cuenta = 0; cuenta < 3; ++cuenta)
            QVERIFY(!mayor->grdMayor->isMasterExpanded(cuenta));
        QCOMPARE(mayor->grdMayor->focusedMasterRow(), 1);
        QCOMPARE(mayor->dtsMayorCuentas->value(QStringLiteral("CODIGO")).toString(),
                 QStringLiteral("110200"));
    }

    // Each refused case below must show MensajeSeleccionarMovimiento without reaching the editor.
    void goToEntryNeedsAMovement() {
        EditorPrueba editor;
        EstablecerEditorAsientos(editor.interfaz());
        Filtro vacio;
        vacio.cuentas = {true, QStringLiteral("200000"), QStringLiteral("299999")};
        // With no account rows at all, triggering the action shows nothing.
        TfrmMayor* sinCuentas = abrir(vacio);
        MessageRecorder messages;
        sinCuentas->actIrAsiento->trigger(); // no account row: nothing at all
        QVERIFY(messages.shown().isEmpty());

        TfrmMayor* mayor = abrir(arrastreDesdeFebrero());
        // With only an account focused, the action is refused. With the carried-balance row
        // focused, which has no line of its own, it is refused again.
        mayor->grdMayor->setFocusedMaster(0); // an account, no movement
        messages.expect();
        mayor->actIrAsiento->trigger();
        mayor->grdMayor->setFocusedDetail(0); // the carried-balance row: no line
        messages.expect();
        mayor->actIrAsiento->trigger();
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.texts(),
                 (QStringList{MensajeSeleccionarMovimiento, MensajeSeleccionarMovimiento}));
        QCOMPARE(MensajeSeleccionarMovimiento,
                 QStringLiteral("Debe seleccionar un movimiento para ir al Asiento."));
        QCOMPARE(editor.abiertos, 0);
    }

    void goToEntryOpensTheEditorAndQueriesAgain_data() {
        QTest::addColumn<bool>("expandirPrimera");
        QTest::newRow("collapsed") << false;
        QTest::newRow("first account expanded") << true;
    }

    void goToEntryOpensTheEditorAndQueriesAgain() {
        QFETCH(bool, expandirPrimera);
        EditorPrueba editor;
        EstablecerEditorAsientos(editor.interfaz());
        auto* mayor = new TfrmMayor(nullptr);
        m_windows.append(mayor);
        mayor->ExpandirPrimeraCuenta = expandirPrimera;
        QVERIFY(showActive(mayor));
        // Guarded pointers to the current report host and export dialog show whether both are
        // replaced after the re-read.
        const QPointer<TfrmStandardReport> informe = mayor->frmInforme.data();
        const QPointer<TfrmStandardExportacionForm> exportacion = mayor->frmExportacion.data();
        // One porTerminar signal marks one completed read; its transaction must be inactive
        // afterwards.
        QSignalSpy lecturas(mayor->Lectura(), &TLecturaCompleta::porTerminar);
        mayor->grdMayor->setFocusedDetail(1); // Caja, #2 10/02: line 4 of entry 2
        QCOMPARE(mayor->dtsMayorMovimientos->value(QStringLiteral("ID_MOVIMIENTO")).toInt(), 4);
        mayor->actIrAsiento->trigger();
        QCOMPARE(editor.abiertos, 1);
        QCOMPARE(editor.ultimoAsiento, 2);
        // Entry 2's debit line (Banco) went up by 1: the grid shows it as it now stands.
        QCOMPARE(libro(*mayor).mid(5, 3),
                 (QStringList{"110200 Banco Nación: D 271.00 C 30.00", "2 10/02 201.00 - 201.00",
                              "6 15/03 - 30.00 171.00"}));
        QCOMPARE(lecturas.count(), 1); // read again, and ended once read
        QVERIFY(!mayor->trsMayor->isActive());
        // The re-read keeps the first account expanded only when ExpandirPrimeraCuenta asks for
        // it.
        QCOMPARE(mayor->grdMayor->isMasterExpanded(0), expandirPrimera);
        QVERIFY(!mayor->grdMayor->isMasterExpanded(1));
        // The earlier report host and export dialog are gone; new ones print the new rows.
        QTRY_VERIFY(informe.isNull());
        QVERIFY(exportacion.isNull());
        QVERIFY(mayor->frmInforme);
        QVERIFY(mayor->frmExportacion);
        QCOMPARE(mayor->findChildren<TfrmStandardReport*>().size(), 1);

        // The +1 is undone in its own committed transaction, because the books are shared by the
        // whole case and later tests expect Banco at 270.
        db::Transaction vuelta(*dtaSource->dbConta);
        vuelta.start();
        db::Statement deshacer(vuelta,
                               QStringLiteral("update MOVIMIENTOS_ASIENTO set DEBE = DEBE - 1 "
                                              "where REF_ASIENTO = 2 and DEBE is not null"));
        deshacer.execute();
        vuelta.commit();
    }

    // With no test editor installed, the program's own TfrmAsiento opens modally on entry 2 and is
    // cancelled with F12. Entry 2 must remain valid in committed data, and the re-read ledger must
    // be unchanged.
    void goToEntryInTheProgramsEditor() {
        TfrmMayor* mayor = abrir();
        QSignalSpy lecturas(mayor->Lectura(), &TLecturaCompleta::porTerminar);
        mayor->grdMayor->setFocusedDetail(1); // Caja, #2 10/02: line 4 of entry 2
        int abierto = 0;
        QString titulo;
        whenModal(
            [&](QDialog* dialog) {
                auto* editor = qobject_cast<TfrmAsiento*>(dialog);
                if (!editor)
                    return;
                abierto = editor->AsientoActual();
                titulo = editor->windowTitle();
                QTest::keyClick(dialog, Qt::Key_F12); // Cancelar
            },
            mayor);
        mayor->actIrAsiento->trigger();
        QCOMPARE(abierto, 2);
        QCOMPARE(titulo, QStringLiteral("Modificando Asiento.."));
        QVERIFY(frmAsiento && !frmAsiento->isVisible());
        QCOMPARE(lecturas.count(), 1); // read again, and ended once read
        QCOMPARE(libro(*mayor), libroCompleto);
        QCOMPARE(
            m_books->committed(QStringLiteral("select VALIDO from ASIENTOS where ID_ASIENTO = 2")),
            (QList<QStringList>{{"1"}}));
    }

    // An editor that reports itself visible makes the action show MensajeEditorAbierto.
    void goToEntryRefusedWhileTheEditorShowsOrTheYearIsClosed() {
        EditorPrueba editor;
        EstablecerEditorAsientos(editor.interfaz());
        TfrmMayor* mayor = abrir();
        mayor->grdMayor->setFocusedDetail(0);
        MessageRecorder messages;
        editor.visible = true; // the editor opened this ledger with F11
        messages.expect();
        mayor->actIrAsiento->trigger();
        editor.visible = false;
        // The current year's row as the program holds it, marked closed (only a close, with the
        // entries reserved, may store the mark).
        db::DataSet& ejercicio = *dtaSource->dtsEjercicio;
        ejercicio.edit();
        ejercicio.field(QStringLiteral("CERRADO")).setValue(1);
        messages.expect();
        mayor->actIrAsiento->trigger();
        ejercicio.cancel();
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.texts(), (QStringList{MensajeEditorAbierto, MensajeEjercicioCerrado}));
        QCOMPARE(editor.abiertos, 0);
    }

    // Expanding all and then collapsing all must reach every one of the 3 accounts and leave no
    // override cursor behind.
    void expandAndCollapseAll() {
        TfrmMayor* mayor = abrir();
        QCOMPARE(mayor->findChild<QWidget*>(QStringLiteral("btnIrAsiento"))->toolTip(),
                 QStringLiteral("Ir a Asiento Seleccionado"));
        mayor->actExpandirTodo->trigger();
        for (int cuenta = 0; cuenta < 3; ++cuenta)
            QVERIFY(mayor->grdMayor->isMasterExpanded(cuenta));
        mayor->actContraerTodo->trigger();
        for (int cuenta = 0; cuenta < 3; ++cuenta)
            QVERIFY(!mayor->grdMayor->isMasterExpanded(cuenta));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // Printed with the balance carried from February, the ledger fits on one page. Each total is
    // the range's own sum; for Capital it is 50 + 70 = 120,00. The detail starts with the carried
    // row: no number, 01/02/2026, 1.000,00.
    void printedLedgerPages() {
        TfrmMayor* mayor = abrir(arrastreDesdeFebrero());
        mayor->grdMayor->setFocusedDetail(2);
        const report::PageList pages = mayor->frmInforme->Prepare();
        QCOMPARE(pages.title, QStringLiteral("Informe Mayor"));
        QCOMPARE(pagechecks::overprinted(pages), QStringList());
        QCOMPARE(pages.pages.size(), 1);
        QStringList encabezados, grupos, totales, detalle;
        for (const report::PageItem& item : pages.pages[0].items) {
            // Headings are the lbl items other than the title, page number, report date and total
            // label.
            if (item.name.startsWith(QLatin1String("lbl")) &&
                item.name != QLatin1String("lblTitulo") &&
                item.name != QLatin1String("lblPagina") &&
                item.name != QLatin1String("lblFechaInforme") &&
                item.name != QLatin1String("lblTotal"))
                encabezados << item.text;
            if (item.name == QLatin1String("txtCodigo") || item.name == QLatin1String("txtCuenta"))
                grupos << item.text;
            if (item.name == QLatin1String("lblTotal") ||
                item.name == QLatin1String("txtDebitos") ||
                item.name == QLatin1String("txtCreditos"))
                totales << item.text;
            if (item.name == QLatin1String("txtNumero") || item.name == QLatin1String("txtFecha") ||
                item.name == QLatin1String("txtSaldo"))
                detalle << item.text;
        }
        QCOMPARE(encabezados,
                 (QStringList{"ASIENTO", "CONCEPTO", "LEYENDA", "DEBE", "HABER", "SALDO"}));
        QCOMPARE(grupos, (QStringList{"110100", "Caja", "110200", "Banco Nación", "300000",
                                      "Capital Social"}));
        QCOMPARE(totales, (QStringList{"TOTAL :", "80,00", "200,00", "TOTAL :", "270,00", "30,00",
                                       "TOTAL :", "0,00", "120,00"}));
        QCOMPARE(detalle.mid(0, 9), (QStringList{"", "01/02/2026", "1.000,00", "2", "10/02/2026",
                                                 "800,00", "3", "15/03/2026", "850,00"}));
    }

    // The PDF is turned into text with pdftotext -layout, writing to standard output through "-";
    // each regex allows any run of spaces between columns.
    void exportsReadBack() {
        TfrmMayor* mayor = abrir();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("mayor.pdf"));
        const QString xls = dir.filePath(QStringLiteral("mayor.xls"));
        mayor->frmInforme->ExportToFilter(report::PdfExport(), pdf);
        mayor->frmInforme->ExportToFilter(report::XlsExport(), xls);
        const QString text =
            ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, "-"});
        QVERIFY2(text.contains(QRegularExpression(
                     QStringLiteral("ASIENTO +CONCEPTO +LEYENDA +DEBE +HABER +SALDO"))),
                 qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(
                     QStringLiteral("3 15/03/2026 +Sin tipo +Caja +50,00 +850,00"))),
                 qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("TOTAL : +0,00 +1.120,00"))),
                 qPrintable(text));
        // Every value under its heading: an empty debit or credit stays an empty cell, the
        // totals are numbers.
        const XlsSheet hoja(xls);
        QVERIFY2(hoja.error().isEmpty(), qPrintable(hoja.error()));
        const QStringList encabezados{"ASIENTO", "CONCEPTO", "LEYENDA", "DEBE", "HABER", "SALDO"};
        const int banco = hoja.rowOf(QStringLiteral("110200"));
        // ASIENTO stands over the entry's number and date: its column is the number's (and
        // the account's code), the date has the next; the account's name stands over the
        // concepts.
        QCOMPARE(hoja.under(encabezados, banco), "110200|Banco Nación||||");
        // The first Cobro row is Caja's line, found from the top of the sheet. Passing banco finds
        // the Cobro row at or after Banco's header, which is Banco's own line with balance 170.
        QCOMPARE(hoja.under(encabezados, hoja.rowOf(QStringLiteral("Cobro"))),
                 "#6.00|Cobro|Cobro en caja|#30.00||#880.00|1=15/03/2026");
        QCOMPARE(hoja.under(encabezados, hoja.rowOf(QStringLiteral("Cobro"), banco)),
                 "#6.00|Cobro|Banco||#30.00|#170.00|1=15/03/2026");
        QCOMPARE(hoja.under(encabezados, hoja.rowOf(QStringLiteral("TOTAL :"), banco)),
                 "||TOTAL :|#270.00|#30.00|");
    }

    // The first modal handler catches the filter dialog and, inside it, installs a second handler
    // for the ledger that the dialog opens. That handler records the ledger's title, account count
    // and carry flag, then closes it with F12.
    void mainWindowCommandRunsDialogThenLedger() {
        QString titulo;
        int cuentas = -1;
        bool arrastra = false;
        whenModal([&](QDialog* dialog) {
            auto* filtro = qobject_cast<TfrmFiltroMayores*>(dialog);
            if (!filtro)
                return;
            QPointer<QDialog> primero = dialog;
            whenModal(
                [&](QDialog* ledger) {
                    auto* mayor = qobject_cast<TfrmMayor*>(ledger);
                    if (!mayor)
                        return;
                    titulo = mayor->windowTitle();
                    cuentas = mayor->grdMayor->masterCount();
                    arrastra = mayor->ArrastrarSaldo;
                    QTest::keyClick(ledger, Qt::Key_F12);
                },
                dialog);
            // Only the day-change box is ticked before confirming, so with no date filter the
            // carry flag stays off.
            filtro->chkSaldoCambioFecha->setChecked(true);
            QTest::mouseClick(filtro->btnConfirmar, Qt::LeftButton);
        });
        frmMain->findChild<QAction*>(QStringLiteral("actMayores"))->trigger();
        QCOMPARE(titulo, QStringLiteral("Mayores de Cuentas"));
        QCOMPARE(cuentas, 3);
        QVERIFY(!arrastra);
        // Both windows must be gone afterwards; the ledger may be deleted later, which is why it
        // is polled with QTRY_VERIFY.
        QVERIFY(frmMain->findChildren<TfrmFiltroMayores*>().isEmpty());
        QTRY_VERIFY(frmMain->findChildren<TfrmMayor*>().isEmpty());
    }
};

MARVESTA_TEST_MAIN(tst_Mayor)
#include "tst_Mayor.moc"
