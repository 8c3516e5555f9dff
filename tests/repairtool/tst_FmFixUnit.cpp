#include "support/ApplicationTestMain.h"
#include "support/Isql.h"
#include "support/SampleData.h"
#include "support/TestDatabase.h"

#include "platform/db/Database.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Box {
    QString icon;
    QString caption;
    QString text;
};

struct Run {
    int exitCode = -1;
    QList<Box> boxes;
};

// Runs the real program in folder (where it finds "CONTA.FDB") and reads back every message
// box it showed from the log the message service writes for tests.
Run runSendrel(const QString& folder) {
    QTemporaryDir logFolder;
    const QString log = logFolder.filePath(QStringLiteral("boxes.jsonl"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MARVESTA_MESSAGE_LOG"), log);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(SENDREL_PROGRAM), QStringList());
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    QFile file(log);
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty()) {
                const QJsonObject box = QJsonDocument::fromJson(line).object();
                run.boxes.append({box.value(QStringLiteral("icon")).toString(),
                                  box.value(QStringLiteral("caption")).toString(),
                                  box.value(QStringLiteral("text")).toString()});
            }
    return run;
}

QString generator(const TestDatabase& database) {
    return isqlValue(database.path(),
                     QStringLiteral("select gen_id(GEN_MOVIMIENTOS_MODELO_ID, 0) from RDB$DATABASE;"));
}

// Every row of the template tables, to see that a run changes none.
QList<QStringList> templateRows(const TestDatabase& database) {
    return isqlQuery(database.path(),
                     QStringLiteral("select 'A', ID_ASIENTO_MODELO, REF_EJERCICIO, CONCEPTO, null, null "
                                    "from ASIENTOS_MODELO union all "
                                    "select 'M', ID_MOVIMIENTO_MODELO, REF_ASIENTO_MODELO, REF_CUENTA, "
                                    "LEYENDA, COLUMNA from MOVIMIENTOS_MODELO order by 1, 2;"));
}

QString templateLines(const QList<int>& keys) {
    QString sql = QStringLiteral(
        "insert into ASIENTOS_MODELO (ID_ASIENTO_MODELO, REF_EJERCICIO, REF_TIPO_ASIENTO, CONCEPTO) "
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
        database.runSql(sampleBooksSql() + templateLines(keys) +
                        QStringLiteral("set generator GEN_MOVIMIENTOS_MODELO_ID to %1;").arg(before));
        const QList<QStringList> rows = templateRows(database);

        const Run run = runSendrel(database.folder());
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

    // A database that cannot be reached ends the run with the database's own message and
    // no values box.
    void aDatabaseItCannotOpenShowsTheDatabaseMessage() {
        QTemporaryDir empty;
        const Run run = runSendrel(empty.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(run.boxes.first().icon, QStringLiteral("error"));
        QCOMPARE(run.boxes.first().caption, QStringLiteral("sendrel"));
        QVERIFY2(run.boxes.first().text.contains(
                     QStringLiteral("I/O error during \"open\" operation for file \"CONTA.FDB\"")),
                 qPrintable(run.boxes.first().text));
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
            QCOMPARE(run.boxes.size(), 1);
            QCOMPARE(run.boxes.first().icon, QStringLiteral("error"));
            QVERIFY2(run.boxes.first().text.contains(
                         QStringLiteral("I/O error during \"lock\" operation for file \"CONTA.FDB\"")),
                     qPrintable(run.boxes.first().text));
        }
        QCOMPARE(generator(database), QStringLiteral("100"));
    }
};

MARVESTA_TEST_MAIN(tst_FmFixUnit)
#include "tst_FmFixUnit.moc"
