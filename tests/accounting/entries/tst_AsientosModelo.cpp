// The template list and the template editor driven by keys over a real database: adding,
// cancelling, the required concept, lines and their side, building from an entry, the
// editor's own traps, and a template used through F9 of the entry editor.
#include "EntryBooks.h"

#include "support/ApplicationTestMain.h"
#include "support/Keys.h"
#include "support/ModalCloser.h"

#include "accounting/framework/WindowFixture.h"
#include "support/LayoutChecks.h"
#include "support/YearEndChecks.h"

#include "accounting/entries/Asiento.h"
#include "accounting/entries/AsientoModelo.h"
#include "accounting/entries/AsientosModelo.h"
#include "accounting/entries/SeleccionarAsiento.h"
#include "accounting/framework/StandardSeleccionForm.h"
#include "accounting/masterdata/Cuentas.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/CellEditor.h"
#include "platform/ui/DBEdits.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LookupCombo.h"

#include <QGroupBox>

namespace {

// Object names of the editor grid's four columns, in the order theListAndItsEditor expects; the
// key-driven tests compare them with focusedColumnName() to know which cell the cursor reached
// after each Enter.
const QString colCodigo = QStringLiteral("grdMovimientosDBTableViewCODIGO_CUENTA");
const QString colCuenta = QStringLiteral("grdMovimientosDBTableViewREF_CUENTA");
const QString colLeyenda = QStringLiteral("grdMovimientosDBTableViewLEYENDA");
const QString colColumna = QStringLiteral("grdMovimientosDBTableViewCOLUMNA");

// Entry 2, number 2: a sale of five lines, three on the debit side and two on the credit.
QString booksSql() {
    // The shared books plus entry 2, whose debits 100 + 50 + 21 = 171 equal its credits 150 + 21 =
    // 171. Its five lines come back in crearDesdeUnAsientoReplacesTheTemplateAndKeepsTheCaption as
    // accounts 3, 4, 6 on side 1 and 8, 7 on side 2. The generators are set to the highest ids
    // inserted here, so ids drawn later start past these rows.
    return entryBooksSql() + QStringLiteral(R"(
insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL)
  values (2, 1, 1, 1, 2, '2026-02-01', 'Venta de contado', null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER)
  values (3, 2, 3, 'Cobro en caja', 100.00, null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER)
  values (4, 2, 4, 'Deposito', 50.00, null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER)
  values (5, 2, 6, 'Saldo a cobrar', 21.00, null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER)
  values (6, 2, 8, 'Venta', null, 150.00);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER)
  values (7, 2, 7, 'IVA 21%', null, 21.00);
set generator GEN_ASIENTOS_ID to 2;
set generator GEN_MOVIMIENTOS_ASIENTO_ID to 7;
)");
}

} // namespace

