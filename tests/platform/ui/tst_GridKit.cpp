/*
 * Tests the editable grid kit as a window uses it, over a real table of entry lines. init builds a
 * fresh sample database, starts one transaction and opens a LinesWindow whose two data sets share
 * that transaction; cleanup destroys them in reverse order. Each test moves the focus into a cell
 * with focusCell, then types and presses keys. It checks three things: the line data set's values,
 * the text the grid's model shows, and the boxes a MessageRecorder catches. Tests that expect no
 * box still end with VERIFY_MESSAGES, so an unexpected box fails them.
 */
#include "support/ApplicationTestMain.h"
#include "support/ConnectedDatabase.h"
#include "support/Keys.h"
#include "support/MessageRecorder.h"
#include "support/SampleData.h"

#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/KeyShortcuts.h"
#include "platform/ui/LookupCombo.h"

#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// A window of the kind the entry editor is: a header box, the lines grid over the lines of
// entry 1 (code and description of the same account field, legend, debit, credit) and a
// button; a key preview types '.' as ',' in the amount columns.
class LinesWindow : public QDialog {
public:
    // Every widget, data set and the data source is parented to the window. Both data sets run on
    // the caller's transaction, so posted lines are visible to statements on it but not committed.
    explicit LinesWindow(db::Transaction& transaction)
        : edtConcepto(new QLineEdit(this))
        , grdMovimientos(new ui::DBGrid(this))
        , btnAgregar(new QPushButton(QStringLiteral("Agregar"), this))
        , dtsCuentas(new db::DataSet(transaction, this))
        , dtsMovimientos(new db::DataSet(transaction, this))
        , srcMovimientos(new ui::DataSource(dtsMovimientos, this)) {
        edtConcepto->setObjectName(QStringLiteral("edtConcepto"));
        grdMovimientos->setObjectName(QStringLiteral("grdMovimientos"));
        // Only imputable accounts, ordered by code. The drop-down's rows and the account chosen
        // for a typed code prefix follow this order.
        dtsCuentas->setSelectSql(QStringLiteral("select ID_CUENTA, CODIGO, DESCRIPCION from "
                                                "CUENTAS where IMPUTABLE = 1 order by CODIGO"));
        // Only entry 1's lines, in id order, so row 0 is the first sample line.
        dtsMovimientos->setSelectSql(QStringLiteral(
            "select * from MOVIMIENTOS_ASIENTO where REF_ASIENTO = 1 order by ID_MOVIMIENTO"));
        dtsMovimientos->setInsertSql(QStringLiteral(
            "insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, "
            "DEBE, "
            "HABER) values (:ID_MOVIMIENTO, :REF_ASIENTO, :REF_CUENTA, :LEYENDA, :DEBE, :HABER)"));
        // Finds the row by its old key, so an update still matches if the key field is changed in
        // the record.
        dtsMovimientos->setModifySql(QStringLiteral(
            "update MOVIMIENTOS_ASIENTO set REF_CUENTA = :REF_CUENTA, LEYENDA = :LEYENDA, "
            "DEBE = :DEBE, HABER = :HABER where ID_MOVIMIENTO = :OLD_ID_MOVIMIENTO"));
        // New lines get their ID_MOVIMIENTO from this generator.
        dtsMovimientos->setKeyGenerator(QStringLiteral("ID_MOVIMIENTO"),
                                        QStringLiteral("GEN_MOVIMIENTOS_ASIENTO_ID"));
        // Every new record belongs to entry 1, so lines appended in the grid match the select
        // above.
        connect(dtsMovimientos, &db::DataSet::newRecord, this,
                [this] { dtsMovimientos->field(QStringLiteral("REF_ASIENTO")).setValue(1); });
        // Opened before the grid's columns are set, so the lookup columns can show codes and names
        // for the loaded lines.
        dtsCuentas->open();
        dtsMovimientos->open();

        // In order: source data set, key field stored in REF_CUENTA, field shown in the cell, the
        // drop-down's columns (caption, field, width) and the drop-down width. The drop-down test
        // checks 80, 220 and 350.
        const ui::GridLookup cuentas{
            dtsCuentas,
            QStringLiteral("ID_CUENTA"),
            QStringLiteral("CODIGO"),
            {{QStringLiteral("Código"), QStringLiteral("CODIGO"), 80},
             {QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), 220}},
            350};
        // A copy differing only in what the cell shows: both columns edit REF_CUENTA, one by code
        // and one by description.
        ui::GridLookup porNombre = cuentas;
        porNombre.displayField = QStringLiteral("DESCRIPCION");
        grdMovimientos->setEditable(true);
        // Two columns share REF_CUENTA and are told apart by name; looking up the field alone
        // returns the first, column 0.
        grdMovimientos->setColumns({
            {.caption = QStringLiteral("Código"),
             .field = QStringLiteral("REF_CUENTA"),
             .width = 85,
             .alignment = Qt::AlignCenter,
             .kind = ui::GridColumn::Kind::Lookup,
             .name = QStringLiteral("grdMovimientosDBTableViewREF_CUENTA"),
             .lookup = cuentas},
            {.caption = QStringLiteral("Cuenta"),
             .field = QStringLiteral("REF_CUENTA"),
             .width = 200,
             .kind = ui::GridColumn::Kind::Lookup,
             .name = QStringLiteral("grdMovimientosDBTableViewREF_CUENTA2"),
             .lookup = porNombre},
            {.caption = QStringLiteral("Leyenda"),
             .field = QStringLiteral("LEYENDA"),
             .width = 250,
             .name = QStringLiteral("grdMovimientosDBTableViewLEYENDA")},
            {.caption = QStringLiteral("Debe"),
             .field = QStringLiteral("DEBE"),
             .width = 80,
             .alignment = Qt::AlignRight | Qt::AlignVCenter,
             .kind = ui::GridColumn::Kind::Amount,
             .name = QStringLiteral("grdMovimientosDBTableViewDEBE"),
             .footerSum = true},
            {.caption = QStringLiteral("Haber"),
             .field = QStringLiteral("HABER"),
             .width = 80,
             .alignment = Qt::AlignRight | Qt::AlignVCenter,
             .kind = ui::GridColumn::Kind::Amount,
             .name = QStringLiteral("grdMovimientosDBTableViewHABER"),
             .footerSum = true},
        });
        grdMovimientos->setDataSource(srcMovimientos);
        grdMovimientos->setFooterVisible(true);
        // With appending on, Enter in the last cell of the last line starts a new line.
        grdMovimientos->setAppending(true);

