// The entry editor driven by keys over a real database: opening, typing lines, the
// balance, saving and discarding, template mode, and the rules of every cell.

#include "EntryBooks.h"
#include "EntryEditorCells.h"

#include "support/ApplicationTestMain.h"

#include "accounting/framework/WindowFixture.h"

#include "accounting/entries/Asiento.h"
#include "accounting/reports/Mayor.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/CellEditor.h"
#include "platform/ui/DBEdits.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LookupCombo.h"

#include <QLabel>
#include <QScrollBar>

namespace {

const QString colCodigo = QStringLiteral("grdMovimientosDBTableViewREF_CUENTA");
const QString colLeyenda = QStringLiteral("grdMovimientosDBTableViewLEYENDA");
const QString colDebe = QStringLiteral("grdMovimientosDBTableViewDEBE");
const QString colHaber = QStringLiteral("grdMovimientosDBTableViewHABER");

} // namespace

class tst_Asiento : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> m_app;
    std::unique_ptr<MessageRecorder> m_messages;
    TfrmAsiento* editor() const { return frmAsiento; }
    ui::DBGrid* grid() const { return frmAsiento->grdMovimientos; }
    db::DataSet* lines() const { return frmAsiento->dtsMovimientos; }

    QList<QStringList> committed(const QString& sql) const { return m_app->committed(sql); }
    QString committedValue(const QString& sql) const {
        const QList<QStringList> rows = committed(sql);
        return rows.isEmpty() ? QString() : rows.first().value(0);
    }

    void show() {
        QVERIFY(showActive(editor()));
        QTRY_COMPARE(focused(), static_cast<QWidget*>(editor()->edtFecha));
    }

    // From the date box into the grid, through the header, as Enter does.
    void enterGrid() {
        editor()->edtFecha->setFocus();
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        QTRY_VERIFY(grid()->hasFocus() || grid()->cellEditor());
    }

    // The header typed from the date box (date, concept, past the entry type) into the grid.
    void typeHeader(const QString& date, const QString& concepto) {
        type(date);
        press(Qt::Key_Return);
        type(concepto);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        QTRY_VERIFY(grid()->hasFocus() || grid()->cellEditor());
    }

    // One line from its "Código" cell: code, Enter past the name, the legend (an empty one
    // keeps what the cell offers), amounts.
    void typeLine(const QString& code, const QString& legend, const QString& debe,
                  const QString& haber) {
        QCOMPARE(grid()->focusedColumnName(), colCodigo);
        type(code);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        if (!legend.isEmpty())
            type(legend); // over the legend offered, if any
        press(Qt::Key_Return);
        if (!debe.isEmpty())
            type(debe);
        press(Qt::Key_Return);
        if (!haber.isEmpty())
            type(haber);
        press(Qt::Key_Return);
    }

    void focusCell(int row, const QString& column) { focusLineCell(editor(), row, column); }

    // Every line of the open entry, posted or being typed: account, legend, debit, credit.
    QList<QStringList> lineValues() const {
        QList<QStringList> rows;
        for (int row = 0; row < lines()->recordCount(); ++row) {
            QStringList values;
            for (const char* field : {"REF_CUENTA", "LEYENDA", "DEBE", "HABER"}) {
                const db::Value value =
                    lines()->valueAt(row, lines()->field(QString::fromLatin1(field)).index());
                values.append(value.isNull() ? QStringLiteral("-") : value.toString());
            }
            rows.append(values);
        }
        return rows;
    }

    QString saldoShown() const {
        return editor()->lblSaldoValue->isVisible() ? editor()->lblSaldoValue->text() : QString();
    }

