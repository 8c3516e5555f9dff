// The entry list: the main window's "Registración", adding and modifying through the one
// entry editor, the list position afterwards, and a closed year.

#include "EntryBooks.h"

#include "support/ApplicationTestMain.h"
#include "support/ModalCloser.h"
#include "support/YearEndChecks.h"

#include "accounting/framework/WindowFixture.h"

#include "accounting/entries/Asiento.h"
#include "accounting/entries/Asientos.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

#include <QHeaderView>
#include <QLabel>

namespace {

// Entries 2 .. n+1 of the year, numbered 2 .. n+1, without type.
QString moreEntriesSql(int n) {
    // "set term" switches the statement terminator so the execute block can contain semicolons. %1
    // is n+1, so for n = 80 the loop inserts ids and numbers 2 to 81, and the generator is left at
    // 81 so later inserts follow on.
    return QStringLiteral(R"(
set term ^ ;
execute block as
declare i integer = 2;
begin
  while (i <= %1) do
  begin
    insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO)
      values (:i, 1, null, 1, :i, '2026-02-01', 'Asiento ' || :i);
    i = i + 1;
  end
end^
set term ; ^
set generator GEN_ASIENTOS_ID to %1;
)")
        .arg(n + 1);
}

} // namespace

class tst_Asientos : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> m_app;
    // A QPointer becomes null when the list closes itself (F12 in aClosedYearOffersNoChanges), so
    // cleanup's delete and the QTRY_VERIFY both work on a list that is already gone.
    QPointer<TfrmAsientos> m_list;

    void open(const QString& extraSql = {}) {
        // Each test builds a new fixture on the entry books plus its own SQL, which runs after the
        // books are loaded.
        m_app = std::make_unique<WindowFixture>(entryBooksSql() + extraSql);
        m_list = new TfrmAsientos(frmMain);
        QVERIFY(showActive(m_list));
        m_list->grdGeneric->setFocus();
    }
    int currentNumber() const { return m_list->DataSet->value(QStringLiteral("NUMERO")).toInt(); }