// Each test runs against a database built by init from booksSql(). Every message box a test
// provokes must be announced with expect() before the key that shows it, because cleanup fails the
// test on any message that was unannounced or never came.
class tst_AsientosModelo : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> m_app;
    // Recorder for the message boxes of one test; it is rebuilt in openList and checked in
    // cleanup.
    std::unique_ptr<MessageRecorder> m_messages;
    // A QPointer, so it turns null when the list is freed on closing; theListAndItsEditor and
    // theMainWindowOpensTheList depend on that.
    QPointer<TfrmAsientosModelo> m_list;

    // The editor belongs to the list (theListAndItsEditor checks its parent), so these helpers are
    // only valid while m_list lives.
    TfrmAsientoModelo* editor() const { return m_list->editor(); }
    ui::DBGrid* grid() const { return editor()->grdMovimientos; }
    db::DataSet* lines() const { return editor()->dtsMovimientos; }

    // Rows as the fixture reads them back, each row a list of column texts; committedValue gives
    // the first column of the first row, or an empty string when the query returns no row.
    QList<QStringList> committed(const QString& sql) const { return m_app->committed(sql); }
    QString committedValue(const QString& sql) const {
        const QList<QStringList> rows = committed(sql);
        return rows.isEmpty() ? QString() : rows.first().value(0);
    }
    // Ordered by id, so comparisons also check which id each new template received, e.g. {"2",
    // "Primero"}, {"3", "Segundo"}.
    QList<QStringList> templates() const {
        return committed(QStringLiteral("select ID_ASIENTO_MODELO, CONCEPTO from ASIENTOS_MODELO "
                                        "order by ID_ASIENTO_MODELO"));
    }
    // A null LEYENDA reads as "-", so a line saved without a leyenda compares as {"4", "-", haber}
    // rather than as an empty text.
    QList<QStringList> templateLines(int id) const {
        return committed(QStringLiteral("select REF_CUENTA, coalesce(LEYENDA, '-'), COLUMNA from "
                                        "MOVIMIENTOS_MODELO where REF_ASIENTO_MODELO = %1 order "
                                        "by ID_MOVIMIENTO_MODELO")
                             .arg(id));
    }
    // Reads the list grid's model row by row: what the user sees, unlike templates(), which reads
    // the table.
    QStringList listed() const {
        QStringList shown;
        for (int row = 0; row < m_list->grdGeneric->model()->rowCount(); ++row)
            shown << m_list->grdGeneric->model()->index(row, 0).data().toString();
        return shown;
    }

    // Tests that need other seed data call cleanup() first and then this, so that one fixture,
    // recorder and list exist at a time.
    void openList(const QString& seed) {
        m_app = std::make_unique<WindowFixture>(seed);
        m_messages = std::make_unique<MessageRecorder>();
        m_list = new TfrmAsientosModelo(frmMain);
        QVERIFY(showActive(m_list));
    }

    // Runs what the user does in the editor that a key of the list opens.
    void inEditor(int listKey, const std::function<void(TfrmAsientoModelo*)>& steps,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key below must reach the list grid, so the list has to be the active window.
        QVERIFY(showActive(m_list));
        bool ran = false;
        // The handler is registered before the key because the editor is modal: the steps run from
        // inside it, and they must end it with a save or a cancel.
        whenModal(
            [&](QDialog* dialog) {
                auto* shown = qobject_cast<TfrmAsientoModelo*>(dialog);
                // A failing QVERIFY here only leaves the lambda before ran is set, so the check
                // after the key is what fails the test.
                QVERIFY(shown);
                // The steps start typing at once, so they need the concept field to hold focus;
                // QTRY waits for the dialog to give it.
                QTRY_COMPARE(focused(), static_cast<QWidget*>(shown->edtConcepto));
                ran = true;
                steps(shown);
            },
            m_list);
        QTest::keyClick(m_list->grdGeneric, Qt::Key(listKey), modifiers);
        // ran being false means the key opened no modal dialog, or opened one that was not the
        // template editor.
        QVERIFY(ran);
        // The editor is still reachable after it closes, because it stays a child of the list; it
        // is only hidden.
        QVERIFY(!editor()->isVisible());
    }

    // From the concept into the grid, as Enter does.
    void enterGrid() {
        // Enter walks from the concept to the entry type combo and then into the grid; each step
        // is checked so that a change in the tab order fails here, not in a later typed value.
        editor()->edtConcepto->setFocus();
        press(Qt::Key_Return);
        QCOMPARE(focused(), static_cast<QWidget*>(editor()->cbxTipoAsiento));
        press(Qt::Key_Return);
        // The grid may hold focus itself, or pass it on to a cell editor opened on the first line.
        QTRY_VERIFY(grid()->hasFocus() || grid()->cellEditor());
    }

