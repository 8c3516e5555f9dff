/*
 * Drives a test query window through its filter inputs, work rows, data snapshot, database errors,
 * preview, printing, export and closing, checking each result against the test books. Each test
 * opens its windows through abrir, which copies a Filtros pair into the window's filter bases
 * before showing it and records the window so cleanup can delete any that are still alive. The
 * print system is set up once, with the single PDF queue "Oficina", before the books are created,
 * and both are torn down in reverse order. Free helpers read the procedure's inputs, the grid's
 * rows and the work tables through the window's own transaction. The data-driven rows derive their
 * expected inputs from todas by replacing one segment.
 */
#include "ConsultaPrueba.h"

#include "support/ApplicationTestMain.h"
#include "support/MessageRecorder.h"
#include "support/ModalCloser.h"
#include "support/PdfPages.h"
#include "support/PrivateCups.h"
#include "support/WindowInput.h"

#include "accounting/framework/Filtro.h"
#include "accounting/framework/GruposFiltro.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/CheckListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Carries both filter parts a window inherits, so one data row can hold them; Q_DECLARE_METATYPE
// below lets QFETCH pass it.
struct Filtros {
    TFiltrosAsiento asientos;
    TFiltroCuentas cuentas;
};

// Keeps the given order and any duplicates, so a test can pass ids out of order, as {3, 1} does.
TIntegerList ids(std::initializer_list<int> values) {
    TIntegerList list;
    for (int value : values)
        list.append(TInteger(value));
    return list;
}

// What the window handed to its procedure, input by input, in the procedure's order.
QString parametros(TfrmConsultaPrueba& window) {
    // The order here is the order of the joined string, and that string is compared whole against
    // todas and its variants, so a reordered or added name changes every expected row.
    static const char* const names[] = {"ID_EJERCICIO",
                                        "FILTRA_NUMERO",
                                        "NUMERO_DESDE",
                                        "NUMERO_HASTA",
                                        "FILTRA_FECHA",
                                        "FECHA_DESDE",
                                        "FECHA_HASTA",
                                        "FILTRA_TIPOS_ASIENTO",
                                        "TIPOS_ASIENTO_SIN_CATEGORIZAR",
                                        "FILTRA_ASIENTOS_ESPECIALES",
                                        "FILTRA_CUENTA",
                                        "CUENTA_DESDE",
                                        "CUENTA_HASTA"};
    QStringList parts;
    for (const char* name : names) {
        const QString key = QString::fromLatin1(name);
        const db::Params& params = window.dtsPrueba->params();
        // An input the window never set is printed as "unassigned", so it stays distinct from an
        // input set to null.
        if (!params.isAssigned(key)) {
            parts.append(key + QStringLiteral("=unassigned"));
            continue;
        }
        const db::Value value = params.value(key);
        // Dates keep only their day: a bound of 2026-02-10 15:30 prints as FECHA_DESDE=2026-02-10.
        parts.append(key + u'=' +
                     (value.isNull()   ? QStringLiteral("null")
                      : value.isDate() ? value.toDate().toString(Qt::ISODate)
                                       : value.toString()));
    }
    return parts.join(u' ');
}

// The rows of the grid's data set: code, debits and credits.
QStringList filas(TfrmConsultaPrueba& window) {
    QStringList rows;
    db::DataSet& ds = *window.dtsPrueba;
    // A data set that failed to open yields no rows, so a failed opening compares as an empty grid
    // instead of aborting the helper.
    if (!ds.isOpen())
        return rows;
    for (int row = 0; row < ds.recordCount(); ++row) {
        QStringList values;
        for (const char* field : {"CODIGO", "DEBITOS", "CREDITOS"})
            values.append(ds.valueAt(row, ds.field(QString::fromLatin1(field)).index()).toString());
        rows.append(values.join(u' '));
    }
    return rows;
}

// The work rows of one table as the window's own transaction sees them.
QList<QStringList> filasDeTrabajo(TfrmConsultaPrueba& window, const QString& sql) {
    // Runs on the window's own transaction, so it sees work rows that the generic transaction and
    // other connections do not.
    db::Statement statement(*window.trsPrueba, sql);
    statement.execute();
    QList<QStringList> rows;
    while (statement.next()) {
        QStringList row;
        // Every column comes back as text; callers reading count(*) take value(0).value(0), which
        // gives an empty string, and so 0, if no row came back.
        for (int c = 0; c < statement.columnCount(); ++c)
            row.append(statement.value(c).toString());
        rows.append(row);
    }
    return rows;
}