private slots:
    void initTestCase() { ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad")); }

    void init() {
        m_app = std::make_unique<WindowFixture>(entryBooksSql());
        m_messages = std::make_unique<MessageRecorder>();
        QVERIFY(!frmAsiento);
        frmAsiento = new TfrmAsiento(frmMain);
    }

    void cleanup() {
        VERIFY_MESSAGES(*m_messages);
        m_messages.reset();
        VERIFY_MESSAGES(m_app->strayMessages());
        m_app.reset(); // the main window takes the editor with it
        QVERIFY(!frmAsiento);
    }

    void captionsHelpAndTheCurrentEntry() {
        QCOMPARE(editor()->AsientoActual(), 0);
        editor()->NuevoAsiento();
        QCOMPARE(editor()->windowTitle(), QStringLiteral("Agregando Asiento.."));
        const int nuevo = editor()->AsientoActual();
        QVERIFY(nuevo > 1);
        QCOMPARE(editor()->edtNumero->text(), QStringLiteral("2"));
        show();
        QString text;
        QVERIFY(editor()->mulHints.textOf(QStringLiteral("btnPlanCuentas"), text));
        QVERIFY(text.startsWith(QStringLiteral("Abre el Plan de Cuentas [F10] \n")));
        QVERIFY(editor()->mulHints.textOf(QStringLiteral("grdMovimientos"), text));
        QVERIFY(text.contains(QStringLiteral("La cuenta y el importe son obligatrorios - En "
                                             "Debe/Haber [SPACE] intercambia valores\n")));
        QVERIFY(editor()->mulHints.textOf(QStringLiteral("btnMayorCuenta"), text));
        QVERIFY(text.startsWith(QStringLiteral("Presenta el Mayor de la Cuenta que se encuentra "
                                               "asignada al Movimiento seleccionado [F11] \n")));
        // Texts are found by tab order: the grid is fifth, the number last of the controls.
        QVERIFY(editor()->mulHints.textAt(4, text));
        QVERIFY(text.startsWith(QStringLiteral("Movimientos del Asiento")));
        QVERIFY(editor()->mulHints.textAt(13, text));
        QCOMPARE(text.section(u'\n', 0, 0), QStringLiteral("Numero del Asiento (no editable)"));
        QCOMPARE(editor()->actAgregarModelo->toolTip(),
                 QStringLiteral("Nuevo asiento desde Modelo"));
        QCOMPARE(editor()->actEliminar->toolTip(), QStringLiteral("Eliminar movimiento"));
        // Cancelling: the id stays the current one, the entry is gone and its number stays a
        // gap (numbers are handed out outside the editor's transaction).
        press(Qt::Key_F12);
        QVERIFY(!editor()->isVisible());
        QCOMPARE(editor()->windowTitle(), QString());
        QCOMPARE(editor()->AsientoActual(), nuevo);
        QCOMPARE(committedValue(QStringLiteral("select count(*) from ASIENTOS")),
                 QStringLiteral("1"));
        editor()->NuevoAsiento();
        QCOMPARE(editor()->edtNumero->text(), QStringLiteral("3"));
        editor()->DescartarAsiento();
        editor()->AbrirAsiento(1);
        QCOMPARE(editor()->windowTitle(), QStringLiteral("Modificando Asiento.."));
        editor()->DescartarAsiento();
        editor()->NuevoAsientoDesdeModelo(1);
        QCOMPARE(editor()->windowTitle(), QStringLiteral("Agregando Asiento a partir de Modelo.."));
        QVERIFY(editor()->DesdeModelo());
        editor()->DescartarAsiento();
        QVERIFY(!editor()->DesdeModelo());
    }

    // The cursor in a cell of the lines: the panel shows the grid's text, whichever way it
    // comes back (the first delay after showing, or a key after the general text).
    void aCellBeingTypedShowsTheGridsHelp() {
        editor()->NuevoAsiento();
        show();
        enterGrid();
        type(QStringLiteral("1101"));
        QVERIFY(grid()->cellEditor());
        QVERIFY(grid()->isAncestorOf(focused()));
        QString gridText;
        QVERIFY(editor()->mulHints.textOf(QStringLiteral("grdMovimientos"), gridText));
        const QString shown = editor()->QuitarSaltoFinal(gridText);
        QVERIFY(shown.startsWith(QStringLiteral("Movimientos del Asiento")));
        editor()->tmrAyudaInicialTimer(); // five seconds after the window showed
        QCOMPARE(editor()->lblAyuda->text(), shown);
        editor()->tmrAyudaFormTimer(); // eight seconds without a key
        QVERIFY(editor()->lblAyuda->text().startsWith(QStringLiteral("Editor de Asiento")));
        type(QStringLiteral("0"));
        QCOMPARE(editor()->lblAyuda->text(), shown);
        QVERIFY(grid()->cellEditor());
    }

    void theBalanceFollowsThePostedLines() {
        editor()->NuevoAsiento();
        show();
        enterGrid();
        QVERIFY(grid()->isAppending());
        typeLine(QStringLiteral("110100"), QStringLiteral("Ingreso"), QStringLiteral("100"), {});
        QCOMPARE(saldoShown(), QStringLiteral("100,00"));
        typeLine(QStringLiteral("300000"), QStringLiteral("Aporte"), {}, QStringLiteral("60"));
        QCOMPARE(saldoShown(), QStringLiteral("40,00"));
        QVERIFY(editor()->lblSaldo->isVisible());
        QCOMPARE(editor()->lblSaldo->text(), QStringLiteral("Saldo :"));
        QVERIFY(editor()->lblSaldoFondo->isVisible());
        QVERIFY(!editor()->Saldado());
        // The labels lie over the footer, left of the Debe sum.
        const QRect debe = grid()->footerCellRect(colDebe);
        QCOMPARE(editor()->lblSaldoFondo->geometry().right() + 1,
                 grid()->mapTo(editor(), debe.topLeft()).x());
        typeLine(QStringLiteral("300000"), QStringLiteral("Aporte"), {}, QStringLiteral("40"));
        QCOMPARE(saldoShown(), QString());
        QVERIFY(editor()->Saldado());
        QCOMPARE(focused(), static_cast<QWidget*>(editor()->btnConfirmarYNuevo));
        QVERIFY(!grid()->isAppending());
        QCOMPARE(lines()->recordCount(), 3);
        QCOMPARE(grid()->footerText(3), QStringLiteral("100,00"));
        // Credits beyond the debits show with a minus sign.
        focusCell(2, colHaber);
        type(QStringLiteral("90,5"));
        press(Qt::Key_Return);
        QTRY_COMPARE(saldoShown(), QStringLiteral("-50,50"));
        QCOMPARE(editor()->CalcularSaldo(), db::Decimal::fromUnits(-5050, 2));
    }

    // The editor deleted (as the main window deletes it when the program ends) while a line
    // cell is being typed: nothing of the new entry is stored.
    void theEditorGoesWithTheFocusInALineCell_data() {
        QTest::addColumn<bool>("inDebe");
        QTest::newRow("account being typed") << false;
        QTest::newRow("amount being typed") << true;
    }
    void theEditorGoesWithTheFocusInALineCell() {
        QFETCH(bool, inDebe);
        editor()->NuevoAsiento();
        show();
        typeHeader(QStringLiteral("15032026"), QStringLiteral("Sin terminar"));
        if (inDebe) {
            type(QStringLiteral("110100"));
            for (int cell = 0; cell < 3; ++cell) // past the account's name and the legend
                press(Qt::Key_Return);
            QCOMPARE(grid()->focusedColumnName(), colDebe);
            type(QStringLiteral("250"));
        } else {
            type(QStringLiteral("1101"));
        }
        QVERIFY(grid()->cellEditor());
        QVERIFY(grid()->cellEditor()->isAncestorOf(focused()) || grid()->cellEditor() == focused());
        delete frmAsiento;
        QVERIFY(!frmAsiento);
        QCOMPARE(committedValue(QStringLiteral("select count(*) from ASIENTOS")),
                 QStringLiteral("1"));
        QCOMPARE(committedValue(QStringLiteral("select count(*) from MOVIMIENTOS_ASIENTO")),
                 QStringLiteral("2"));
    }

    void confirmAndNewSavesAndStartsTheNext() {
        editor()->NuevoAsiento();
        show();
        typeHeader(QStringLiteral("15032026"), QStringLiteral("Venta contado"));
        typeLine(QStringLiteral("110100"), QStringLiteral("Cobro"), QStringLiteral("250"), {});
        typeLine(QStringLiteral("410100"), QStringLiteral("Venta"), {}, QStringLiteral("250"));
        QCOMPARE(focused(), static_cast<QWidget*>(editor()->btnConfirmarYNuevo));
        const int saved = editor()->AsientoActual();
        press(Qt::Key_Return); // confirms the balanced entry and starts the next one
        QCOMPARE(committed(QStringLiteral("select NUMERO, FECHA, CONCEPTO, VALIDO from ASIENTOS "
                                          "where ID_ASIENTO = %1")
                               .arg(saved)),
                 (QList<QStringList>{{"2", "2026-03-15", "Venta contado", "1"}}));
        QCOMPARE(committed(QStringLiteral("select REF_CUENTA, LEYENDA, coalesce(DEBE, 0), "
                                          "coalesce(HABER, 0) from MOVIMIENTOS_ASIENTO where "
                                          "REF_ASIENTO = %1 order by ID_MOVIMIENTO")
                               .arg(saved)),
                 (QList<QStringList>{{"3", "Cobro", "250.00", "0.00"},
                                     {"8", "Venta", "0.00", "250.00"}}));
        QVERIFY(editor()->isVisible());
        QCOMPARE(editor()->windowTitle(), QStringLiteral("Agregando Asiento.."));
        QCOMPARE(editor()->edtNumero->text(), QStringLiteral("3"));
        QVERIFY(editor()->AsientoActual() != saved);
        QTRY_COMPARE(focused(), static_cast<QWidget*>(editor()->edtFecha));
        QCOMPARE(lines()->recordCount(), 0);
        QCOMPARE(editor()->UltimaLeyenda(), QString());
        // An entry without lines balances and is saved valid.
        press(Qt::Key_F6);
        QVERIFY(!editor()->isVisible());
        QCOMPARE(committedValue(QStringLiteral("select VALIDO from ASIENTOS where NUMERO = 3")),
                 QStringLiteral("1"));
    }

    void anUnbalancedEntryIsNotSaved() {
        editor()->NuevoAsiento();
        show();
        enterGrid();
        typeLine(QStringLiteral("110100"), {}, QStringLiteral("10"), {});
        m_messages->expect();
        press(Qt::Key_F6);
        VERIFY_MESSAGES(*m_messages);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Error: El asiento no balancea")});
        QVERIFY(editor()->isVisible());
        QVERIFY(editor()->HayAsientoAbierto());
        QCOMPARE(lines()->recordCount(), 1);
        QCOMPARE(committedValue(QStringLiteral("select count(*) from ASIENTOS")),
                 QStringLiteral("1"));
        // Esc never discards the entry, wherever it is pressed.
        editor()->edtConcepto->setFocus();
        press(Qt::Key_Escape);
        focusCell(0, colLeyenda);
        press(Qt::Key_Escape);
        press(Qt::Key_Escape);
        QVERIFY(editor()->isVisible());
        QVERIFY(editor()->trsAsiento->isActive());
        QCOMPARE(lines()->recordCount(), 1);
        // Closing by the frame discards, as Cancelar does.
        editor()->close();
        QVERIFY(!editor()->HayAsientoAbierto());
        QVERIFY(!editor()->trsAsiento->isActive());
        QCOMPARE(committedValue(QStringLiteral("select count(*) from MOVIMIENTOS_ASIENTO")),
                 QStringLiteral("2"));
    }

    // After "no balancea" the user goes on typing the line that would balance it: none of it
    // lands on a line already typed, and only Agregar [F7] starts a new line.
    void typingAfterARefusedSaveOverwritesNoLine() {
        editor()->NuevoAsiento();
        show();
        enterGrid();
        typeLine(QStringLiteral("110300"), QStringLiteral("Factura 1"), QStringLiteral("100"), {});
        typeLine(QStringLiteral("410100"), QStringLiteral("Ventas"), {}, QStringLiteral("60"));
        const QList<QStringList> typed{{"6", "Factura 1", "100.00", "-"},
                                       {"8", "Ventas", "-", "60.00"}};
        m_messages->expect();
        press(Qt::Key_F6);
        VERIFY_MESSAGES(*m_messages);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Error: El asiento no balancea")});
        QCOMPARE(lineValues(), typed);
        QCOMPARE(focused(), static_cast<QWidget*>(editor()->btnAgregar));

        type(QStringLiteral("110200"));
        QCOMPARE(lineValues(), typed);
        QCOMPARE(lines()->recordCount(), 2);
        press(Qt::Key_Return); // Agregar, as F7: the new line's "Código"
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        type(QStringLiteral("100"));
        press(Qt::Key_Return);
        QCOMPARE(lineValues().mid(0, 2), typed);
        QCOMPARE(lines()->recordCount(), 3);
        QCOMPARE(lineValues().at(2).at(0), QStringLiteral("-"));

        // From F7 on, the balancing line is typed as any other, and the entry saves.
        press(Qt::Key_F7);
        QCOMPARE(grid()->focusedColumnName(), colCodigo);
        typeLine(QStringLiteral("110200"), QStringLiteral("Deposito"), {}, QStringLiteral("40"));
        QCOMPARE(lineValues(),
                 (QList<QStringList>{typed.at(0), typed.at(1), {"4", "Deposito", "-", "40.00"}}));
        press(Qt::Key_F6);
        QVERIFY(!editor()->isVisible());
    }

    // A header the database refuses on saving: its rule's sentence alone, and the focus on
    // the date it names, away from the lines.
    void aDateOutsideTheYearIsRefusedWithItsSentence() {
        editor()->NuevoAsiento();
        show();
        typeHeader(QStringLiteral("15032030"), QStringLiteral("Fuera del ejercicio"));
        typeLine(QStringLiteral("110100"), QStringLiteral("Cobro"), QStringLiteral("250"), {});
        typeLine(QStringLiteral("410100"), QStringLiteral("Venta"), {}, QStringLiteral("250"));
        focusCell(1, colLeyenda); // where a user may stand when pressing F6
        m_messages->expect();
        press(Qt::Key_F6);
        VERIFY_MESSAGES(*m_messages);
        QCOMPARE(m_messages->texts(),
                 QStringList{QStringLiteral("La fecha del asiento debe estar comprendida entre la "
                                            "fecha de inicio y la de fin del ejercicio.")});
        QCOMPARE(m_messages->shown().first().icon, ui::MessageIcon::Error);
        QVERIFY(editor()->isVisible());
        QCOMPARE(focused(), static_cast<QWidget*>(editor()->edtFecha));
        type(QStringLiteral("15032026"));
        QCOMPARE(lineValues(), (QList<QStringList>{{"3", "Cobro", "250.00", "-"},
                                                   {"8", "Venta", "-", "250.00"}}));
        press(Qt::Key_F6);
        QVERIFY(!editor()->isVisible());
        QCOMPARE(committedValue(QStringLiteral("select FECHA from ASIENTOS where CONCEPTO = "
                                               "'Fuera del ejercicio'")),
                 QStringLiteral("2026-03-15"));
    }

    void cancellingAModifiedEntryRestoresIt() {
        editor()->AbrirAsiento(1);
        QCOMPARE(committedValue(QStringLiteral("select VALIDO from ASIENTOS where ID_ASIENTO = 1")),
                 QStringLiteral("1")); // the 0 is written but not committed
        show();
        focusCell(0, colLeyenda);
        type(QStringLiteral("Cambiada"));
        press(Qt::Key_Return);
        press(Qt::Key_F8); // the focused line deleted at once
        QCOMPARE(lines()->recordCount(), 1);
        press(Qt::Key_F12);
        QCOMPARE(committed(QStringLiteral("select VALIDO, CONCEPTO from ASIENTOS")),
                 (QList<QStringList>{{"1", "Aporte inicial"}}));
        QCOMPARE(committed(QStringLiteral("select LEYENDA from MOVIMIENTOS_ASIENTO order by "
                                          "ID_MOVIMIENTO")),
                 (QList<QStringList>{{"Ingreso a caja"}, {"Aporte de capital"}}));
        QCOMPARE(editor()->AsientoActual(), 1);
    }

    void spaceSwapsTheAmounts_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("debe");
        QTest::addColumn<QString>("haber");
        QTest::addColumn<QString>("focusAfter");
        // Entry 1 is a debit of 1000,00 (line 0) and a credit of 1000,00 (line 1).
        QTest::newRow("empty Debe takes the credit") << 1 << colDebe << ""
                                                     << "1000.00"
                                                     << "" << colDebe;
        QTest::newRow("empty Haber takes the debit") << 0 << colHaber << ""
                                                     << ""
                                                     << "1000.00" << colHaber;
        QTest::newRow("typed Debe goes to Haber") << 1 << colDebe << "120,5"
                                                  << ""
                                                  << "120.50" << colHaber;
        QTest::newRow("typed Haber goes to Debe") << 1 << colHaber << "7.25"
                                                  << "7.25"
                                                  << "" << colDebe;
    }
    void spaceSwapsTheAmounts() {
        QFETCH(int, row);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, debe);
        QFETCH(QString, haber);
        QFETCH(QString, focusAfter);
        editor()->AbrirAsiento(1);
        show();
        focusCell(row, column);
        QVERIFY(grid()->cellEditor());
        grid()->cellEditor()->clear(); // the cell's own amount, shown, erased
        if (!typed.isEmpty())
            type(typed);
        press(Qt::Key_Space);
        QVERIFY(lines()->isEditing());
        const auto text = [this](const char* field) {
            const db::Value value = lines()->value(QString::fromLatin1(field));
            return value.isNull() ? QString() : value.toDecimal().toString();
        };
        QCOMPARE(text("DEBE"), debe);
        QCOMPARE(text("HABER"), haber);
        QCOMPARE(grid()->focusedColumnName(), focusAfter);
        // The amounts stay as they are when the cell is left.
        editor()->edtConcepto->setFocus();
        QTRY_VERIFY(!grid()->cellEditor());
        lines()->post();
        QCOMPARE(text("DEBE"), debe);
        QCOMPARE(text("HABER"), haber);
    }

    void enterInAnEmptyHaberReturnsToDebe() {
        editor()->NuevoAsiento();
        show();
        enterGrid();
        type(QStringLiteral("110100"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        press(Qt::Key_Return); // Debe left empty
        QCOMPARE(grid()->focusedColumnName(), colHaber);
        press(Qt::Key_Return); // Haber empty too: back to Debe, nothing appended
        QCOMPARE(grid()->focusedColumnName(), colDebe);
        QCOMPARE(lines()->recordCount(), 1);
        type(QStringLiteral("12.5")); // the point is typed as the decimal comma
        QCOMPARE(grid()->cellEditor()->text(), QStringLiteral("12,5"));
        press(Qt::Key_Return);
        QCOMPARE(lines()->value(QStringLiteral("DEBE")).toDecimal().toString(),
                 QStringLiteral("12.50"));
        press(Qt::Key_Return); // with a debit, Enter in the empty Haber moves on and appends
        QCOMPARE(lines()->recordCount(), 2);
        QCOMPARE(lines()->state(), db::DataSet::State::Insert);
        QCOMPARE(grid()->focusedColumnName(), colCodigo);
        // A point typed in the header stays a point.
        editor()->edtConcepto->setFocus();
        type(QStringLiteral("S.A."));
        QCOMPARE(editor()->edtConcepto->text(), QStringLiteral("S.A."));
    }

    void legendsAreRememberedAndTakenFromTheAccount() {
        editor()->NuevoAsiento();
        show();
        enterGrid();
        // The first line is offered no legend; customers give their debit legend.
        typeLine(QStringLiteral("110300"), QString(), QStringLiteral("121"), {});
        QCOMPARE(lines()->recordCount(), 2);
        QCOMPARE(lines()->valueAt(0, lines()->field(QStringLiteral("LEYENDA")).index()).toString(),
                 QStringLiteral("Factura a cobrar"));
        QCOMPARE(editor()->UltimaLeyenda(), QString()); // a default legend is not remembered
        // A typed legend is remembered and offered to the next new line.
        typeLine(QStringLiteral("410100"), QStringLiteral("Venta mostrador"), {},
                 QStringLiteral("100"));
        QCOMPARE(editor()->UltimaLeyenda(), QStringLiteral("Venta mostrador"));
        type(QStringLiteral("210100"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        QVERIFY(grid()->openCellEditor());
        QCOMPARE(grid()->cellEditor()->text(), QStringLiteral("Venta mostrador"));
        // Cleared, the legend takes the account's credit default when Haber is left.
        grid()->cellEditor()->clear();
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        type(QStringLiteral("21"));
        press(Qt::Key_Return);
        const int leyenda = lines()->field(QStringLiteral("LEYENDA")).index();
        QCOMPARE(lines()->valueAt(2, leyenda).toString(), QStringLiteral("IVA 21%"));
        QCOMPARE(editor()->UltimaLeyenda(), QStringLiteral("Venta mostrador"));
        QVERIFY(editor()->Saldado());
        // An account without a default leaves the legend empty.
        editor()->DescartarAsiento();
        editor()->NuevoAsiento();
        enterGrid();
        typeLine(QStringLiteral("410100"), QString(), {}, QStringLiteral("5"));
        QCOMPARE(lines()->valueAt(0, lines()->field(QStringLiteral("LEYENDA")).index()).toString(),
                 QString());
    }

    void f7AndF8() {
        editor()->AbrirAsiento(1);
        show();
        // F7 while a complete line is typed stores it and starts another ...
        focusCell(1, colHaber);
        press(Qt::Key_F7);
        QCOMPARE(lines()->recordCount(), 3);
        QCOMPARE(lines()->state(), db::DataSet::State::Insert);
        QCOMPARE(grid()->focusedColumnName(), colCodigo);
        type(QStringLiteral("110200"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        type(QStringLiteral("5"));
        press(Qt::Key_F7);
        QCOMPARE(lines()->recordCount(), 4);
        QCOMPARE(saldoShown(), QStringLiteral("5,00"));
        // ... while an incomplete one is dropped.
        type(QStringLiteral("110100"));
        press(Qt::Key_Return);
        press(Qt::Key_F7);
        QCOMPARE(lines()->recordCount(), 4);
        QCOMPARE(lines()->state(), db::DataSet::State::Insert);
        // F8 on a new line drops it; on a stored line deletes it at once.
        press(Qt::Key_F8);
        QCOMPARE(lines()->recordCount(), 3);
        QCOMPARE(lines()->state(), db::DataSet::State::Browse);
        lines()->last();
        press(Qt::Key_F8);
        QCOMPARE(lines()->recordCount(), 2);
        QCOMPARE(saldoShown(), QString());
        press(Qt::Key_F6);
        QCOMPARE(committedValue(QStringLiteral("select count(*) from MOVIMIENTOS_ASIENTO")),
                 QStringLiteral("2"));
        // With no lines F8 does nothing.
        editor()->NuevoAsiento();
        show();
        press(Qt::Key_F8);
        QCOMPARE(lines()->recordCount(), 0);
    }

    void aLineHoldsOneSideAndAtMostNineDigits_data() {
        QTest::addColumn<QString>("debe");
        QTest::addColumn<QString>("haber");
        QTest::addColumn<QString>("message");
        QTest::newRow("both sides") << "10"
                                    << "10"
                                    << "en el Debe y en el Haber a la vez";
        QTest::newRow("debit too large") << "10000000"
                                         << ""
                                         << "El importe del Debe no puede superar 9.999.999,99";
        QTest::newRow("credit too large") << ""
                                          << "25000000,5"
                                          << "El importe del Haber no puede superar 9.999.999,99";
    }
    void aLineHoldsOneSideAndAtMostNineDigits() {
        QFETCH(QString, debe);
        QFETCH(QString, haber);
        QFETCH(QString, message);
        editor()->NuevoAsiento();
        show();
        enterGrid();
        type(QStringLiteral("110100"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        if (!debe.isEmpty())
            type(debe);
        m_messages->expect();
        press(Qt::Key_Return);
        if (!haber.isEmpty()) {
            type(haber);
            press(Qt::Key_Return);
        }
        VERIFY_MESSAGES(*m_messages);
        QVERIFY2(m_messages->texts().value(0).contains(message),
                 qPrintable(m_messages->texts().value(0)));
        QCOMPARE(lines()->state(), db::DataSet::State::Insert); // nothing stored
        QCOMPARE(lines()->recordCount(), 1);
        editor()->DescartarAsiento();
        QCOMPARE(committedValue(QStringLiteral("select count(*) from MOVIMIENTOS_ASIENTO")),
                 QStringLiteral("2"));
    }

    void f11OpensTheLedgerOnTheLinesAccount() {
        editor()->AbrirAsiento(1);
        show();
        focusCell(1, colLeyenda);
        QString shown;
        int preselected = -1;
        whenModal(
            [&](QDialog* ledger) {
                shown = QString::fromLatin1(ledger->metaObject()->className());
                if (auto* mayor = qobject_cast<TfrmMayor*>(ledger))
                    preselected = mayor->IdCuentaPreseleccionada;
                ledger->reject();
            },
            editor());
        press(Qt::Key_F11);
        QTRY_COMPARE(shown, QStringLiteral("TfrmMayor"));
        QCOMPARE(preselected, 5);
        QVERIFY(editor()->HayAsientoAbierto());
        QVERIFY(showActive(editor()));
        press(Qt::Key_F12);
    }

    void anEarlierLineWithBothSidesIsRefusedOnce() {
        editor()->AbrirAsiento(1);
        show();
        focusCell(0, colHaber); // line 0 is a debit
        type(QStringLiteral("5"));
        m_messages->expect();
        press(Qt::Key_Return);
        QTest::qWait(50);
        VERIFY_MESSAGES(*m_messages);
        QCOMPARE(lines()->currentRow(), 0);
        QVERIFY(lines()->isEditing());
        QCOMPARE(grid()->currentIndex().row(), 0);
        // Moved to the other side with Space, the line goes on.
        grid()->setFocusedColumn(colDebe);
        QVERIFY(grid()->cellEditor());
        grid()->cellEditor()->clear();
        press(Qt::Key_Space);
        QCOMPARE(lines()->value(QStringLiteral("DEBE")).toDecimal().toString(),
                 QStringLiteral("5.00"));
        QVERIFY(lines()->value(QStringLiteral("HABER")).isNull());
        press(Qt::Key_F12);
    }

    void templateModePurgesZeroLinesAndJumpsToAmounts() {
        editor()->NuevoAsientoDesdeModelo(1);
        show();
        QCOMPARE(lines()->recordCount(), 2);
        QCOMPARE(editor()->edtConcepto->text(), QStringLiteral("Cobranza"));
        // Entering the grid lands on the first line's amount; a typed amount and Enter twice
        // lead to the next line's amount cell.
        enterGrid();
        QCOMPARE(grid()->focusedColumnName(), colDebe);
        type(QStringLiteral("100"));
        press(Qt::Key_Return);
        QCOMPARE(grid()->focusedColumnName(), colHaber);
        press(Qt::Key_Return);
        QCOMPARE(lines()->currentRow(), 1);
        QCOMPARE(grid()->focusedColumnName(), colHaber);
        QVERIFY(grid()->isAppending()); // a balancing post does not stop appending here
        // Unbalanced: the zero line is deleted inside the transaction, the entry stays.
        m_messages->expect();
        press(Qt::Key_Escape);
        press(Qt::Key_F6);
        VERIFY_MESSAGES(*m_messages);
        QCOMPARE(lines()->recordCount(), 1);
        QVERIFY(editor()->HayAsientoAbierto());
        // Cancelling brings nothing back to the database: the new entry is gone whole.
        press(Qt::Key_F12);
        QCOMPARE(committedValue(QStringLiteral("select count(*) from ASIENTOS")),
                 QStringLiteral("1"));

        // Balanced: the amounts typed stay; an entry left all at 0 is saved without lines.
        editor()->NuevoAsientoDesdeModelo(1);
        show();
        enterGrid();
        type(QStringLiteral("100"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        type(QStringLiteral("100"));
        press(Qt::Key_Return);
        press(Qt::Key_F6);
        const QString saved = QString::number(editor()->AsientoActual());
        QCOMPARE(
            committed(QStringLiteral("select REF_CUENTA, coalesce(DEBE, -1), coalesce(HABER, -1) "
                                     "from MOVIMIENTOS_ASIENTO where REF_ASIENTO = ") +
                      saved + QStringLiteral(" order by ID_MOVIMIENTO")),
            (QList<QStringList>{{"3", "100.00", "-1.00"}, {"5", "-1.00", "100.00"}}));
        editor()->NuevoAsientoDesdeModelo(1);
        show();
        press(Qt::Key_F6);
        QCOMPARE(committedValue(QStringLiteral("select count(*) from MOVIMIENTOS_ASIENTO where "
                                               "REF_ASIENTO = %1")
                                    .arg(editor()->AsientoActual())),
                 QStringLiteral("0"));
        QCOMPARE(committedValue(QStringLiteral("select VALIDO from ASIENTOS where ID_ASIENTO = %1")
                                    .arg(editor()->AsientoActual())),
                 QStringLiteral("1"));
    }

    void f9ReplacesTheEntryWithATemplate() {
        editor()->AbrirAsiento(1);
        show();
        focusCell(0, colLeyenda);
        type(QStringLiteral("Cambiada"));
        press(Qt::Key_Return);
        // Cancelling the picker changes nothing ...
        whenModal([](QDialog* picker) { QTest::keyClick(picker, Qt::Key_F12); }, editor());
        press(Qt::Key_F9);
        QVERIFY(showActive(editor()));
        QCOMPARE(editor()->AsientoActual(), 1);
        QCOMPARE(editor()->windowTitle(), QStringLiteral("Modificando Asiento.."));
        // ... choosing a template discards the entry's changes and starts a new entry.
        whenModal([](QDialog* picker) { QTest::keyClick(picker, Qt::Key_F5); }, editor());
        press(Qt::Key_F9);
        QVERIFY(showActive(editor()));
        QCOMPARE(editor()->windowTitle(), QStringLiteral("Agregando Asiento a partir de Modelo.."));
        QVERIFY(editor()->AsientoActual() > 1);
        QCOMPARE(lines()->recordCount(), 2);
        QTRY_COMPARE(focused(), static_cast<QWidget*>(editor()->edtFecha));
        QCOMPARE(committedValue(QStringLiteral("select LEYENDA from MOVIMIENTOS_ASIENTO where "
                                               "ID_MOVIMIENTO = 1")),
                 QStringLiteral("Ingreso a caja"));
        press(Qt::Key_F12);
    }

    void aFailedOpenLeavesTheEditorIdle() {
        // An id that is gone creates nothing and says so.
        try {
            editor()->AbrirAsiento(999);
            QFAIL("an entry that does not exist was opened");
        } catch (const os::Error& error) {
            QVERIFY(error.message().contains(QStringLiteral("ya no existe")));
        }
        QVERIFY(!editor()->HayAsientoAbierto());
        QVERIFY(!editor()->trsAsiento->isActive());
        QCOMPARE(editor()->windowTitle(), QString());
        QCOMPARE(committedValue(QStringLiteral("select count(*) from ASIENTOS")),
                 QStringLiteral("1"));
        // An entry of another year's rules: the date rule refuses the header post.
        editor()->NuevoAsiento();
        QCOMPARE(editor()->edtNumero->text(), QStringLiteral("2"));
        // A second open while one is showing neither switches nor saves it.
        show();
        enterGrid();
        type(QStringLiteral("110100"));
        press(Qt::Key_Return);
        const int abierto = editor()->AsientoActual();
        try {
            editor()->AbrirAsiento(1);
            QFAIL("a second entry was opened");
        } catch (const os::Error& error) {
            QVERIFY(
                error.message().contains(QStringLiteral("ya tiene abierto el asiento número 2")));
        }
        QCOMPARE(editor()->AsientoActual(), abierto);
        QVERIFY(lines()->isEditing());
        QCOMPARE(committedValue(QStringLiteral("select count(*) from ASIENTOS")),
                 QStringLiteral("1"));
        // The date the database refuses is shown, and the entry stays open to mend it.
        editor()->edtFecha->setFocus();
        editor()->edtFecha->selectAll();
        type(QStringLiteral("01012030"));
        m_messages->expect();
        press(Qt::Key_F6);
        VERIFY_MESSAGES(*m_messages);
        QVERIFY2(
            m_messages->texts().value(0).contains(QStringLiteral("comprendida entre la fecha")),
            qPrintable(m_messages->texts().value(0)));
        QVERIFY(editor()->HayAsientoAbierto());
        QVERIFY(editor()->isVisible());
        press(Qt::Key_F12);
    }

    // Every control lies inside the window, above the help panel, clear of the others, and
    // its caption fits it; the grid's columns fit the grid. MARVESTA_GRAB_DIR set: the
    // window is also saved there as a picture.
    void theLayoutFits() {
        editor()->AbrirAsiento(1);
        show();
        focusCell(1, colHaber);
        type(QStringLiteral("5")); // unbalanced: the balance labels show
        press(Qt::Key_Return);
        QTRY_VERIFY(editor()->lblSaldoValue->isVisible());
        const QRect panel = editor()->lblAyuda->geometry();
        QList<QWidget*> controls;
        for (QWidget* w : editor()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisible() || w == editor()->lblAyuda ||
                w->objectName() == QLatin1String("shpBordeAyuda") ||
                w->objectName().startsWith(QLatin1String("lblSaldo")))
                continue;
            QVERIFY2(editor()->rect().contains(w->geometry()), qPrintable(w->objectName()));
            QVERIFY2(!w->geometry().intersects(panel), qPrintable(w->objectName()));
            for (QWidget* other : std::as_const(controls))
                QVERIFY2(!w->geometry().intersects(other->geometry()),
                         qPrintable(w->objectName() + QStringLiteral(" / ") + other->objectName()));
            controls.append(w);
            if (auto* label = qobject_cast<QLabel*>(w))
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                         qPrintable(label->objectName()));
        }
        int columns = 0;
        for (int c = 0; c < grid()->columns().size(); ++c)
            columns += grid()->columnWidth(c);
        QVERIFY(columns <= grid()->viewport()->width());
        QVERIFY(grid()->horizontalScrollBar()->maximum() == 0);
        // The balance sits in the footer, inside the grid.
        QVERIFY(grid()->geometry().contains(editor()->lblSaldoFondo->geometry()));
        QVERIFY(editor()->lblSaldoValue->fontMetrics().horizontalAdvance(
                    QStringLiteral("-9.999.999,99")) <= editor()->lblSaldoValue->width());
        const QString folder = qEnvironmentVariable("MARVESTA_GRAB_DIR");
        if (!folder.isEmpty())
            QVERIFY(editor()->grab().save(folder + QStringLiteral("/asiento.png")));
        press(Qt::Key_F12);
    }

    // A bookkeeper types a month's sales invoices, with VAT, from the keyboard alone:
    // ten invoices of three lines each in one entry, then saves it.
    void thirtyLinesOfSalesWithVatFromTheKeyboard() {
        editor()->NuevoAsiento();
        show();
        type(QStringLiteral("31012026"));
        press(Qt::Key_Return);
        type(QStringLiteral("Ventas de enero"));
        press(Qt::Key_Return);
        type(QStringLiteral("1"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        QTRY_VERIFY(grid()->hasFocus() || grid()->cellEditor());
        qint64 total = 0;
        for (int factura = 1; factura <= 10; ++factura) {
            const qint64 neto = 1000 + 37 * factura; // in pesos
            const qint64 iva = neto * 21;            // in cents: 21 %
            const qint64 bruto = neto * 100 + iva;   // in cents
            const auto pesos = [](qint64 cents) {
                return QStringLiteral("%1.%2")
                    .arg(cents / 100)
                    .arg(cents % 100, 2, 10, QChar(u'0'));
            };
            typeLine(QStringLiteral("110300"), QStringLiteral("Factura A-%1").arg(factura),
                     pesos(bruto), {});
            // The invoice's legend is offered to its other lines and kept.
            typeLine(QStringLiteral("410100"), QString(), {}, pesos(neto * 100));
            typeLine(QStringLiteral("210100"), QString(), {}, pesos(iva));
            total += bruto;
            if (factura < 10) {
                QCOMPARE(focused(), static_cast<QWidget*>(editor()->btnConfirmarYNuevo));
                press(Qt::Key_F7); // balanced: the next invoice starts with F7
            }
        }
        QCOMPARE(lines()->recordCount(), 30);
        QVERIFY(editor()->Saldado());
        QCOMPARE(focused(), static_cast<QWidget*>(editor()->btnConfirmarYNuevo));
        const int saved = editor()->AsientoActual();
        press(Qt::Key_F6);
        QVERIFY(!editor()->isVisible());
        QCOMPARE(committed(QStringLiteral("select count(*), sum(DEBE), sum(HABER), count(DEBE), "
                                          "count(distinct LEYENDA) from MOVIMIENTOS_ASIENTO where "
                                          "REF_ASIENTO = %1")
                               .arg(saved)),
                 (QList<QStringList>{{"30", db::Decimal::fromUnits(total, 2).toString(),
                                      db::Decimal::fromUnits(total, 2).toString(), "10", "10"}}));
        QCOMPARE(committed(QStringLiteral("select CONCEPTO, REF_TIPO_ASIENTO, VALIDO, FECHA from "
                                          "ASIENTOS where ID_ASIENTO = %1")
                               .arg(saved)),
                 (QList<QStringList>{{"Ventas de enero", "1", "1", "2026-01-31"}}));
    }
};

MARVESTA_TEST_MAIN(tst_Asiento)
#include "tst_Asiento.moc"