        // Replaces '.' with ',' only for keys meant for the grid or a widget inside it, such as
        // the cell editor, and only while DEBE or HABER is the focused field. So "12.5" is stored
        // as 12.50, and "1.000,00" reaches the cell as "1,000,00" and is refused.
        new ui::KeyPressPreview(this, [this](ui::PreviewedKey& key) {
            const QString column = grdMovimientos->focusedField();
            const bool inGrid =
                key.receiver() == grdMovimientos || grdMovimientos->isAncestorOf(key.receiver());
            if (key.text() == QLatin1String(".") && inGrid &&
                (column == QLatin1String("DEBE") || column == QLatin1String("HABER")))
                key.replace(Qt::Key_Comma, QStringLiteral(","));
        });

        // The header box comes first, so moving the focus there leaves the grid.
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(edtConcepto);
        layout->addWidget(grdMovimientos);
        layout->addWidget(btnAgregar);
        resize(760, 400);
    }

    QLineEdit* edtConcepto;
    ui::DBGrid* grdMovimientos;
    QPushButton* btnAgregar;
    db::DataSet* dtsCuentas;
    db::DataSet* dtsMovimientos;
    ui::DataSource* srcMovimientos;
};

// Replaces every line with 10000 lines of 0.01 on entry 1, with ids 100 to 10099. Their exact sum
// is 100.00, which a binary floating-point sum would not give. The set term lines let the script
// hold the execute block.
QString tenThousandCentLines() {
    return QStringLiteral(R"(
delete from MOVIMIENTOS_ASIENTO;
set term ^ ;
execute block as
  declare i integer = 0;
begin
  while (i < 10000) do
  begin
    insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER)
      values (100 + :i, 1, 3, 'Centavo', 0.01, null);
    i = i + 1;
  end
end^
set term ; ^
)");
}

} // namespace

// The editable grid kit as a window uses it, over a real table of entry lines and driven by
// keys: lookups, amounts, appending, footer sums, hooks, focus, Esc and selection.
class tst_GridKit : public QObject {
    Q_OBJECT

    std::unique_ptr<ConnectedDatabase> m_db;
    // Started in openWindow and never committed; cleanup drops it after the window.
    std::unique_ptr<db::Transaction> m_transaction;
    std::unique_ptr<LinesWindow> m_window;
    std::unique_ptr<MessageRecorder> m_messages;

    ui::DBGrid* grid() const { return m_window->grdMovimientos; }
    db::DataSet* lines() const { return m_window->dtsMovimientos; }

    // Any extra SQL runs after the sample data. The test waits for the window to be active and
    // puts the focus in the header box, so each test starts with the grid unfocused.
    void openWindow(const QString& extraSql = {}) {
        m_db = std::make_unique<ConnectedDatabase>(sampleBooksSql() + extraSql);
        m_transaction = std::make_unique<db::Transaction>(m_db->database);
        m_transaction->start();
        m_window = std::make_unique<LinesWindow>(*m_transaction);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_window->edtConcepto->setFocus();
        QTRY_VERIFY(m_window->edtConcepto->hasFocus());
    }

