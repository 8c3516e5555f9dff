// The standard error box for what the database refuses, as the user reads it: every
// exception our rules and procedures raise, a constraint, another user's lock, and the
// engine's own failures to connect or to write. Each error is met for real, on a database
// made from database/ or on one the engine cannot open.

#include "support/ApplicationTestMain.h"
#include "support/ConnectionRelay.h"
#include "support/Isql.h"
#include "support/MessageRecorder.h"
#include "support/SampleData.h"
#include "support/ServerDatabase.h"
#include "support/TestDatabase.h"
#include "support/YearEndChecks.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Command.h"
#include "platform/ui/ErrorMessages.h"

#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Appended after a single space to the lead sentence of each case where a wrong path is to blame:
// a missing file, a file that is not a database, no server. initTestCase installs it through
// setDatabaseNameHint before any case is built.
const QString nameHint = QStringLiteral("La ruta se elige en la configuración del programa.");
// Registered as the second text of FK_ASIENTOS_EJERCICIO. The named-constraint case inserts an
// entry whose REF_EJERCICIO 99 has no year and expects this sentence, so this text is the one for
// a missing referenced row; the first text covers deleting a year that still has entries.
const QString missingTarget = QStringLiteral("El ejercicio del asiento no existe.");

// Expected for both lock-conflict cases except the one whose window supplies its own sentence; the
// server's message follows it below a blank line.
const QString lockLead = QStringLiteral("Otro usuario está modificando este registro. Intente "
                                        "nuevamente en unos instantes.");
// The connection leads below are each compared whole against the box's first paragraph, so any
// change of wording here must match the text ErrorMessages produces.
const QString missingFileLead = QStringLiteral(
    "No se encontró el archivo de la base de datos o no se lo pudo abrir. Verifique que la ruta "
    "de la base de datos sea correcta y que el archivo exista.");
const QString notADatabaseLead = QStringLiteral(
    "El archivo indicado no es una base de datos válida o está dañado. Verifique que la ruta de "
    "la base de datos señale el archivo de la base de datos.");
const QString heldLead = QStringLiteral(
    "La base de datos está abierta por otro programa de este equipo. Ciérrelo y vuelva a "
    "intentarlo, o comparta la base de datos a través del servidor.");
const QString networkLead = QStringLiteral(
    "No se pudo conectar con el servidor de la base de datos. Verifique que el nombre del "
    "servidor en la ruta de la base de datos sea correcto y que el servidor esté en marcha y se "
    "pueda alcanzar desde este equipo.");
const QString loginLead = QStringLiteral(
    "El servidor de la base de datos rechazó el usuario o la contraseña. Verifique la cuenta con "
    "la que se conecta el programa (variables ISC_USER e ISC_PASSWORD).");
// Shared by the three lost-connection leads. lostLead and notCommittedLead close it with a period,
// while unknownLead continues it with a request to check the changes, so the same instruction ends
// differently in each.
const QString reopen = QStringLiteral(
    "Cierre el programa y vuelva a abrirlo cuando el servidor esté de nuevo en marcha");
const QString lostLead =
    QStringLiteral("Se perdió la conexión con el servidor de la base de datos. ") + reopen + u'.';
// For a commit sent on a connection already known to be lost: the changes surely did not reach the
// database.
const QString notCommittedLead =
    QStringLiteral("Se perdió la conexión con el servidor de la base de datos: los cambios no se "
                   "guardaron. ") +
    reopen + u'.';
// For a commit whose request may have reached the server but whose answer never came back, so
// whether the changes were saved is unknown.
const QString unknownLead = QStringLiteral("Se perdió la conexión con el servidor de la base de "
                                           "datos: no se sabe si los cambios llegaron a "
                                           "guardarse. ") +
                            reopen + QStringLiteral(", y revise si están.");
// For a database file the operating system lets the server read but not write, as opposed to
// readOnlyLead, where the database itself is marked read-only.
const QString noWriteLead = QStringLiteral(
    "No hay permiso para modificar el archivo de la base de datos. Pida permiso de escritura "
    "sobre el archivo y su carpeta y vuelva a abrir el programa.");
