#include "support/ApplicationTestMain.h"
#include "support/Isql.h"
#include "support/ProgramRun.h"
#include "support/SampleData.h"
#include "support/TestDatabase.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

namespace {

struct Run {
    int exitCode = -1;
    QList<Box> boxes;
    // The program ended within a second of the last box being answered.
    bool endedAfterTheBox = false;
};

// Runs the real program in folder (where it finds "CONTA.FDB") and reads back every message
// box it showed from the log the message service writes for tests. The program shows each
// box for real and answers it with its default button (Aceptar), as a user does.
Run runSendrel(const QString& folder, const ServerAccount& account = {},
               QProcessEnvironment environment = QProcessEnvironment::systemEnvironment()) {
    QTemporaryDir logFolder;
    const QString log = logFolder.filePath(QStringLiteral("boxes.jsonl"));
    QProcess process;
    environment.remove(QStringLiteral("ISC_USER"));
    environment.remove(QStringLiteral("ISC_PASSWORD"));
    if (!account.user.isEmpty()) {
        environment.insert(QStringLiteral("ISC_USER"), account.user);
        environment.insert(QStringLiteral("ISC_PASSWORD"), account.password);
    }
    environment.insert(QStringLiteral("MARVESTA_MESSAGE_LOG"), log);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(SENDREL_PROGRAM), QStringList());
    Run run;
    // Every run shows one box: the values, or the error.
    QElapsedTimer waiting;
    waiting.start();
    while (readBoxes(log).isEmpty() && waiting.elapsed() < 60000 &&
           process.state() != QProcess::NotRunning)
        process.waitForFinished(20);
    run.endedAfterTheBox = process.state() == QProcess::NotRunning || process.waitForFinished(1000);
    if (!run.endedAfterTheBox) {
        process.kill();
        process.waitForFinished();
    }
    run.boxes = readBoxes(log);
    if (run.endedAfterTheBox && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    return run;
}

QString generator(const QString& database) {
    return isqlValue(
        database, QStringLiteral("select gen_id(GEN_MOVIMIENTOS_MODELO_ID, 0) from RDB$DATABASE;"));
}
QString generator(const TestDatabase& database) {
    return generator(database.path());
}

// A folder the loopback server's own user can write, removed with the object; the
// environment holds the server's account while the object lives, as a user's shell would.
class ServerFolder {
public:
    ServerFolder()
        : m_path(QStringLiteral("/tmp/marvesta-server-tests/") +
                 QUuid::createUuid().toString(QUuid::WithoutBraces)) {
        QDir().mkpath(m_path);
        const auto everyone =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QFile::setPermissions(QStringLiteral("/tmp/marvesta-server-tests"), everyone);
        QFile::setPermissions(m_path, everyone);
        qputenv("ISC_USER", account.user.toUtf8());
        qputenv("ISC_PASSWORD", account.password.toUtf8());
    }
    ~ServerFolder() {
        qunsetenv("ISC_USER");
        qunsetenv("ISC_PASSWORD");
        QDir(m_path).removeRecursively();
    }
    ServerFolder(const ServerFolder&) = delete;
    ServerFolder& operator=(const ServerFolder&) = delete;

    const QString& path() const { return m_path; }
    // The database in the folder as the server names it.
    QString serverName() const {
        return QStringLiteral("localhost:") + m_path + QStringLiteral("/CONTA.FDB");
    }

    const ServerAccount account = serverAccount();

private:
    QString m_path;
};

// Every row of the template tables, to see that a run changes none.
QList<QStringList> templateRows(const TestDatabase& database) {
    return isqlQuery(
        database.path(),
        QStringLiteral("select 'A', ID_ASIENTO_MODELO, REF_EJERCICIO, CONCEPTO, null, null "
                       "from ASIENTOS_MODELO union all "
                       "select 'M', ID_MOVIMIENTO_MODELO, REF_ASIENTO_MODELO, REF_CUENTA, "
                       "LEYENDA, COLUMNA from MOVIMIENTOS_MODELO order by 1, 2;"));
}

QString templateLines(const QList<int>& keys) {
    QString sql = QStringLiteral("insert into ASIENTOS_MODELO (ID_ASIENTO_MODELO, REF_EJERCICIO, "
                                 "REF_TIPO_ASIENTO, CONCEPTO) "
                                 "values (1, 1, 1, 'Cobranza');\n");
    for (int key : keys)
        sql += QStringLiteral("insert into MOVIMIENTOS_MODELO (ID_MOVIMIENTO_MODELO, "
                              "REF_ASIENTO_MODELO, REF_CUENTA, LEYENDA, COLUMNA) "
                              "values (%1, 1, 3, 'Caja', 1);\n")
                   .arg(key);
    return sql;
}

} // namespace