private slots:
    void initTestCase() { ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad")); }

    // Every test starts from a fresh database and a fresh list, built from booksSql().
    void init() { openList(booksSql()); }

    void cleanup() {
        // Everything goes even when a check fails, so the next test starts afresh.
        const bool expected = m_messages->allAsExpected();
        const QString problems = m_messages->problems();
        const bool noStray = m_app->strayMessages().allAsExpected();
        const QString stray = m_app->strayMessages().problems();
        m_messages.reset();
        delete m_list;
        m_app.reset();
        QVERIFY2(expected, qPrintable(problems));
        QVERIFY2(noStray, qPrintable(stray));
    }

    void theListAndItsEditor() {
        QCOMPARE(m_list->windowTitle(), QStringLiteral("Asientos Modelo"));
        QCOMPARE(m_list->width(), 400);
        QCOMPARE(listed(), QStringList{QStringLiteral("Cobranza")});
        QCOMPARE(m_list->grdGeneric->columnWidth(0), 305);
        QCOMPARE(editor()->parent(), m_list.data());
        QCOMPARE(frmAsientoModelo.data(), editor());
        QCOMPARE(editor()->size(), QSize(725, 540));
        QStringList columns;
        for (int c = 0; c < grid()->columns().size(); ++c)
            columns << grid()->columnName(c) + u'/' + grid()->columns()[c].caption + u'/' +
                           QString::number(grid()->columnWidth(c));
        QCOMPARE(columns, (QStringList{colCodigo + "/Código/85", colCuenta + "/Cuenta/200",
                                       colLeyenda + "/Leyenda/250", colColumna + "/Columna/90"}));
        QVERIFY(!grid()->isFooterVisible());
        // The line buttons have no keys, and sit in their own frame.
        QVERIFY(editor()->actAgregar->shortcut().isEmpty());
        QVERIFY(editor()->actEliminar->shortcut().isEmpty());
        QCOMPARE(editor()->btnAgregar->parentWidget(), editor()->gbxMovimientos);
        QCOMPARE(editor()->btnEliminar->parentWidget(), editor()->gbxMovimientos);
        QCOMPARE(editor()->actCrearDesdeAsiento->toolTip(),
                 QStringLiteral("Crear desde un asiento"));
        QCOMPARE(editor()->actEliminar->toolTip(), QStringLiteral("Eliminar movimiento"));
        // The list is freed when closed, its editor with it.
        QPointer<TfrmAsientoModelo> owned = editor();
        // QTRY is needed because the list may be freed only once pending events are processed.
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F12);
        QTRY_VERIFY(!m_list);
        QVERIFY(!owned);
    }

    void aNewTemplateThatIsNotSavedLeavesNoTrace_data() {
        QTest::addColumn<QString>("ending");
        // Both rows discard the same unsaved template: one through the Cancelar key, the other by
        // closing the window as its frame does.
        QTest::newRow("Cancelar") << "F12";
        QTest::newRow("window frame") << "frame";
    }
    void aNewTemplateThatIsNotSavedLeavesNoTrace() {
        QFETCH(QString, ending);
        QString caption;
        inEditor(Qt::Key_F5, [&](TfrmAsientoModelo* shown) {
            caption = shown->windowTitle();
            type(QStringLiteral("Descartado"));
            enterGrid(); // a first line starts by itself
            QCOMPARE(lines()->state(), db::DataSet::State::Insert);
            // Code, Enter (the Cuenta column fills itself), Enter, leyenda, Enter, side: one line
            // entered by keys alone.
            type(QStringLiteral("110100"));
            press(Qt::Key_Return);
            press(Qt::Key_Return);
            type(QStringLiteral("Una leyenda"));
            press(Qt::Key_Return);
            type(QStringLiteral("Debe"));
            press(Qt::Key_Return); // the line is stored and a next one started
            // Two records: the stored line plus the empty one just started.
            QCOMPARE(lines()->recordCount(), 2);
            if (ending == QLatin1String("F12"))
                press(Qt::Key_F12);
            else
                shown->close();
        });
        QCOMPARE(caption, QStringLiteral("Agregando Asiento Modelo"));
        // Once closed, the editor's caption is cleared, so the caption is captured inside the
        // steps.
        QCOMPARE(editor()->windowTitle(), QString());
        // An inactive transaction after the discard means nothing of the new template or its line
        // can still be committed.
        QVERIFY(!editor()->trsAsientosModelo->isActive());
        QCOMPARE(listed(), QStringList{QStringLiteral("Cobranza")});
        QCOMPARE(templates(), (QList<QStringList>{{"1", "Cobranza"}}));
        // "2" counts only Cobranza's two seed lines, so the discarded line was never stored.
        QCOMPARE(committedValue(QStringLiteral("select count(*) from MOVIMIENTOS_MODELO")),
                 QStringLiteral("2"));
    }

    void aBlankConceptIsRefusedAndTheTemplateStaysOpen_data() {
        QTest::addColumn<QString>("concepto");
        QTest::newRow("never typed") << "";
        // Blanks are refused the same as an empty field: both rows expect the one message about
        // CONCEPTO.
        QTest::newRow("blanks") << "   ";
    }
    void aBlankConceptIsRefusedAndTheTemplateStaysOpen() {
        QFETCH(QString, concepto);
        bool openAfterRefusal = false;
        inEditor(Qt::Key_F5, [&](TfrmAsientoModelo* shown) {
            type(concepto);
            // One message is announced for the refused save; the second F6 must raise none.
            m_messages->expect();
            press(Qt::Key_F6);
            // Captured at the moment of refusal, since by the end of the steps the window has
            // closed.
            openAfterRefusal = shown->isVisible() && shown->trsAsientosModelo->isActive() &&
                               shown->dtsAsientosModelo->isEditing();
            shown->edtConcepto->selectAll();
            type(QStringLiteral("Sin movimientos"));
            press(Qt::Key_F6);
        });
        VERIFY_MESSAGES(*m_messages);
        QCOMPARE(m_messages->texts(),
                 QStringList{QStringLiteral("El campo 'CONCEPTO' debe tener un valor.")});
        QVERIFY(openAfterRefusal);
        // A template without lines is saved; the list, read again, shows it.
        QCOMPARE(templates(), (QList<QStringList>{{"1", "Cobranza"}, {"2", "Sin movimientos"}}));
        QCOMPARE(templateLines(2), QList<QStringList>{});
        // The template is saved with year 1 and no entry type (shown as 0 by coalesce), since the
        // type combo was never touched: "1/0".
        QCOMPARE(committedValue(QStringLiteral("select REF_EJERCICIO || '/' || "
                                               "coalesce(REF_TIPO_ASIENTO, 0) from ASIENTOS_MODELO "
                                               "where ID_ASIENTO_MODELO = 2")),
                 QStringLiteral("1/0"));
        QCOMPARE(listed().size(), 2);
        // After saving, focus comes back to the list grid, where the next key will go.
        QCOMPARE(m_list->focusWidget(), static_cast<QWidget*>(m_list->grdGeneric));
    }

    void f5SavesAndOpensANewTemplate() {
        QStringList seen;
        inEditor(
            Qt::Key_Plus,
            [&](TfrmAsientoModelo* shown) {
                type(QStringLiteral("Primero"));
                // Inside the editor F5 saves and clears the form for another template; the window
                // stays open with the adding caption.
                press(Qt::Key_F5);
                seen << shown->windowTitle() << shown->edtConcepto->text()
                     << QString::number(shown->isVisible());
                QCOMPARE(focused(), static_cast<QWidget*>(shown->edtConcepto));
                // Template 2 is already readable while the editor is still open, so F5 saved it
                // and did not just keep it pending.
                seen << committedValue(QStringLiteral("select CONCEPTO from ASIENTOS_MODELO where "
                                                      "ID_ASIENTO_MODELO = 2"));
                type(QStringLiteral("Segundo"));
                press(Qt::Key_F6);
            },
            Qt::KeypadModifier);
        QCOMPARE(seen, (QStringList{"Agregando Asiento Modelo", "", "1", "Primero"}));
        QCOMPARE(templates(),
                 (QList<QStringList>{{"1", "Cobranza"}, {"2", "Primero"}, {"3", "Segundo"}}));
    }

    void theSideIsStoredAsTheChosenId() {
        // The ids are read from LOOKUP_DEBE_HABER rather than assumed, because COLUMNA stores the
        // id of the chosen side.
        const QString debe = committedValue(
            QStringLiteral("select ID from LOOKUP_DEBE_HABER where DESCRIPCION = 'Debe'"));
        const QString haber = committedValue(
            QStringLiteral("select ID from LOOKUP_DEBE_HABER where DESCRIPCION = 'Haber'"));
        inEditor(Qt::Key_F5, [&](TfrmAsientoModelo* shown) {
            type(QStringLiteral("Pago de IVA"));
            enterGrid();
            QCOMPARE(grid()->focusedColumnName(), colCodigo);
            type(QStringLiteral("210100"));
            press(Qt::Key_Return);
            // The account's name comes from its code: 210100 fills the Cuenta column with "IVA
            // Debito Fiscal", account 7 in the stored line.
            QCOMPARE(grid()->model()->index(0, 1).data().toString(),
                     QStringLiteral("IVA Debito Fiscal"));
            press(Qt::Key_Return);
            type(QStringLiteral("Cancelacion"));
            press(Qt::Key_Return);
            QCOMPARE(grid()->focusedColumnName(), colColumna);
            type(QStringLiteral("de")); // the first letters of the side
            press(Qt::Key_Return);
            // The second line's side from the drop-down: F4, down to "Haber", Enter.
            type(QStringLiteral("110200"));
            press(Qt::Key_Return);
            press(Qt::Key_Return);
            press(Qt::Key_Return);
            press(Qt::Key_F4);
            auto* lookup = qobject_cast<ui::LookupCellEditor*>(grid()->cellEditor());
            QVERIFY(lookup);
            QTRY_VERIFY(lookup->isDroppedDown());
            QCOMPARE(lookup->dropDownList()->window()->width(), 120);
            QTRY_COMPARE(focused(), static_cast<QWidget*>(lookup->dropDownList()));
            // Row 0 is made current so that one Down lands on the second entry of the list,
            // "Haber".
            lookup->dropDownList()->setCurrentIndex(lookup->dropDownList()->model()->index(0, 0));
            press(Qt::Key_Down);
            press(Qt::Key_Return);
            QTRY_VERIFY(!lookup->isDroppedDown());
            QCOMPARE(lookup->text(), QStringLiteral("Haber"));
            press(Qt::Key_Return);
            QCOMPARE(lines()->recordCount(), 3); // a third line was started
            // Esc drops the empty line; the window stays.
            press(Qt::Key_Escape);
            QCOMPARE(lines()->recordCount(), 2);
            QVERIFY(shown->isVisible());
            press(Qt::Key_F6);
        });
        // Account 7 with the side typed as "de", and account 4 with the side chosen in the
        // drop-down; the dropped third line left no row.
        QCOMPARE(templateLines(2),
                 (QList<QStringList>{{"7", "Cancelacion", debe}, {"4", "-", haber}}));
    }

    void agregarMovimientoStartsALineInTheCuentaColumn() {
        m_list->DataSet->locate(QStringLiteral("CONCEPTO"), QStringLiteral("Cobranza"));
        QString caption;
        inEditor(Qt::Key_F6, [&](TfrmAsientoModelo* shown) {
            caption = shown->windowTitle();
            QCOMPARE(shown->edtConcepto->text(), QStringLiteral("Cobranza"));
            QCOMPARE(lines()->recordCount(), 2);
            // F7 and F8 are no keys of this window.
            enterGrid();
            // Unlike a new template, an existing template with lines gets no line started when the
            // grid is entered.
            QCOMPARE(lines()->recordCount(), 2); // the template has lines: none is started
            press(Qt::Key_F7);
            press(Qt::Key_F8);
            QCOMPARE(lines()->recordCount(), 2);
            QCOMPARE(lines()->state(), db::DataSet::State::Browse);
            QTest::mouseClick(shown->btnAgregar, Qt::LeftButton);
            QCOMPARE(lines()->recordCount(), 3);
            QCOMPARE(lines()->state(), db::DataSet::State::Insert);
            // The added line goes at the end (row 2 after two lines), and its cursor starts in
            // Cuenta rather than Código.
            QCOMPARE(lines()->currentRow(), 2);
            QTRY_VERIFY(grid()->hasFocus());
            QCOMPARE(grid()->focusedColumnName(), colCuenta);
            type(QStringLiteral("Ventas"));
            // Leaving the grid neither posts nor cancels the unfinished line.
            shown->edtConcepto->setFocus();
            QTRY_COMPARE(focused(), static_cast<QWidget*>(shown->edtConcepto));
            QCOMPARE(lines()->state(), db::DataSet::State::Insert);
            QCOMPARE(lines()->recordCount(), 3);
            // Typing the account's name chose account 8, although the line was neither posted nor
            // cancelled.
            QCOMPARE(lines()->value(QStringLiteral("REF_CUENTA")).toInt(), 8);
            // Saving posts it: its side is still missing.
            m_messages->expect();
            press(Qt::Key_F6);
            QVERIFY(shown->isVisible());
            // "Eliminar movimiento" drops it at once, then deletes a stored line without a
            // question.
            QTest::mouseClick(shown->btnEliminar, Qt::LeftButton);
            QCOMPARE(lines()->recordCount(), 2);
            lines()->first();
            QTest::mouseClick(shown->btnEliminar, Qt::LeftButton);
            QCOMPARE(lines()->recordCount(), 1);
            press(Qt::Key_F6);
        });
        VERIFY_MESSAGES(*m_messages);
        QCOMPARE(m_messages->texts(),
                 QStringList{QStringLiteral("El campo 'COLUMNA' debe tener un valor.")});
        QCOMPARE(caption, QStringLiteral("Modificando Asiento Modelo"));
        // Only the seed's second line survives: the unposted line was dropped and the first stored
        // line was deleted.
        QCOMPARE(templateLines(1), (QList<QStringList>{{"5", "Aporte", "2"}}));
    }

    void crearDesdeUnAsientoReplacesTheTemplateAndKeepsTheCaption() {
        m_list->DataSet->locate(QStringLiteral("CONCEPTO"), QStringLiteral("Cobranza"));
        QString caption;
        QPointer<TfrmSeleccionarAsiento> picker;
        inEditor(Qt::Key_F6, [&](TfrmAsientoModelo* shown) {
            // End moves past "Cobranza" so the typed text is appended to it.
            press(Qt::Key_End);
            type(QStringLiteral(" cambiada")); // changes that are discarded
            // Cancelling the picker changes nothing.
            whenModal([](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }, shown);
            QTest::mouseClick(shown->btnCrearDesdeAsiento, Qt::LeftButton);
            QVERIFY(showActive(shown));
            QCOMPARE(shown->edtConcepto->text(), QStringLiteral("Cobranza cambiada"));
            // A cancelled picker leaves the edited concept and the same template, id 1.
            QCOMPARE(shown->ModeloActual(), 1);
            // Choosing entry 2 (the second by number) builds a new template from it.
            whenModal(
                [](QDialog* dialog) {
                    QCOMPARE(dialog->windowTitle(), QStringLiteral("Seleccionar Asiento"));
                    press(Qt::Key_Down);
                    press(Qt::Key_Return);
                },
                shown);
            QTest::mouseClick(shown->btnCrearDesdeAsiento, Qt::LeftButton);
            QVERIFY(showActive(shown));
            caption = shown->windowTitle();
            picker = frmSeleccionarAsiento;
            // Two clicks of the button leave a single picker among the editor's children.
            QCOMPARE(shown->findChildren<TfrmSeleccionarAsiento*>().size(), 1);
            QCOMPARE(shown->edtConcepto->text(), QStringLiteral("Venta de contado"));
            // The entry's concept and its type, Ventas, are both carried into the template.
            QCOMPARE(shown->cbxTipoAsiento->currentText(), QStringLiteral("Ventas"));
            QCOMPARE(lines()->recordCount(), 5);
            QCOMPARE(grid()->model()->index(4, 1).data().toString(),
                     QStringLiteral("IVA Debito Fiscal"));
            QCOMPARE(grid()->model()->index(4, 3).data().toString(), QStringLiteral("Haber"));
            QCOMPARE(grid()->model()->index(0, 3).data().toString(), QStringLiteral("Debe"));
            press(Qt::Key_F6);
        });
        QCOMPARE(caption, QStringLiteral("Modificando Asiento Modelo"));
        // The picker is the editor's until the editor goes.
        QVERIFY(picker);
        QCOMPARE(picker->parent(), editor());
        // A new template 2 is saved from the entry; template 1 keeps its concept "Cobranza" and
        // its two lines, so the typed " cambiada" was not saved.
        QCOMPARE(templates(), (QList<QStringList>{{"1", "Cobranza"}, {"2", "Venta de contado"}}));
        QCOMPARE(templateLines(2), (QList<QStringList>{{"3", "Cobro en caja", "1"},
                                                       {"4", "Deposito", "1"},
                                                       {"6", "Saldo a cobrar", "1"},
                                                       {"8", "Venta", "2"},
                                                       {"7", "IVA 21%", "2"}}));
        QCOMPARE(templateLines(1).size(), 2);
        delete m_list;
        // The picker is freed together with the list that owns the editor.
        QVERIFY(!picker);
    }

    void aTemplateOfAnEntryStartsAnEntryThroughF9() {
        // The template, made from the five-line entry and saved.
        inEditor(Qt::Key_F5, [&](TfrmAsientoModelo* shown) {
            whenModal(
                [](QDialog*) {
                    press(Qt::Key_Down);
                    press(Qt::Key_Return);
                },
                shown);
            QTest::mouseClick(shown->btnCrearDesdeAsiento, Qt::LeftButton);
            QVERIFY(showActive(shown));
            press(Qt::Key_F6);
        });
        // Template 2 came from NUEVO_MODELO and went with the discard: this one is 3.
        QCOMPARE(templates().last(), (QStringList{"3", "Venta de contado"}));
        // The entry editor, F9, the template chosen in the picker.
        frmAsiento = new TfrmAsiento(frmMain);
        frmAsiento->NuevoAsiento();
        bool checked = false;
        // Two handlers are nested: the outer one runs inside the entry editor's exec() below, and
        // the inner one answers the template picker that F9 opens from it.
        whenModal([&](QDialog* entryEditor) {
            whenModal(
                [](QDialog* dialog) {
                    auto* picker = qobject_cast<TfrmStandardSeleccionForm*>(dialog);
                    QVERIFY(picker);
                    QVERIFY(picker->DataSet->locate(QStringLiteral("CONCEPTO"),
                                                    QStringLiteral("Venta de contado")));
                    QTest::keyClick(dialog, Qt::Key_F5);
                },
                entryEditor);
            // F9 is sent only once focus is inside the entry editor, so that it goes to that
            // window.
            QTRY_VERIFY(focused() && focused()->window() == entryEditor);
            press(Qt::Key_F9);
            QVERIFY(showActive(entryEditor));
            QVERIFY(frmAsiento->DesdeModelo());
            db::DataSet* entryLines = frmAsiento->dtsMovimientos;
            QStringList shownLines;
            for (int row = 0; row < entryLines->recordCount(); ++row) {
                entryLines->setCurrentRow(row);
                shownLines << entryLines->value(QStringLiteral("REF_CUENTA")).toString() + u'/' +
                                  entryLines->value(QStringLiteral("LEYENDA")).toString() + u'/' +
                                  entryLines->value(QStringLiteral("DEBE")).toString() + u'/' +
                                  entryLines->value(QStringLiteral("HABER")).toString();
            }
            // Each line gets 0.00 on the side its template gave and null on the other: the debit
            // lines become "x/…/0.00/", the credit lines "x/…//0.00".
            QCOMPARE(shownLines,
                     (QStringList{"3/Cobro en caja/0.00/", "4/Deposito/0.00/",
                                  "6/Saldo a cobrar/0.00/", "8/Venta//0.00", "7/IVA 21%//0.00"}));
            QCOMPARE(frmAsiento->edtConcepto->text(), QStringLiteral("Venta de contado"));
            // Amounts typed on two lines; the three left at 0 are purged on saving.
            entryLines->first();
            frmAsiento->grdMovimientos->setFocus();
            frmAsiento->grdMovimientos->setFocusedColumn(
                QStringLiteral("grdMovimientosDBTableViewDEBE"));
            type(QStringLiteral("150"));
            press(Qt::Key_Return);
            // Row 3 is the account 8 line, "Venta"; 150 on each side keeps the entry balanced.
            entryLines->setCurrentRow(3);
            frmAsiento->grdMovimientos->setFocusedColumn(
                QStringLiteral("grdMovimientosDBTableViewHABER"));
            type(QStringLiteral("150"));
            press(Qt::Key_Return);
            checked = true;
            press(Qt::Key_F6);
        });
        // exec() returns after the F6 inside the handler; checked proves the steps ran to their
        // end.
        frmAsiento->exec();
        QVERIFY(checked);
        const QString entry = QString::number(frmAsiento->AsientoActual());
        // -1 stands in for null via coalesce, and reads "-1.00" because of the column's numeric
        // type; only the two lines with amounts remain.
        QCOMPARE(committed(QStringLiteral("select REF_CUENTA, LEYENDA, coalesce(DEBE, -1), "
                                          "coalesce(HABER, -1) from MOVIMIENTOS_ASIENTO where "
                                          "REF_ASIENTO = ") +
                           entry + QStringLiteral(" order by ID_MOVIMIENTO")),
                 (QList<QStringList>{{"3", "Cobro en caja", "150.00", "-1.00"},
                                     {"8", "Venta", "-1.00", "150.00"}}));
        QCOMPARE(committedValue(QStringLiteral("select VALIDO || '/' || CONCEPTO from ASIENTOS "
                                               "where ID_ASIENTO = ") +
                                entry),
                 QStringLiteral("1/Venta de contado"));
    }

    void planCuentasReadsTheAccountsAgain() {
        m_list->DataSet->locate(QStringLiteral("CONCEPTO"), QStringLiteral("Cobranza"));
        QString opened;
        inEditor(Qt::Key_F6, [&](TfrmAsientoModelo* shown) {
            // Another program adds a postable account while the template is open.
            {
                // A separate connection on the fixture's database, so the new account is committed
                // outside the editor's own transaction.
                db::Database other;
                other.setDatabaseName(m_app->path());
                other.open();
                db::Transaction transaction(other);
                transaction.start();
                db::Statement(
                    transaction,
                    QStringLiteral("insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, "
                                   "REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE, "
                                   "SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, "
                                   "NIVEL_AUTO) values (9, 1, null, 4, '420000', 'Otros "
                                   "ingresos', 1, 2, 0, 0, 0)"))
                    .execute();
                transaction.commit();
            }
            // The editor's list of postable accounts was read when it opened, so the new account
            // is not in it yet.
            QVERIFY(!shown->dtsCuentasImputables->locate(QStringLiteral("CODIGO"),
                                                         QStringLiteral("420000")));
            whenModal(
                [&](QDialog* chart) {
                    opened = QString::fromLatin1(chart->metaObject()->className());
                    chart->close();
                },
                shown);
            QTest::mouseClick(shown->btnPlanCuentas, Qt::LeftButton);
            // Opening and closing the chart of accounts reloads the list, and the new account is
            // found.
            QVERIFY(shown->dtsCuentasImputables->locate(QStringLiteral("CODIGO"),
                                                        QStringLiteral("420000")));
            QVERIFY(showActive(shown));
            press(Qt::Key_F12);
        });
        QCOMPARE(opened, QStringLiteral("TfrmCuentas"));
        // The chart window is freed on closing, leaving its global null.
        QVERIFY(!frmCuentas);
    }

    void templatesChangeInAClosedYear() {
        cleanup();
        // The reserved entries and year 1 marked closed; adding, renaming and deleting templates
        // are all expected to go through anyway.
        openList(booksSql() + kReservedEntries +
                 "update EJERCICIOS set CERRADO = 1 where ID_EJERCICIO = 1;\n");
        inEditor(Qt::Key_F5, [](TfrmAsientoModelo*) {
            type(QStringLiteral("En ejercicio cerrado"));
            press(Qt::Key_F6);
        });
        m_list->DataSet->locate(QStringLiteral("CONCEPTO"), QStringLiteral("Cobranza"));
        inEditor(Qt::Key_F6, [](TfrmAsientoModelo* shown) {
            shown->edtConcepto->selectAll();
            type(QStringLiteral("Cobranza 2"));
            press(Qt::Key_F6);
        });
        QCOMPARE(templates(),
                 (QList<QStringList>{{"1", "Cobranza 2"}, {"2", "En ejercicio cerrado"}}));
        m_list->DataSet->locate(QStringLiteral("CONCEPTO"), QStringLiteral("Cobranza 2"));
        QVERIFY(showActive(m_list));
        // F7 asks for confirmation, answered Yes.
        m_messages->expect(ui::MessageButton::Yes);
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F7);
        // The committed rows are read only after the list has been closed.
        m_list->close();
        QCOMPARE(templates(), (QList<QStringList>{{"2", "En ejercicio cerrado"}}));
        // Zero lines: Cobranza's two lines went with it, and the added template had none.
        QCOMPARE(committedValue(QStringLiteral("select count(*) from MOVIMIENTOS_MODELO")),
                 QStringLiteral("0"));
    }

    void modifyOnAnEmptyListDoesNothing() {
        cleanup();
        openList(booksSql() + QStringLiteral("delete from ASIENTOS_MODELO;\n"));
        QVERIFY(listed().isEmpty());
        ModalCloser closer;
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F6);
        // The keypad * is tried besides F6; with no rows, neither key may open the editor.
        QTest::keyClick(m_list->grdGeneric, Qt::Key_Asterisk, Qt::KeypadModifier);
        // The wait gives any dialog time to appear and be recorded by the closer.
        QTest::qWait(100);
        QVERIFY(closer.closed().isEmpty());
        QVERIFY(!editor()->trsAsientosModelo->isActive());
    }

    void theMainWindowOpensTheList() {
        bool shown = false;
        whenModal([&](QDialog* dialog) {
            shown = qobject_cast<TfrmAsientosModelo*>(dialog) != nullptr;
            dialog->close();
        });
        // The main window's action opens the list as a modal dialog, which the handler closes.
        frmMain->actAsientosModelos->trigger();
        QVERIFY(shown);
        // The global is cleared only when the list is freed, hence QTRY.
        QTRY_VERIFY(!frmAsientosModelo);
    }

    void windowsShowWholeAtEachScreenSize_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void windowsShowWholeAtEachScreenSize() {
        QFETCH(QSize, size);
        // Both windows are checked against the main window at each size.
        frmMain->resize(size);
        frmMain->show();
        QVERIFY(QTest::qWaitForWindowExposed(frmMain));
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        QStringList faults;
        m_list->DataSet->locate(QStringLiteral("CONCEPTO"), QStringLiteral("Cobranza"));
        inEditor(Qt::Key_F6, [&](TfrmAsientoModelo* shown) {
            for (QPushButton* button : shown->findChildren<QPushButton*>())
                QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));
            savedGrab(shown, QStringLiteral("template-editor") + suffix);
            // Listed before F12, while the editor is still on screen.
            faults = clipped(shown);
            press(Qt::Key_F12);
        });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        // The list is grabbed after the editor has closed, with the list active again.
        QVERIFY(showActive(m_list));
        savedGrab(m_list, QStringLiteral("template-list") + suffix);
        faults = clipped(m_list);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
};

MARVESTA_TEST_MAIN(tst_AsientosModelo)
#include "tst_AsientosModelo.moc"
