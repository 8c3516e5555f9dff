#include "support/ApplicationTestMain.h"
#include "support/Isql.h"
#include "support/SampleData.h"
#include "support/TestDatabase.h"

#include "accounting/framework/WindowFixture.h"

#include "accounting/mainwindow/Main.h"
#include "accounting/mainwindow/Splash.h"
#include "accounting/mainwindow/Startup.h"
#include "platform/os/ProgramFolder.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

constexpr const char* childFolderVariable = "MARVESTA_TERMINATION_CHILD";

// The program as a user leaves it when the system asks it to end: the company list open,
// one company posted with "Confirmar y Nuevo" (not yet committed: the list commits when it
// closes) and a second one half typed in the editor. Prints READY, then waits.
int runChild(const QString& folder) {
    os::ProgramFolder::setPath(folder);
    InitMarvesta();
    auto window = std::make_unique<TfrmMain>();
    EndOnTerminationSignals();
    if (frmSplash)
        frmSplash->close();
    window->show();
    QTimer::singleShot(0, window.get(), [&window] {
        whenModal([](QDialog* list) {
            whenModal(
                [](QDialog* editor) {
                    QTest::keyClicks(child<QLineEdit>(editor, "edtNombre"),
                                     QStringLiteral("Posteada sin confirmar"));
                    auto* cuit = child<QLineEdit>(editor, "mskCuit");
                    cuit->setFocus();
                    cuit->home(false);
                    QTest::keyClicks(cuit, QStringLiteral("20123456783"));
                    QTest::keyClick(editor, Qt::Key_F5);
                    QTest::keyClicks(child<QLineEdit>(editor, "edtNombre"),
                                     QStringLiteral("A medio escribir"));
                    std::fputs("READY\n", stdout);
                    std::fflush(stdout);
                },
                list);
            QTest::keyClick(list, Qt::Key_F5);
        });
        window->actEmpresas->trigger();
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
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void tst_TerminationSignals::endsAtOnceAndRollsBackOpenWork() {
    QFETCH(int, signalNumber);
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
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(program.waitForStarted());
    QElapsedTimer waiting;
    waiting.start();
    while (!program.readAllStandardOutput().contains("READY")) {
        QVERIFY2(waiting.elapsed() < 60000, "the program never reached the open editor");
        QVERIFY2(program.state() == QProcess::Running,
                 "the program ended before the editor opened");
        program.waitForReadyRead(200);
    }
    QTest::qWait(200); // let the editor's loop run idle
    QElapsedTimer ending;
    ending.start();
    ::kill(static_cast<pid_t>(program.processId()), signalNumber);
    const bool ended = program.waitForFinished(5000);
    const qint64 elapsed = ending.elapsed();
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    QVERIFY2(ended, "the program did not end when the system asked");
    QVERIFY2(elapsed < 1000, qPrintable(QStringLiteral("it took %1 ms to end").arg(elapsed)));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 128 + signalNumber);
    // Nothing half saved: the posted row was rolled back with its list, the typed one never sent.
    QCOMPARE(isqlValue(db.path(), QStringLiteral("select count(*) from EMPRESAS;")),
             QStringLiteral("1"));
    QCOMPARE(isqlValue(db.path(), QStringLiteral("select NOMBRE from EMPRESAS;")),
             QStringLiteral("Quorlane S.A."));
}

int main(int argc, char** argv) {
    ui::Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const QString childFolder = qEnvironmentVariable(childFolderVariable);
    if (!childFolder.isEmpty())
        return runChild(childFolder);
    tst_TerminationSignals tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_TerminationSignals.moc"