class tst_FmFixUnit : public QObject {
    Q_OBJECT

private slots:
    void realignsTheGeneratorAndShowsTheValues_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after");
        QTest::newRow("below the highest key")
            << QList<int>{10, 250, 40} << 100
            << QStringLiteral("Valor Generador: 100\r\nValor Clave: 250\r\nValor Clave Final: 250")
            << QStringLiteral("250");
        QTest::newRow("above the highest key")
            << QList<int>{10, 250} << 300
            << QStringLiteral("Valor Generador: 300\r\nValor Clave: 250\r\nValor Clave Final: 250")
            << QStringLiteral("250");
        QTest::newRow("on the highest key")
            << QList<int>{250} << 250
            << QStringLiteral("Valor Generador: 250\r\nValor Clave: 250\r\nValor Clave Final: 250")
            << QStringLiteral("250");
        // With no lines the step is null and the server leaves the generator where it was.
        QTest::newRow("no template lines")
            << QList<int>{} << 100
            << QStringLiteral("Valor Generador: 100\r\nValor Clave: \r\nValor Clave Final: ")
            << QStringLiteral("100");
    }
    void realignsTheGeneratorAndShowsTheValues() {
        QFETCH(QList<int>, keys);
        QFETCH(int, before);
        QFETCH(QString, message);
        QFETCH(QString, after);
        TestDatabase database;
        database.runSql(
            sampleBooksSql() + templateLines(keys) +
            QStringLiteral("set generator GEN_MOVIMIENTOS_MODELO_ID to %1;").arg(before));
        const QList<QStringList> rows = templateRows(database);

        const Run run = runSendrel(database.folder());
        QVERIFY(run.endedAfterTheBox);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(run.boxes.first().icon, QStringLiteral("information"));
        QCOMPARE(run.boxes.first().caption, QStringLiteral("sendrel")); // the program's name
        QCOMPARE(run.boxes.first().text, message);

        // The move outlives the rollback; the rows do not change.
        QCOMPARE(generator(database), after);
        QCOMPARE(templateRows(database), rows);

        // A second run finds the generator in place and moves it by nothing.
        const Run again = runSendrel(database.folder());
        QCOMPARE(again.boxes.size(), 1);
        QCOMPARE(again.boxes.first().text.section(QStringLiteral("\r\n"), 0, 0),
                 QStringLiteral("Valor Generador: ") + after);
        QCOMPARE(generator(database), after);
        if (!keys.isEmpty())
            QCOMPARE(isqlValue(database.path(),
                               QStringLiteral("select gen_id(GEN_MOVIMIENTOS_MODELO_ID, 1) "
                                              "from RDB$DATABASE;")),
                     QString::number(after.toInt() + 1)); // the next line's key is free
    }

    // A database that cannot be reached ends the run with the database's own message, led
    // by what the user can do, and no values box; once the box is answered the program ends
    // with an error code.
    // The database in a folder with accents, the program started from there under each
    // locale a user's session may give it.
    void opensADatabaseUnderAnAccentedFolderWhateverTheLocale_data() {
        QTest::addColumn<int>("locale");
        QTest::newRow("no locale set") << int(UserLocale::Unset);
        QTest::newRow("LANG=C") << int(UserLocale::Posix);
        QTest::newRow("a locale never generated") << int(UserLocale::NotGenerated);
        QTest::newRow("es_AR.UTF-8") << int(UserLocale::Generated);
    }
    void opensADatabaseUnderAnAccentedFolderWhateverTheLocale() {
        QFETCH(int, locale);
        QTemporaryDir top;
        const QString folder = top.filePath(QStringLiteral("Contabilidad José/Año 2025"));
        QVERIFY(QDir().mkpath(folder));
        const QString database = folder + QStringLiteral("/CONTA.FDB");
        QString output;
        QVERIFY2(createDatabase(database, &output) == 0, qPrintable(output));
        const IsqlResult seeded = isqlRun(
            database,
            sampleBooksSql() + templateLines({10, 250}) +
                QStringLiteral("set generator GEN_MOVIMIENTOS_MODELO_ID to 100;\ncommit;\n"));
        QVERIFY2(seeded.succeeded(), qPrintable(seeded.output));

        const LocaleEnvironment locales;
        const Run run =
            runSendrel(folder, {},
                       locales.apply(QProcessEnvironment::systemEnvironment(), UserLocale(locale)));
        QVERIFY(run.endedAfterTheBox);
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(
            run.boxes.first().text,
            QStringLiteral("Valor Generador: 100\r\nValor Clave: 250\r\nValor Clave Final: 250"));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(generator(database), QStringLiteral("250"));
    }

    void aDatabaseItCannotOpenShowsTheDatabaseMessage() {
        QTemporaryDir empty;
        const Run run = runSendrel(empty.path());
        QVERIFY2(run.endedAfterTheBox, "the program kept running after the box");
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(run.boxes.first().icon, QStringLiteral("error"));
        QCOMPARE(run.boxes.first().caption, QStringLiteral("sendrel"));
        const QString& text = run.boxes.first().text;
        QVERIFY2(text.startsWith(QStringLiteral(
                     "No se encontró el archivo de la base de datos o no se lo pudo abrir. "
                     "Verifique que la ruta de la base de datos sea correcta y que el archivo "
                     "exista. Sendrel abre la base de datos CONTA.FDB de la carpeta desde la que "
                     "se lo ejecuta.\n\nI/O error during \"open\" operation for file "
                     "\"CONTA.FDB\"")),
                 qPrintable(text));
    }

    // On the embedded engine a database another program holds open is busy: the run shows
    // the lock error and touches nothing.
    void aBusyDatabaseShowsTheLockErrorAndMovesNothing() {
        TestDatabase database;
        database.runSql(sampleBooksSql() + templateLines({250}) +
                        QStringLiteral("set generator GEN_MOVIMIENTOS_MODELO_ID to 100;"));
        {
            db::Database holder;
            holder.setDatabaseName(database.path());
            holder.open();
            const Run run = runSendrel(database.folder());
            QVERIFY2(run.endedAfterTheBox, "the program kept running after the box");
            QCOMPARE(run.exitCode, 1);
            QCOMPARE(run.boxes.size(), 1);
            QCOMPARE(run.boxes.first().icon, QStringLiteral("error"));
            QVERIFY2(run.boxes.first().text.startsWith(QStringLiteral(
                         "La base de datos está abierta por otro programa de este equipo. "
                         "Ciérrelo y vuelva a intentarlo, o comparta la base de datos a través "
                         "del servidor.\n\nI/O error during \"lock\" operation for file "
                         "\"CONTA.FDB\"")),
                     qPrintable(run.boxes.first().text));
        }
        QCOMPARE(generator(database), QStringLiteral("100"));
    }

    // Beside a program that keeps the database open on the server, as Marvesta with
    // PATH=localhost:..., Sendrel run in the database's folder reaches the same file through
    // the server, logged in with the account of the environment both programs read.
    void runsBesideAProgramThatHoldsTheDatabaseOnTheServer() {
        ServerFolder folder;
        QString output;
        QVERIFY2(createDatabase(folder.serverName(), &output) == 0, qPrintable(output));
        const IsqlResult seeded =
            isqlRun(folder.serverName(),
                    sampleBooksSql() + templateLines({10, 250}) +
                        QStringLiteral("set generator GEN_MOVIMIENTOS_MODELO_ID to 100;"));
        QVERIFY2(seeded.succeeded(), qPrintable(seeded.output));

        db::Database marvesta;
        marvesta.setDatabaseName(folder.serverName());
        marvesta.setUserName(folder.account.user);
        marvesta.setPassword(folder.account.password);
        marvesta.open();

        const Run run = runSendrel(folder.path(), folder.account);
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(
            run.boxes.first().text,
            QStringLiteral("Valor Generador: 100\r\nValor Clave: 250\r\nValor Clave Final: 250"));
        QCOMPARE(generator(folder.serverName()), QStringLiteral("250"));

        // A password the server refuses ends the run with the database's message and no
        // values. The client reports the first refusal it met: the embedded engine's, since
        // the server holds the file.
        QVERIFY(isqlRun(folder.serverName(),
                        QStringLiteral("set generator GEN_MOVIMIENTOS_MODELO_ID to 100;"))
                    .succeeded());
        const Run refused =
            runSendrel(folder.path(), {folder.account.user, QStringLiteral("no-es-esta")});
        QVERIFY(refused.endedAfterTheBox);
        QCOMPARE(refused.exitCode, 1);
        QCOMPARE(refused.boxes.size(), 1);
        QCOMPARE(refused.boxes.first().icon, QStringLiteral("error"));
        QVERIFY2(refused.boxes.first().text.contains(QStringLiteral("CONTA.FDB")),
                 qPrintable(refused.boxes.first().text));
        QCOMPARE(generator(folder.serverName()), QStringLiteral("100"));
        marvesta.close();
    }
};

MARVESTA_TEST_MAIN(tst_FmFixUnit)
#include "tst_FmFixUnit.moc"