// The inputs when no filter is ticked: year 1, every flag 0 and every bound null. A data row
// replaces one segment of it; if the replaced text does not match exactly, todas stays unchanged
// and the comparison fails.
const QString todas =
    QStringLiteral("ID_EJERCICIO=1 FILTRA_NUMERO=0 NUMERO_DESDE=null NUMERO_HASTA=null "
                   "FILTRA_FECHA=0 FECHA_DESDE=null FECHA_HASTA=null FILTRA_TIPOS_ASIENTO=0 "
                   "TIPOS_ASIENTO_SIN_CATEGORIZAR=null FILTRA_ASIENTOS_ESPECIALES=0 "
                   "FILTRA_CUENTA=0 CUENTA_DESDE=null CUENTA_HASTA=null");

} // namespace

Q_DECLARE_METATYPE(Filtros)

class tst_StandardConsultaForm : public QObject {
    Q_OBJECT

    std::unique_ptr<LibrosPrueba> m_books;
    // The machine's print system: one printer, the default one ("PDF" would be taken for the
    // dialog's print to a PDF file).
    std::unique_ptr<PrivateCups> m_cups;
    // Guarded pointers, because several tests close windows that then delete themselves; cleanup's
    // delete of a null pointer does nothing.
    QList<QPointer<TfrmConsultaPrueba>> m_windows;

    // A query window filled as its filter dialog fills it, shown.
    TfrmConsultaPrueba* abrir(const Filtros& filtros = {}) {
        auto* window = new TfrmConsultaPrueba(nullptr);
        // Assigned before the window is shown: the tests read its inputs and work rows as soon as
        // abrir returns, so the filters have to be in place by then.
        static_cast<TFiltrosAsiento&>(*window) = filtros.asientos;
        static_cast<TFiltroCuentas&>(*window) = filtros.cuentas;
        m_windows.append(window);
        // Failing to become active only warns, leaving the test's own checks to report what went
        // wrong.
        if (!showActive(window))
            qWarning("the query window did not become active");
        return window;
    }

private slots:
    void initTestCase() {
        m_cups = std::make_unique<PrivateCups>();
        // An empty problem() means the private print system started; its text is printed
        // otherwise.
        QVERIFY2(m_cups->problem().isEmpty(), qPrintable(m_cups->problem()));
        // An empty string means the queue was added. It is the only printer and the default one.
        QCOMPARE(m_cups->addPdfQueue(QStringLiteral("Oficina")), QString());
        m_books = std::make_unique<LibrosPrueba>();
    }
    void cleanupTestCase() {
        m_books.reset();
        m_cups.reset();
    }
    // Runs after every test function and after every data row, so each one starts with no query
    // windows.
    void cleanup() {
        for (const auto& window : std::as_const(m_windows))
            delete window.data();
        m_windows.clear();
    }