private slots:
    void initTestCase() { ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad")); }

    void cleanup() {
        // Stray messages are checked only when open() ran, since the fixture exists only then.
        if (m_app)
            VERIFY_MESSAGES(m_app->strayMessages());
        delete m_list;
        m_app.reset();
    }

    void theMainWindowOpensTheListOfTheYear() {
        open(QStringLiteral(
            "insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, "
            "NUMERO, FECHA, CONCEPTO) values (7, 1, null, 1, 0, '2026-01-01', 'Sin tipo');"));
        // The list made by open() is dropped so the list under test is the one the main window's
        // action opens as a modal dialog.
        delete m_list;
        QString caption;
        int rows = -1;
        QString type;
        QString firstConcept;
        whenModal([&](QDialog* dialog) {
            caption = dialog->windowTitle();
            auto* list = qobject_cast<TfrmAsientos*>(dialog);
            if (list) {
                rows = list->DataSet->recordCount();
                // Rows are ordered by number, so the inserted entry numbered 0 comes first and the
                // books' entry, typed "Ventas", second. Column 2 is the concept and column 3 the
                // type.
                firstConcept = list->grdGeneric->model()->index(0, 2).data().toString();
                type = list->grdGeneric->model()->index(1, 3).data().toString();
                QCOMPARE(list->grdGeneric->model()->headerData(3, Qt::Horizontal).toString(),
                         QStringLiteral("Tipo de Asiento"));
            }
            QTest::keyClick(dialog, Qt::Key_F12);
        });
        // Triggering the action blocks until the modal closes, so the values captured by the
        // callback are read only after it returns.
        frmMain->actAsientos->trigger();
        QCOMPARE(caption, QStringLiteral("Registración de Asientos"));
        QCOMPARE(rows, 2);
        QCOMPARE(firstConcept, QStringLiteral("Sin tipo")); // ordered by number
        QCOMPARE(type, QStringLiteral("Ventas"));
        QVERIFY(frmAsiento); // the editor stays for the whole run
    }

    // F5 (Confirmar y Nuevo) twice and then F6 (Confirmar) saves three entries, giving 1 + 3 = 4
    // rows, with the last saved entry, number 4, current.
    void addingKeepsTheLastSavedEntryFocused() {
        open();
        // Confirmar y Nuevo twice, then Confirmar: three entries saved.
        whenModal(
            [](QDialog* editor) {
                QTest::keyClick(editor, Qt::Key_F5);
                QTest::keyClick(editor, Qt::Key_F5);
                QTest::keyClick(editor, Qt::Key_F6);
            },
            m_list);
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F5);
        QCOMPARE(m_list->DataSet->recordCount(), 4);
        QCOMPARE(currentNumber(), 4);
        QCOMPARE(m_list->DataSet->value(QStringLiteral("ID_ASIENTO")).toInt(),
                 frmAsiento->AsientoActual());
        QCOMPARE(m_list->focusWidget(), static_cast<QWidget*>(m_list->grdGeneric));
        // Adding and cancelling leaves the list on its first row.
        whenModal([](QDialog* editor) { QTest::keyClick(editor, Qt::Key_F12); }, m_list);
        // Keypad plus also adds. Cancelling with F12 saves nothing, and the list returns to row 0.
        QTest::keyClick(m_list->grdGeneric, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(m_list->DataSet->recordCount(), 4);
        QCOMPARE(m_list->DataSet->currentRow(), 0);
    }

    void modifyingKeepsThePlaceInTheList() {
        open(moreEntriesSql(80));
        QCOMPARE(m_list->DataSet->recordCount(), 81);
        // With ids equal to numbers, row 60 holds entry 61, which is why the editor's current
        // entry is checked against 61 afterwards.
        m_list->DataSet->setCurrentRow(60);
        m_list->grdGeneric->setTopRow(50);
        QCOMPARE(m_list->grdGeneric->topRow(), 50);
        QString caption;
        whenModal(
            [&](QDialog* editor) {
                caption = editor->windowTitle();
                QTest::keyClick(editor, Qt::Key_F6);
            },
            m_list);
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F6);
        QCOMPARE(caption, QStringLiteral("Modificando Asiento.."));
        QCOMPARE(m_list->DataSet->currentRow(), 60);
        QCOMPARE(m_list->grdGeneric->topRow(), 50);
        QCOMPARE(frmAsiento->AsientoActual(), 61);
        // A double-click outside the rows opens nothing but finds the entry handled last.
        m_list->DataSet->setCurrentRow(3);
        ModalCloser closer;
        // The double-click lands on the header, not a row. No modal may open, yet the list moves
        // back to row 60, the entry handled last.
        QTest::mouseDClick(m_list->grdGeneric->horizontalHeader()->viewport(), Qt::LeftButton, {},
                           QPoint(5, 5));
        QTRY_COMPARE(m_list->DataSet->currentRow(), 60);
        QVERIFY(closer.closed().isEmpty());
    }

    void anEntryHeldElsewhereIsNotOpened() {
        open();
        // The editor already holds an entry (a window that opened it and is still showing).
        frmAsiento->AbrirAsiento(1);
        MessageRecorder messages;
        // The editor already holds entry 1, so F6 must raise exactly one message instead of
        // opening a second editor.
        messages.expect();
        ModalCloser closer;
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F6);
        VERIFY_MESSAGES(messages);
        QVERIFY(messages.texts().value(0).contains(QStringLiteral("ya tiene abierto el asiento")));
        QVERIFY(closer.closed().isEmpty());
        QVERIFY(frmAsiento->HayAsientoAbierto());
        frmAsiento->DescartarAsiento();
    }

    void aClosedYearOffersNoChanges() {
        // With the year closed, every add, modify and delete key, the keypad keys, a double-click
        // on a row and the Agregar button must open nothing and write nothing. The table keeps its
        // single entry.
        open(kReservedEntries + "update EJERCICIOS set CERRADO = 1 where ID_EJERCICIO = 1;");
        ModalCloser closer;
        for (int key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7})
            QTest::keyClick(m_list->grdGeneric, Qt::Key(key));
        for (int key : {Qt::Key_Plus, Qt::Key_Asterisk, Qt::Key_Minus})
            QTest::keyClick(m_list->grdGeneric, Qt::Key(key), Qt::KeypadModifier);
        const QRect cell = m_list->grdGeneric->visualRect(m_list->grdGeneric->model()->index(0, 2));
        QTest::mouseDClick(m_list->grdGeneric->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseClick(m_list->btnAgregar, Qt::LeftButton);
        // The short wait lets any queued event open a dialog before the closer is checked.
        QTest::qWait(50);
        QVERIFY2(closer.closed().isEmpty(), qPrintable(closer.closed().join(u',')));
        QVERIFY(!m_list->btnModificar->isEnabled());
        QCOMPARE(m_app->committed(QStringLiteral("select count(*) from ASIENTOS")),
                 (QList<QStringList>{{"1"}}));
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F10);
        QCOMPARE(m_list->DataSet->recordCount(), 1);
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F12);
        // F12 closes the list, and the QPointer turns null once it is destroyed.
        QTRY_VERIFY(!m_list);
    }

    void theListFits() {
        open(moreEntriesSql(40));
        int columns = 0;
        // The first four columns together must fit inside the grid's viewport.
        for (int c = 0; c < 4; ++c)
            columns += m_list->grdGeneric->columnWidth(c);
        QVERIFY(columns <= m_list->grdGeneric->viewport()->width());
        QVERIFY(!m_list->grdGeneric->geometry().intersects(m_list->lblAyuda->geometry()));
        for (QWidget* button :
             {static_cast<QWidget*>(m_list->btnAgregar), static_cast<QWidget*>(m_list->btnCerrar)})
            QVERIFY(!button->geometry().intersects(m_list->grdGeneric->geometry()));
        // A screenshot is saved only when this variable names a folder. Otherwise the layout
        // checks above are the whole test.
        const QString folder = qEnvironmentVariable("MARVESTA_GRAB_DIR");
        if (!folder.isEmpty())
            QVERIFY(m_list->grab().save(folder + QStringLiteral("/asientos.png")));
    }

    void modifyOnAnEmptyListDoesNothing() {
        open(QStringLiteral("delete from ASIENTOS;"));
        ModalCloser closer;
        // On an empty list, F6 has no row to open, so no modal appears and the editor holds no
        // entry.
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F6);
        QTest::qWait(50);
        QVERIFY(closer.closed().isEmpty());
        QVERIFY(!frmAsiento->HayAsientoAbierto());
    }
};

MARVESTA_TEST_MAIN(tst_Asientos)
#include "tst_Asientos.moc"