    // Focus the grid on a cell of a line (data set row).
    void focusCell(int row, const QString& column) {
        // The grid or its cell editor may take the focus, the latter once alwaysShowEditor opens
        // an editor at once. The row is set on the data set, and the column afterwards.
        grid()->setFocus();
        QTRY_VERIFY(grid()->hasFocus() || grid()->cellEditor());
        lines()->setCurrentRow(row);
        grid()->setFocusedColumn(column);
        QCOMPARE(grid()->focusedColumnName(), column);
    }

private slots:
    // A fresh database, transaction and window for every test, so no test sees another's changes.
    void init() {
        m_messages = std::make_unique<MessageRecorder>();
        openWindow();
    }
    // The window first, because its data sets run on the transaction; the transaction before the
    // database it belongs to.
    void cleanup() {
        m_window.reset();
        m_transaction.reset();
        m_db.reset();
        m_messages.reset();
    }

    // Row 0 of the sample is Caja, code 110100, with a debit of 1000 shown as "1.000,00" and no
    // credit, which shows as an empty cell.
    void columnsAreKnownByTheirOwnNames() {
        QCOMPARE(grid()->columnOf(QStringLiteral("grdMovimientosDBTableViewREF_CUENTA2")), 1);
        QCOMPARE(grid()->columnOf(QStringLiteral("REF_CUENTA")), 0);
        QCOMPARE(grid()->model()->index(0, 0).data().toString(), QStringLiteral("110100"));
        QCOMPARE(grid()->model()->index(0, 1).data().toString(), QStringLiteral("Caja"));
        QCOMPARE(grid()->model()->index(0, 3).data().toString(), QStringLiteral("1.000,00"));
        QCOMPARE(grid()->model()->index(0, 4).data().toString(), QString());
        QStringList changes;
        connect(grid(), &ui::DBGrid::focusedColumnChanged, this,
                [&](const QString& current, const QString&) { changes.append(current); });
        focusCell(0, QStringLiteral("grdMovimientosDBTableViewREF_CUENTA"));
        press(Qt::Key_Right);
        QCOMPARE(grid()->focusedColumnName(),
                 QStringLiteral("grdMovimientosDBTableViewREF_CUENTA2"));
        QCOMPARE(grid()->focusedField(), QStringLiteral("REF_CUENTA"));
        QCOMPARE(changes.last(), QStringLiteral("grdMovimientosDBTableViewREF_CUENTA2"));
        const QRect cell = grid()->visualRect(grid()->model()->index(0, 1));
        // The cell's centre is mapped from viewport to grid coordinates, the frame hitColumn
        // takes.
        QCOMPARE(grid()->hitColumn(grid()->viewport()->mapTo(grid(), cell.center())), 1);
    }