    // Per row: the inputs string, the rows left in TMP_TIPOS_ASIENTO and TMP_ASIENTOS_ESPECIALES,
    // and the grid's rows as "code debits credits".
    void filtersBecomeInputsAndWorkRows_data() {
        QTest::addColumn<Filtros>("filtros");
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<int>("typeRows");
        QTest::addColumn<int>("kindRows");
        QTest::addColumn<QStringList>("rows");

        QTest::newRow("no filter: every saved entry, none being edited")
            << Filtros{} << todas << 0 << 0
            << QStringList{"110100 1050.00 200.00", "110200 270.00 ", "300000  1120.00"};

        // Numbers 2 to 3 keep only those entries: 110100 falls from 1050.00 in debits to 50.00.
        Filtros numeros;
        numeros.asientos.FiltraNumero = true;
        numeros.asientos.NumeroDesde = 2;
        numeros.asientos.NumeroHasta = 3;
        QString numerosInputs = todas;
        numerosInputs.replace(QStringLiteral("FILTRA_NUMERO=0 NUMERO_DESDE=null NUMERO_HASTA=null"),
                              QStringLiteral("FILTRA_NUMERO=1 NUMERO_DESDE=2 NUMERO_HASTA=3"));
        QTest::newRow("numbers, bounds included")
            << numeros << numerosInputs << 0 << 0
            << QStringList{"110100 50.00 200.00", "110200 200.00 ", "300000  50.00"};

        // Copies numeros and swaps the bounds; the window passes 3 and 2 to the procedure as
        // given, and the procedure finds nothing.
        Filtros invertidos = numeros;
        invertidos.asientos.NumeroDesde = 3;
        invertidos.asientos.NumeroHasta = 2;
        QString invertidosInputs = numerosInputs;
        invertidosInputs.replace(QStringLiteral("NUMERO_DESDE=2 NUMERO_HASTA=3"),
                                 QStringLiteral("NUMERO_DESDE=3 NUMERO_HASTA=2"));
        QTest::newRow("reversed numbers pass through and give no rows")
            << invertidos << invertidosInputs << 0 << 0 << QStringList{};

        Filtros fechas;
        fechas.asientos.FiltraFecha = true;
        // The times of day 15:30 and 23:59 are dropped from the inputs, and the rows match those
        // of the number filter.
        fechas.asientos.FechaDesde = QDateTime(QDate(2026, 2, 10), QTime(15, 30));
        fechas.asientos.FechaHasta = QDateTime(QDate(2026, 3, 15), QTime(23, 59));
        QString fechasInputs = todas;
        fechasInputs.replace(
            QStringLiteral("FILTRA_FECHA=0 FECHA_DESDE=null FECHA_HASTA=null"),
            QStringLiteral("FILTRA_FECHA=1 FECHA_DESDE=2026-02-10 FECHA_HASTA=2026-03-15"));
        QTest::newRow("dates go without their time of day")
            << fechas << fechasInputs << 0 << 0
            << QStringList{"110100 50.00 200.00", "110200 200.00 ", "300000  50.00"};

        Filtros sinCategorizar;
        sinCategorizar.asientos.FiltraTiposAsiento = true;
        // Only the flag goes to the procedure; with no ids, TMP_TIPOS_ASIENTO gets no row. With
        // FiltraTiposAsiento set and no SIN CATEGORIZAR, as in dosTipos below, that input prints
        // as 0 rather than null.
        sinCategorizar.asientos.TiposAsientoSinCategorizar = true;
        QString sinCategorizarInputs = todas;
        sinCategorizarInputs.replace(
            QStringLiteral("FILTRA_TIPOS_ASIENTO=0 TIPOS_ASIENTO_SIN_CATEGORIZAR=null"),
            QStringLiteral("FILTRA_TIPOS_ASIENTO=1 TIPOS_ASIENTO_SIN_CATEGORIZAR=1"));
        QTest::newRow("only SIN CATEGORIZAR: flags, no work row")
            << sinCategorizar << sinCategorizarInputs << 0 << 0
            << QStringList{"110100 50.00 ", "300000  50.00"};

        Filtros dosTipos;
        dosTipos.asientos.FiltraTiposAsiento = true;
        dosTipos.asientos.IdsTiposAsiento = ids({1, 3});
        QString dosTiposInputs = todas;
        dosTiposInputs.replace(
            QStringLiteral("FILTRA_TIPOS_ASIENTO=0 TIPOS_ASIENTO_SIN_CATEGORIZAR=null"),
            QStringLiteral("FILTRA_TIPOS_ASIENTO=1 TIPOS_ASIENTO_SIN_CATEGORIZAR=0"));
        QTest::newRow("two types: two work rows")
            << dosTipos << dosTiposInputs << 2 << 0
            << QStringList{"110100 1000.00 ", "110200 70.00 ", "300000  1070.00"};

        // Ids present but both flags false: the inputs equal todas, no work rows are inserted and
        // the rows are those of no filter.
        Filtros idsSinFiltro;
        idsSinFiltro.asientos.IdsTiposAsiento = ids({1, 3});
        idsSinFiltro.asientos.IdsAsientosEspeciales = ids({1});
        QTest::newRow("ids of an unset filter insert nothing")
            << idsSinFiltro << todas << 0 << 0
            << QStringList{"110100 1050.00 200.00", "110200 270.00 ", "300000  1120.00"};

        Filtros especial;
        especial.asientos.FiltraAsientosEspeciales = true;
        // The one special-kind id becomes the single row of TMP_ASIENTOS_ESPECIALES, while the
        // inputs only show the flag.
        especial.asientos.IdsAsientosEspeciales = ids({1});
        QString especialInputs = todas;
        especialInputs.replace(QStringLiteral("FILTRA_ASIENTOS_ESPECIALES=0"),
                               QStringLiteral("FILTRA_ASIENTOS_ESPECIALES=1"));
        QTest::newRow("one special kind: only entries of that kind")
            << especial << especialInputs << 0 << 1
            << QStringList{"110200 70.00 ", "300000  70.00"};

        Filtros cuentas;
        // Both account codes are inclusive, so 300000 is the only account that drops out.
        cuentas.cuentas.FiltraCuentas = true;
        cuentas.cuentas.CuentaDesde = QStringLiteral("110100");
        cuentas.cuentas.CuentaHasta = QStringLiteral("110200");
        QString cuentasInputs = todas;
        cuentasInputs.replace(
            QStringLiteral("FILTRA_CUENTA=0 CUENTA_DESDE=null CUENTA_HASTA=null"),
            QStringLiteral("FILTRA_CUENTA=1 CUENTA_DESDE=110100 CUENTA_HASTA=110200"));
        QTest::newRow("account codes, bounds included")
            << cuentas << cuentasInputs << 0 << 0
            << QStringList{"110100 1050.00 200.00", "110200 270.00 "};
    }