const QString readOnlyLead = QStringLiteral(
    "La base de datos es de solo lectura: no se pueden guardar cambios. Pida al administrador de "
    "la base de datos que la habilite para escritura.");

// Opens a new connection. An empty user becomes SYSDBA, and the password is passed even when
// empty. The failure cases call it only for open() to throw; the returned connection is dropped at
// once, and its unique_ptr releases it.
std::unique_ptr<db::Database> attach(const QString& name, const QString& user = {},
                                     const QString& password = {}) {
    auto database = std::make_unique<db::Database>();
    database->setDatabaseName(name);
    database->setUserName(user.isEmpty() ? QStringLiteral("SYSDBA") : user);
    database->setPassword(password);
    database->open();
    return database;
}

// Runs a statement in a transaction of its own that is rolled back whatever happens.
void execute(db::Database& database, const QString& sql) {
    // Each call gets its own transaction, so one case's statement never sees another case's
    // pending work.
    db::Transaction transaction(database);
    transaction.start();
    try {
        db::Statement statement(transaction, sql);
        statement.execute();
    } catch (...) {
        // Rolled back before the rethrow so the failed transaction is not left open while the
        // error travels up to the box.
        transaction.rollback();
        throw;
    }
    // Rolled back on success as well, so no case changes the shared sample database that the cases
    // after it read.
    transaction.rollback();
}

// Another connection holds a row that this one then tries to change: the lock conflict the
// transactions meet at once (no waiting).
void changeAHeldRow(db::Database& database) {
    // This transaction's uncommitted update stays alive until the function returns. The second
    // connection's update of the same row therefore meets it and is refused at once, without
    // waiting.
    db::Transaction first(database);
    first.start();
    const QString sql = QStringLiteral("update EMPRESAS set NOMBRE = 'Otra' where ID_EMPRESA = 1");
    db::Statement hold(first, sql);
    hold.execute();
    // A second connection to the same file: the conflict must come from another attachment, not
    // from a second transaction on this one.
    const std::unique_ptr<db::Database> other = attach(database.databaseName());
    execute(*other, sql);
}

// A write to the entries while another transaction holds them reserved, as a close or a
// renumbering does.
void writeReservedEntries(db::Database& database) {
    // Started with EMPRESAS... no: started with kReservedTables protected for writing. While it is
    // running, the update of ASIENTOS from the second connection is expected to be refused with
    // the close-or-renumber sentence.
    db::Transaction close(database, db::Transaction::Kind::ReadCommittedLatest);
    close.setProtectedWriteTables(kReservedTables);
    close.start();
    const std::unique_ptr<db::Database> other = attach(database.databaseName());
    execute(*other, QStringLiteral("update ASIENTOS set CONCEPTO = 'Otro' where ID_ASIENTO = 1"));
}

// A connection to a server database through a relay of its own, with a change pending in
// a transaction, for breaking as a stopped server breaks it.
struct ServerConnection {
    // The relay must already exist when database is attached through relay.databaseName, which the
    // declaration order below guarantees.
    explicit ServerConnection(const ServerDatabase& server)
        : database(attach(relay.databaseName(server.file()), serverAccount().user,
                          serverAccount().password))
        , transaction(*database) {
        // Leaves a change pending, so the commit cases have something whose fate the box must
        // describe.
        transaction.start();
        db::Statement change(transaction, QStringLiteral("update EMPRESAS set NOMBRE = 'Otra' "
                                                         "where ID_EMPRESA = 1"));
        change.execute();
    }
    // A trivial read on the held transaction; after the relay is cut, it is the call that meets
    // the lost connection.
    void statement() {
        db::Statement read(transaction, QStringLiteral("select 1 from RDB$DATABASE"));
        read.execute();
    }

    // Declared in the order they must be built: relay, then the connection through it, then a
    // transaction on that connection. Reordering these would make the initializers use members not
    // yet constructed; destruction runs in reverse.
    ConnectionRelay relay;
    std::unique_ptr<db::Database> database;
    db::Transaction transaction;
};

