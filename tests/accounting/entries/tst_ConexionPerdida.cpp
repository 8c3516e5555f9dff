// The program on a server whose connection breaks under the user's work: the entry editor's
// save whose commit never answered, and the entry list's deletions at its close. The
// connection goes through a relay of the test's own, which is cut; the shared server runs
// on.

#include "EntryBooks.h"
#include "ServerPrograms.h"

#include "accounting/framework/WindowFixture.h"
#include "support/ApplicationTestMain.h"
#include "support/ConnectionRelay.h"
#include "support/Isql.h"

#include "accounting/entries/Asiento.h"
#include "accounting/entries/Asientos.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdits.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ErrorMessages.h"

#include <QPointer>
#include <QtTest>

namespace {

// The two texts the engine may append to a lost-connection box. A box matches only when it reads
// the lead, a blank line, then one of these.
const QStringList engineTexts = {QStringLiteral("Error reading data from the connection."),
                                 QStringLiteral("Error writing data to the connection.")};

// How the connection breaks: before the command, or on the answer to its commit.
enum class Corte { Antes, AlConfirmar };

// Arms the relay once the data set closes: the next call on the connection is the commit.
void cortarAlConfirmar(ConnectionRelay& relay, db::DataSet* dataSet) {
    // The connection handle sits in a shared pointer so the lambda can hold a copy and disconnect
    // itself. Assigning it after connect still works, because the lambda reads it only when the
    // signal fires.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(dataSet, &db::DataSet::afterClose, dataSet, [&relay, once] {
        relay.cutOnNextAnswer();
        // Disconnecting after the first close means a later close, such as the one at F12, does
        // not arm the relay a second time.
        QObject::disconnect(*once);
    });
}

// The box's lead, then the engine's own text.
bool leeComo(const QString& box, const QString& lead) {
    // For a lead L, the box "L\n\nError writing data to the connection." matches. A box holding
    // only L, or L followed by any other text, does not.
    for (const QString& engine : engineTexts)
        if (box == lead + QStringLiteral("\n\n") + engine)
            return true;
    return false;
}

// The count goes through isql to the server's own name, not through the relay, so it still answers
// after the relay is cut. The result comes back as text, for example "1".
QString contar(const ServerDatabase& server, const QString& where) {
    return isqlValue(server.name(),
                     QStringLiteral("select count(*) from ASIENTOS where %1;").arg(where));
}

} // namespace

