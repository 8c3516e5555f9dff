/*
 * Drives the data-aware editors against a seeded test database. Each test binds an editor, whether
 * text, mask, date, spin, check or lookup, to one field of the EJERCICIOS or EMPRESAS data set
 * through a ui::DataSource. The checks follow a key press through the editor into the row's edit
 * state and on to post, and show cancel bringing the stored text back. init and cleanup wrap every
 * test in a fresh transaction that is rolled back, so each test starts from the seeded company and
 * year. A last test checks EnterAsTab over two editors and a button.
 */
#include "support/ApplicationTestMain.h"
#include "support/ConnectedDatabase.h"
#include "support/MessageRecorder.h"

#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdits.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/LookupCombo.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QPushButton>

namespace {
// One company and one year suffice: each editor here reads the first row of EJERCICIOS or
// EMPRESAS.
const char* const seed = R"(
insert into EMPRESAS (ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT) values (1, 'Beta', null, '30-00000001-1');
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,
  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (1, 1, 'Uno', '2026-01-01', '2026-12-31', 0, 1, 6, 0);
)";
}

// Data-aware editors over the current row of a data set, the lookup combo and Enter as Tab.
class tst_DBEdits : public QObject {
    Q_OBJECT

    std::unique_ptr<ConnectedDatabase> m_db;
    // Renewed per test; cleanup rolls it back so each test sees the seed unchanged.
    std::unique_ptr<db::Transaction> m_transaction;
    std::unique_ptr<db::DataSet> m_years;
    // The source the editors bind to; it wraps m_years and is reset before it.
    std::unique_ptr<ui::DataSource> m_source;

private slots:
    // The database is created once per run from the seed; only the transaction is renewed for each
    // test.
    void initTestCase() { m_db = std::make_unique<ConnectedDatabase>(QString::fromUtf8(seed)); }
    void cleanupTestCase() { m_db.reset(); }
    void init() {
        m_transaction = std::make_unique<db::Transaction>(m_db->database);
        m_transaction->start();
        m_years = std::make_unique<db::DataSet>(*m_transaction);
        m_years->setSelectSql(QStringLiteral("select * from EJERCICIOS"));
        // Every field an editor here writes appears in the modify statement, and :OLD_ID_EJERCICIO
        // picks the row by its key as read.
        m_years->setModifySql(
            QStringLiteral("update EJERCICIOS set DESCRIPCION = :DESCRIPCION, FECHA_INICIO = "
                           ":FECHA_INICIO, REF_EMPRESA = "
                           ":REF_EMPRESA, LONGITUD_CODIGO_CUENTAS = :LONGITUD_CODIGO_CUENTAS, "
                           "VERIFICA_DIGITOS_CUENTAS = "
                           ":VERIFICA_DIGITOS_CUENTAS where ID_EJERCICIO = :OLD_ID_EJERCICIO"));
        m_years->open();
        m_source = std::make_unique<ui::DataSource>(m_years.get());
    }
    // Torn down in reverse order of creation: the source before the data set it points to, then a
    // rollback undoes anything a test posted.
    void cleanup() {
        m_source.reset();
        m_years.reset();
        m_transaction->rollback();
        m_transaction.reset();
    }