// isql holding a database open, as another program on this machine does.
class Holder {
public:
    // Starts isql-fb on the file and sends a query. It then waits until the query's marker appears
    // in the output, so the database is surely held open before the test tries to attach.
    explicit Holder(const QString& database) {
        m_isql.setProcessChannelMode(QProcess::MergedChannels);
        m_isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"),
                                                 QStringLiteral("SYSDBA"), database});
        m_isql.waitForStarted();
        m_isql.write("select 'ABIERTA' from RDB$DATABASE;\n");
        QString seen;
        // Ends on the marker, or when 10 s pass with no output. In the second case the constructor
        // returns without raising anything.
        while (!seen.contains(QLatin1String("ABIERTA")) && m_isql.waitForReadyRead(10000))
            seen += QString::fromUtf8(m_isql.readAll());
    }
    // Closing isql's input makes it end on end of input; it is killed only if it has not finished
    // after 10 s.
    ~Holder() {
        m_isql.closeWriteChannel();
        if (!m_isql.waitForFinished(10000))
            m_isql.kill();
    }
    // The object owns one running process, so copies are forbidden.
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

private:
    QProcess m_isql;
};

} // namespace

// Collects every refusal as a Case in initTestCase. A data-driven test then meets each case
// through a clicked command and compares the error box it produces.
class tst_ErrorMessages : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_books;
    // Shared by the three dropped-connection cases and by the once-per-command test. Each of those
    // builds its own ServerConnection on it.
    std::unique_ptr<ServerDatabase> m_server;
    std::unique_ptr<db::Database> m_connection;
    // Holds the files made to look like databases; the missing-file path points into a subfolder
    // that is never created inside it.
    QTemporaryDir m_files;

    struct Case {
        QString name;
        std::function<void()> fail; // meets the error for real
        QString expected;           // the whole box, or the sentence before the server's text
        // When true, the box must be expected, a blank line, then the server's message unchanged.
        // When false, the box must be expected alone, e.g. a bare schema exception.
        bool serverTextBelow;
    };
    QList<Case> m_cases;

    void add(const QString& name, std::function<void()> fail, const QString& expected,
             bool serverTextBelow) {
        m_cases.append({name, std::move(fail), expected, serverTextBelow});
    }

    // Our exceptions, each with the text the schema gives it.
    QList<QPair<QString, QString>> exceptions() const {
        db::Transaction transaction(*m_connection);
        transaction.start();
        db::Statement read(transaction,
                           QStringLiteral("select trim(RDB$EXCEPTION_NAME), RDB$MESSAGE from "
                                          "RDB$EXCEPTIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                                          "order by 1"));
        read.execute();
        QList<QPair<QString, QString>> found;
        while (read.next())
            found.append({read.value(0).toString(), read.value(1).toString()});
        return found;
    }

    // Linear search over a fresh query. It returns an empty string for an unknown name, which the
    // non-empty check in the test then catches.
    QString message(const QString& exceptionName) const {
        for (const auto& [name, text] : exceptions())
            if (name == exceptionName)
                return text;
        return {};
    }

    // Writes the content and returns the path even if the file could not be opened.
    QString file(const QString& name, const QByteArray& content) const {
        const QString path = m_files.filePath(name);
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(content);
        return path;
    }

private slots:
    // Sets the title and the error texts first, because the expected boxes are built from them and
    // the caption is compared with this title.
    void initTestCase() {
        ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad"));
        ui::ErrorMessages::setDatabaseNameHint(nameHint);
        // Registers both the deletion text and the missing-target text for this constraint.
        ui::ErrorMessages::addForeignKey(QStringLiteral("FK_ASIENTOS_EJERCICIO"),
                                         QStringLiteral("No se puede eliminar el ejercicio: tiene "
                                                        "asientos."),
                                         missingTarget);
        m_books = std::make_unique<TestDatabase>();
        m_books->runSql(sampleBooksSql());
        m_connection = attach(m_books->path());
        db::Database& books = *m_connection;

        const QList<QPair<QString, QString>> ours = exceptions();
        // Guards against a query that finds nothing, which would leave the data-driven test with
        // no exception cases.
        QVERIFY(ours.size() > 20);
        // One case per exception, raised bare from an execute block, so the expected box is the
        // schema's own text with nothing below it.
        for (const auto& [name, text] : ours)
            add(
                name,
                [&books, name] {
                    execute(books,
                            QStringLiteral("execute block as begin exception %1; end").arg(name));
                },
                text, false);
        // A text given at the raise replaces the schema's message, and that text alone is expected
        // in the box.
        add(
            QStringLiteral("raised with a text of its own"),
            [&books] {
                execute(books, QStringLiteral("execute block as begin exception E_CUENTA_FALTANTE "
                                              "'El ejercicio actual no tiene una cuenta imputable "
                                              "con el código 110200.'; end"));
            },
            QStringLiteral("El ejercicio actual no tiene una cuenta imputable con el código "
                           "110200."),
            false);
        // Moving entry 1 to 2030 falls outside its year, so the trigger raises the exception that
        // message() looks up.
        add(
            QStringLiteral("a trigger's rule"),
            [&books] {
                execute(books, QStringLiteral("update ASIENTOS set FECHA = '2030-01-01' where "
                                              "ID_ASIENTO = 1"));
            },
            message(QStringLiteral("E_ASIENTO_FECHA_FUERA_EJERCICIO")), false);
        // Year 999 does not exist, so the procedure raises its own exception from within its body.
        add(
            QStringLiteral("a procedure's rule"),
            [&books] {
                execute(books, QStringLiteral("execute procedure RENUMERAR_ASIENTOS(999)"));
            },
            message(QStringLiteral("E_EJERCICIO_INEXISTENTE")), false);

        // REF_EJERCICIO 99 names no year, so the foreign key refuses the insert and the registered
        // missing-target sentence leads the box.
        add(
            QStringLiteral("a named constraint"),
            [&books] {
                execute(books, QStringLiteral("insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, "
                                              "VALIDO, NUMERO, FECHA) values (50, 99, 1, 50, "
                                              "'2026-02-01')"));
            },
            missingTarget, true);
        add(
            QStringLiteral("a lock conflict"), [&books] { changeAHeldRow(books); }, lockLead, true);
        add(
            QStringLiteral("the entries reserved by a close"),
            [&books] { writeReservedEntries(books); },
            QStringLiteral("Otro usuario está cerrando un ejercicio o renumerando asientos en este "
                           "momento: no se pueden guardar asientos hasta que termine. Intente "
                           "nuevamente en unos instantes."),
            true);
        // withSentence puts the window's own sentence in place of the lock lead; the server's text
        // still follows below.
        add(
            QStringLiteral("a lock conflict worded by its window"),
            [&books] {
                try {
                    changeAHeldRow(books);
                } catch (const db::DatabaseError& error) {
                    throw error.withSentence(QStringLiteral("Otro usuario está modificando este "
                                                            "asiento."));
                }
            },
            QStringLiteral("Otro usuario está modificando este asiento."), true);

        // The folder itself does not exist, so the engine cannot open or create anything there.
        const QString missing = m_files.filePath(QStringLiteral("no-existe/CONTA.FDB"));
        add(
            QStringLiteral("a missing file"), [missing] { attach(missing); },
            missingFileLead + u' ' + nameHint, true);
        // A 64 KiB file and a one-line file are both expected to read as "not a database",
        // covering a file at least one page long and a shorter one.
        const QString garbage = file(QStringLiteral("RUIDO.FDB"), QByteArray(65536, 'x'));
        add(
            QStringLiteral("a file that is not a database"), [garbage] { attach(garbage); },
            notADatabaseLead + u' ' + nameHint, true);
        const QString text = file(QStringLiteral("NOTAS.FDB"), "Notas de la reunión\n");
        add(
            QStringLiteral("a short file that is not a database"), [text] { attach(text); },
            notADatabaseLead + u' ' + nameHint, true);
        // Copied next to the sample database each time the case runs. Holder keeps isql attached
        // while this process tries to attach, which is expected to fail as held by another
        // program.
        const QString held = m_books->folder() + QStringLiteral("/RETENIDA.FDB");
        add(
            QStringLiteral("a file another program holds"),
            [this, held] {
                QFile::copy(m_books->path(), held);
                Holder holder(held);
                attach(held);
            },
            heldLead, true);
        // Port 1 of this machine: nothing listens there.
        add(
            QStringLiteral("no server"),
            [] { attach(QStringLiteral("127.0.0.1/1:/var/lib/marvesta/CONTA.FDB")); },
            networkLead + u' ' + nameHint, true);
        // The login is refused, and the box is expected to name the account, whatever path follows
        // the host.
        add(
            QStringLiteral("a refused login"),
            [] {
                attach(QStringLiteral("localhost:/tmp/no-importa/CONTA.FDB"), serverAccount().user,
                       QStringLiteral("no-es-esta"));
            },
            loginLead, true);
        // A server database of its own, made read-only for owner, group and others before the
        // attach, which must then fail with noWriteLead.
        add(
            QStringLiteral("a file the server may only read"),
            [] {
                ServerDatabase server;
                QFile::setPermissions(server.file(), QFileDevice::ReadOwner |
                                                         QFileDevice::ReadGroup |
                                                         QFileDevice::ReadOther);
                const ServerAccount account = serverAccount();
                attach(server.name(), account.user, account.password);
            },
            noWriteLead, true);
        // gfix marks the copy read-only. A failure of gfix throws a std::runtime_error, which the
        // test's handler does not catch, so refused stays false and the case fails.
        const QString readOnly = m_books->folder() + QStringLiteral("/SOLO-LECTURA.FDB");
        add(
            QStringLiteral("a read-only database"),
            [this, readOnly] {
                QFile::copy(m_books->path(), readOnly);
                QProcess gfix;
                gfix.start(QStringLiteral("gfix"),
                           {QStringLiteral("-mode"), QStringLiteral("read_only"),
                            QStringLiteral("-user"), QStringLiteral("SYSDBA"), readOnly});
                if (!gfix.waitForFinished(30000) || gfix.exitCode() != 0)
                    throw std::runtime_error("gfix did not make the copy read-only");
                const std::unique_ptr<db::Database> database = attach(readOnly);
                execute(*database, QStringLiteral("insert into TIPOS_ASIENTO (ID_TIPO_ASIENTO, "
                                                  "REF_EJERCICIO, CODIGO, DESCRIPCION) values "
                                                  "(9, 1, 90, 'Ajustes')"));
            },
            readOnlyLead, true);

        // Created after the local cases, and shared by the cases below and the once-per-command
        // test.
        m_server = std::make_unique<ServerDatabase>(sampleBooksSql());
        const ServerDatabase& server = *m_server;
        add(
            QStringLiteral("a statement on a connection the server dropped"),
            [&server] {
                ServerConnection connection(server);
                // Cut before the next statement, which therefore finds the connection gone.
                connection.relay.cut();
                connection.statement();
            },
            lostLead, true);
        add(
            QStringLiteral("a commit whose answer never came"),
            [&server] {
                ServerConnection connection(server);
                // The commit request is let through and only the answer is dropped, giving the
                // unknown-outcome box.
                connection.relay.cutOnNextAnswer();
                connection.transaction.commit();
            },
            unknownLead, true);
        add(
            QStringLiteral("a commit on a connection already lost"),
            [&server] {
                ServerConnection connection(server);
                connection.relay.cut();
                // The first statement meets the loss and its error is swallowed, so the commit
                // then runs on a connection already known lost and must report the changes as not
                // saved.
                try {
                    connection.statement();
                } catch (const db::DatabaseError&) {
                }
                connection.transaction.commit();
            },
            notCommittedLead, true);
    }

    // The server and the connection are released before the database file they use.
    void cleanupTestCase() {
        m_server.reset();
        m_connection.reset();
        m_books.reset();
    }

    // One row per case, named after the case, so a failing refusal is reported by its name.
    void theBoxReadsAsASpanishSentence_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < m_cases.size(); ++i)
            QTest::newRow(qPrintable(m_cases.at(i).name)) << i;
    }
    void theBoxReadsAsASpanishSentence() {
        QFETCH(int, index);
        const Case& c = m_cases.at(index);
        QString server;
        bool refused = false;
        // expect() announces one box before the click; VERIFY_MESSAGES after it checks that the
        // box came.
        MessageRecorder boxes;
        boxes.expect();
        // Met by a command the user clicks, as in the programs.
        QPushButton command(QStringLiteral("Ejecutar"));
        // The handler records the server's message and rethrows, so the error reaches
        // connectCommand's handling, which is expected to show the box.
        ui::connectCommand(&command, &command, [&] {
            try {
                c.fail();
            } catch (const db::DatabaseError& error) {
                refused = true;
                server = error.message();
                throw;
            }
        });
        command.show();
        QVERIFY(QTest::qWaitForWindowExposed(&command));
        QTest::mouseClick(&command, Qt::LeftButton);
        // Fails when fail() returned normally or threw something other than a db::DatabaseError.
        QVERIFY2(refused, "the database refused nothing");
        VERIFY_MESSAGES(boxes);
        const ui::Message& box = boxes.shown().first();
        QCOMPARE(box.icon, ui::MessageIcon::Error);
        QCOMPARE(box.caption, QStringLiteral("Quorlane Contabilidad"));
        // One sentence leads, and the server's own text follows it unchanged, when it helps.
        QCOMPARE(box.text,
                 c.serverTextBelow ? c.expected + QStringLiteral("\n\n") + server : c.expected);
        // Catches an exception name that message() could not find.
        QVERIFY(!c.expected.isEmpty());
        // Nothing of the server's frame around our rules' texts.
        for (const char* frame : {"exception ", "At trigger", "At procedure", "At block", "-E_"})
            QVERIFY2(!box.text.contains(QLatin1String(frame)), qPrintable(box.text));
    }

    // A click whose handler meets the lost connection call after call, and a timer that
    // meets it again afterwards, give one box; the next click one more.
    void aLostConnectionIsBoxedOncePerCommand() {
        // The relay is cut before the click, so every statement in the handler meets the lost
        // connection.
        ServerConnection connection(*m_server);
        connection.relay.cut();
        QPushButton button(QStringLiteral("Actualizar"));
        int calls = 0;
        // Three guarded calls, a timer for a fourth after the handler returns, then an unguarded
        // call whose error leaves the handler itself.
        ui::connectCommand(&button, &button, [&] {
            for (int i = 0; i < 3; ++i) {
                ++calls;
                ui::runReportingErrors([&] { connection.statement(); });
            }
            QTimer::singleShot(0, &button, [&] {
                ++calls;
                ui::runReportingErrors([&] { connection.statement(); });
            });
            connection.statement();
        });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        MessageRecorder boxes;
        boxes.expect();
        QTest::mouseClick(&button, Qt::LeftButton);
        // 3 calls in the loop plus 1 from the timer make 4; the short wait then lets any late box
        // appear before the check.
        QTRY_COMPARE(calls, 4);
        QTest::qWait(50);
        VERIFY_MESSAGES(boxes);
        QVERIFY2(boxes.shown().first().text.startsWith(lostLead),
                 qPrintable(boxes.texts().join('|')));
        // A second click must give exactly one more box. With the recorder keeping all boxes, that
        // makes the shown count 2 after 8 calls.
        boxes.expect();
        QTest::mouseClick(&button, Qt::LeftButton);
        QTRY_COMPARE(calls, 8);
        QTest::qWait(50);
        VERIFY_MESSAGES(boxes);
        QCOMPARE(boxes.shown().size(), 2);
    }
};

MARVESTA_TEST_MAIN(tst_ErrorMessages)
#include "tst_ErrorMessages.moc"
