/*
 * Tests how the accounting program's startup and its data module choose the current company and
 * year from the program folder's config.dat and the database, and what the main window then shows.
 * Each test gets a freshly seeded test database and a program folder fixture from init, writes a
 * config.dat, and builds the main window through start, whose construction runs the startup. The
 * checks cover the status bar panels, which action categories are enabled, the data module's
 * company and year ids, and whether config.dat was rewritten. Stored years are read back over a
 * second connection, so only committed data counts. The unwritable-folder test runs itself again
 * in a child under a read-only mount, and an environment variable tells the child which folder to
 * use.
 */
#include "support/ApplicationTestMain.h"
#include "support/MessageRecorder.h"
#include "support/ModalCloser.h"
#include "support/PrivateMount.h"
#include "support/ProgramFolderFixture.h"
#include "support/TestDatabase.h"

#include "accounting/datamodule/Source.h"
#include "accounting/entries/Asientos.h"
#include "accounting/framework/WindowFixture.h"
#include "accounting/mainwindow/Main.h"
#include "accounting/mainwindow/Startup.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/OutlookBar.h"
#include "platform/ui/StatusBar.h"

#include "platform/os/ProgramFolder.h"

#include <QFile>

#include <memory>

namespace {

// Two companies: 1 with two years (10 open and current, 11 closed), 2 with none.
const char* const seed = R"(
insert into EMPRESAS (ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT) values (1, 'Ferretería Ñandú', null, '30-12345678-9');
insert into EMPRESAS (ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT) values (2, 'Sin Ejercicios SA', null, '30-87654321-0');
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO, VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (10, 1, '2024', '2024-01-01', '2024-12-31', 0, 1, 6, 0);
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO, VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (11, 1, '2023', '2023-07-01', '2024-06-30', 1, 1, 6, 0);
update EMPRESAS set REF_EJERCICIO_ACTUAL = 10 where ID_EMPRESA = 1;
)";

// enabledCategories walks this list in order, and its result is compared with whole lists, so the
// order here is the order every expected list must follow.
const QStringList allCategories = {"Sistema", "Empresa", "Ejercicio", "Asientos", "Informes"};

// In the child that runs a test on a program folder that cannot be written: that folder.
constexpr const char* readOnlyFolderVariable = "MARVESTA_READ_ONLY_FOLDER";

// Scripts that make their $1, a program folder, unwritable even for root: a read-only
// mount of the folder or of its config.dat alone.
QString readOnlyMount(const QString& target) {
    // Binds the target onto itself and then remounts that bind read-only, which makes writes fail
    // for root as well; %1 fills both places and the quotes keep paths with spaces whole. For
    // "$1/config.dat" the result is mount --bind "$1/config.dat" "$1/config.dat" && mount -o
    // remount,bind,ro "$1/config.dat", and the shell replaces $1 later.
    return QStringLiteral("mount --bind \"%1\" \"%1\" && mount -o remount,bind,ro \"%1\"")
        .arg(target);
}

} // namespace