    void filtersBecomeInputsAndWorkRows() {
        QFETCH(Filtros, filtros);
        QFETCH(QString, inputs);
        QFETCH(int, typeRows);
        QFETCH(int, kindRows);
        QFETCH(QStringList, rows);
        TfrmConsultaPrueba* window = abrir(filtros);
        // Opening must raise no message box in any of these cases.
        VERIFY_MESSAGES(m_books->strayMessages());
        QCOMPARE(parametros(*window), inputs);
        QCOMPARE(filasDeTrabajo(*window, QStringLiteral("select count(*) from TMP_TIPOS_ASIENTO"))
                     .value(0)
                     .value(0)
                     .toInt(),
                 typeRows);
        QCOMPARE(
            filasDeTrabajo(*window, QStringLiteral("select count(*) from TMP_ASIENTOS_ESPECIALES"))
                .value(0)
                .value(0)
                .toInt(),
            kindRows);
        QCOMPARE(filas(*window), rows);
        // The procedure saw the work rows: they were inserted before the data set opened.
        if (!rows.isEmpty()) {
            QCOMPARE(window->dtsPrueba->value(QStringLiteral("TIPOS_VISTOS")).toInt(), typeRows);
            QCOMPARE(window->dtsPrueba->value(QStringLiteral("ESPECIALES_VISTOS")).toInt(),
                     kindRows);
        }
    }

    void workRowsBelongToTheWindowsTransactionOnly() {
        Filtros dosTipos;
        dosTipos.asientos.FiltraTiposAsiento = true;
        // Ids are given as 3 then 1 so that the check below shows the rows keep the order they
        // were passed in.
        dosTipos.asientos.IdsTiposAsiento = ids({3, 1});
        TfrmConsultaPrueba* first = abrir(dosTipos);
        Filtros unTipo;
        unTipo.asientos.FiltraTiposAsiento = true;
        unTipo.asientos.IdsTiposAsiento = ids({2});
        TfrmConsultaPrueba* second = abrir(unTipo);

        // The window's transaction number is what ID_TRANSACCION holds in each of its rows; the
        // year column is 1.
        const QString number = QString::number(first->trsPrueba->number());
        QCOMPARE(filasDeTrabajo(*first, QStringLiteral("select ID_TRANSACCION, REF_TIPO_ASIENTO, "
                                                       "REF_EJERCICIO from TMP_TIPOS_ASIENTO "
                                                       "order by ID_TMP_TIPOS_ASIENTO")),
                 (QList<QStringList>{{number, "3", "1"}, {number, "1", "1"}}));
        // The second window sees only its own single type, none of the first window's two.
        QCOMPARE(second->dtsPrueba->value(QStringLiteral("TIPOS_VISTOS")).toInt(), 1);
        QCOMPARE(filas(*second), (QStringList{"110100  200.00", "110200 200.00 "}));
        // Neither the program's own transaction nor another program sees them.
        db::Statement generic(*dtaSource->trsGenerica,
                              QStringLiteral("select count(*) from TMP_TIPOS_ASIENTO"));
        generic.execute();
        QVERIFY(generic.next());
        QCOMPARE(generic.value(0).toInt(), 0);
        generic.close();
        // The committed state, as a separate connection reads it, also holds no work rows.
        QCOMPARE(m_books->committed(QStringLiteral("select count(*) from TMP_TIPOS_ASIENTO")),
                 (QList<QStringList>{{"0"}}));
    }

