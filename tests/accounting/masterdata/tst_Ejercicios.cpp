/*
 * Tests the fiscal-year list TfrmEjercicios and its editor against the sample books plus a second
 * company and two more years: a closed year 2 of company 1, and year 3 of company 2. Each test
 * builds a fresh fixture and list in init, and cleanup fails on any message box the test did not
 * expect before deleting both. Editor tests register a whenModal handler first, then press a key
 * on the grid (F5 adds, F6 modifies) to open the modal editor. The handler types, then confirms
 * with F5 or cancels with F12 or Escape. MessageRecorder supplies the answers to expected boxes,
 * and years() and storedCurrentYear() read what was really committed.
 */
#include "support/ApplicationTestMain.h"
#include "support/SampleData.h"

#include "accounting/framework/WindowFixture.h"

#include "accounting/masterdata/Ejercicio.h"
#include "accounting/masterdata/Ejercicios.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdits.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/StatusBar.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

// The fiscal-year list and editor: the current company's years, a new year's defaults, the
// question that makes it current, and what the database refuses.
class tst_Ejercicios : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> m_app;
    // Guarded pointer, so checks like m_list && ... and the delete in cleanup stay valid if the
    // window is destroyed first.
    QPointer<TfrmEjercicios> m_list;
    // Written by addYear's handler when cancelAfter is set: true only if, after F5, the editor is
    // still visible and the list's dataset is still in Insert, meaning the refused post left the
    // new row open and unsaved.
    bool m_openAfterRefusal = false;

    // Company 2 has no current year. The generator is set to 3 so the next year inserted here gets
    // ID 4, which answeringYesCommitsTheYearAtOnceAndMakesItCurrent expects.
    static QString seed() {
        return sampleBooksSql() + QStringLiteral(R"(
insert into EMPRESAS (ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT) values (2, 'Otra SA', null, '30-11111111-1');
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,
  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (2, 1, 'Ejercicio 2025', '2025-01-01', '2025-12-31', 1, 1, 6, 1);
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,
  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (3, 2, 'De otra empresa', '2025-01-01', '2025-12-31', 0, 1, 6, 1);
set generator GEN_EJERCICIOS_ID to 3;
)");
    }

    // Reads committed rows of every company, in ID order, as strings in the select's column order.
    // Rows still inside the list's open transaction are not seen: after answering No, years() has
    // 3 rows until the list closes, then 4.
    QList<QStringList> years() const {
        return m_app->committed(
            QStringLiteral("select ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, "
                           "FECHA_FIN, CERRADO, LONGITUD_CODIGO_CUENTAS,"
                           " VERIFICA_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS from EJERCICIOS "
                           "order by ID_EJERCICIO"));
    }
    // Company 1's stored current year as text; QList::value gives an empty string if the select
    // returns no row.
    QString storedCurrentYear() const {
        return m_app
            ->committed(
                QStringLiteral("select REF_EJERCICIO_ACTUAL from EMPRESAS where ID_EMPRESA = 1"))
            .value(0)
            .value(0);
    }

    // home(false) puts the cursor at the start without selecting, so the digits fill the field
    // from its first position; the date fields default to "//", so 01012027 lands as 01/01/2027.
    static void type(QDialog* editor, const char* name, const QString& text) {
        auto* edit = child<QLineEdit>(editor, name);
        edit->setFocus();
        edit->home(false);
        QTest::keyClicks(edit, text);
    }

    // Adds a year through the editor: description and the two dates, then F5.
    void addYear(const QString& description, const QString& start, const QString& end,
                 bool cancelAfter = false) {
        // The list must be shown and active before the key below reaches its grid.
        QVERIFY(showActive(m_list));
        whenModal(
            [=, this](QDialog* editor) {
                type(editor, "edtDescripcion", description);
                type(editor, "edtFechaInicio", start);
                type(editor, "edtFechaFin", end);
                // F5 inside the editor confirms. If the database refuses, the editor stays open.
                QTest::keyClick(editor, Qt::Key_F5);
                if (cancelAfter) {
                    // Read before F12, because cancelling leaves the Insert state and would hide
                    // whether the refusal kept the row open.
                    m_openAfterRefusal = editor->isVisible() &&
                                         m_list->DataSet->state() == db::DataSet::State::Insert;
                    QTest::keyClick(editor, Qt::Key_F12);
                }
            },
            m_list);
        // Opens the add editor; the handler above runs while it is modal, and control returns here
        // once it closes.
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F5);
    }