// Tests share the process-wide frmMain and dtaSource that building a TfrmMain sets up, so the
// helpers read them directly instead of through the window.
class tst_Source : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Destroyed before the database in cleanup, the reverse of the order init creates them in.
    std::unique_ptr<ProgramFolderFixture> m_folder;

    // The config section that points the program at the test database; tests that check whether
    // config.dat changed compare against text built from this same line.
    QByteArray pathLine() const { return "[BASE_DE_DATOS]\nPATH=" + m_db->path().toUtf8() + "\n"; }

    static QByteArray fileContent(const QString& path) {
        QFile file(path);
        // A file that cannot be opened reads as empty, so a missing config.dat compares unequal to
        // any written content instead of aborting the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The concepts "Registración de Asientos" lists, read as it opens; F12 closes it.
    static QStringList listedEntries() {
        QStringList concepts;
        // The handler has to be registered before the trigger, because the entries window opens
        // modally and trigger only returns once that dialog closes; column 2 of the grid holds the
        // concept.
        whenModal([&](QDialog* dialog) {
            if (auto* list = qobject_cast<TfrmAsientos*>(dialog))
                for (int row = 0; row < list->grdGeneric->model()->rowCount(); ++row)
                    concepts << list->grdGeneric->model()->index(row, 2).data().toString();
            // Closing with F12 from inside the handler is what lets trigger return with the
            // concepts collected.
            QTest::keyClick(dialog, Qt::Key_F12);
        });
        frmMain->actAsientos->trigger();
        return concepts;
    }

    // Problems with the messages shown while starting are only logged here, because each test
    // still runs VERIFY_MESSAGES afterwards, and that is where it fails.
    std::unique_ptr<TfrmMain> start(MessageRecorder& messages) {
        auto window = std::make_unique<TfrmMain>();
        if (!messages.allAsExpected())
            qWarning("%s", qPrintable(messages.problems()));
        return window;
    }

    // The categories whose every command is enabled; a category partly enabled fails.
    static QStringList enabledCategories() {
        QStringList result;
        for (const QString& category : allCategories) {
            int enabled = 0, total = 0;
            // Every action is counted against the category it names. A category with no actions at
            // all gives 0 == 0, so it counts as fully enabled.
            for (ui::Action* action : frmMain->Actions->actions()) {
                if (action->category() != category)
                    continue;
                ++total;
                enabled += action->isCommandEnabled() ? 1 : 0;
            }
            if (enabled == total)
                result.append(category);
            else if (enabled != 0)
                result.append(category + QStringLiteral("(partly)"));
        }
        return result;
    }

    // The main window as it shows company 1 and its year 10, every command enabled.
    static void verifyStoredCompanyShown(TfrmMain& window) {
        // Panel 0 holds the company and panel 1 holds the year's start and end dates in
        // day/month/year form.
        QCOMPARE(window.StatusBar->panelText(0), QStringLiteral("Empresa: Ferretería Ñandú"));
        QCOMPARE(window.StatusBar->panelText(1),
                 QStringLiteral("Ejercicio: 01/01/2024 -> 31/12/2024"));
        QCOMPARE(enabledCategories(), allCategories);
    }

    // REF_EJERCICIO_ACTUAL of a company as another connection reads it (committed data only).
    QVariant storedCurrentYear(int company) const {
        // A connection of its own, with a transaction started after the program's change, sees
        // only what the program has already committed.
        db::Database other;
        other.setDatabaseName(m_db->path());
        other.setUserName(QStringLiteral("SYSDBA"));
        other.open();
        db::Transaction transaction(other);
        transaction.start();
        db::Statement read(transaction, QStringLiteral("select REF_EJERCICIO_ACTUAL from EMPRESAS "
                                                       "where ID_EMPRESA = :ID"));
        read.params().set(QStringLiteral("ID"), company);
        read.execute();
        if (!read.next())
            return QStringLiteral("no row");
        const db::Value value = read.value(0);
        // A null column becomes an invalid QVariant, which compares unequal to QVariant(10) or
        // QVariant(11).
        return value.isNull() ? QVariant() : QVariant(value.toInt());
    }

private slots:
    void initTestCase() { InitMarvesta(); }

    void init() {
        // Each test starts from a new database holding only the seed, so changes made by
        // SeleccionarEjercicio or inserts made by one test never reach the next.
        m_db = std::make_unique<TestDatabase>();
        m_db->runSql(QString::fromUtf8(seed));
        m_folder = std::make_unique<ProgramFolderFixture>();
    }
    void cleanup() {
        m_folder.reset();
        m_db.reset();
    }

    void firstStartWithoutCompany() {
        // No EMPRESA_ACTUAL: the database comes from PATH, no company is current.
        m_folder->writeConfig(pathLine());
        MessageRecorder messages;
        auto window = start(messages);
        VERIFY_MESSAGES(messages);
        QCOMPARE(window->StatusBar->panelText(0), QStringLiteral("No hay empresa actual"));
        QCOMPARE(window->StatusBar->panelText(1), QStringLiteral("No hay ejercicio actual"));
        // With no company, only the "Sistema" commands are enabled; every other category is fully
        // disabled, because a partly enabled one would show up with a suffix.
        QCOMPARE(enabledCategories(), QStringList{"Sistema"});
        QVERIFY(!dtaSource->EmpresaActiva);
        QVERIFY(!dtaSource->EjercicioActivo);
        QCOMPARE(dtaSource->IdEmpresaActual, 0);
        QCOMPARE(dtaSource->IdEjercicioActual, 0);
        QCOMPARE(m_folder->config(), pathLine());
    }

    void restoresCompanyAndItsYear() {
        // The section and key are written in a different case, and with spaces around "=", from
        // the other tests; the stored company is still expected to be restored.
        m_folder->writeConfig(pathLine() + "[General]\nempresa_actual = 1\n");
        MessageRecorder messages;
        auto window = start(messages);
        VERIFY_MESSAGES(messages);
        verifyStoredCompanyShown(*window);
        // A failing QCOMPARE inside the helper returns only from the helper, so the test has to
        // stop here itself.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(dtaSource->EmpresaActiva);
        QVERIFY(dtaSource->EjercicioActivo);
        QCOMPARE(dtaSource->IdEmpresaActual, 1);
        QCOMPARE(dtaSource->IdEjercicioActual, 10);
        QCOMPARE(window->actCerrarEjercicio->text(), QStringLiteral("Cerrar ejercicio"));
        // Index 15 goes with an open year; the closed year 11 gives 16 in
        // selectingYearsSetsTheCloseCommandAndStoresTheYear.
        QCOMPARE(window->actCerrarEjercicio->imageIndex(), 15);
        QCOMPARE(dtaSource->dtsEjercicio->field("DESCRIPCION").asString(), QStringLiteral("2024"));
        // The company the file holds is no change: the file is left as it was.
        QCOMPARE(m_folder->config(), pathLine() + "[General]\nempresa_actual = 1\n");
    }

    void companyWithoutCurrentYear() {
        // Company 2 has no years in the seed, so no year can become current.
        m_folder->writeConfig(pathLine() + "[GENERAL]\nEMPRESA_ACTUAL=2\n");
        MessageRecorder messages;
        auto window = start(messages);
        VERIFY_MESSAGES(messages);
        QCOMPARE(window->StatusBar->panelText(0), QStringLiteral("Empresa: Sin Ejercicios SA"));
        QCOMPARE(window->StatusBar->panelText(1), QStringLiteral("No hay ejercicio actual"));
        QCOMPARE(enabledCategories(), (QStringList{"Sistema", "Empresa"}));
        QVERIFY(dtaSource->EmpresaActiva);
        QVERIFY(!dtaSource->EjercicioActivo);

        // "Seleccionar Ejercicio" on the "Ejercicio" page works, the rest of the page does not.
        window->show();
        // Mouse clicks are sent to the bar's buttons, so the window must be shown and exposed
        // before they land.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QStringList ran;
        // Records the object name of every action that actually fires; disabled commands fire
        // nothing, so the list shows which buttons worked.
        for (ui::Action* action : window->Actions->actions())
            connect(action, &QAction::triggered, this,
                    [&ran, action] { ran.append(action->objectName()); });
        // The year selection opens a modal dialog; the closer shuts each modal that appears and
        // records its class name, so the clicks do not block.
        ModalCloser closer;
        window->barMenu->setCurrentPage(2);
        for (ui::BarButton* button : window->barMenu->buttons(2))
            QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(ran, QStringList{"actSeleccionarEjercicio"});
        QCOMPARE(closer.closed(), QStringList{"TfrmSeleccionarEjercicioActual"});
    }

    // Values that are not integers fall back to company 1 and are written back as "1"; a value
    // that reads as the same number stays in the file exactly as written.
    void companyIdReading_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("company");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("empty selects company 1") << QByteArray("") << 1 << QByteArray("1");
        QTest::newRow("no integer selects company 1") << QByteArray("dos") << 1 << QByteArray("1");
        // The number the file holds already, however written, is no change.
        QTest::newRow("hexadecimal") << QByteArray("0x2") << 2 << QByteArray("0x2");
    }
    void companyIdReading() {
        QFETCH(QByteArray, value);
        QFETCH(int, company);
        QFETCH(QByteArray, stored);
        // The value is written raw after the key, so the empty row leaves "EMPRESA_ACTUAL=" with
        // nothing after it.
        m_folder->writeConfig(pathLine() + "[GENERAL]\nEMPRESA_ACTUAL=" + value + "\n");
        MessageRecorder messages;
        auto window = start(messages);
        VERIFY_MESSAGES(messages);
        QCOMPARE(dtaSource->IdEmpresaActual, company);
        QVERIFY(dtaSource->EmpresaActiva);
        // An id that is no number is written back as decimal text.
        QCOMPARE(m_folder->config(), pathLine() + "[GENERAL]\nEMPRESA_ACTUAL=" + stored + "\n");
    }

    void storedCompanyThatNoLongerExists() {
        // No company 99 exists: the id is kept, but no company becomes active and the file is not
        // touched.
        const QByteArray config = pathLine() + "[GENERAL]\nEMPRESA_ACTUAL=99\n";
        m_folder->writeConfig(config);
        MessageRecorder messages;
        auto window = start(messages);
        VERIFY_MESSAGES(messages);
        QCOMPARE(window->StatusBar->panelText(0), QStringLiteral("No hay empresa actual"));
        QCOMPARE(window->StatusBar->panelText(1), QStringLiteral("No hay ejercicio actual"));
        QCOMPARE(enabledCategories(), QStringList{"Sistema"});
        QCOMPARE(dtaSource->IdEmpresaActual, 99);
        QCOMPARE(m_folder->config(), config);
    }

    void selectingAnUnknownCompanyKeepsTheYearAndTheFile() {
        const QByteArray config = pathLine() + "[GENERAL]\nEMPRESA_ACTUAL=1\n";
        m_folder->writeConfig(config);
        MessageRecorder messages;
        auto window = start(messages);
        QCOMPARE(enabledCategories(), allCategories);
        // Selecting an unknown id clears what is shown, yet the year id stays at 10 and the file
        // keeps company 1.
        dtaSource->SeleccionarEmpresa(42);
        VERIFY_MESSAGES(messages);
        QCOMPARE(window->StatusBar->panelText(0), QStringLiteral("No hay empresa actual"));
        QCOMPARE(window->StatusBar->panelText(1), QStringLiteral("No hay ejercicio actual"));
        QCOMPARE(enabledCategories(), QStringList{"Sistema"});
        QCOMPARE(dtaSource->IdEmpresaActual, 42);
        QCOMPARE(dtaSource->IdEjercicioActual, 10);
        QCOMPARE(m_folder->config(), config);
    }

    void selectingYearsSetsTheCloseCommandAndStoresTheYear() {
        m_folder->writeConfig(pathLine() + "[GENERAL]\nEMPRESA_ACTUAL=1\n");
        MessageRecorder messages;
        auto window = start(messages);

        // Year 11 is closed in the seed (CERRADO = 1), so the close command switches to undoing
        // the close.
        dtaSource->SeleccionarEjercicio(11);
        QCOMPARE(window->actCerrarEjercicio->text(), QStringLiteral("Deshacer cierre ejercicio"));
        QCOMPARE(window->actCerrarEjercicio->imageIndex(), 16);
        QCOMPARE(window->StatusBar->panelText(1),
                 QStringLiteral("Ejercicio: 01/07/2023 -> 30/06/2024"));
        QCOMPARE(dtaSource->IdEjercicioActual, 11);
        // The second connection only sees committed rows, so this shows the selection was
        // committed right away and not left open in the program's transaction.
        QCOMPARE(storedCurrentYear(1), QVariant(11)); // committed at once

        dtaSource->SeleccionarEjercicio(10);
        QCOMPARE(window->actCerrarEjercicio->text(), QStringLiteral("Cerrar ejercicio"));
        QCOMPARE(window->actCerrarEjercicio->imageIndex(), 15);
        QCOMPARE(storedCurrentYear(1), QVariant(10));
        VERIFY_MESSAGES(messages);

        // Switching to a company without a year disables the year's categories again.
        dtaSource->SeleccionarEmpresa(2);
        QCOMPARE(enabledCategories(), (QStringList{"Sistema", "Empresa"}));
        QCOMPARE(window->StatusBar->panelText(0), QStringLiteral("Empresa: Sin Ejercicios SA"));
        QCOMPARE(m_folder->config(), pathLine() + "[GENERAL]\nEMPRESA_ACTUAL=2\n");
    }

    void selectingOnlyStoresTheCurrentYear() {
        // The company row is changed elsewhere after it was read; selecting a year writes
        // only REF_EJERCICIO_ACTUAL, and the status bar keeps the name it read.
        m_folder->writeConfig(pathLine() + "[GENERAL]\nEMPRESA_ACTUAL=1\n");
        MessageRecorder messages;
        auto window = start(messages);
        {
            // Commits a new company name from outside the program after it has already read the
            // row.
            db::Database other;
            other.setDatabaseName(m_db->path());
            other.setUserName(QStringLiteral("SYSDBA"));
            other.open();
            db::Transaction transaction(other);
            transaction.start();
            db::Statement rename(transaction,
                                 QStringLiteral("update EMPRESAS set NOMBRE = 'Nuevo Nombre' "
                                                "where ID_EMPRESA = 1"));
            rename.execute();
            transaction.commit();
        }
        dtaSource->SeleccionarEjercicio(11);
        VERIFY_MESSAGES(messages);
        QCOMPARE(window->StatusBar->panelText(0), QStringLiteral("Empresa: Ferretería Ñandú"));
        // The window is destroyed before the final read, so that read sees only what the program
        // left in the database.
        window.reset();
        db::Database other;
        other.setDatabaseName(m_db->path());
        other.setUserName(QStringLiteral("SYSDBA"));
        other.open();
        db::Transaction transaction(other);
        transaction.start();
        db::Statement read(transaction, QStringLiteral("select NOMBRE, REF_EJERCICIO_ACTUAL "
                                                       "from EMPRESAS where ID_EMPRESA = 1"));
        read.execute();
        QVERIFY(read.next());
        // The name committed from outside survives, so selecting the year did not write back the
        // name the program had read.
        QCOMPARE(read.value(0).toString(), QStringLiteral("Nuevo Nombre"));
        QCOMPARE(read.value(1).toInt(), 11);
    }

    // A program folder that cannot be written (installed read-only, config.dat owned by
    // another user) starts as a writable one; a company chosen there is current at once,
    // one box says it will not be remembered, and the file is left as it was.
    void anUnwritableProgramFolderStartsAsAWritableOne_data() {
        QTest::addColumn<QString>("mount");
        // "$1" is left for the script to fill with the program folder; the two rows make either
        // the whole folder or config.dat alone read-only.
        QTest::newRow("the folder is read-only") << readOnlyMount(QStringLiteral("$1"));
        QTest::newRow("config.dat is read-only") << readOnlyMount(QStringLiteral("$1/config.dat"));
    }
    void anUnwritableProgramFolderStartsAsAWritableOne() {
        QFETCH(QString, mount);
        const QString childFolder = qEnvironmentVariable(readOnlyFolderVariable);
        // An empty variable means this is the parent run: it checks that a private mount is
        // possible, seeds the data, and hands the real test to a child run.
        if (childFolder.isEmpty()) {
            // Root writes any file it may: only a read-only mount of its own refuses it.
            const privatemount::Probe probe = privatemount::probe(readOnlyMount("$1"));
            // Without the ability to make a private mount the test cannot make the folder
            // unwritable, so it fails with the probe's reason.
            QVERIFY2(probe.ran && probe.possible, probe.reason.constData());
            // A third company with a year of its own; an entry in each year.
            m_db->runSql(QStringLiteral(
                "insert into EMPRESAS (ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT) "
                "values (3, 'Tercera SRL', null, '30-11111111-1');\n"
                "insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, "
                "FECHA_FIN, CERRADO, VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, "
                "VERIFICA_DIGITOS_CUENTAS) values (12, 3, '2025', '2025-01-01', '2025-12-31', 0, "
                "1, 6, 0);\n"
                "update EMPRESAS set REF_EJERCICIO_ACTUAL = 12 where ID_EMPRESA = 3;\n"
                "insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, "
                "NUMERO, FECHA, CONCEPTO) values (1, 10, null, 1, 1, '2024-03-01', 'Apertura');\n"
                "insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, "
                "NUMERO, FECHA, CONCEPTO) values (2, 12, null, 1, 1, '2025-02-01', 'Compra');\n"));
            const QByteArray config = pathLine() + "[GENERAL]\nEMPRESA_ACTUAL=1\n";
            m_folder->writeConfig(config);
            QString output;
            // Runs this test again in a child with the mount script applied to the folder and the
            // variable set; the child's output becomes the failure text.
            QVERIFY2(privatemount::passesInChild(mount, m_folder->path(), readOnlyFolderVariable,
                                                 &output),
                     qPrintable(output));
            // After the child finishes, the file in the parent still holds company 1: nothing the
            // child did got written.
            QCOMPARE(m_folder->config(), config);
            return;
        }
        // In the child, the program folder is the mounted one named by the variable.
        os::ProgramFolder::setPath(childFolder);
        const QString configPath = childFolder + QStringLiteral("/config.dat");
        const QByteArray config = fileContent(configPath);
        QVERIFY(config.contains("EMPRESA_ACTUAL=1"));
        QFile probe(configPath);
        // An append open that succeeds means the mount had no effect, and the rest of the test
        // would prove nothing.
        QVERIFY2(!probe.open(QIODevice::Append), "config.dat can be written after all");

        // As in a folder that can be written: the stored company, its year, its entries.
        MessageRecorder messages;
        auto window = start(messages);
        VERIFY_MESSAGES(messages);
        verifyStoredCompanyShown(*window);
        if (QTest::currentTestFailed())
            return;
        // Only the entry of year 10, the stored company's current year, is listed.
        QCOMPARE(listedEntries(), QStringList{"Apertura"});

        // Chosen, and current at once with its year, though it cannot be stored.
        messages.expect();
        dtaSource->SeleccionarEmpresa(3);
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.shown().size(), 1);
        const QString text = messages.texts().first();
        QCOMPARE(messages.shown().first().icon, ui::MessageIcon::Exclamation);
        // The box names config.dat by its full path, in double quotes.
        QVERIFY2(text.contains(QLatin1Char('"') + configPath + QLatin1Char('"')), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("no se recordará")), qPrintable(text));
        QCOMPARE(window->StatusBar->panelText(0), QStringLiteral("Empresa: Tercera SRL"));
        QCOMPARE(window->StatusBar->panelText(1),
                 QStringLiteral("Ejercicio: 01/01/2025 -> 31/12/2025"));
        QCOMPARE(enabledCategories(), allCategories);
        QCOMPARE(dtaSource->IdEmpresaActual, 3);
        QCOMPARE(dtaSource->IdEjercicioActual, 12);
        QCOMPARE(listedEntries(), QStringList{"Compra"});

        // Back to the stored company: nothing to store, no box.
        dtaSource->SeleccionarEmpresa(1);
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(window->StatusBar->panelText(0), QStringLiteral("Empresa: Ferretería Ñandú"));
        QCOMPARE(listedEntries(), QStringList{"Apertura"});
        // Compared byte for byte with what the file held before the child started any selection.
        QCOMPARE(fileContent(configPath), config);
    }

    void databaseThatCannotBeOpened() {
        // The database path points into a folder that does not exist inside the program folder, so
        // opening the database fails.
        m_folder->writeConfig("[BASE_DE_DATOS]\nPATH=" + m_folder->path().toUtf8() +
                              "/no-existe/CONTA.FDB\n[GENERAL]\nEMPRESA_ACTUAL=1\n");
        MessageRecorder messages;
        // The open failure must produce exactly one box during startup.
        messages.expect();
        auto window = start(messages);
        VERIFY_MESSAGES(messages);
        const ui::Message& box = messages.shown().first();
        QCOMPARE(box.icon, ui::MessageIcon::Error);
        // The box uses the application's own caption.
        QCOMPARE(box.caption, QStringLiteral("Quorlane Contabilidad"));
        // What failed and where the name is changed, then the engine's own text.
        QVERIFY2(box.text.startsWith(QStringLiteral(
                     "No se encontró el archivo de la base de datos o no se lo pudo abrir. "
                     "Verifique que la ruta de la base de datos sea correcta y que el archivo "
                     "exista. La ruta de la base de datos se cambia en Sistema > Configuración y "
                     "rige al volver a abrir la aplicación.\n\nI/O error during \"open\"")),
                 qPrintable(box.text));
        QVERIFY2(box.text.contains(QStringLiteral("no-existe")), qPrintable(box.text));
        // Both panels stay empty, not "No hay empresa actual", because the company step is never
        // reached after the failed open.
        QCOMPARE(window->StatusBar->panelText(0), QString());
        QCOMPARE(window->StatusBar->panelText(1), QString());
        // No company state is ever applied, so every command keeps the enabled state it was
        // created with.
        for (ui::Action* action : window->Actions->actions())
            QVERIFY2(action->isCommandEnabled(), qPrintable(action->objectName()));
        // The failed open leaves no transaction started and no data set open, and the company id
        // stays 0, not the 1 from the file.
        QVERIFY(!dtaSource->trsGenerica->isActive());
        QVERIFY(!dtaSource->dtsVersionInfo->isOpen());
        QCOMPARE(dtaSource->IdEmpresaActual, 0);
    }

    void defaultDatabaseIsBesideTheProgram() {
        // No config.dat: the database is CONTA.FDB in the program's folder.
        QVERIFY(QFile::copy(m_db->path(), m_folder->path() + QStringLiteral("/CONTA.FDB")));
        m_db.reset(); // only one process-wide attachment per file is wanted
        MessageRecorder messages;
        auto window = start(messages);
        VERIFY_MESSAGES(messages);
        QVERIFY(dtaSource->dbConta->isOpen());
        // The program opened the database by its full path beside the program, not by a bare file
        // name.
        QCOMPARE(dtaSource->dbConta->databaseName(),
                 m_folder->path() + QStringLiteral("/CONTA.FDB"));
        // Starting without config.dat does not create one.
        QVERIFY(!m_folder->hasConfig());
    }
};

MARVESTA_TEST_MAIN(tst_Source)
#include "tst_Source.moc"
