// Every way a user reaches the entry editor while another program on the server closes a
// year or renumbers (the entries and their lines reserved by its transaction): refused at
// once with the sentence for that, nothing left open or changed, and the same key working
// once the other program has ended.

#include "EntryBooks.h"
#include "ServerPrograms.h"

#include "support/ApplicationTestMain.h"
#include "support/EntriesHeldElsewhere.h"
#include "support/ModalCloser.h"

#include "accounting/entries/Asiento.h"
#include "accounting/entries/Asientos.h"
#include "accounting/framework/WindowFixture.h"
#include "accounting/reports/Mayor.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/MasterDetailGrid.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QPointer>

namespace {

// What the user does, in the entry list "Registración de Asientos" or in the ledger.
enum class Path { NewEntry, OpenEntry, DeleteEntry, OpenFromLedger };

} // namespace

class tst_AsientosDuranteCierre : public QObject {
    Q_OBJECT

    std::unique_ptr<ServerDatabase> m_server;
    std::unique_ptr<ServerProgram> m_program;
    QPointer<TfrmAsientos> m_list;
    QPointer<TfrmMayor> m_ledger;

    // The window the path starts from, shown and active as the user finds it.
    bool openWindow(Path path) {
        if (path != Path::OpenFromLedger) {
            m_list = new TfrmAsientos(frmMain);
            if (!showActive(m_list))
                return false;
            m_list->grdGeneric->setFocus();
            return true;
        }
        m_ledger = new TfrmMayor(nullptr);
        return showActive(m_ledger);
    }

    // Caja, the first account, opened with the keys and its first line chosen (past the
    // lines' header row): entry 1's debit.
    void chooseFirstLineOfFirstAccount() {
        ui::MasterDetailGrid* grid = m_ledger->grdMayor;
        grid->setFocus();
        for (int key : {Qt::Key_Home, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down})
            QTest::keyClick(grid, Qt::Key(key));
        QCOMPARE(grid->focusedMasterRow(), 0);
        QCOMPARE(grid->focusedDetailRow(), 0);
    }

    // The user's keys or clicks for the path; a deletion's question is answered Yes.
    void act(Path path) {
        switch (path) {
        case Path::NewEntry:
            QTest::keyClick(m_list->grdGeneric, Qt::Key_F5);
            break;
        case Path::OpenEntry:
            QTest::keyClick(m_list->grdGeneric, Qt::Key_F6);
            break;
        case Path::DeleteEntry:
            QTest::keyClick(m_list->grdGeneric, Qt::Key_Minus, Qt::KeypadModifier);
            break;
        case Path::OpenFromLedger:
            // The grid is read anew after each try: the line is chosen each time.
            chooseFirstLineOfFirstAccount();
            QTest::mouseClick(child<QAbstractButton>(m_ledger, "btnIrAsiento"), Qt::LeftButton);
            break;
        }
    }

private slots:
    void initTestCase() { ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad")); }

    void cleanup() {
        delete m_ledger;
        delete m_list;
        m_program.reset();
        m_server.reset();
    }

    void everyEntryPathMeetsTheClose_data() {
        QTest::addColumn<int>("path");
        QTest::addColumn<QString>("sentence");
        const QString closing = QStringLiteral(
            "Otro usuario está cerrando un ejercicio o renumerando asientos en este momento: no "
            "se pueden guardar asientos hasta que termine. Intente nuevamente en unos instantes.");
        QTest::newRow("new entry, F5") << int(Path::NewEntry) << closing;
        QTest::newRow("stored entry, F6") << int(Path::OpenEntry) << closing;
        QTest::newRow("delete, keypad -") << int(Path::DeleteEntry) << closing;
        QTest::newRow("from the ledger") << int(Path::OpenFromLedger) << closing;
    }

    void everyEntryPathMeetsTheClose() {
        QFETCH(int, path);
        QFETCH(QString, sentence);
        m_server = std::make_unique<ServerDatabase>(entryBooksSql());
        m_program = std::make_unique<ServerProgram>(m_server->name());
        QVERIFY(openWindow(Path(path)));
        const QString before = storedEntries(*m_server);
        MessageRecorder& messages = m_program->messages;

        auto other = std::make_unique<EntriesHeldElsewhere>(
            m_server->name(), EntriesHeldElsewhere::Hold::CloseRunning);
        if (Path(path) == Path::DeleteEntry)
            messages.expect(ui::MessageButton::Yes); // "¿Confirma baja?"
        messages.expect();
        QElapsedTimer clock;
        clock.start();
        {
            ModalCloser closer;
            act(Path(path));
            QTest::qWait(50);
            QVERIFY2(closer.closed().isEmpty(), qPrintable(closer.closed().join(u',')));
        }
        QVERIFY2(clock.elapsed() < 2000, "the refusal waited for the other program");
        VERIFY_MESSAGES(messages);
        const QString box = messages.texts().value(messages.texts().size() - 1);
        QVERIFY2(box.startsWith(sentence + QStringLiteral("\n\n")) &&
                     box.contains(QStringLiteral("Acquire lock for relation (ASIENTOS)")),
                 qPrintable(box));
        QCOMPARE(box.count(QStringLiteral("Otro usuario")), 1);
        QVERIFY(!frmAsiento->isVisible());
        QVERIFY(!frmAsiento->HayAsientoAbierto());
        QVERIFY(!frmAsiento->trsAsiento->isActive());
        QCOMPARE(storedEntries(*m_server), before);

        // The other program has ended: the same key goes through.
        other.reset();
        messages.clear();
        QString caption;
        int entry = 0;
        if (Path(path) == Path::DeleteEntry) {
            messages.expect(ui::MessageButton::Yes);
            act(Path(path));
            QCOMPARE(m_list->DataSet->recordCount(), 0);
            QTest::keyClick(m_list->grdGeneric, Qt::Key_F12); // closing the list commits
            QTRY_VERIFY(!m_list || !m_list->isVisible());
            QCOMPARE(storedEntries(*m_server), QString());
        } else {
            whenModal(
                [&](QDialog* dialog) {
                    caption = dialog->windowTitle();
                    entry = frmAsiento->AsientoActual();
                    QTest::keyClick(dialog, Qt::Key_F12); // Cancelar
                },
                Path(path) == Path::OpenFromLedger ? static_cast<QWidget*>(m_ledger)
                                                   : static_cast<QWidget*>(m_list));
            act(Path(path));
            QCOMPARE(caption, Path(path) == Path::NewEntry
                                  ? QStringLiteral("Agregando Asiento..")
                                  : QStringLiteral("Modificando Asiento.."));
            if (Path(path) != Path::NewEntry)
                QCOMPARE(entry, 1);
        }
        VERIFY_MESSAGES(messages);
    }
};

MARVESTA_TEST_MAIN(tst_AsientosDuranteCierre)
#include "tst_AsientosDuranteCierre.moc"