// Each case builds a fresh database, relay and program, breaks the connection at one of two
// moments, then checks both the box the user sees and what the server actually kept.
class tst_ConexionPerdida : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad")); }

    // With the commit's answer lost, the server did commit: one valid row, and the editor no
    // longer holds an open entry. Cut before F5, nothing is saved and the entry stays open.
    void confirmarSinRespuesta_data() {
        QTest::addColumn<int>("corte");
        QTest::addColumn<QString>("lead");
        QTest::addColumn<QString>("guardados");
        // The entry still open after the box: a second F5 tries again, and is told again.
        QTest::addColumn<bool>("abierto");
        QTest::newRow("the server answered the commit, the answer was lost")
            << int(Corte::AlConfirmar)
            << ui::ErrorMessages::lostConnection(
                   QStringLiteral("el asiento puede haber quedado guardado"),
                   QStringLiteral("búsquelo en la lista antes de cargarlo otra vez"))
            << QStringLiteral("1") << false;
        QTest::newRow("the server gone before F5")
            << int(Corte::Antes) << ui::ErrorMessages::lostConnection() << QStringLiteral("0")
            << true;
    }
    void confirmarSinRespuesta() {
        QFETCH(int, corte);
        QFETCH(QString, lead);
        QFETCH(QString, guardados);
        QFETCH(bool, abierto);
        ServerDatabase server(entryBooksSql());
        ConnectionRelay relay;
        // The program reaches the database through the relay, so cutting the relay breaks only
        // this program's connection while isql still reaches the server.
        ServerProgram program(relay.databaseName(server.file()));
        frmAsiento = new TfrmAsiento(frmMain);
        frmAsiento->NuevoAsiento();
        QVERIFY(showActive(frmAsiento));
        frmAsiento->edtConcepto->setFocus();
        QTest::keyClicks(frmAsiento->edtConcepto, QStringLiteral("Venta al contado"));
        // Antes makes F5 meet a dead connection at once. AlConfirmar waits for the movements data
        // set to close, after which the next call on the connection is the commit.
        if (Corte(corte) == Corte::Antes)
            relay.cut();
        else
            cortarAlConfirmar(relay, frmAsiento->dtsMovimientos);

        program.messages.expect();
        QTest::keyClick(frmAsiento, Qt::Key_F5);
        VERIFY_MESSAGES(program.messages);
        const QString box = program.messages.shown().first().text;
        QVERIFY2(leeComo(box, lead), qPrintable(box));
        // A lost answer still leaves one valid row, because the server committed before the reply
        // was dropped.
        QCOMPARE(contar(server, QStringLiteral("CONCEPTO = 'Venta al contado' and VALIDO = 1")),
                 guardados);

        // Nothing follows the box; the editor closes with F12.
        QCOMPARE(frmAsiento->windowTitle().isEmpty(), !abierto);
        // Only an entry still open makes the second F5 try to save again, so only then is a second
        // box expected.
        if (abierto)
            program.messages.expect();
        QTest::keyClick(frmAsiento, Qt::Key_F5);
        QVERIFY(frmAsiento->isVisible());
        QTest::keyClick(frmAsiento, Qt::Key_F12);
        QTRY_VERIFY(!frmAsiento->isVisible());
        VERIFY_MESSAGES(program.messages);
        // The count is two when the entry stayed open (one box per F5) and one when it did not.
        QCOMPARE(program.messages.shown().size(), abierto ? 2 : 1);
        if (abierto)
            QVERIFY(leeComo(program.messages.shown().last().text, lead));
        // Neither the retry nor the close may surface the message that the transaction is already
        // active.
        QVERIFY(!program.messages.texts().join(u'|').contains(
            QStringLiteral("La transacción ya está activa.")));
    }

    // Cut before the close, entry 1 survives ("1"). With only the commit's answer lost, the
    // deletion reached the server ("0").
    void bajasAlCerrar_data() {
        QTest::addColumn<int>("corte");
        QTest::addColumn<QString>("lead");
        QTest::addColumn<QString>("quedan");
        QTest::newRow("the connection known lost before the close")
            << int(Corte::Antes)
            << ui::ErrorMessages::lostConnection(
                   QStringLiteral("las bajas hechas en esta lista no se guardaron"))
            << QStringLiteral("1");
        QTest::newRow("the answer of the commit lost")
            << int(Corte::AlConfirmar)
            << ui::ErrorMessages::lostConnection(
                   QStringLiteral("no se sabe si las bajas hechas en esta lista llegaron a "
                                  "guardarse"),
                   QStringLiteral("revise la lista"))
            << QStringLiteral("0");
    }
    void bajasAlCerrar() {
        QFETCH(int, corte);
        QFETCH(QString, lead);
        QFETCH(QString, quedan);
        ServerDatabase server(entryBooksSql());
        ConnectionRelay relay;
        ServerProgram program(relay.databaseName(server.file()));
        // A QPointer becomes null if closing deletes the window, so the visibility check and the
        // final delete hold either way; deleting a null pointer does nothing.
        QPointer<TfrmAsientos> list = new TfrmAsientos(frmMain);
        QVERIFY(showActive(list));
        list->grdGeneric->setFocus();
        // The Yes answers the confirmation box that F7 raises for the current row. The deletion
        // stays pending until the close.
        program.messages.expect(ui::MessageButton::Yes);
        QTest::keyClick(list->grdGeneric, Qt::Key_F7);
        if (Corte(corte) == Corte::Antes) {
            relay.cut();
            program.messages.expect();
            // Cut before the close, the refresh is what meets the dead connection first, and it
            // gets the plain lost-connection box.
            QTest::keyClick(list->grdGeneric, Qt::Key_F10); // refreshing meets it first
            QVERIFY(
                leeComo(program.messages.shown().last().text, ui::ErrorMessages::lostConnection()));
        } else {
            // The list's data set closes as F12 closes the list, just before the deletions are
            // committed.
            cortarAlConfirmar(relay, list->DataSet);
        }
        program.messages.expect();
        QTest::keyClick(list->grdGeneric, Qt::Key_F12);
        VERIFY_MESSAGES(program.messages);
        const QString box = program.messages.shown().last().text;
        QVERIFY2(leeComo(box, lead), qPrintable(box));
        // Passes whether closing deleted the window or only hid it.
        QTRY_VERIFY(!list || !list->isVisible());
        QCOMPARE(contar(server, QStringLiteral("ID_ASIENTO = 1")), quedan);
        delete list;
    }
};

MARVESTA_TEST_MAIN(tst_ConexionPerdida)
#include "tst_ConexionPerdida.moc"