    // "3" matches code 300000 by prefix, and "banco" matches a description.
    void aTypedCodeOrNameStoresTheAccountKey_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("account");
        QTest::addColumn<QString>("code");
        QTest::newRow("code") << "grdMovimientosDBTableViewREF_CUENTA"
                              << "110200" << 4 << "110200";
        QTest::newRow("code prefix") << "grdMovimientosDBTableViewREF_CUENTA"
                                     << "3" << 5 << "300000";
        QTest::newRow("name") << "grdMovimientosDBTableViewREF_CUENTA2"
                              << "banco" << 4 << "110200";
        QTest::newRow("code in name column") << "grdMovimientosDBTableViewREF_CUENTA2"
                                             << "300000" << 5 << "300000";
    }
    // Enter stores the key and moves right. From the name column it lands on the legend; from the
    // code column it lands on the name column.
    void aTypedCodeOrNameStoresTheAccountKey() {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(int, account);
        QFETCH(QString, code);
        focusCell(0, column);
        type(typed);
        QVERIFY(grid()->cellEditor());
        press(Qt::Key_Return);
        QCOMPARE(lines()->value(QStringLiteral("REF_CUENTA")).toInt(), account);
        QCOMPARE(grid()->model()->index(0, 0).data().toString(), code);
        QCOMPARE(grid()->focusedColumnName(),
                 QStringLiteral("grdMovimientosDBTableViewREF_CUENTA2") == column
                     ? QStringLiteral("grdMovimientosDBTableViewLEYENDA")
                     : QStringLiteral("grdMovimientosDBTableViewREF_CUENTA2"));
        VERIFY_MESSAGES(*m_messages);
    }

    // No imputable account matches "999". A box quotes the text, the editor stays open with it,
    // and the line keeps account 3.
    void textNoAccountMatchesIsRefusedAndKept() {
        focusCell(0, QStringLiteral("grdMovimientosDBTableViewREF_CUENTA"));
        type(QStringLiteral("999"));
        m_messages->expect();
        press(Qt::Key_Return);
        VERIFY_MESSAGES(*m_messages);
        QVERIFY(m_messages->texts().value(0).contains(QStringLiteral("'999'")));
        QVERIFY(grid()->cellEditor());
        QCOMPARE(grid()->cellEditor()->text(), QStringLiteral("999"));
        QCOMPARE(lines()->value(QStringLiteral("REF_CUENTA")).toInt(), 3);
    }

    // The grid counts entered and left once each, even though the focus passes to the drop-down
    // list and back.
    void theDropDownPicksTheKeyWithoutLeavingTheGrid() {
        int entered = 0;
        int left = 0;
        connect(grid(), &ui::DBGrid::gridEnter, this, [&] { ++entered; });
        connect(grid(), &ui::DBGrid::gridExit, this, [&] { ++left; });
        focusCell(1, QStringLiteral("grdMovimientosDBTableViewREF_CUENTA2"));
        QCOMPARE(entered, 1);
        press(Qt::Key_F4);
        auto* editor = qobject_cast<ui::LookupCellEditor*>(grid()->cellEditor());
        QVERIFY(editor);
        QTRY_VERIFY(editor->isDroppedDown());
        ui::LookupList* list = editor->dropDownList();
        QCOMPARE(list->model()->columnCount(), 2);
        QCOMPARE(list->columnWidth(0), 80);
        QCOMPARE(list->columnWidth(1), 220);
        QVERIFY(list->isHeaderHidden());
        QCOMPARE(list->window()->width(), 350);
        // Capital Social is current; one up is Banco Nación.
        QCOMPARE(list->currentIndex().row(), 2);
        QTRY_COMPARE(focused(), list);
        press(Qt::Key_Up);
        // The first Return picks from the list and closes it, returning the focus to the editor;
        // the second stores the key.
        press(Qt::Key_Return);
        QTRY_VERIFY(!editor->isDroppedDown());
        QCOMPARE(editor->text(), QStringLiteral("Banco Nación"));
        QCOMPARE(focused(), editor);
        press(Qt::Key_Return);
        QCOMPARE(lines()->value(QStringLiteral("REF_CUENTA")).toInt(), 4);
        // Esc in the drop-down closes only the drop-down; in the cell, only the cell's edit.
        grid()->setFocusedColumn(QStringLiteral("grdMovimientosDBTableViewREF_CUENTA"));
        press(Qt::Key_F4);
        editor = qobject_cast<ui::LookupCellEditor*>(grid()->cellEditor());
        QTRY_VERIFY(editor && editor->isDroppedDown());
        // Down moves in the list, but the Esc that follows drops that move and only closes the
        // list; the editor stays and the stored account is still 4.
        press(Qt::Key_Down);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!editor->isDroppedDown());
        QVERIFY(m_window->isVisible());
        QCOMPARE(grid()->cellEditor(), editor);
        press(Qt::Key_Escape);
        QVERIFY(!grid()->cellEditor());
        QVERIFY(m_window->isVisible());
        QCOMPARE(lines()->value(QStringLiteral("REF_CUENTA")).toInt(), 4);
        QCOMPARE(entered, 1);
        QCOMPARE(left, 0);
        // Only leaving for a widget outside the grid counts as an exit.
        m_window->edtConcepto->setFocus();
        QTRY_COMPARE(left, 1);
        VERIFY_MESSAGES(*m_messages);
    }

    void amountsTakeTheDecimalComma_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("comma") << "12,5"
                               << "12.50";
        QTest::newRow("point through the preview") << "12.5"
                                                   << "12.50";
        QTest::newRow("whole") << "7"
                               << "7.00";
        QTest::newRow("negative") << "-0,25"
                                  << "-0.25";
        QTest::newRow("thousands separator") << "1.000,00"
                                             << "";
        QTest::newRow("two commas") << "1,2,3"
                                    << "";
        QTest::newRow("letters") << "12a"
                                 << "";
    }
    // Row 1's credit is the last cell of the last line, so appending is switched off to keep the
    // checks on row 1 after Enter.
    void amountsTakeTheDecimalComma() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        grid()->setAppending(false);
        focusCell(1, QStringLiteral("grdMovimientosDBTableViewHABER"));
        type(typed);
        if (stored.isEmpty())
            m_messages->expect();
        press(Qt::Key_Return);
        VERIFY_MESSAGES(*m_messages);
        if (stored.isEmpty()) {
            QVERIFY(
                m_messages->texts().value(0).contains(QStringLiteral("no es un importe válido")));
            QVERIFY(grid()->cellEditor());
            // The preview put a comma for each point typed; the cell keeps the rest as typed.
            QCOMPARE(grid()->cellEditor()->text(), QString(typed).replace(u'.', u','));
            // A refused amount leaves the stored credit at its sample 1000.00.
            QCOMPARE(lines()->value(QStringLiteral("HABER")).toDecimal().toString(),
                     QStringLiteral("1000.00"));
        } else {
            QCOMPARE(lines()->value(QStringLiteral("HABER")).toDecimal().toString(), stored);
            QVERIFY(!grid()->cellEditor());
        }
    }

    // The edit format has no thousands separator: 1000 shows as "1000,00", not as "1.000,00".
    void anAmountCellOpensWithItsEditFormat() {
        focusCell(0, QStringLiteral("grdMovimientosDBTableViewDEBE"));
        QVERIFY(grid()->openCellEditor());
        QCOMPARE(grid()->cellEditor()->text(), QStringLiteral("1000,00"));
    }

    // The sample has 2 lines; the typed third makes 3, and appending adds a fourth in insert
    // state.
    void enterAppendsALineOnlyWhileAppendingIsOn_data() {
        QTest::addColumn<bool>("appending");
        QTest::addColumn<bool>("switchedOffAfterPost");
        QTest::addColumn<int>("lineCount");
        QTest::newRow("on") << true << false << 4;
        QTest::newRow("off") << false << false << 3;
        QTest::newRow("switched off after the post") << true << true << 3;
    }
    void enterAppendsALineOnlyWhileAppendingIsOn() {
        QFETCH(bool, appending);
        QFETCH(bool, switchedOffAfterPost);
        QFETCH(int, lineCount);
        grid()->setAppending(appending);
        // The afterPost hook switches appending off after the typed line is posted, so the test
        // checks that the decision to append is taken after the post.
        if (switchedOffAfterPost)
            connect(lines(), &db::DataSet::afterPost, this,
                    [this] { grid()->setAppending(false); });
        focusCell(1, QStringLiteral("grdMovimientosDBTableViewHABER"));
        // append() moves the focus to the first column of the new line.
        lines()->append(); // a third line, typed from its first cell
        QCOMPARE(grid()->focusedColumnName(),
                 QStringLiteral("grdMovimientosDBTableViewREF_CUENTA"));
        type(QStringLiteral("110100"));
        press(Qt::Key_Return);
        press(Qt::Key_Return); // description, as chosen
        type(QStringLiteral("Cobro"));
        press(Qt::Key_Return);
        type(QStringLiteral("5,5"));
        press(Qt::Key_Return);
        // The empty credit is the last cell of the last line: the line is posted, and a new one is
        // started only if appending is still on.
        press(Qt::Key_Return); // Haber left empty: the last cell of the last line
        VERIFY_MESSAGES(*m_messages);
        QCOMPARE(lines()->recordCount(), lineCount);
        const bool appended = lineCount == 4;
        QCOMPARE(lines()->state(),
                 appended ? db::DataSet::State::Insert : db::DataSet::State::Browse);
        QCOMPARE(lines()->currentRow(), appended ? 3 : 2);
        QCOMPARE(grid()->focusedColumnName(),
                 QStringLiteral("grdMovimientosDBTableViewREF_CUENTA"));
        // Read on the same transaction, which sees the posted but uncommitted line; ID above 2
        // excludes the sample lines.
        db::Statement check(
            *m_transaction,
            QStringLiteral("select LEYENDA, DEBE from MOVIMIENTOS_ASIENTO "
                           "where REF_ASIENTO = 1 and REF_CUENTA = 3 and HABER is null "
                           "and ID_MOVIMIENTO > 2"));
        check.execute();
        QVERIFY(check.next());
        QCOMPARE(check.value(QStringLiteral("LEYENDA")).toString(), QStringLiteral("Cobro"));
        QCOMPARE(check.value(QStringLiteral("DEBE")).toDecimal().toString(),
                 QStringLiteral("5.50"));
    }

    // The hook wraps the grid's own key handler. Returning true consumes the key; otherwise the
    // key is passed on to the grid's handler.
    void aHookConsumesEnterInOneColumn() {
        QStringList seen;
        connect(grid(), &ui::DBGrid::cellEditorPrepared, this, [&](ui::CellEditor* editor) {
            seen.append(editor->columnName());
            if (editor->columnName() != QLatin1String("grdMovimientosDBTableViewLEYENDA"))
                return;
            const ui::CellEditor::KeyDownHandler gridOwn = editor->keyDownHandler();
            editor->setKeyDownHandler([gridOwn, editor](QKeyEvent* event) {
                if (event->key() == Qt::Key_Return && editor->text().isEmpty())
                    return true; // an empty legend does not move on
                return gridOwn(event);
            });
        });
        focusCell(0, QStringLiteral("grdMovimientosDBTableViewLEYENDA"));
        type(QStringLiteral("x"));
        press(Qt::Key_Backspace);
        press(Qt::Key_Return);
        QVERIFY(grid()->cellEditor());
        QCOMPARE(grid()->focusedColumnName(), QStringLiteral("grdMovimientosDBTableViewLEYENDA"));
        type(QStringLiteral("Otra"));
        press(Qt::Key_Return); // the grid's own handling, through the hook
        QCOMPARE(grid()->focusedColumnName(), QStringLiteral("grdMovimientosDBTableViewDEBE"));
        QCOMPARE(lines()->value(QStringLiteral("LEYENDA")).toString(), QStringLiteral("Otra"));
        // One preparation only: the blocked Enter kept the same editor, and the move to DEBE
        // opened none.
        QCOMPARE(seen, QStringList{QStringLiteral("grdMovimientosDBTableViewLEYENDA")});
    }

    // Column 3's parser turns "120,5" into 120.50. closeCellEditor(false) drops the debit cell's
    // edit without storing it.
    void aHookMovesTheTypedAmountToTheOtherColumn() {
        // As a window swaps debit and credit on Space: the typed text goes to the other
        // field, the cell's own edit is dropped, and the focus moves there.
        connect(grid(), &ui::DBGrid::cellEditorPrepared, this, [this](ui::CellEditor* editor) {
            if (editor->columnName() != QLatin1String("grdMovimientosDBTableViewDEBE"))
                return;
            const ui::CellEditor::KeyDownHandler gridOwn = editor->keyDownHandler();
            editor->setKeyDownHandler([this, gridOwn, editor](QKeyEvent* event) {
                if (event->key() != Qt::Key_Space || editor->text().isEmpty())
                    return gridOwn(event);
                const db::Value amount = grid()->gridModel()->valueFromText(3, editor->text());
                if (!lines()->isEditing())
                    lines()->edit();
                lines()->field(QStringLiteral("HABER")).setValue(amount);
                lines()->field(QStringLiteral("DEBE")).clear();
                grid()->closeCellEditor(false);
                grid()->setFocusedColumn(QStringLiteral("grdMovimientosDBTableViewHABER"));
                return true;
            });
        });
        focusCell(0, QStringLiteral("grdMovimientosDBTableViewDEBE"));
        // The trailing space is the key the hook acts on, once "120,5" has been typed.
        type(QStringLiteral("120,5 "));
        QVERIFY(!grid()->cellEditor());
        QCOMPARE(grid()->focusedColumnName(), QStringLiteral("grdMovimientosDBTableViewHABER"));
        QVERIFY(lines()->value(QStringLiteral("DEBE")).isNull());
        QCOMPARE(lines()->value(QStringLiteral("HABER")).toDecimal().toString(),
                 QStringLiteral("120.50"));
    }

    // The hook reads HABER before calling the grid's own exit handler. Seeing "3.00" shows that
    // the cell is stored before the exit handler runs.
    void theExitHookSeesTheStoredValue() {
        QString seenOnExit;
        connect(grid(), &ui::DBGrid::cellEditorPrepared, this, [&](ui::CellEditor* editor) {
            const ui::CellEditor::ExitHandler gridOwn = editor->exitHandler();
            editor->setExitHandler([this, gridOwn, &seenOnExit] {
                seenOnExit = lines()->value(QStringLiteral("HABER")).toDecimal().toString();
                gridOwn();
            });
        });
        focusCell(1, QStringLiteral("grdMovimientosDBTableViewHABER"));
        type(QStringLiteral("3"));
        m_window->btnAgregar->setFocus(); // leaving by the focus stores the cell too
        QTRY_COMPARE(seenOnExit, QStringLiteral("3.00"));
        QVERIFY(!grid()->cellEditor());
    }

    // With this on, focusing a cell opens its editor, and Enter opens the next cell's editor.
    void cellsCanOpenTheirEditorAtOnce() {
        grid()->setAlwaysShowEditor(true);
        focusCell(0, QStringLiteral("grdMovimientosDBTableViewLEYENDA"));
        QVERIFY(grid()->cellEditor());
        QCOMPARE(grid()->cellEditor()->text(), QStringLiteral("Ingreso a caja"));
        press(Qt::Key_Return);
        QVERIFY(grid()->cellEditor());
        QCOMPARE(grid()->cellEditor()->columnName(),
                 QStringLiteral("grdMovimientosDBTableViewDEBE"));
        QCOMPARE(focused(), grid()->cellEditor());
        // The typed key replaces the shown "1000,00" instead of adding to it, so 8.00 is stored.
        type(QStringLiteral("8")); // typed over the shown amount
        press(Qt::Key_Return);
        QCOMPARE(lines()->value(QStringLiteral("DEBE")).toDecimal().toString(),
                 QStringLiteral("8.00"));
        QCOMPARE(grid()->cellEditor()->columnName(),
                 QStringLiteral("grdMovimientosDBTableViewHABER"));
        press(Qt::Key_Escape);
        QVERIFY(!grid()->cellEditor());
        QVERIFY(m_window->isVisible());
        // Leaving the grid and coming back opens the focused cell again.
        m_window->edtConcepto->setFocus();
        grid()->setFocus();
        QTRY_VERIFY(grid()->cellEditor());
    }

    // Clicking another row stores the typed text and posts the first line before the current row
    // changes.
    void clickingAnotherLineStoresTheCellWhereItWasTyped() {
        focusCell(0, QStringLiteral("grdMovimientosDBTableViewLEYENDA"));
        type(QStringLiteral("Nueva"));
        const QRect other = grid()->visualRect(grid()->model()->index(1, 2));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, other.center());
        QTRY_COMPARE(lines()->currentRow(), 1);
        QCOMPARE(lines()->state(), db::DataSet::State::Browse); // the first line was posted
        QCOMPARE(grid()->model()->index(0, 2).data().toString(), QStringLiteral("Nueva"));
        QCOMPARE(grid()->model()->index(1, 2).data().toString(),
                 QStringLiteral("Aporte de capital"));
        VERIFY_MESSAGES(*m_messages);
    }

    // Each Esc undoes one level: the cell's edit, then the line's changes, then nothing. The
    // window stays open throughout, and its result stays 0.
    void escNeverClosesTheWindow() {
        focusCell(0, QStringLiteral("grdMovimientosDBTableViewLEYENDA"));
        type(QStringLiteral("Cambiada"));
        press(Qt::Key_Escape); // the cell's edit is abandoned
        QVERIFY(!grid()->cellEditor());
        QVERIFY(m_window->isVisible());
        QCOMPARE(lines()->value(QStringLiteral("LEYENDA")).toString(),
                 QStringLiteral("Ingreso a caja"));
        type(QStringLiteral("Cambiada"));
        press(Qt::Key_Return);
        QCOMPARE(lines()->state(), db::DataSet::State::Edit);
        press(Qt::Key_Escape); // on the grid: the line's changes are dropped
        QCOMPARE(lines()->state(), db::DataSet::State::Browse);
        QCOMPARE(lines()->value(QStringLiteral("LEYENDA")).toString(),
                 QStringLiteral("Ingreso a caja"));
        press(Qt::Key_Escape); // nothing left to abandon
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->result(), 0);
    }

    // A grid (or its whole window) deleted while it or its cell editor has the focus: the
    // focus leaves a grid that is being destroyed, and nothing of the grid may answer it.
    void aGridDeletedWithTheFocusInItGoesQuietly_data() {
        // Three rows delete only the grid and two delete the whole window; typed text is empty
        // when only the grid holds the focus.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("wholeWindow");
        const QString code = QStringLiteral("grdMovimientosDBTableViewREF_CUENTA");
        const QString debe = QStringLiteral("grdMovimientosDBTableViewDEBE");
        QTest::newRow("account being typed, grid deleted") << code << "110" << false;
        QTest::newRow("amount being typed, grid deleted") << debe << "12,5" << false;
        QTest::newRow("grid focused, grid deleted") << debe << "" << false;
        QTest::newRow("account being typed, window deleted") << code << "110" << true;
        QTest::newRow("amount being typed, window deleted") << debe << "12,5" << true;
    }
    // Deleting the whole window leaves no focus widget at all.
    void aGridDeletedWithTheFocusInItGoesQuietly() {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(bool, wholeWindow);
        focusCell(0, column);
        if (!typed.isEmpty()) {
            type(typed);
            QVERIFY(grid()->cellEditor());
            QVERIFY(grid()->isAncestorOf(QApplication::focusWidget()));
        }
        if (wholeWindow) {
            m_window.reset();
            QVERIFY(!QApplication::focusWidget());
            return;
        }
        // The member is cleared so the window holds no pointer to a deleted grid. processEvents
        // delivers the focus changes that the deletion causes.
        delete m_window->grdMovimientos;
        m_window->grdMovimientos = nullptr;
        QCoreApplication::processEvents();
        // Nothing typed reached the line, and the window goes on taking the focus.
        QCOMPARE(lines()->state(), db::DataSet::State::Browse);
        QCOMPARE(lines()->value(QStringLiteral("REF_CUENTA")).toInt(), 3);
        m_window->edtConcepto->setFocus();
        QTRY_VERIFY(m_window->edtConcepto->hasFocus());
    }

    // While unfocused, the grid selects the whole current row (5 columns); focused, it selects a
    // single cell. The row stays 1 after the focus leaves.
    void rowsAreSelectedWhileTheGridHasNoFocus() {
        QVERIFY(grid()->isRowSelection());
        QCOMPARE(grid()->selectionModel()->selectedIndexes().size(), 5);
        focusCell(1, QStringLiteral("grdMovimientosDBTableViewLEYENDA"));
        QVERIFY(!grid()->isRowSelection());
        QCOMPARE(grid()->selectionModel()->selectedIndexes().size(), 1);
        m_window->edtConcepto->setFocus();
        QTRY_VERIFY(grid()->isRowSelection());
        QCOMPARE(grid()->selectionModel()->selectedIndexes().size(), 5);
        QCOMPARE(grid()->selectionModel()->selectedIndexes().first().row(), 1);
        ui::GridStyle inactive{QColor(Qt::darkBlue), QColor(Qt::white)};
        grid()->setInactiveSelectionStyle(inactive);
        QCOMPARE(grid()->palette().color(QPalette::Inactive, QPalette::Highlight),
                 QColor(Qt::darkBlue));
        // Row 1 takes the odd-row colour and row 0 has none, so rows count from 0.
        grid()->setOddRowStyle({QColor(Qt::green), QColor()});
        QCOMPARE(grid()->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(Qt::green));
        QVERIFY(!grid()->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
    }

    // cleanup also drops the recorder, so a new one is made before the window is reopened with the
    // 10000 lines.
    void footerSumsAreExactOverManyLines() {
        cleanup();
        m_messages = std::make_unique<MessageRecorder>();
        openWindow(tenThousandCentLines());
        QCOMPARE(lines()->recordCount(), 10000);
        int changes = 0;
        connect(grid(), &ui::DBGrid::footerChanged, this, [&] { ++changes; });
        QCOMPARE(grid()->footerSum(QStringLiteral("grdMovimientosDBTableViewDEBE")).toString(),
                 QStringLiteral("100.00"));
        QCOMPARE(grid()->footerText(3), QStringLiteral("100,00"));
        QCOMPARE(grid()->footerText(4), QStringLiteral("0,00"));
        // A line typed changes the sum; the footer cells lie under their columns.
        focusCell(9999, QStringLiteral("grdMovimientosDBTableViewDEBE"));
        // The last line's 0.01 debit becomes 1000.01, so the sum goes from 100.00 to 100.00 - 0.01
        // + 1000.01 = 1100.00.
        type(QStringLiteral("1000,01"));
        press(Qt::Key_Return);
        QTRY_COMPARE(grid()->footerText(3), QStringLiteral("1.100,00"));
        QTRY_VERIFY(changes >= 1); // once the event loop runs
        // Looked up by field; its width and left edge match the DEBE column, and it lies below the
        // rows.
        const QRect debe = grid()->footerCellRect(QStringLiteral("DEBE"));
        QCOMPARE(debe.width(), 80);
        QCOMPARE(debe.left(),
                 grid()->viewport()->geometry().left() + grid()->columnViewportPosition(3));
        QVERIFY(debe.top() > grid()->viewport()->geometry().bottom());
        QCOMPARE(grid()->hitTest(debe.center()), ui::DBGrid::HitArea::Footer);
        grid()->setTopRow(500);
        QCOMPARE(grid()->topRow(), 500);
        // With no lines the sums are zero.
        lines()->cancel();
        lines()->close();
        QCOMPARE(grid()->footerText(3), QStringLiteral("0,00"));
        QCOMPARE(grid()->footerSum(QStringLiteral("DEBE")), db::Decimal::fromInteger(0, 2));
    }

    // Two clicks on the code header sort ascending, then descending. Data row 1 is then shown
    // first, while the data set's current row stays 1.
    void sortingWidthsHiddenColumnsAndTheTopRow() {
        grid()->setSortable(true);
        focusCell(1, QStringLiteral("grdMovimientosDBTableViewREF_CUENTA2"));
        // Sorting by code, descending, puts Capital Social (line 2) first: the focus stays on it.
        for (int click = 0; click < 2; ++click)
            QTest::mouseClick(grid()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                              QPoint(grid()->columnViewportPosition(0) + 20, 5));
        QCOMPARE(grid()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(grid()->viewRow(1), 0);
        QCOMPARE(grid()->currentIndex().row(), 0);
        QCOMPARE(lines()->currentRow(), 1);
        grid()->resizeColumnToContents(2);
        const int fit = grid()->columnWidth(2);
        grid()->setColumnWidth(2, 5);
        grid()->bestFitColumns();
        // After a column is squeezed to 5, bestFitColumns gives it 10 more than the width that
        // fits its contents.
        QCOMPARE(grid()->columnWidth(2), fit + 10);
        grid()->setColumnVisible(QStringLiteral("grdMovimientosDBTableViewHABER"), false);
        QVERIFY(grid()->isColumnHidden(4));
        // A hidden column has no footer cell, while the visible DEBE column keeps its footer cell.
        QVERIFY(grid()->footerCellRect(QStringLiteral("HABER")).isNull());
        QVERIFY(!grid()->footerCellRect(QStringLiteral("DEBE")).isNull());
        QCOMPARE(grid()->topRow(), 1);
    }
};

MARVESTA_TEST_MAIN(tst_GridKit)
#include "tst_GridKit.moc"
