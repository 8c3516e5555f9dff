// Two programs on the loopback server with the entry editor: both adding at once, both
// opening one entry, and a program killed while it holds an entry open. The other program
// is a child process running this same executable in its child mode.

#include "EntryBooks.h"
#include "ServerPrograms.h"

#include "support/MessageRecorder.h"
#include "support/ProgramFolderFixture.h"
#include "support/ServerDatabase.h"
#include "support/TestDatabase.h"

#include "accounting/entries/Asiento.h"
#include "accounting/mainwindow/Main.h"
#include "accounting/mainwindow/Splash.h"
#include "platform/db/DataSet.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBEdits.h"
#include "platform/ui/ErrorMessages.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Only the child process has this variable set, and main checks it to choose between the child and
// the tests; the second variable carries the name of the server database the child connects to.
const char* const childMode = "MARVESTA_EDITOR_CHILD";
const char* const childDatabase = "MARVESTA_EDITOR_DATABASE";

// The program on the server database, with its one entry editor.
struct EntryProgram : ServerProgram {
    explicit EntryProgram(const QString& database)
        : ServerProgram(database) {
        // Created after the ServerProgram base, so the editor is built once the program's
        // connection and main window exist, and the tests reach it through the global frmAsiento.
        frmAsiento = new TfrmAsiento(frmMain);
    }
};

// Child mode: opens an entry ("abrir") or starts a new one ("nuevo"), changes a line,
// says "LISTO <number>" and then waits for "guardar" on its input.
int runChild(int argc, char** argv) {
    ui::Application app(argc, argv);
    const QString mode = qEnvironmentVariable(childMode);
    EntryProgram program(qEnvironmentVariable(childDatabase));
    TfrmAsiento* editor = frmAsiento;
    db::DataSet* lines = editor->dtsMovimientos;
    if (mode == QLatin1String("abrir")) {
        // In "abrir" the child edits and posts the first line of entry 1 but does not save. The
        // tests expect this to hold the entry, so another program's AbrirAsiento(1) fails until
        // the child is told "guardar".
        editor->AbrirAsiento(1);
        lines->first();
        lines->edit();
        lines->field(QStringLiteral("LEYENDA")).setValue(QStringLiteral("Del otro programa"));
        lines->post();
    } else {
        // In "nuevo" the child starts an entry, which takes the next number (2 over the books'
        // single entry), and gives it one debit line on account 3.
        editor->NuevoAsiento();
        lines->append();
        lines->field(QStringLiteral("REF_CUENTA")).setValue(3);
        lines->field(QStringLiteral("DEBE")).setValue(db::Decimal::fromInteger(5, 2));
        lines->post();
    }
    // The tests read this number back: "LISTO 1" for the opened entry, "LISTO 2" for the new one.
    std::printf("LISTO %s\n",
                qPrintable(editor->dtsAsiento->value(QStringLiteral("NUMERO")).toString()));
    std::fflush(stdout);
    std::string command;
    // Any line other than "guardar" is ignored. If input ends first, the loop exits and the child
    // returns without saving.
    while (std::getline(std::cin, command)) {
        if (command != "guardar")
            continue;
        // A new entry gets its matching credit line on account 5 only now, right before the save.
        if (mode != QLatin1String("abrir")) {
            lines->append();
            lines->field(QStringLiteral("REF_CUENTA")).setValue(5);
            lines->field(QStringLiteral("HABER")).setValue(db::Decimal::fromInteger(5, 2));
            lines->post();
        }
        // The outcome is printed once and the loop breaks, so the child exits after a single save
        // attempt.
        const bool saved = editor->GuardarAsiento();
        std::printf(saved ? "GUARDADO\n" : "NO GUARDADO\n");
        std::fflush(stdout);
        break;
    }
    return 0;
}

} // namespace