private slots:
    // Set once for the case; message boxes take it as their caption, which answeringYes checks.
    void initTestCase() { ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad")); }

    void init() {
        m_app = std::make_unique<WindowFixture>(seed());
        // The seed leaves year 1 as company 1's current year, and later tests compare against
        // that.
        QCOMPARE(dtaSource->IdEjercicioActual, 1);
        m_list = new TfrmEjercicios(frmMain);
        QVERIFY(showActive(m_list));
        // A list opens with the focus in its grid, so Up and Down move at once.
        QCOMPARE(m_list->focusWidget(), static_cast<QWidget*>(m_list->grdGeneric));
    }

    void cleanup() {
        // Runs before the windows are deleted, so a box shown by the last step of a test is still
        // counted.
        VERIFY_MESSAGES(m_app->strayMessages());
        delete m_list;
        m_app.reset();
    }

    void listsOnlyTheCurrentCompanysYears() {
        QCOMPARE(m_list->windowTitle(), QStringLiteral("Ejercicios"));
        QAbstractItemModel* model = m_list->grdGeneric->model();
        // Company 1 owns years 1 and 2; year 3 belongs to company 2 and must not appear, so there
        // are 2 rows.
        QCOMPARE(model->rowCount(), 2);
        QStringList captions;
        for (int c = 0; c < model->columnCount(); ++c)
            captions.append(model->headerData(c, Qt::Horizontal).toString());
        QCOMPARE(captions, (QStringList{"Descripción", "Inicio", "Fin", "Cerrado"}));
        m_list->DataSet->locate(QStringLiteral("ID_EJERCICIO"), 2);
        // viewRow maps the dataset's row to the grid's row, so the checks don't depend on the
        // order the grid shows.
        const int row = m_list->grdGeneric->viewRow(m_list->DataSet->currentRow());
        QCOMPARE(model->index(row, 1).data().toString(), QStringLiteral("01/01/2025"));
        QCOMPARE(model->index(row, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // Cerrado is shown as a check box only: year 2 is closed, so it is Checked with empty
        // text. With two rows, 1 - row is the other year, year 1, which is open.
        QCOMPARE(model->index(row, 3).data().toString(), QString());
        QCOMPARE(model->index(1 - row, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    // A new year opens as "Agregando.." with an empty description, an empty masked start date
    // "//", code length 6, both checks on, company 1 and not closed. Only F5 confirms, and
    // "confirm and new" is hidden. F12 cancels with no message and adds no row.
    void aNewYearStartsWithItsDefaultsAndCancellingAsksNothing() {
        MessageRecorder messages;
        QStringList seen;
        whenModal(
            [&](QDialog* editor) {
                seen << editor->windowTitle() << child<QLineEdit>(editor, "edtDescripcion")->text()
                     << child<QLineEdit>(editor, "edtFechaInicio")->text()
                     << QString::number(child<QSpinBox>(editor, "edtLongitudCodigos")->value())
                     << QString::number(
                            child<QCheckBox>(editor, "chkVerificaCodigoCuentas")->isChecked())
                     << QString::number(
                            child<QCheckBox>(editor, "chkVerificaDigitosCodigos")->isChecked())
                     << m_list->DataSet->value(QStringLiteral("REF_EMPRESA")).toString()
                     << m_list->DataSet->value(QStringLiteral("CERRADO")).toString();
                QVERIFY(!child<QWidget>(editor, "btnConfirmarYNuevo")->isVisible());
                QCOMPARE(frmEjercicio->actConfirmar->shortcut(), QKeySequence(Qt::Key_F5));
                QVERIFY(frmEjercicio->actConfirmarYNuevo->shortcut().isEmpty());
                QTest::keyClick(editor, Qt::Key_F12);
            },
            m_list);
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F5);
        QCOMPARE(seen, (QStringList{"Agregando..", "", "//", "6", "1", "1", "1", "0"}));
        VERIFY_MESSAGES(messages);
        QCOMPARE(m_list->grdGeneric->model()->rowCount(), 2);
    }

    // With Yes, the year is committed at once: years() sees it while the list is still open. It
    // also becomes current in dtaSource and in EMPRESAS, the status bar shows its dates, and the
    // commands that need a year are enabled.
    void answeringYesCommitsTheYearAtOnceAndMakesItCurrent() {
        MessageRecorder messages;
        messages.expect(ui::MessageButton::Yes);
        addYear(QStringLiteral("Ejercicio 2027"), QStringLiteral("01012027"),
                QStringLiteral("31122027"));
        VERIFY_MESSAGES(messages);
        const ui::Message& asked = messages.shown().first();
        QCOMPARE(asked.text,
                 QStringLiteral("¿Desea seleccionar el ejercicido dado de alta como actual?"));
        QCOMPARE(asked.caption, QStringLiteral("Quorlane Contabilidad"));
        QCOMPARE(asked.icon, ui::MessageIcon::Question);
        QVERIFY(m_list && m_list->isVisible());
        // ID 4 comes from the generator set to 3. The typed 01012027 is stored as 2027-01-01.
        // CERRADO 0 and the 6, 1, 1 are the editor's defaults.
        QCOMPARE(years().last(), (QStringList{"4", "1", "Ejercicio 2027", "2027-01-01",
                                              "2027-12-31", "0", "6", "1", "1"}));
        QCOMPARE(dtaSource->IdEjercicioActual, 4);
        QCOMPARE(storedCurrentYear(), QStringLiteral("4"));
        QCOMPARE(frmMain->StatusBar->panelText(1),
                 QStringLiteral("Ejercicio: 01/01/2027 -> 31/12/2027"));
        QVERIFY(frmMain->actPlanCuentas->isCommandEnabled());
        QVERIFY(frmMain->actMayores->isCommandEnabled());
        QVERIFY(frmMain->actAsientos->isCommandEnabled());
        QVERIFY(m_list->Transaction->isActive()); // the list keeps its transaction
    }

    // With No, the list already shows the new year (3 rows), but the database keeps 3 rows until
    // close commits the fourth; the current year stays 1.
    void answeringNoLeavesTheCurrentYearAndCommitsOnlyOnClose() {
        MessageRecorder messages;
        messages.expect(ui::MessageButton::No);
        addYear(QStringLiteral("Ejercicio 2027"), QStringLiteral("01012027"),
                QStringLiteral("31122027"));
        VERIFY_MESSAGES(messages);
        QCOMPARE(dtaSource->IdEjercicioActual, 1);
        QCOMPARE(years().size(), 3);
        QCOMPARE(m_list->grdGeneric->model()->rowCount(), 3);
        m_list->close();
        QCOMPARE(years().size(), 4);
        QCOMPARE(storedCurrentYear(), QStringLiteral("1"));
    }

    // F6 edits the located year 2 with no question. years()[1] is ID 2 because years() orders by
    // ID, and it holds the change only after close commits.
    void modifyingNeverAsks() {
        MessageRecorder messages;
        m_list->DataSet->locate(QStringLiteral("ID_EJERCICIO"), 2);
        whenModal(
            [&](QDialog* editor) {
                QCOMPARE(editor->windowTitle(), QStringLiteral("Modificando.."));
                auto* description = child<QLineEdit>(editor, "edtDescripcion");
                description->selectAll();
                QTest::keyClicks(description, QStringLiteral("Anterior"));
                QTest::keyClick(editor, Qt::Key_F5);
            },
            m_list);
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F6);
        VERIFY_MESSAGES(messages);
        QVERIFY(frmEjercicio->Confirmado);
        m_list->close();
        QCOMPARE(years()[1].value(2), QStringLiteral("Anterior"));
    }

    // message is text looked for in the first box; boxes is how many boxes the row expects.
    void badInputIsRefusedByTheDatabaseAndNothingIsSaved_data() {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("boxes");
        // The first two rows expect the name of the database constraint in the refusal text.
        QTest::newRow("end before start") << "Ejercicio 2027"
                                          << "01012027"
                                          << "31122026"
                                          << "CK_EJERCICIOS_FECHAS" << 1;
        QTest::newRow("duplicate description") << "Ejercicio 2026"
                                               << "01012027"
                                               << "31122027"
                                               << "UQ_EJERCICIOS_DESCRIPCION" << 1;
        QTest::newRow("no start date") << "Ejercicio 2027"
                                       << ""
                                       << "31122027"
                                       << "FECHA_INICIO" << 1;
        // 31 February gives one box when the field is left and a second on the post.
        QTest::newRow("no such date")
            << "Ejercicio 2027"
            << "31022027"
            << "31122027"
            << "no es una fecha válida" << 2; // on leaving the field, then on the post
    }
    // Each bad row must leave the editor open in Insert with an Error box and no question. Nothing
    // may be confirmed, listed or stored even after close, and the current year stays 1.
    void badInputIsRefusedByTheDatabaseAndNothingIsSaved() {
        QFETCH(QString, description);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        QFETCH(int, boxes);
        MessageRecorder messages;
        for (int i = 0; i < boxes; ++i)
            messages.expect();
        addYear(description, start, end, true);
        QVERIFY2(m_openAfterRefusal, qPrintable(messages.texts().join(" | ")));
        // expect() was queued once per box, so a question box after the error would make this
        // fail.
        VERIFY_MESSAGES(messages); // the error and no question
        QVERIFY2(messages.texts().value(0).contains(message),
                 qPrintable(messages.texts().value(0)));
        QCOMPARE(messages.shown().first().icon, ui::MessageIcon::Error);
        QVERIFY(!frmEjercicio->Confirmado);
        QCOMPARE(m_list->grdGeneric->model()->rowCount(), 2);
        m_list->close();
        QCOMPARE(years().size(), 3);
        QCOMPARE(dtaSource->IdEjercicioActual, 1);
    }

    // The editor looks up its help by the focused control's name. The first text is the form's own
    // help; the initial timer replaces it with the focused field's help, and each move of focus
    // changes it again.
    void helpTextsAreFoundByControlName() {
        whenModal(
            [&](QDialog* editor) {
                auto* form = static_cast<TfrmEjercicio*>(editor);
                // The editor must be the active window before the focus settles on the
                // description; QTRY_COMPARE waits for that.
                QApplication::setActiveWindow(editor);
                QTRY_COMPARE(QApplication::focusWidget(),
                             static_cast<QWidget*>(form->edtDescripcion));
                QVERIFY(form->AyudaPorNombre);
                QCOMPARE(
                    form->lblAyuda->text(),
                    QStringLiteral("Editor del Ejercicio\nConfirmar [F5] - Cancelar [F12] o [ESC]\n"
                                   "Al agregar un Ejercicio se le consultará si desea "
                                   "seleccionarlo como actual"));
                QVERIFY(form->tmrAyudaInicial->isActive());
                // Calls the timer's slot directly instead of waiting for it to fire.
                form->tmrAyudaInicialTimer();
                QCOMPARE(
                    form->lblAyuda->text(),
                    QStringLiteral("Descripción del Ejercicio (obligatorio) - Continúa [ENTER]\n"
                                   "Cadena identificatoria que saldrá en los listados - Debe ser "
                                   "único en la Empresa\n"
                                   "Siguiente <flecha_abajo> o [TAB] - Anterior <flecha_arriba> o "
                                   "[SHIFT+TAB]"));
                // Enter moves on like Tab; the spin box's inner edit takes its owner's text.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QCOMPARE(QApplication::focusWidget()->objectName(),
                         QStringLiteral("edtFechaInicio"));
                QVERIFY(form->lblAyuda->text().startsWith(
                    QStringLiteral("Fecha de Inicio del Ejercicio (obligatorio)")));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
                QVERIFY(form->edtFechaInicio->calendar() &&
                        form->edtFechaInicio->calendar()->isVisible());
                // F4 opened the calendar; choosing a date and pressing Return writes it both to
                // the field and at once to the dataset's FECHA_INICIO.
                form->edtFechaInicio->calendar()->setSelectedDate(QDate(2027, 3, 1));
                QTest::keyClick(form->edtFechaInicio->calendar()->findChild<QAbstractItemView*>(),
                                Qt::Key_Return);
                QCOMPARE(form->edtFechaInicio->text(), QStringLiteral("01/03/2027"));
                QCOMPARE(m_list->DataSet->value(QStringLiteral("FECHA_INICIO")).toDate(),
                         QDate(2027, 3, 1));
                // Two Returns move past the end date to the code-length spin box, whose inner edit
                // shows its owner's help.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QVERIFY(form->lblAyuda->text().startsWith(
                    QStringLiteral("Longitud de los códigos de las Cuentas")));
                QTest::keyClick(editor, Qt::Key_Escape);
            },
            m_list);
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F5);
        // Escape cancelled the editor, so it is hidden when the grid key returns.
        QVERIFY(!frmEjercicio->isVisible());
    }
};

MARVESTA_TEST_MAIN(tst_Ejercicios)
#include "tst_Ejercicios.moc"