    // Another connection commits entry 90 while a window is open. Reopening that window's data set
    // keeps the old totals, and a new window shows them.
    void snapshotHidesEntriesSavedElsewhereUntilAskedAgain() {
        TfrmConsultaPrueba* window = abrir();
        QCOMPARE(filas(*window).value(0), QStringLiteral("110100 1050.00 200.00"));
        {
            db::Database other;
            other.setDatabaseName(m_books->path());
            other.open();
            db::Transaction transaction(other);
            transaction.start();
            // Entry 90 debits 5 to account 3 and credits 5 to account 5; the debit lands on
            // 110100, so a fresh read shows 1055.00 in place of 1050.00.
            db::Statement(transaction,
                          QStringLiteral("insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, VALIDO, "
                                         "NUMERO, FECHA, CONCEPTO) values (90, 1, 1, 90, "
                                         "'2026-06-01', 'Otro programa')"))
                .execute();
            db::Statement(transaction,
                          QStringLiteral("insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, "
                                         "REF_ASIENTO, REF_CUENTA, DEBE) values (90, 90, 3, 5)"))
                .execute();
            db::Statement(transaction,
                          QStringLiteral("insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, "
                                         "REF_ASIENTO, REF_CUENTA, HABER) values (91, 90, 5, 5)"))
                .execute();
            transaction.commit();
        }
        // Read again inside the window's snapshot: the entry does not exist for it.
        window->dtsPrueba->close();
        window->dtsPrueba->open();
        QCOMPARE(filas(*window).value(0), QStringLiteral("110100 1050.00 200.00"));
        // The report asked again (a new window) shows it.
        TfrmConsultaPrueba* again = abrir();
        QCOMPARE(filas(*again).value(0), QStringLiteral("110100 1055.00 200.00"));

        // Frees both windows first, then removes the movements before the entry they reference, so
        // later tests see the books' original totals.
        cleanup();
        db::Database other;
        other.setDatabaseName(m_books->path());
        other.open();
        db::Transaction transaction(other);
        transaction.start();
        db::Statement(transaction,
                      QStringLiteral("delete from MOVIMIENTOS_ASIENTO where REF_ASIENTO = 90"))
            .execute();
        db::Statement(transaction, QStringLiteral("delete from ASIENTOS where ID_ASIENTO = 90"))
            .execute();
        transaction.commit();
    }