class tst_AsientoServidor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad")); }

    // The child holds number 2 without committing it. This program must take number 3 at once
    // instead of waiting for the child's transaction, and both saves must succeed.
    void bothProgramsAddAtTheSameMoment() {
        ServerDatabase server(entryBooksSql());
        OtherProgram other(server, childMode, childDatabase, QStringLiteral("nuevo"));
        const QString ready = other.readLine();
        QCOMPARE(ready, QStringLiteral("LISTO 2"));
        EntryProgram program(server.name());
        QElapsedTimer clock;
        clock.start();
        frmAsiento->NuevoAsiento(); // the other program holds number 2, uncommitted
        QVERIFY2(clock.elapsed() < 2000, "the second program waited for the first");
        QCOMPARE(frmAsiento->edtNumero->text(), QStringLiteral("3"));
        QVERIFY(frmAsiento->GuardarAsiento());
        other.send("guardar");
        QCOMPARE(other.readLine(), QStringLiteral("GUARDADO"));
        QVERIFY(other.finished());
        // The result reads count/distinct numbers/highest number. "3/3/3" means three valid
        // entries with no repeated number; if two entries shared a number, the middle figure would
        // fall, as in "3/2/3".
        QCOMPARE(isqlValue(server.name(),
                           QStringLiteral("select count(*) || '/' || count(distinct NUMERO) "
                                          "|| '/' || max(NUMERO) from ASIENTOS where VALIDO = 1;")),
                 QStringLiteral("3/3/3"));
        VERIFY_MESSAGES(program.messages);
    }

    void theSecondProgramMeetsTheLockAtOnce() {
        ServerDatabase server(entryBooksSql());
        OtherProgram other(server, childMode, childDatabase, QStringLiteral("abrir"));
        QCOMPARE(other.readLine(), QStringLiteral("LISTO 1"));
        EntryProgram program(server.name());
        QElapsedTimer clock;
        clock.start();
        try {
            frmAsiento->AbrirAsiento(1);
            QFAIL("the entry another program holds was opened");
        } catch (const db::DatabaseError& error) {
            // The refusal must arrive within two seconds rather than after waiting on the child's
            // lock.
            QVERIFY2(clock.elapsed() < 2000, "the second program waited for the first");
            // One sentence for the user, the entry's, then the server's text.
            const QString box = ui::ErrorMessages::forUser(error);
            QVERIFY2(box.startsWith(QStringLiteral("Otro usuario está modificando este asiento: "
                                                   "no se puede abrir hasta que él lo confirme o "
                                                   "lo cancele.\n\n")) &&
                         box.contains(QStringLiteral("update conflicts with concurrent update")),
                     qPrintable(box));
            // The user sentence must appear exactly once, not be repeated by the outer and inner
            // messages.
            QCOMPARE(box.count(QStringLiteral("Otro usuario")), 1);
        }
        // The failed open must leave no entry open and no active transaction, so the later
        // AbrirAsiento(1) starts clean.
        QVERIFY(!frmAsiento->HayAsientoAbierto());
        QVERIFY(!frmAsiento->trsAsiento->isActive());
        other.send("guardar");
        QCOMPARE(other.readLine(), QStringLiteral("GUARDADO"));
        QVERIFY(other.finished());
        QCOMPARE(isqlQuery(server.name(),
                           QStringLiteral("select a.VALIDO, m.LEYENDA from ASIENTOS a join "
                                          "MOVIMIENTOS_ASIENTO m on m.REF_ASIENTO = a.ID_ASIENTO "
                                          "where m.ID_MOVIMIENTO = 1;")),
                 (QList<QStringList>{{"1", "Del otro programa"}}));
        // Now free, the entry opens here.
        frmAsiento->AbrirAsiento(1);
        // Discarding releases the entry before the program is torn down, so nothing is left
        // pending.
        frmAsiento->DescartarAsiento();
        VERIFY_MESSAGES(program.messages);
    }

    // Leaving the program with an entry open: the editor goes before the connection, and
    // its work is rolled back, the header's lock released.
    void theProgramEndsWithAnEntryOpen() {
        ServerDatabase server(entryBooksSql());
        const QString before = storedEntries(server);
        {
            EntryProgram program(server.name());
            frmAsiento->AbrirAsiento(1);
            db::DataSet* lines = frmAsiento->dtsMovimientos;
            lines->first();
            lines->edit();
            lines->field(QStringLiteral("LEYENDA")).setValue(QStringLiteral("Sin guardar"));
            lines->post();
            // Resetting the main window destroys the editor before the connection goes away, which
            // clears frmAsiento. The posted but unsaved line must then vanish from the database.
            program.main.reset();
            QVERIFY(!frmAsiento);
            VERIFY_MESSAGES(program.messages);
        }
        QCOMPARE(storedEntries(server), before);
        EntryProgram again(server.name());
        // Opening succeeds immediately, showing that the destroyed program's lock on the header
        // was released.
        frmAsiento->AbrirAsiento(1); // not held by anyone
        frmAsiento->DescartarAsiento();
    }

    void aKilledProgramLeavesTheDatabaseAsItWas_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("an entry opened") << "abrir";
        QTest::newRow("a new entry") << "nuevo";
    }
    void aKilledProgramLeavesTheDatabaseAsItWas() {
        QFETCH(QString, mode);
        ServerDatabase server(entryBooksSql());
        const QString before = storedEntries(server);
        {
            OtherProgram other(server, childMode, childDatabase, mode);
            QVERIFY(other.readLine().startsWith(QStringLiteral("LISTO")));
            // The child is killed without any chance to roll back, so only the server can undo its
            // work.
            other.killHard();
        }
        QCOMPARE(storedEntries(server), before);
        // No header with VALIDO = 0 may remain from the killed child's unfinished work.
        QCOMPARE(isqlValue(server.name(),
                           QStringLiteral("select count(*) from ASIENTOS where VALIDO = 0;")),
                 QStringLiteral("0"));
        // The server has let the entry go: another program opens it.
        EntryProgram program(server.name());
        QElapsedTimer clock;
        clock.start();
        bool opened = false;
        // Retries every 250 ms for up to 20 seconds, since the server may need time to notice the
        // dead connection and free the entry.
        while (!opened && clock.elapsed() < 20000) {
            try {
                frmAsiento->AbrirAsiento(1);
                opened = true;
            } catch (const db::DatabaseError&) {
                QTest::qWait(250);
            }
        }
        QVERIFY(opened);
        frmAsiento->DescartarAsiento();
        QCOMPARE(storedEntries(server), before);
    }
};

// One executable serves both roles: the environment variable that OtherProgram sets makes it run
// as the child instead of the tests.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(childMode))
        return runChild(argc, argv);
    ui::Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_AsientoServidor tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_AsientoServidor.moc"
