// Two programs on the loopback server editing one template: a line the other program holds
// is refused at once, and neither program's saved work is overwritten by the other. The
// other program is a child process running this same executable in its child mode.

#include "EntryBooks.h"
#include "ServerPrograms.h"

#include "support/Keys.h"

#include "accounting/entries/AsientoModelo.h"
#include "accounting/framework/WindowFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Error.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBEdits.h"
#include "platform/ui/DBGrid.h"

#include <QtTest>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

const char* const childMode = "MARVESTA_TEMPLATE_CHILD";
const char* const childDatabase = "MARVESTA_TEMPLATE_DATABASE";

// Child mode: opens template 1 and either changes its first line's legend and posts it
// ("linea") or changes its concept without posting ("concepto"); says "LISTO" and saves
// when told "guardar", saying "GUARDADO" or "RECHAZADO".
int runChild(int argc, char** argv) {
    ui::Application app(argc, argv);
    const QString mode = qEnvironmentVariable(childMode);
    ServerProgram program(qEnvironmentVariable(childDatabase));
    auto* editor = new TfrmAsientoModelo(frmMain);
    editor->AbrirModelo(1);
    if (mode == QLatin1String("linea")) {
        db::DataSet* lines = editor->dtsMovimientos;
        lines->first();
        lines->edit();
        lines->field(QStringLiteral("LEYENDA")).setValue(QStringLiteral("Del otro programa"));
        lines->post();
    } else {
        editor->dtsAsientosModelo->field(QStringLiteral("CONCEPTO"))
            .setValue(QStringLiteral("Del otro programa"));
    }
    std::printf("LISTO\n");
    std::fflush(stdout);
    std::string command;
    while (std::getline(std::cin, command)) {
        if (command != "guardar")
            continue;
        bool saved = false;
        try {
            saved = editor->GuardarModelo();
        } catch (const db::DatabaseError&) {
        }
        std::printf(saved ? "GUARDADO\n" : "RECHAZADO\n");
        std::fflush(stdout);
        break;
    }
    return 0;
}

QList<QStringList> storedTemplate(const ServerDatabase& server) {
    return isqlQuery(server.name(),
                     QStringLiteral("select 'A', CONCEPTO from ASIENTOS_MODELO union all select "
                                    "'M', ID_MOVIMIENTO_MODELO || '/' || coalesce(LEYENDA, '-') "
                                    "from MOVIMIENTOS_MODELO;"));
}

} // namespace

class tst_AsientoModeloServidor : public QObject {
    Q_OBJECT

    // This program's editor on template 1, shown as the list shows it.
    static TfrmAsientoModelo* openHere() {
        auto* editor = new TfrmAsientoModelo(frmMain);
        editor->AbrirModelo(1); // writes nothing: no lock is met here
        editor->open();
        showActive(editor);
        return editor;
    }

private slots:
    void initTestCase() { ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad")); }

    void aLineTheOtherProgramHoldsIsRefusedAtOnce() {
        ServerDatabase server(entryBooksSql());
        OtherProgram other(server, childMode, childDatabase, QStringLiteral("linea"));
        QCOMPARE(other.readLine(), QStringLiteral("LISTO"));
        ServerProgram program(server.name());
        TfrmAsientoModelo* editor = openHere();
        ui::DBGrid* grid = editor->grdMovimientos;
        db::DataSet* lines = editor->dtsMovimientos;
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        lines->first();
        grid->setFocusedColumn(QStringLiteral("grdMovimientosDBTableViewLEYENDA"));
        type(QStringLiteral("Mia"));
        press(Qt::Key_Return);
        QElapsedTimer clock;
        clock.start();
        program.messages.expect();
        press(Qt::Key_Down); // leaving the line posts it: the other program holds it
        QVERIFY2(clock.elapsed() < 2000, "the second program waited for the first");
        VERIFY_MESSAGES(program.messages);
        // What was typed is still there to keep or drop.
        QCOMPARE(lines->state(), db::DataSet::State::Edit);
        QCOMPARE(lines->currentRow(), 0);
        QCOMPARE(lines->value(QStringLiteral("LEYENDA")).toString(), QStringLiteral("Mia"));
        other.send("guardar");
        QCOMPARE(other.readLine(), QStringLiteral("GUARDADO"));
        QVERIFY(other.finished());
        // Saved over a line the other program changed meanwhile: refused, not overwritten.
        program.messages.expect();
        press(Qt::Key_F6);
        VERIFY_MESSAGES(program.messages);
        QVERIFY(editor->isVisible());
        press(Qt::Key_F12);
        QVERIFY(!editor->isVisible());
        QCOMPARE(storedTemplate(server),
                 (QList<QStringList>{
                     {"A", "Cobranza"}, {"M", "1/Del otro programa"}, {"M", "2/Aporte"}}));
    }

    void aConceptSavedFirstIsNotOverwritten() {
        ServerDatabase server(entryBooksSql());
        OtherProgram other(server, childMode, childDatabase, QStringLiteral("concepto"));
        QCOMPARE(other.readLine(), QStringLiteral("LISTO"));
        ServerProgram program(server.name());
        TfrmAsientoModelo* editor = openHere();
        QTRY_COMPARE(focused(), static_cast<QWidget*>(editor->edtConcepto));
        editor->edtConcepto->selectAll();
        QTest::keyClicks(editor->edtConcepto, QStringLiteral("De este programa"));
        press(Qt::Key_F6); // the other program has written nothing yet
        QVERIFY(!editor->isVisible());
        other.send("guardar");
        QCOMPARE(other.readLine(), QStringLiteral("RECHAZADO"));
        QVERIFY(other.finished());
        QCOMPARE(storedTemplate(server),
                 (QList<QStringList>{
                     {"A", "De este programa"}, {"M", "1/Cobro en caja"}, {"M", "2/Aporte"}}));
        VERIFY_MESSAGES(program.messages);
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(childMode))
        return runChild(argc, argv);
    ui::Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_AsientoModeloServidor tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_AsientoModeloServidor.moc"