    // Typing puts the row in Edit, but the field keeps its stored value until post copies the
    // editor's text. An editor emptied by typing and then deleting posts a null, not an empty
    // string.
    void typingPutsTheRowInEditAndThePostTakesTheText() {
        ui::DBTextEdit edit;
        edit.setDataSource(m_source.get());
        edit.setDataField(QStringLiteral("DESCRIPCION"));
        QCOMPARE(edit.text(), QStringLiteral("Uno"));
        QTest::keyClicks(&edit, QStringLiteral(" y dos"));
        QCOMPARE(m_years->state(), db::DataSet::State::Edit);
        QCOMPARE(m_years->value(QStringLiteral("DESCRIPCION")).toString(),
                 QStringLiteral("Uno")); // not yet
        m_years->post();
        QCOMPARE(m_years->value(QStringLiteral("DESCRIPCION")).toString(),
                 QStringLiteral("Uno y dos"));
        m_years->edit();
        edit.clear();
        QTest::keyClicks(&edit, QStringLiteral("x"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        m_years->post(); // empty text is null
        QVERIFY(m_years->value(QStringLiteral("DESCRIPCION")).isNull());
    }

    // With mask ##-########-#, the digits 20999999990 are stored with their dashes as
    // 20-99999999-0. A mask typed into and then emptied counts as modified, and post then throws
    // RequiredFieldError.
    void theMaskStoresItsLiteralsAndAnUntouchedMaskIsNull() {
        db::DataSet companies(*m_transaction);
        companies.setSelectSql(QStringLiteral("select * from EMPRESAS"));
        companies.setModifySql(
            QStringLiteral("update EMPRESAS set CUIT = :CUIT where ID_EMPRESA = :OLD_ID_EMPRESA"));
        companies.open();
        ui::DataSource source(&companies);
        ui::DBMaskEdit edit;
        edit.setEditMask(QStringLiteral("##-########-#"));
        edit.setDataSource(&source);
        edit.setDataField(QStringLiteral("CUIT"));
        QCOMPARE(edit.text(), QStringLiteral("30-00000001-1"));
        companies.edit();
        edit.clear();
        // home(false) moves the cursor to the start without selecting, so the typed digits fill
        // the mask from its first position.
        edit.home(false);
        QTest::keyClicks(&edit, QStringLiteral("20999999990"));
        companies.post();
        QCOMPARE(companies.value(QStringLiteral("CUIT")).toString(),
                 QStringLiteral("20-99999999-0"));
        companies.edit();
        edit.clear();
        edit.home(false);
        QTest::keyClick(&edit, Qt::Key_1);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QVERIFY(edit.link().isModified());
        QVERIFY_THROWS_EXCEPTION(db::RequiredFieldError, companies.post());
        companies.cancel();
    }

    // The date shows as dd/MM/yyyy. F4 opens a calendar at the field's date, and activating a date
    // closes it and writes the date at once, putting the row in Edit. Typing 30022026, which names
    // no real day, makes post throw InputError and leaves the row in Edit; cancel restores
    // 01/01/2026.
    void aDateEditTakesTypedDatesOpensItsCalendarOnF4AndRefusesNonDates() {
        ui::DBDateEdit edit;
        edit.setDataSource(m_source.get());
        edit.setDataField(QStringLiteral("FECHA_INICIO"));
        QCOMPARE(edit.text(), QStringLiteral("01/01/2026"));
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QTest::keyClick(&edit, Qt::Key_F4);
        QVERIFY(edit.calendar() && edit.calendar()->isVisible());
        QCOMPARE(edit.calendar()->selectedDate(), QDate(2026, 1, 1));
        edit.calendar()->setSelectedDate(QDate(2026, 2, 15));
        // The signal is emitted directly, as a user activating a day on the calendar would cause.
        emit edit.calendar()->activated(QDate(2026, 2, 15));
        QVERIFY(!edit.calendar()->isVisible());
        QCOMPARE(m_years->state(), db::DataSet::State::Edit);
        QCOMPARE(m_years->value(QStringLiteral("FECHA_INICIO")).toDate(), QDate(2026, 2, 15));
        edit.home(false);
        QTest::keyClicks(&edit, QStringLiteral("30022026"));
        QVERIFY_THROWS_EXCEPTION(ui::InputError, m_years->post());
        QCOMPARE(m_years->state(), db::DataSet::State::Edit);
        m_years->cancel();
        QCOMPARE(edit.text(), QStringLiteral("01/01/2026"));
    }

    // Unlike the text editors, a spin step or a check click writes its field at once. Up moves 6
    // to 7 within the 2 to 8 range, and each click flips VERIFICA_DIGITOS_CUENTAS between 1 and 0.
    void spinAndCheckBoxWriteAtOnce() {
        ui::DBSpinEdit spin;
        spin.setRange(2, 8);
        spin.setDataSource(m_source.get());
        spin.setDataField(QStringLiteral("LONGITUD_CODIGO_CUENTAS"));
        ui::DBCheckBox check;
        check.setDataSource(m_source.get());
        check.setDataField(QStringLiteral("VERIFICA_DIGITOS_CUENTAS"));
        QCOMPARE(spin.value(), 6);
        QVERIFY(!check.isChecked());
        // Binding three editors to the row must not start an edit.
        QCOMPARE(m_years->state(), db::DataSet::State::Browse); // showing a row changes nothing
        QTest::keyClick(&spin, Qt::Key_Up);
        QCOMPARE(m_years->value(QStringLiteral("LONGITUD_CODIGO_CUENTAS")).toInt(), 7);
        check.click();
        QCOMPARE(m_years->value(QStringLiteral("VERIFICA_DIGITOS_CUENTAS")).toInt(), 1);
        check.click();
        QCOMPARE(m_years->value(QStringLiteral("VERIFICA_DIGITOS_CUENTAS")).toInt(), 0);
        m_years->post();
        QCOMPARE(m_years->value(QStringLiteral("LONGITUD_CODIGO_CUENTAS")).toInt(), 7);
    }

    // The combo lists NOMBRE from the company set and stores the matching ID_EMPRESA in
    // REF_EMPRESA. Clearing the field leaves no current item, and activating item 0 writes key 1
    // back.
    void aLookupComboStoresTheKeyOfTheChosenRow() {
        db::DataSet companies(*m_transaction);
        companies.setSelectSql(QStringLiteral("select ID_EMPRESA, NOMBRE from EMPRESAS"));
        companies.open();
        ui::DBLookupCombo combo;
        combo.setListSource(&companies, QStringLiteral("ID_EMPRESA"), QStringLiteral("NOMBRE"));
        combo.setDataSource(m_source.get());
        combo.setDataField(QStringLiteral("REF_EMPRESA"));
        QCOMPARE(combo.count(), 1);
        QCOMPARE(combo.currentText(), QStringLiteral("Beta"));
        QCOMPARE(combo.selectedKey().toInt(), 1);
        m_years->edit();
        m_years->field(QStringLiteral("REF_EMPRESA")).clear();
        QCOMPARE(combo.currentIndex(), -1);
        combo.setCurrentIndex(0);
        emit combo.activated(0);
        QCOMPARE(m_years->value(QStringLiteral("REF_EMPRESA")).toInt(), 1);
    }

    // EnterAsTab turns Return and keypad Enter into focus moves, with Shift+Return moving back,
    // while a focused button takes Return as a press.
    void enterMovesLikeTabExceptOnButtons() {
        QDialog window;
        auto* first = new ui::DBTextEdit(&window);
        auto* second = new ui::DBTextEdit(&window);
        auto* button = new QPushButton(QStringLiteral("Botón"), &window);
        first->move(0, 0);
        second->move(0, 30);
        button->move(0, 60);
        new ui::EnterAsTab(&window);
        int pressed = 0;
        connect(button, &QPushButton::clicked, [&] { ++pressed; });
        window.show();
        // Focus only moves within the active window, so the dialog is made active first.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(second));
        QTest::keyClick(second, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(first));
        QTest::keyClick(first, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(second, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(button));
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(pressed, 1);
        QVERIFY(window.isVisible()); // Enter never reached the dialog's default handling
    }
};

MARVESTA_TEST_MAIN(tst_DBEdits)
#include "tst_DBEdits.moc"
