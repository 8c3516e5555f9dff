/*
 * Runs the real main window in a child copy of this test binary, leaves typed but unsaved work
 * open in it, ends it with a termination signal and checks the books in the database. main chooses
 * the role: with the folder variable set it becomes the child, otherwise it runs the test slots.
 * The child prints READY on stdout once the scenario is in place; the parent waits for that line,
 * sends the signal, times how long the child takes to end and reads its exit code. Afterwards the
 * parent counts rows through isql to show that nothing half done was committed.
 */
#include "support/ApplicationTestMain.h"
#include "support/Isql.h"
#include "support/SampleData.h"
#include "support/TestDatabase.h"

#include "accounting/framework/WindowFixture.h"

#include "accounting/mainwindow/Main.h"
#include "accounting/mainwindow/Splash.h"
#include "accounting/mainwindow/Startup.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/DBGrid.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

// Passed from parent to child through the environment. A non-empty folder value is what makes main
// take the child path.
constexpr const char* childFolderVariable = "MARVESTA_TERMINATION_CHILD";
constexpr const char* childScenarioVariable = "MARVESTA_TERMINATION_SCENARIO";

// Where the user left the program when the system asked it to end.
enum class Scenario {
    // The company list open, one company posted with "Confirmar y Nuevo" (not yet committed:
    // the list commits when it closes) and a second one half typed in the editor.
    CompanyHalfTyped,
    // The entry editor open on a new entry, the focus in the account cell of its first line
    // with a code being typed: the grid and its cell editor go while they hold the focus.
    EntryLineBeingTyped,
};

// Flushed at once, because the parent reads stdout through a pipe and would not see a buffered
// line before the signal.
void ready() {
    std::fputs("READY\n", stdout);
    std::fflush(stdout);
}

// Each handler is registered before the action that opens its dialog, so it is already in place
// when that dialog appears.
void leaveCompanyHalfTyped(TfrmMain* window) {
    whenModal([](QDialog* list) {
        whenModal(
            [](QDialog* editor) {
                QTest::keyClicks(child<QLineEdit>(editor, "edtNombre"),
                                 QStringLiteral("Posteada sin confirmar"));
                auto* cuit = child<QLineEdit>(editor, "mskCuit");
                cuit->setFocus();
                // Puts the cursor at the start of the masked field so the eleven digits fill it
                // from its first position.
                cuit->home(false);
                QTest::keyClicks(cuit, QStringLiteral("20123456783"));
                // Posts the first company and clears the editor; the second name typed next is
                // never posted.
                QTest::keyClick(editor, Qt::Key_F5);
                QTest::keyClicks(child<QLineEdit>(editor, "edtNombre"),
                                 QStringLiteral("A medio escribir"));
                ready();
            },
            list);
        QTest::keyClick(list, Qt::Key_F5);
    });
    window->actEmpresas->trigger();
}

void leaveEntryLineBeingTyped(TfrmMain* window) {
    whenModal([](QDialog* list) {
        whenModal(
            [](QDialog* editor) {
                // Date, concept, past the entry type and into the first line's account cell.
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("15032026"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Sin terminar"));
                for (int i = 0; i < 3; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                auto* grid = child<ui::DBGrid>(editor, "grdMovimientos");
                // qWaitFor gives up after its default timeout. In that case READY is never
                // printed, and the parent fails after its own 120 s wait.
                if (!QTest::qWaitFor([grid] { return grid->hasFocus() || grid->cellEditor(); }))
                    return; // never READY: the test says the editor was not reached
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1101"));
                const QWidget* cell = grid->cellEditor();
                const QWidget* focus = QApplication::focusWidget();
                // READY only when the focus is inside the grid's cell editor, so the signal lands
                // while that editor holds the focus.
                if (cell && (cell == focus || cell->isAncestorOf(focus)))
                    ready();
            },
            list);
        QTest::keyClick(list, Qt::Key_F5);
    });
    window->actAsientos->trigger();
}

// The program as the scenario leaves it. Prints READY, then waits.
int runChild(const QString& folder, Scenario scenario) {
    // Must come before InitMarvesta, which finds config.dat in this folder.
    os::ProgramFolder::setPath(folder);
    InitMarvesta();
    auto window = std::make_unique<TfrmMain>();
    // Installed once the window exists, before any scenario work begins.
    EndOnTerminationSignals();
    if (frmSplash)
        frmSplash->close();
    window->show();
    // Deferred until the event loop is running so the modal dialogs can open. Capturing window by
    // reference holds because exec returns before runChild's scope ends.
    QTimer::singleShot(0, window.get(), [&window, scenario] {
        if (scenario == Scenario::CompanyHalfTyped)
            leaveCompanyHalfTyped(window.get());
        else
            leaveEntryLineBeingTyped(window.get());
    });
    return QApplication::exec();
}

} // namespace

class tst_TerminationSignals : public QObject {
    Q_OBJECT

private slots:
    void endsAtOnceAndRollsBackOpenWork_data();
    void endsAtOnceAndRollsBackOpenWork();
};

void tst_TerminationSignals::endsAtOnceAndRollsBackOpenWork_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<int>("scenario");
    QTest::addColumn<QString>("companies");
    QTest::addColumn<QString>("entries");
    // Every row expects one company and one entry, the counts with none of the child's work saved.
    const auto company = int(Scenario::CompanyHalfTyped);
    QTest::newRow("SIGTERM, company half typed") << SIGTERM << company << "1"
                                                 << "1";
    QTest::newRow("SIGINT, company half typed") << SIGINT << company << "1"
                                                << "1";
    QTest::newRow("SIGHUP, company half typed") << SIGHUP << company << "1"
                                                << "1";
    QTest::newRow("SIGTERM, entry line being typed")
        << SIGTERM << int(Scenario::EntryLineBeingTyped) << "1"
        << "1";
}

