/*
 * Tests the entry-type list, where rows are added and changed in the grid itself and no edit form
 * is opened. Each test gets a fresh WindowFixture over the sample books plus a second type (id 2,
 * code 20, 'Compras'). The generator is set to 2, so the next insert gets id 3. Tests drive the
 * grid with keys and check the committed rows of TIPOS_ASIENTO. cleanup checks that no unexpected
 * messages were shown, then deletes the list before the fixture.
 */
#include "support/ApplicationTestMain.h"
#include "support/SampleData.h"

#include "accounting/framework/WindowFixture.h"

#include "accounting/framework/EditForm.h"
#include "accounting/masterdata/TiposAsiento.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

#include <QLineEdit>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

// Entry types are edited in place in the list's grid.
class tst_TiposAsiento : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> m_app;
    // QPointer becomes null when the list deletes itself on closing. closingPostsTheRowBeingTyped
    // waits for that.
    QPointer<TfrmTiposAsiento> m_list;

    // Reads only committed data, ordered by id, so last() is the newest type and rows still
    // pending in the list's transaction do not show.
    QList<QStringList> types() const {
        return m_app->committed(
            QStringLiteral("select ID_TIPO_ASIENTO, REF_EJERCICIO, CODIGO, DESCRIPCION from "
                           "TIPOS_ASIENTO order by ID_TIPO_ASIENTO"));
    }

    // Keys go one by one to whatever widget has the focus, because the first key moves the focus
    // into the cell editor. Return then takes the cell and moves on to the next field.
    void typeInCell(const QString& text) {
        // The first key opens the cell's editor, which takes the focus and the rest.
        for (const QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

private slots:
    void initTestCase() { ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad")); }

    void init() {
        m_app = std::make_unique<WindowFixture>(sampleBooksSql() + QStringLiteral(R"(
insert into TIPOS_ASIENTO (ID_TIPO_ASIENTO, REF_EJERCICIO, CODIGO, DESCRIPCION) values (2, 1, 20, 'Compras');
set generator GEN_TIPOS_ASIENTO_ID to 2;
)"));
        // Parented to the main window; showActive must leave it active before each test runs.
        m_list = new TfrmTiposAsiento(frmMain);
        QVERIFY(showActive(m_list)); // the list opens with the focus in its grid
    }

    void cleanup() {
        VERIFY_MESSAGES(m_app->strayMessages());
        delete m_list;
        m_app.reset();
    }

    // F5 appends a row in Insert inside the grid, with no modal form. Row 2 is the third row,
    // after types 1 and 2.
    void addingStartsARowInTheGridWithTheCursorInCodigo() {
        QCOMPARE(m_list->windowTitle(), QStringLiteral("Tipos de Asiento"));
        QVERIFY(!m_list->frmEdicion);
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F5);
        QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == m_list);
        QCOMPARE(m_list->DataSet->state(), db::DataSet::State::Insert);
        QCOMPARE(m_list->grdGeneric->focusedField(), QStringLiteral("CODIGO"));
        QCOMPARE(m_list->grdGeneric->currentIndex().row(), 2);
        QCOMPARE(m_list->focusWidget(), static_cast<QWidget*>(m_list->grdGeneric));
        typeInCell(QStringLiteral("30"));
        QCOMPARE(m_list->grdGeneric->focusedField(), QStringLiteral("DESCRIPCION"));
        typeInCell(QStringLiteral("Ajustes"));
        QCOMPARE(m_list->DataSet->state(), db::DataSet::State::Browse); // leaving the row posted it
        // The row is posted but not yet committed, so the committed query still sees two types
        // until the list closes.
        QCOMPARE(types().size(), 2);
        m_list->close();
        // Id 3 comes from the generator set in init.
        QCOMPARE(types().last(), (QStringList{"3", "1", "30", "Ajustes"}));
    }

    void doubleClickPutsTheRowInEditWithTheCursorInCodigo() {
        // Row 1 is type 2, and column 1 is a cell inside it to double-click.
        const QRect cell = m_list->grdGeneric->visualRect(m_list->grdGeneric->model()->index(1, 1));
        QTest::mouseDClick(m_list->grdGeneric->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(m_list->DataSet->state(), db::DataSet::State::Edit);
        QCOMPARE(m_list->grdGeneric->focusedField(), QStringLiteral("CODIGO"));
        QCOMPARE(m_list->grdGeneric->currentIndex().row(), 1);
        typeInCell(QStringLiteral("21"));
        typeInCell(QStringLiteral("Compras varias"));
        // F12 closes the list, which commits the edited row in place, keeping its id 2.
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F12);
        QCOMPARE(types().last(), (QStringList{"2", "1", "21", "Compras varias"}));
    }

    void anEmptyRequiredCellKeepsTheRowInInsert() {
        MessageRecorder messages;
        messages.expect();
        // Keypad plus also starts a new row.
        QTest::keyClick(m_list->grdGeneric, Qt::Key_Plus, Qt::KeypadModifier);
        typeInCell(QStringLiteral("40"));
        QTest::keyClick(m_list->grdGeneric,
                        Qt::Key_Return); // past the last cell, description empty
        // Return past the last cell, with the description empty, gives exactly one required-field
        // message and keeps the row in Insert. Escape then drops only that row.
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("El campo 'DESCRIPCION' debe tener un valor.")});
        QCOMPARE(m_list->DataSet->state(), db::DataSet::State::Insert);
        QTest::keyClick(m_list->grdGeneric, Qt::Key_Escape); // drops the row; the list stays
        QCOMPARE(m_list->DataSet->state(), db::DataSet::State::Browse);
        QVERIFY(m_list->isVisible());
        QCOMPARE(m_list->grdGeneric->model()->rowCount(), 2);
    }

    void closingPostsTheRowBeingTyped_data() {
        QTest::addColumn<bool>("byKey"); // F12, else the window's close box
        QTest::newRow("F12") << true;
        QTest::newRow("close box") << false;
    }
    // The description is left in the open cell editor and is not yet in the dataset. Both ways of
    // closing must still carry it into the posted row. The list then deletes itself, and
    // QTRY_VERIFY waits for the pointer to clear.
    void closingPostsTheRowBeingTyped() {
        QFETCH(bool, byKey);
        QCOMPARE(m_list->focusWidget(), static_cast<QWidget*>(m_list->grdGeneric));
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F5);
        typeInCell(QStringLiteral("7"));
        for (const QChar c : QStringLiteral("Pendiente al cerrar")) // still in the cell editor
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        if (byKey)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        else
            QVERIFY(m_list->close());
        QTRY_VERIFY(!m_list);
        QCOMPARE(types().last(), (QStringList{"3", "1", "7", "Pendiente al cerrar"}));
    }

    // F12 with the description empty refuses to close and keeps the row in Insert. Once the cell
    // is filled, closing commits it.
    void closingWithARequiredFieldEmptyKeepsTheList() {
        MessageRecorder messages;
        messages.expect();
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F5);
        typeInCell(QStringLiteral("7"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("El campo 'DESCRIPCION' debe tener un valor.")});
        QVERIFY(m_list && m_list->isVisible());
        QCOMPARE(m_list->DataSet->state(), db::DataSet::State::Insert);
        typeInCell(QStringLiteral("Pendiente"));
        QVERIFY(m_list->close());
        QCOMPARE(types().last(), (QStringList{"3", "1", "7", "Pendiente"}));
    }

    // Another program holds the row: the error box says so in Spanish before the server's
    // text, and the list stays open with what was typed.
    void aRowHeldByAnotherUserIsExplained() {
        // A second connection to the same database file keeps an uncommitted update on type 2, so
        // the list's own write to that row conflicts.
        db::Database other;
        other.setDatabaseName(m_app->path());
        other.open();
        db::Transaction holding(other);
        holding.start();
        db::Statement hold(
            holding,
            QStringLiteral(
                "update TIPOS_ASIENTO set DESCRIPCION = 'Otra' where ID_TIPO_ASIENTO = 2"));
        hold.execute();

        MessageRecorder messages;
        messages.expect();
        QVERIFY(m_list->DataSet->locate(QStringLiteral("ID_TIPO_ASIENTO"), 2));
        // F6 edits the current row, the one located at id 2.
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F6);
        typeInCell(QStringLiteral("21"));
        // Posting meets the lock. The message starts with the Spanish sentence and still carries
        // the server's text, and the typed code stays in the dataset.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        VERIFY_MESSAGES(messages);
        QVERIFY2(messages.texts().value(0).startsWith(
                     QStringLiteral("Otro usuario está modificando este registro.")),
                 qPrintable(messages.texts().value(0)));
        QVERIFY2(messages.texts().value(0).contains(QStringLiteral("update conflicts")),
                 qPrintable(messages.texts().value(0)));
        QVERIFY(m_list && m_list->isVisible());
        QCOMPARE(m_list->DataSet->value(QStringLiteral("CODIGO")).toString(), QStringLiteral("21"));
        // Rolling back releases the lock and undoes 'Otra', so closing writes code 21 with the
        // description still 'Compras'.
        holding.rollback();
        QVERIFY(m_list->close());
        QCOMPARE(types().last(), (QStringList{"2", "1", "21", "Compras"}));
    }

    // Type 1 is used by entry 1. The first expected message is the delete question, answered Yes.
    // The second is the refusal, which names the foreign key. The row stays and stays current.
    void deletingATypeInUseIsRefusedByTheDatabase() {
        MessageRecorder messages;
        messages.expect(ui::MessageButton::Yes);
        messages.expect();
        QVERIFY(m_list->DataSet->locate(QStringLiteral("ID_TIPO_ASIENTO"), 1)); // used by entry 1
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F7);
        VERIFY_MESSAGES(messages);
        QVERIFY2(messages.texts().value(1).contains(QStringLiteral("FK_ASIENTOS_TIPO_ASIENTO")),
                 qPrintable(messages.texts().value(1)));
        QVERIFY2(messages.texts().value(1).startsWith(
                     QStringLiteral("No se puede eliminar el tipo de asiento: lo usan asientos.")),
                 qPrintable(messages.texts().value(1)));
        QCOMPARE(m_list->grdGeneric->model()->rowCount(), 2);
        QCOMPARE(m_list->DataSet->value(QStringLiteral("ID_TIPO_ASIENTO")).toInt(), 1);
    }
};

MARVESTA_TEST_MAIN(tst_TiposAsiento)
#include "tst_TiposAsiento.moc"