    void databaseErrorShowsTheBoxAndLeavesAnEmptyGrid() {
        MessageRecorder messages;
        // Set up before opening, because the error box appears while the window opens.
        messages.expect();
        Filtros negativo;
        negativo.asientos.FiltraNumero = true;
        // A negative lower bound makes the procedure fail with the text checked below.
        negativo.asientos.NumeroDesde = -1;
        TfrmConsultaPrueba* window = abrir(negativo);
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().icon, ui::MessageIcon::Error);
        QVERIFY2(messages.texts().first().contains(
                     QStringLiteral("El informe de prueba no admite números negativos")),
                 qPrintable(messages.texts().first()));
        QVERIFY(window->isVisible());
        QCOMPARE(window->grdPrueba->model()->rowCount(), 0);
        // Without a report the commands do nothing; the window still closes.
        ModalCloser closer;
        // With no report loaded, none of F5 to F8 may open a dialog; processEvents lets any queued
        // dialog show before the closer is read.
        for (Qt::Key key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8})
            QTest::keyClick(window, key);
        QCoreApplication::processEvents();
        QCOMPARE(closer.closed(), QStringList{});
        QPointer<TfrmConsultaPrueba> alive = window;
        // F12 still closes the window, which deletes itself afterwards; the guarded pointer
        // turning null shows this.
        QTest::keyClick(window, Qt::Key_F12);
        QTRY_VERIFY(alive.isNull());
        VERIFY_MESSAGES(messages);
    }

    void previewKeepsThePositionAndDetachesTheGrid() {
        TfrmConsultaPrueba* window = abrir();
        // Row 1 is selected so that the checks after the preview can tell the position was kept.
        window->dtsPrueba->setCurrentRow(1);
        bool detached = false;
        int pages = 0;
        // Runs while the preview is up: the data set's controls must be disabled then, and the
        // report has one page.
        whenPreviewComplete([&](TfrmPrevisualizar* preview) {
            detached = window->dtsPrueba->controlsDisabled();
            pages = preview->QRPrinter->pageCount();
            QTest::keyClick(preview, Qt::Key_Escape);
        });
        QTest::keyClick(window, Qt::Key_F5);
        QVERIFY(detached);
        QCOMPARE(pages, 1);
        QCOMPARE(window->dtsPrueba->currentRow(), 1);
        // After the preview closes, the controls are enabled again and the grid's current row
        // follows the data set back to row 1.
        QVERIFY(!window->dtsPrueba->controlsDisabled());
        QCOMPARE(window->grdPrueba->currentIndex().row(), 1);
        VERIFY_MESSAGES(m_books->strayMessages());
    }

    void previewOverTheModalWindowTakesKeysAndClicks_data() {
        QTest::addColumn<QString>("closing");
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("Cerrar") << "btnCerrar";
    }

    // The query window runs modally, as its report command shows it. Its preview takes the
    // user's keys and clicks all the same, closes alone, and gives the window back.
    void previewOverTheModalWindowTakesKeysAndClicks() {
        // Either Esc or the preview's "btnCerrar" button closes the preview.
        QFETCH(QString, closing);
        auto* window = new TfrmConsultaPrueba(nullptr);
        QPointer<TfrmConsultaPrueba> alive = window;
        m_windows.append(window);
        QString zoomBefore, zoomAfter;
        bool previewOnTop = false, commandReturned = false, previewGone = false;
        bool windowBack = false, stuck = false;
        QTimer steps; // the user, while the engine waits for the preview to close
        steps.setInterval(5);
        // Polls every 5 ms until a preview exists and its printer has finished, then acts once and
        // stops itself.
        connect(&steps, &QTimer::timeout, this, [&] {
            TfrmPrevisualizar* preview = shownPreview();
            if (!preview || !preview->QRPrinter || !preview->QRPrinter->isComplete())
                return;
            steps.stop();
            (void)QTest::qWaitForWindowActive(preview);
            // The preview must be both the active modal widget and the active window, even though
            // the query window is itself modal.
            previewOnTop =
                QApplication::activeModalWidget() == preview && preview->isActiveWindow();
            auto* zoom = preview->findChild<QLabel*>(QStringLiteral("StatusBarPanel2"));
            zoomBefore = zoom->text();
            // One click on zoom in moves the status text from 100 % to 125 %.
            clickOnWindow(preview->findChild<QToolButton*>(QStringLiteral("btnAumentarZoom")));
            zoomAfter = zoom->text();
            if (closing == QLatin1String("Esc"))
                keyOnWindow(preview, Qt::Key_Escape);
            else
                clickOnWindow(preview->findChild<QToolButton*>(closing));
        });
        // Queued so it runs once exec below has started the window's modal loop.
        QTimer::singleShot(0, this, [&] {
            if (!QTest::qWaitForWindowActive(window))
                return;
            steps.start();
            keyOnWindow(window, Qt::Key_F5); // the command: back once the preview has closed
            commandReturned = true;
            // Checked after the F5 command has returned, which it does only once the preview is
            // closed.
            previewGone = !shownPreview();
            windowBack = alive && window->isVisible() &&
                         QApplication::activeModalWidget() == window &&
                         QTest::qWaitForWindowActive(window);
            // Esc rejects the window, which ends exec and lets the window delete itself.
            if (alive)
                keyOnWindow(window, Qt::Key_Escape); // the window takes keys again
        });
        // Input that never arrives would leave both windows open: close them, and fail.
        QTimer rescue;
        // After 15 seconds it closes whichever of the two is still open and marks the run as
        // stuck, so exec returns and the test fails instead of hanging.
        connect(&rescue, &QTimer::timeout, this, [&] {
            stuck = true;
            if (TfrmPrevisualizar* preview = shownPreview())
                preview->close();
            else if (alive)
                window->reject();
        });
        rescue.start(15000);
        // Blocks until the window is closed, by the queued steps or by the rescue timer.
        window->exec();
        rescue.stop();
        QVERIFY(previewOnTop);
        QCOMPARE(zoomBefore, QStringLiteral("Zoom : 100 %"));
        QCOMPARE(zoomAfter, QStringLiteral("Zoom : 125 %"));
        QVERIFY(!stuck);
        QVERIFY(commandReturned);
        QVERIFY(previewGone);
        QVERIFY(windowBack);
        QTRY_VERIFY(alive.isNull());
        VERIFY_MESSAGES(m_books->strayMessages());
    }

    void printerSetupChoicesHoldForPrint() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("copias.pdf"));
        TfrmConsultaPrueba* window = abrir();
        window->dtsPrueba->setCurrentRow(1);
        bool answered = false;
        // Answers the print dialog that F7 opens, as a user would.
        whenModal([&](QDialog* dialog) {
            auto* printDialog = qobject_cast<QPrintDialog*>(dialog);
            QVERIFY(printDialog);
            // The grid is detached while the dialog is up.
            QVERIFY(window->dtsPrueba->controlsDisabled());
            // As a user does: print to a PDF file, two copies.
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            QVERIFY(printers);
            // The dialog's own print to a PDF file, which is found by the text "PDF"; the private
            // queue's name avoids that text.
            const int toFile = printers->findText(QStringLiteral("PDF"), Qt::MatchContains);
            QVERIFY(toFile >= 0);
            printers->setCurrentIndex(toFile);
            auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            QVERIFY(fileName);
            fileName->setText(pdf);
            auto* copies = dialog->findChild<QSpinBox*>(QStringLiteral("copies"));
            QVERIFY(copies);
            copies->setValue(2);
            answered = true;
            dialog->accept();
        });
        QTest::keyClick(window, Qt::Key_F7);
        QVERIFY(answered);
        QCOMPARE(window->dtsPrueba->currentRow(), 1);
        QVERIFY(!window->dtsPrueba->controlsDisabled());
        // The report keeps the copies and the output file that were chosen in the dialog.
        QCOMPARE(window->frmInforme->Report.printerSettings().copies, 2);
        QCOMPARE(window->frmInforme->Report.printerSettings().outputFileName, pdf);

        // Made active again so that F6 goes to this window after the dialog has closed.
        QVERIFY(showActive(window));
        QTest::keyClick(window, Qt::Key_F6);
        VERIFY_MESSAGES(m_books->strayMessages());
        QVERIFY(QFile::exists(pdf));
        // F6 prints with no dialog, using the kept settings: one page, two copies, so two pages in
        // the file.
        QCOMPARE(pdfPages(pdf), 2);
        QCOMPARE(window->dtsPrueba->currentRow(), 1);

        // A new window of the report starts again with the layout's own settings.
        TfrmConsultaPrueba* again = abrir();
        // The choices belong to that window's report only; a new window starts with one copy
        // again.
        QCOMPARE(again->frmInforme->Report.printerSettings().copies, 1);
        VERIFY_MESSAGES(m_books->strayMessages());
    }

    // F6 on a queue that refuses the job, F6 and F7 with no printer installed: one box says
    // so, no dialog opens and nothing reaches a queue.
    void printingSaysWhatBecameOfTheJob_data() {
        QTest::addColumn<bool>("printerInstalled");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("message");
        // The first row keeps the queue but makes it refuse jobs; the other two remove it, leaving
        // no printer.
        QTest::newRow("F6, the queue does not accept jobs")
            << true << int(Qt::Key_F6)
            << "La impresora \"Oficina\" no aceptó el trabajo: Fuera de servicio. No se "
               "imprimió nada.";
        QTest::newRow("F6, no printer installed")
            << false << int(Qt::Key_F6) << "No hay ninguna impresora instalada.";
        QTest::newRow("F7, no printer installed")
            << false << int(Qt::Key_F7) << "No hay ninguna impresora instalada.";
    }
    void printingSaysWhatBecameOfTheJob() {
        QFETCH(bool, printerInstalled);
        QFETCH(int, key);
        QFETCH(QString, message);
        const QString queue = QStringLiteral("Oficina");
        if (printerInstalled)
            QCOMPARE(m_cups->reject(queue, QStringLiteral("Fuera de servicio")), QString());
        else
            QCOMPARE(m_cups->removeQueue(queue), QString());
        // Runs on every exit, including a failed check, and rebuilds "Oficina" as a fresh PDF
        // queue; its results are not checked.
        const auto restore = qScopeGuard([&] {
            m_cups->removeQueue(queue);
            m_cups->addPdfQueue(queue);
        });
        TfrmConsultaPrueba* window = abrir();
        MessageRecorder messages;
        messages.expect();
        ModalCloser closer;
        QTest::keyClick(window, Qt::Key(key));
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.shown().first().icon, ui::MessageIcon::Error);
        // No dialog opened: the error comes before F7's print dialog.
        QCOMPARE(closer.closed(), QStringList());
        if (printerInstalled) {
            // Neither finished nor waiting jobs exist on the refusing queue.
            QCOMPARE(m_cups->jobs(queue, QStringLiteral("completed")), 0);
            QCOMPARE(m_cups->jobs(queue, QStringLiteral("not-completed")), 0);
        }
        QVERIFY(window->isVisible());
    }

    void exportHandsTheReportToTheExportDialog() {
        TfrmConsultaPrueba* window = abrir();
        QString proposed;
        TfrmStandardReport* exported = nullptr;
        whenModal([&](QDialog* dialog) {
            auto* export_ = qobject_cast<TfrmStandardExportacionForm*>(dialog);
            QVERIFY(export_);
            exported = export_->frmInforme;
            // The dialog's first line edit holds the proposed file name; the test checks only its
            // ending.
            proposed = dialog->findChild<QLineEdit*>()->text();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QTest::keyClick(window, Qt::Key_F8);
        // The export dialog works on the window's own report object.
        QCOMPARE(exported, window->frmInforme.data());
        QVERIFY2(proposed.endsWith(QStringLiteral("Informe de Prueba.xls\"")),
                 qPrintable(proposed));
    }

    void closingFreesTheWindowWithItsReport_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("F12") << int(Qt::Key_F12);
        // Zero stands for the title bar's close button, which window->close() reproduces.
        QTest::newRow("title bar") << 0;
    }

    void closingFreesTheWindowWithItsReport() {
        QFETCH(int, key);
        TfrmConsultaPrueba* window = abrir();
        QPointer<TfrmConsultaPrueba> alive = window;
        QPointer<TfrmStandardReport> report = window->frmInforme.data();
        QPointer<TfrmStandardExportacionForm> exportDialog = window->frmExportacion.data();
        QVERIFY(report && exportDialog);
        if (key)
            QTest::keyClick(window, Qt::Key(key));
        else
            window->close(); // the title bar's close button
        // The window is still there right after closing, hidden and counted once in Cierres; it is
        // deleted later from the event loop.
        QVERIFY(alive);      // it frees itself from the event loop, once closed
        QVERIFY(!window->isVisible());
        QCOMPARE(window->Cierres, 1);
        QTRY_VERIFY(alive.isNull());
        // The report and the export dialog are deleted with the window.
        QVERIFY(report.isNull());
        QVERIFY(exportDialog.isNull());
    }

    void reportCommandRunsDialogThenWindowModally() {
        // As the main window's report commands run it: the window first, then its dialog.
        auto* window = new TfrmConsultaPrueba(nullptr);
        QPointer<TfrmConsultaPrueba> alive = window;
        // Built on the stack and linked to the window, as the opener does, before the dialog runs.
        TfrmFiltro dialog(nullptr);
        dialog.frmConsulta = window;
        whenModal([&](QDialog*) {
            dialog.gbxAsientos->chkFiltrarTiposAsiento->click();
            // Row 0 of the types list is "SIN CATEGORIZAR", so row 1 is the first real type.
            dialog.gbxAsientos->clbTiposAsiento->setChecked(1, true); // "10 - Ventas"
            QTest::mouseClick(dialog.btnConfirmar, Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QStringList shown;
        whenModal(
            [&](QDialog* modal) {
                shown = filas(*window);
                QTest::keyClick(modal, Qt::Key_Escape);
            },
            &dialog);
        window->exec();
        QTRY_VERIFY(alive.isNull());
        // Only entries of that single type remain: 1000.00 in debits on 110100 and the same in
        // credits on 300000.
        QCOMPARE(shown, (QStringList{"110100 1000.00 ", "300000  1000.00"}));
        VERIFY_MESSAGES(m_books->strayMessages());
    }

    void commandColumn() {
        TfrmConsultaPrueba* window = abrir();
        // Listed from top to bottom; each pair is an object name and its expected tooltip.
        const QList<QPair<const char*, QString>> buttons = {
            {"btnPrevisualizar", "Previsualizar"},
            {"btnImprimir", "Imprimir"},
            {"btnConfigurarImpresora", "Configurar Impresora"},
            {"btnExportar", "Exportar"},
            {"btnMayorCuenta", "Mayor de Cuenta"},
            {"btnCerrar", "Cerrar"}};
        int lastTop = -1;
        for (const auto& [name, hint] : buttons) {
            auto* button = child<QPushButton>(window, name);
            QVERIFY(button);
            QCOMPARE(button->toolTip(), hint);
            QCOMPARE(button->size(), QSize(45, 45));
            // Every button stands in one column, 55 pixels in from the window's right edge.
            QCOMPARE(button->x(), window->width() - 55);
            // Tops strictly increase, so the buttons appear in the listed order.
            QVERIFY(button->y() > lastTop);
            lastTop = button->y();
        }
    }
};

MARVESTA_TEST_MAIN(tst_StandardConsultaForm)
#include "tst_StandardConsultaForm.moc"