void tst_TerminationSignals::endsAtOnceAndRollsBackOpenWork() {
    QFETCH(int, signalNumber);
    QFETCH(int, scenario);
    QFETCH(QString, companies);
    QFETCH(QString, entries);
    TestDatabase db;
    db.runSql(sampleBooksSql());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    {
        QFile config(folder.filePath(QStringLiteral("config.dat")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("[BASE_DE_DATOS]\nPATH=" + db.path().toUtf8() +
                     "\n[GENERAL]\nEMPRESA_ACTUAL=1\n");
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childFolderVariable), folder.path());
    environment.insert(QString::fromLatin1(childScenarioVariable), QString::number(scenario));
    program.setProcessEnvironment(environment);
    // Only stderr is forwarded, because stdout must stay readable here to catch READY.
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(program.waitForStarted());
    QElapsedTimer waiting;
    waiting.start();
    // readAllStandardOutput takes everything buffered so far. A chunk without READY is dropped,
    // and the loop waits up to 200 ms for more.
    while (!program.readAllStandardOutput().contains("READY")) {
        QVERIFY2(waiting.elapsed() < 120000, "the program never reached the open editor");
        QVERIFY2(program.state() == QProcess::Running,
                 "the program ended before the editor opened");
        program.waitForReadyRead(200);
    }
    QTest::qWait(200); // let the editor's loop run idle
    QElapsedTimer ending;
    ending.start();
    ::kill(static_cast<pid_t>(program.processId()), signalNumber);
    // The time is read before any forced kill, so elapsed measures only the child's own reaction
    // to the signal.
    const bool ended = program.waitForFinished(5000);
    const qint64 elapsed = ending.elapsed();
    // The fallback kill stops a child that hangs from outliving the test and holding the database.
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    QVERIFY2(ended, "the program did not end when the system asked");
    QVERIFY2(elapsed < 1000, qPrintable(QStringLiteral("it took %1 ms to end").arg(elapsed)));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // A child that ends itself on the signal is expected to exit with 128 plus its number, for
    // example 143 for SIGTERM (15).
    QCOMPARE(program.exitCode(), 128 + signalNumber);
    // Nothing half saved: the posted row was rolled back with its list, the typed one never sent.
    QCOMPARE(isqlValue(db.path(), QStringLiteral("select count(*) from EMPRESAS;")), companies);
    QCOMPARE(isqlValue(db.path(), QStringLiteral("select count(*) from ASIENTOS;")), entries);
    // The one company left must still be the sample's own, not the posted one.
    QCOMPARE(isqlValue(db.path(), QStringLiteral("select NOMBRE from EMPRESAS;")),
             QStringLiteral("Quorlane S.A."));
}

int main(int argc, char** argv) {
    ui::Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const QString childFolder = qEnvironmentVariable(childFolderVariable);
    if (!childFolder.isEmpty())
        return runChild(childFolder, Scenario(qEnvironmentVariableIntValue(childScenarioVariable)));
    tst_TerminationSignals tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_TerminationSignals.moc"
