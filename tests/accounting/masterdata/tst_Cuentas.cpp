/*
 * Each test rebuilds the database from seed() and opens the chart over frmMain, also storing it in
 * the global frmCuentas. It then drives the tree, the modal account editor, its lookup boxes and
 * the F8 preview with keys and clicks. What the user sees is read from the tree through
 * treeLines() and from the data set through value(). What reached the database is read through
 * accounts() and codes(), which show only committed rows. The test name and the data tag can
 * change the seed, so a data row can start with an empty chart or with the code check off.
 * inEditor and printedCodes wrap the modal windows, so a test only says what happens inside them.
 */
#include "support/ApplicationTestMain.h"
#include "support/Keys.h"
#include "support/SampleData.h"
#include "support/WindowInput.h"

#include "accounting/framework/ReportHostFixture.h"

#include "accounting/framework/Previsualizar.h"
#include "accounting/masterdata/Cuenta.h"
#include "accounting/masterdata/Cuentas.h"
#include "accounting/masterdata/InformePlanCuentas.h"
#include "platform/db/DataSet.h"
#include "platform/report/Document.h"
#include "platform/report/Preview.h"
#include "platform/ui/DBEdits.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/TreeList.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>

// The chart of accounts window and the account editor, driven by keys and typed text over
// the sample books plus a summarising account 110300 with a postable child 110301 whose
// usual balance differs from its parent's.
class tst_Cuentas : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> m_app;
    // QPointer, because closing the chart frees it; some tests wait for that with
    // QTRY_VERIFY(!m_list).
    QPointer<TfrmCuentas> m_list;

    static QString seed() {
        QString sql = sampleBooksSql() + QStringLiteral(R"(
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
  values (6, 1, 2, 1, '110300', 'Bancos del Sur', 0, 1, 0, 0, 0);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
  values (7, 1, 6, 1, '110301', 'Banco Austral', 1, 2, 0, 0, 0);
set generator GEN_CUENTAS_ID to 7;
)");
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // seed() runs in init, when the current function and data tag are already set.
        // emptyChartGivesNoDefaults and every row whose tag begins with "empty chart" start with
        // no accounts.
        if (QLatin1String(QTest::currentTestFunction()) ==
                QLatin1String("emptyChartGivesNoDefaults") ||
            tag.startsWith(QLatin1String("empty chart")))
            sql += QStringLiteral(
                "delete from MOVIMIENTOS_ASIENTO; delete from ASIENTOS; delete from CUENTAS;\n");
        // Rows tagged "check off" turn off the code check of year 1; the code box then takes 8
        // characters instead of 6.
        if (tag.contains(QLatin1String("check off")))
            sql += QStringLiteral(
                "update EJERCICIOS set VERIFICA_CODIGO_CUENTAS = 0 where ID_EJERCICIO = 1;\n");
        return sql;
    }

    // Committed rows in code order, nulls shown as <null>, in these columns: code, name, parent
    // id, level, postable flag, chapter and usual balance.
    QList<QStringList> accounts() const {
        return m_app->committed(
            QStringLiteral("select CODIGO, DESCRIPCION, REF_PADRE, NIVEL_AUTO, IMPUTABLE, "
                           "REF_CAPITULO, SALDO_HABITUAL from CUENTAS order by CODIGO"));
    }
    QStringList codes() const {
        QStringList found;
        for (const QStringList& row : accounts())
            found.append(row.first());
        return found;
    }

    db::DataSet* cuentas() const { return m_list->dtsCuentas; }
    // Reads the current row of the chart's data set. While the editor is open, that is the row
    // being edited.
    QString value(const char* field) const {
        const db::Value v = cuentas()->value(QString::fromLatin1(field));
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    void select(const QString& code) { QVERIFY(cuentas()->locate(QStringLiteral("CODIGO"), code)); }

    // Codes shown by the tree, depth first, each indented by its depth.
    QStringList treeLines(const QModelIndex& parent = {}, int depth = 0) const {
        QStringList lines;
        const QAbstractItemModel* model = m_list->treCuentas->model();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex node = model->index(row, 0, parent);
            // Column 1 holds the code. Depth 2 adds four spaces, as in "    110300".
            lines << QString(depth * 2, u' ') + model->index(row, 1, parent).data().toString();
            lines << treeLines(node, depth + 1);
        }
        return lines;
    }

    // Opens the editor with a key of the chart window and runs what the user does in it.
    void inEditor(int key, std::function<void(TfrmCuenta*)> action,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        bool ran = false;
        whenModal(
            [&](QDialog* editor) {
                action(static_cast<TfrmCuenta*>(editor));
                ran = true;
                // A check that failed inside the editor returned early: close it all the same.
                if (editor->isVisible())
                    editor->reject();
            },
            m_list);
        // The key opens the editor, and the handler above runs before this click returns.
        QTest::keyClick(m_list->treCuentas, Qt::Key(key), modifiers);
        // Fails if the key opened no editor.
        QVERIFY(ran);
        // A window system hands the activation back to the chart as its modal window
        // closes; the offscreen one does not, and the next keys would go nowhere.
        QVERIFY(showActive(m_list));
    }

    // The codes of the printed chart as F8 previews it, read once every page is there (none
    // when no preview came).
    QStringList printedCodes() {
        QStringList printed;
        // Reads every page of the finished preview, not only the first, then closes it with
        // Escape.
        whenPreviewComplete([&](TfrmPrevisualizar* preview) {
            for (const report::Page& page : preview->QRPrinter->pageList().pages)
                for (const report::PageItem& item : page.items)
                    if (item.name == QLatin1String("txtCodigo"))
                        printed << item.text;
            keyOnWindow(preview, Qt::Key_Escape);
        });
        QTest::keyClick(m_list->treCuentas, Qt::Key_F8);
        // Makes the chart active again, as inEditor does, so the following keys reach the tree.
        showActive(m_list);
        return printed;
    }

    // Where the user's keys go in the editor: the control with the focus, or the open list
    // of a lookup box ("cbxCapitulo list").
    static QString keyboardAt(TfrmCuenta* editor) {
        QWidget* widget = focused();
        // An open list has the focus in its own view rather than in the box, so the focused widget
        // is checked against the view of each box.
        for (ui::DBLookupCombo* combo : editor->findChildren<ui::DBLookupCombo*>())
            if (widget && widget == combo->view() && widget->isVisible())
                return combo->objectName() + QStringLiteral(" list");
        return widget ? widget->objectName() : QStringLiteral("<none>");
    }

    // Types the code (after what the box holds) and the name of an account into the editor,
    // and ticks off "Imputable" for a summarising one.
    static void typeAccount(TfrmCuenta* editor, const QString& code, const QString& name,
                            bool summarising = false) {
        // The typed code goes after any prefix the editor put in the box. Tab then pads it to full
        // length, as codeCompletion shows.
        QTest::keyClicks(editor->edtCodigo, code);
        QTest::keyClick(editor->edtCodigo, Qt::Key_Tab);
        QTest::keyClicks(editor->edtDescripcion, name);
        QTest::keyClick(editor->edtDescripcion, Qt::Key_Tab);
        // Space toggles chkImputable, which starts ticked on a new account.
        if (summarising)
            QTest::keyClick(editor->chkImputable, Qt::Key_Space);
    }

private slots:
    void initTestCase() {
        ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad"));
        // The preview handler is process-wide, so it is installed only when none is set yet.
        if (!report::previewHandler())
            report::setPreviewHandler(std::make_unique<TQRCustomPreviewInterface>());
    }

    void init() {
        m_app = std::make_unique<WindowFixture>(seed());
        m_list = new TfrmCuentas(frmMain);
        frmCuentas = m_list;
        QVERIFY(showActive(m_list));
        // The chart opens with the focus on its tree, so an Enter does not close it.
        QCOMPARE(m_list->focusWidget(), static_cast<QWidget*>(m_list->treCuentas));
    }

    void cleanup() {
        VERIFY_MESSAGES(m_app->strayMessages());
        delete m_list;
        m_app.reset();
    }

    void opensFullyExpandedWithTheAccountsAsATree() {
        QCOMPARE(m_list->windowTitle(), QStringLiteral("Plan de Cuentas"));
        // The indent shows depth: 110301 sits under 110300, which sits under 110000.
        QCOMPARE(treeLines(), (QStringList{"100000", "  110000", "    110100", "    110200",
                                           "    110300", "      110301", "300000"}));
        ui::DBTreeList* tree = m_list->treCuentas;
        // Every parent node starts expanded, not only the top one.
        for (const QModelIndex& node : tree->treeModel()->parentNodes())
            QVERIFY(tree->isExpanded(node));
        QCOMPARE(tree->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Descripción"));
        QCOMPARE(tree->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Código"));
        QCOMPARE(tree->columnWidth(0), 350);
        QCOMPARE(tree->columnWidth(1), 89);
        QCOMPARE(tree->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(frmCuenta);
        QCOMPARE(frmCuenta->edtCodigo->maxLength(), 6); // the year checks codes of 6
        // The editor works on the chart's own data set, so value() reads what the editor changes.
        QCOMPARE(frmCuenta->GetDataSet(), cuentas());
    }

    void commandsKeysAndHelpTexts() {
        const QList<std::tuple<QAction*, QString, QKeySequence>> expected = {
            {m_list->actAgregar, "Agregar", QKeySequence(Qt::Key_F5)},
            {m_list->actModificar, "Modificar", QKeySequence(Qt::Key_F6)},
            {m_list->actEliminar, "Eliminar", QKeySequence(Qt::Key_F7)},
            {m_list->actListar, "Listar", QKeySequence(Qt::Key_F8)},
            {m_list->actActualizar, "Actualizar", QKeySequence(Qt::Key_F10)},
            {m_list->actExpandirTodo, "Expandir Todo", QKeySequence(Qt::CTRL | Qt::Key_E)},
            {m_list->actContraerTodo, "Contraer Todo", QKeySequence(Qt::CTRL | Qt::Key_C)},
            {m_list->actCerrar, "Cerrar", QKeySequence(Qt::Key_F12)},
        };
        for (const auto& [action, hint, key] : expected) {
            QCOMPARE(action->toolTip(), hint);
            QCOMPARE(action->shortcut(), key);
        }
        QCOMPARE(m_list->btnExpandirTodo->size(), QSize(45, 45));
        // Tab order puts the tree first; the expand button is 5th and the close button 7th.
        QCOMPARE(TfrmBasicHelpForm::TabOrderOf(m_list->treCuentas), 0);
        QCOMPARE(TfrmBasicHelpForm::TabOrderOf(m_list->btnExpandirTodo), 5);
        QCOMPARE(TfrmBasicHelpForm::TabOrderOf(m_list->btnCerrar), 7);
        QString text;
        // The hint at index 5 is the expand button's, matching its tab order.
        QVERIFY(m_list->mulHints.textAt(5, text));
        QVERIFY(text.startsWith(
            QStringLiteral("Abre la jerarquía del árbol del Plan de Cuentas [CTRL+E]\n")));
        // The hint named "form" describes the whole window and its keys.
        QVERIFY(m_list->mulHints.textOf(QStringLiteral("form"), text));
        QCOMPARE(
            text,
            QStringLiteral(
                "Plan de Cuentas del Ejercicio Actual\n"
                "Agregar [+] o [F5] - Modificar [*] o [F6] - Eliminar [-] o [F7] - Listar [F8]\n"
                "Expandir Todo [CTRL+E] - Contraer Todo [CTRL+C] - Cerrar [F12] o [ESC]\n"
                "Actualizar (RED) [F10]\n"));
    }

    void ctrlCCollapsesAndCtrlEExpandsEveryNode() {
        ui::DBTreeList* tree = m_list->treCuentas;
        const QList<QModelIndex> parents = tree->treeModel()->parentNodes();
        // Three parents: 100000, 110000 and 110300.
        QCOMPARE(parents.size(), 3);
        QTest::keyClick(tree, Qt::Key_C, Qt::ControlModifier);
        for (const QModelIndex& node : parents)
            QVERIFY(!tree->isExpanded(node));
        QTest::keyClick(tree, Qt::Key_E, Qt::ControlModifier);
        for (const QModelIndex& node : parents)
            QVERIFY(tree->isExpanded(node));
        // The collapse button does what Ctrl+C does.
        QTest::mouseClick(m_list->btnContraerTodo, Qt::LeftButton);
        QVERIFY(!tree->isExpanded(parents.first()));
    }

    void treeAndChartFollowEachOther() {
        ui::DBTreeList* tree = m_list->treCuentas;
        // Moving the data set moves the tree's current row.
        select(QStringLiteral("110301"));
        QCOMPARE(tree->currentIndex().siblingAtColumn(1).data().toString(),
                 QStringLiteral("110301"));
        tree->setFocus();
        // Moving in the tree moves the data set the other way round: Up from 110301 reaches
        // 110300, and Home reaches the first row.
        QTest::keyClick(tree, Qt::Key_Up);
        QCOMPARE(value("CODIGO"), QStringLiteral("110300"));
        QTest::keyClick(tree, Qt::Key_Home);
        QCOMPARE(value("CODIGO"), QStringLiteral("100000"));
    }

    void emptyChartGivesNoDefaults() {
        QCOMPARE(m_list->treCuentas->model()->rowCount(), 0);
        MessageRecorder messages;
        QTest::keyClick(m_list->treCuentas, Qt::Key_F6); // nothing to modify or delete
        QTest::keyClick(m_list->treCuentas, Qt::Key_F7);
        VERIFY_MESSAGES(messages);
        QStringList seen;
        // With no account to take defaults from, only fixed values are set: postable 1, the two
        // flags and the level 0, and the current year 1. Code, parent, chapter and balance stay
        // empty or null.
        inEditor(Qt::Key_F5, [&](TfrmCuenta* editor) {
            seen << editor->edtCodigo->text() << value("REF_PADRE") << value("REF_CAPITULO")
                 << value("SALDO_HABITUAL") << value("IMPUTABLE") << value("APERTURA_CENTRO_COSTOS")
                 << value("AJUSTA_INFLACION") << value("NIVEL_AUTO") << value("REF_EJERCICIO");
            QVERIFY(editor->edtCodigo->hasFocus());
            QTest::keyClick(editor, Qt::Key_Escape);
        });
        QCOMPARE(seen, (QStringList{"", "<null>", "<null>", "<null>", "1", "0", "0", "0", "1"}));
    }

    // Each row names the selected account and what a new account gets from it. A summarising
    // account becomes the parent, and a postable one passes on its own parent. The code prefix is
    // the parent's code without its trailing zeros, so 110300 gives "1103". Chapter and balance
    // match the selected account: 110301 gives balance 2, although its parent 110300 has 1.
    void newAccountDefaults_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("parentCode");
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("balance");
        QTest::newRow("summarising 110000") << "110000"
                                            << "11"
                                            << "110000"
                                            << "1"
                                            << "1";
        QTest::newRow("postable under 110300") << "110301"
                                               << "1103"
                                               << "110300"
                                               << "1"
                                               << "2";
        QTest::newRow("postable under 110000") << "110100"
                                               << "11"
                                               << "110000"
                                               << "1"
                                               << "1";
        QTest::newRow("summarising top level") << "100000"
                                               << "1"
                                               << "100000"
                                               << "1"
                                               << "1";
        QTest::newRow("postable top level") << "300000"
                                            << ""
                                            << ""
                                            << "3"
                                            << "2";
    }
    void newAccountDefaults() {
        QFETCH(QString, selected);
        QFETCH(QString, code);
        QFETCH(QString, parentCode);
        QFETCH(QString, chapter);
        QFETCH(QString, balance);
        select(selected);
        QString shownCode, shownParent, caption;
        int caret = -1;
        bool selection = true;
        QString continued;
        QStringList values;
        inEditor(Qt::Key_F5, [&](TfrmCuenta* editor) {
            caption = editor->windowTitle();
            shownCode = editor->edtCodigo->text();
            caret = editor->edtCodigo->cursorPosition();
            selection = editor->edtCodigo->hasSelectedText();
            shownParent = editor->cbxSumarizaCodigo->currentText();
            values << value("REF_CAPITULO") << value("SALDO_HABITUAL")
                   << editor->cbxCodigoCapitulo->currentText();
            // Typing goes on after the prefix, because the caret sits at its end with nothing
            // selected.
            QTest::keyClicks(editor->edtCodigo, QStringLiteral("9"));
            continued = editor->edtCodigo->text();
            QTest::keyClick(editor, Qt::Key_F12);
        });
        QCOMPARE(caption, QStringLiteral("Agregando.."));
        QCOMPARE(values, (QStringList{chapter, balance, chapter}));
        QCOMPARE(shownCode, code);
        QCOMPARE(shownParent, parentCode);
        QCOMPARE(caret, int(code.size()));
        QVERIFY(!selection);
        QCOMPARE(continued, code + u'9'); // typing goes on after the prefix
        QCOMPARE(cuentas()->state(), db::DataSet::State::Browse);
        // F12 cancelled the insert, so the data set keeps its seven rows.
        QCOMPARE(cuentas()->recordCount(), 7);
    }

    // Tab pads a short code with zeros to six digits: "3101" becomes "310100", and an empty box
    // becomes "000000". With the check on, the box takes only six characters, so a seventh is
    // dropped. With it off, the box takes eight, so all seven typed characters stay.
    void codeCompletion_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("short code padded") << "3101"
                                           << "310100";
        QTest::newRow("empty box becomes zeros") << ""
                                                 << "000000";
        QTest::newRow("full length kept") << "310000"
                                          << "310000";
        QTest::newRow("check on limits typing") << "3100001"
                                                << "310000";
        QTest::newRow("check off keeps longer code") << "3100001"
                                                     << "3100001";
    }
    void codeCompletion() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        select(QStringLiteral("300000")); // no prefix
        QString shown;
        int maxLength = 0;
        inEditor(Qt::Key_F5, [&](TfrmCuenta* editor) {
            maxLength = editor->edtCodigo->maxLength();
            QTest::keyClicks(editor->edtCodigo, typed);
            QTest::keyClick(editor->edtCodigo, Qt::Key_Tab);
            QVERIFY(editor->edtDescripcion->hasFocus());
            shown = editor->edtCodigo->text();
            // The padded code is already in the row before any confirm.
            QCOMPARE(value("CODIGO"), stored);
            QTest::keyClicks(editor->edtDescripcion, QStringLiteral("Reservas"));
            QTest::keyClick(editor, Qt::Key_F6);
        });
        // Eight only in the row whose tag turns the code check off.
        QCOMPARE(maxLength,
                 QString::fromLatin1(QTest::currentDataTag()).contains("check off") ? 8 : 6);
        QCOMPARE(shown, stored);
        QVERIFY(codes().contains(stored)); // Confirmar commits at once
    }

    void chapterDecidesTheCostCentreOpening() {
        select(QStringLiteral("110200"));
        QList<bool> enabled;
        QStringList stored;
        inEditor(Qt::Key_F6, [&](TfrmCuenta* editor) {
            QCOMPARE(editor->windowTitle(), QStringLiteral("Modificando.."));
            // In chapter 1 the cost-centre box of 110200 is enabled.
            enabled << editor->chkAperturaCentrosCostos->isEnabled();
            editor->chkAperturaCentrosCostos->setFocus();
            QTest::keyClick(editor->chkAperturaCentrosCostos, Qt::Key_Space);
            stored << value("APERTURA_CENTRO_COSTOS");
            editor->cbxCodigoCapitulo->setFocus();
            // Typing 3 in the chapter code box picks chapter 3, which clears and disables the
            // cost-centre opening.
            QTest::keyClicks(editor->cbxCodigoCapitulo, QStringLiteral("3"));
            stored << value("REF_CAPITULO") << editor->cbxCapitulo->currentText()
                   << value("APERTURA_CENTRO_COSTOS");
            enabled << editor->chkAperturaCentrosCostos->isEnabled()
                    << editor->chkAperturaCentrosCostos->isChecked();
            QTest::keyClick(editor->cbxCodigoCapitulo, Qt::Key_Home); // back to chapter 1
            // Back in chapter 1 the box is enabled again, but the value that was cleared stays 0.
            stored << value("REF_CAPITULO") << value("APERTURA_CENTRO_COSTOS");
            enabled << editor->chkAperturaCentrosCostos->isEnabled()
                    << editor->chkAperturaCentrosCostos->isChecked();
            QTest::keyClick(editor, Qt::Key_F12);
        });
        QCOMPARE(stored, (QStringList{"1", "3", "Patrimonio Neto", "0", "1", "0"}));
        QCOMPARE(enabled, (QList<bool>{true, false, false, true, false}));
    }

    void modifyingAnAccountOfAnotherChapterShowsTheBoxDisabled() {
        select(QStringLiteral("300000"));
        bool enabled = true;
        // Keypad * opens 300000, an account of chapter 3, for modifying.
        inEditor(
            Qt::Key_Asterisk,
            [&](TfrmCuenta* editor) {
                enabled = editor->chkAperturaCentrosCostos->isEnabled();
                QTest::keyClick(editor, Qt::Key_Escape);
            },
            Qt::KeypadModifier);
        QVERIFY(!enabled);
    }

    void choosingAParentCodeCopiesItsChapterAndBalance() {
        select(QStringLiteral("300000")); // chapter 3, Acreedor, no parent
        QStringList seen;
        inEditor(
            Qt::Key_Plus,
            [&](TfrmCuenta* editor) {
                // "1104" with no prefix; leaving the box pads it to 110400.
                QTest::keyClicks(editor->edtCodigo, QStringLiteral("1104"));
                QTest::keyClick(editor->edtCodigo, Qt::Key_Tab);
                QTest::keyClicks(editor->edtDescripcion, QStringLiteral("Valores"));
                QTest::keyClick(editor->edtDescripcion, Qt::Key_Tab);
                // Tab from chkImputable enters the parent code box, which is empty here.
                QTest::keyClick(editor->chkImputable, Qt::Key_Tab);
                // Entering the parent code combo with no parent opens its list.
                ui::DBLookupCombo* combo = editor->cbxSumarizaCodigo;
                QVERIFY(combo->hasFocus() || combo->view()->isVisible());
                QTRY_VERIFY(combo->view()->isVisible());
                QCOMPARE(combo->view()->model()->columnCount(), 2);
                // After the empty choice of a top-level account.
                QCOMPARE(combo->view()->model()->index(2, 1).data().toString(),
                         QStringLiteral("Caja y Bancos"));
                // Row 0 is the empty choice and row 1 is 100000, so row 2 is 110000.
                combo->view()->setCurrentIndex(combo->view()->model()->index(2, 0));
                QTest::keyClick(combo->view(), Qt::Key_Return);
                QTRY_VERIFY(!combo->view()->isVisible());
                // Choosing fills the name box at once, but the chapter stays 3 until the box is
                // left.
                seen << combo->currentText() << editor->cbxSumarizaCuenta->currentText()
                     << value("REF_CAPITULO");
                // Leaving the code box copies chapter 1 and usual balance 1 from 110000.
                QTest::keyClick(combo, Qt::Key_Tab);
                seen << value("REF_CAPITULO") << value("SALDO_HABITUAL")
                     << editor->cbxCapitulo->currentText()
                     << editor->cbxSaldoHabitual->currentText();
                QVERIFY(editor->cbxSumarizaCuenta->hasFocus()); // filled: no list opens
                QVERIFY(!editor->cbxSumarizaCuenta->view()->isVisible());
                QTest::keyClick(editor, Qt::Key_F6);
            },
            Qt::KeypadModifier);
        QCOMPARE(seen, (QStringList{"110000", "Caja y Bancos", "3", "1", "1", "Activo", "Deudor"}));
        // Saved with parent id 2 (110000) at level 2.
        QVERIFY(accounts().contains(QStringList({"110400", "Valores", "2", "2", "1", "1", "1"})));
        QVERIFY(treeLines().contains(QStringLiteral("    110400")));
    }

    void leavingTheParentNameComboCopiesNothing() {
        select(QStringLiteral("300000"));
        QString chapter;
        inEditor(Qt::Key_F5, [&](TfrmCuenta* editor) {
            ui::DBLookupCombo* byName = editor->cbxSumarizaCuenta;
            byName->setFocus();
            QTRY_VERIFY(byName->view()->isVisible());
            // Row 1 of the name list is 100000, after the empty choice; the code box then shows it
            // too.
            byName->view()->setCurrentIndex(byName->view()->model()->index(1, 0));
            QTest::keyClick(byName->view(), Qt::Key_Return);
            QTRY_VERIFY(!byName->view()->isVisible());
            QCOMPARE(editor->cbxSumarizaCodigo->currentText(), QStringLiteral("100000"));
            // Unlike leaving the code box, leaving the name box keeps the chapter 3 taken from the
            // selected account.
            QTest::keyClick(byName, Qt::Key_Tab);
            chapter = value("REF_CAPITULO");
            QTest::keyClick(editor, Qt::Key_Escape);
        });
        QCOMPARE(chapter, QStringLiteral("3"));
    }

    // Enter on a check box goes on to the next control; only F5/F6 and the buttons confirm.
    void enterOnACheckBoxNeverConfirms() {
        select(QStringLiteral("110000"));
        QString caption;
        bool stillOpen = false;
        QWidget* focusAfter = nullptr;
        int maxLength = 0;
        inEditor(Qt::Key_F5, [&](TfrmCuenta* editor) {
            // After the prefix "11" of 110000, "4" gives "114", which Tab pads to 114000.
            QTest::keyClicks(editor->edtCodigo, QStringLiteral("4"));
            QTest::keyClick(editor->edtCodigo, Qt::Key_Tab);
            maxLength = editor->edtDescripcion->maxLength();
            QTest::keyClicks(editor->edtDescripcion, QStringLiteral("Cheques"));
            QTest::keyClick(editor->edtDescripcion, Qt::Key_Tab);
            QVERIFY(editor->chkImputable->hasFocus());
            QTest::keyClick(editor->chkImputable, Qt::Key_Return);
            stillOpen = editor->isVisible();
            caption = editor->windowTitle();
            focusAfter = QApplication::focusWidget();
            QCOMPARE(cuentas()->state(), db::DataSet::State::Insert);
            QCOMPARE(editor->edtDescripcion->text(), QStringLiteral("Cheques")); // same row
            QVERIFY(!codes().contains(QStringLiteral("114000")));                // nothing saved
            // Only F6 saves the row.
            QTest::keyClick(editor, Qt::Key_F6);
        });
        QVERIFY(stillOpen);
        QCOMPARE(caption, QStringLiteral("Agregando.."));
        // A check box keeps Enter for itself: the focus stays on it and nothing is confirmed.
        QVERIFY(focusAfter && focusAfter->objectName() == QStringLiteral("chkImputable"));
        QCOMPARE(maxLength, 30); // CUENTAS.DESCRIPCION is VARCHAR(30)
        QVERIFY2(codes().contains(QStringLiteral("114000")), qPrintable(codes().join(u',')));
    }

    void confirmAndNewAfterASummarisingAccountMakesItTheNextParent() {
        select(QStringLiteral("100000"));
        QStringList seen;
        inEditor(Qt::Key_F5, [&](TfrmCuenta* editor) {
            QTest::keyClicks(editor->edtCodigo, QStringLiteral("2")); // "1" + "2"
            QTest::keyClick(editor->edtCodigo, Qt::Key_Tab);
            QTest::keyClicks(editor->edtDescripcion, QStringLiteral("Creditos"));
            QTest::keyClick(editor->edtDescripcion, Qt::Key_Tab);
            QTest::keyClick(editor->chkImputable, Qt::Key_Space); // summarising
            // F5 commits 120000 and starts a new insert in the same editor. Because 120000 is
            // summarising, the new row goes under it: prefix "12", caret after it, postable ticked
            // again.
            QTest::keyClick(editor, Qt::Key_F5);
            seen << editor->windowTitle() << editor->edtCodigo->text()
                 << QString::number(editor->edtCodigo->cursorPosition())
                 << editor->cbxSumarizaCodigo->currentText()
                 << editor->cbxSumarizaCuenta->currentText()
                 << QString::number(editor->chkImputable->isChecked());
            QVERIFY(editor->edtCodigo->hasFocus());
            seen << QString::number(
                codes().contains(QStringLiteral("120000"))); // committed already
            // "12" + "01" pads to 120100.
            QTest::keyClicks(editor->edtCodigo, QStringLiteral("01"));
            QTest::keyClick(editor->edtCodigo, Qt::Key_Tab);
            QTest::keyClicks(editor->edtDescripcion, QStringLiteral("Deudores"));
            QTest::keyClick(editor, Qt::Key_F6);
        });
        QCOMPARE(seen, (QStringList{"Agregando..", "12", "2", "120000", "Creditos", "1", "1"}));
        const QList<QStringList> rows = accounts();
        // 120000 hangs under id 1 (100000) at level 1. 120100 hangs under id 8, the next value
        // after the generator's 7, at level 2.
        QVERIFY(rows.contains(QStringList({"120000", "Creditos", "1", "1", "0", "1", "1"})));
        QVERIFY(rows.contains(QStringList({"120100", "Deudores", "8", "2", "1", "1", "1"})));
        QCOMPARE(treeLines().join(u','),
                 QStringLiteral("100000,  110000,    110100,    110200,    110300,      110301,  "
                                "120000,    120100,300000"));
    }

    void deleteThenCloseIsCommitted() {
        select(QStringLiteral("110200"));
        MessageRecorder messages;
        messages.expect(ui::MessageButton::Yes);
        QTest::keyClick(m_list->treCuentas, Qt::Key_F7);
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.shown().first().text, QStringLiteral("¿Confirma baja?"));
        QCOMPARE(messages.shown().first().defaultButton, ui::MessageButton::No);
        // The tree drops the row at once, while the database still holds it.
        QVERIFY(!treeLines().contains(QStringLiteral("    110200")));
        QVERIFY(codes().contains(QStringLiteral("110200"))); // not yet committed
        // Escape closes the chart, which commits the delete as the chart frees itself.
        QTest::keyClick(m_list->treCuentas, Qt::Key_Escape);
        QTRY_VERIFY(!m_list);
        QVERIFY(!codes().contains(QStringLiteral("110200")));
    }

    void deleteThenConfirmedEditIsCommittedByTheConfirm() {
        select(QStringLiteral("110200"));
        MessageRecorder messages;
        messages.expect(ui::MessageButton::Yes);
        // Keypad - is the other delete key; the delete stays pending until something commits.
        QTest::keyClick(m_list->treCuentas, Qt::Key_Minus, Qt::KeypadModifier);
        VERIFY_MESSAGES(messages);
        select(QStringLiteral("300000"));
        inEditor(Qt::Key_F6, [&](TfrmCuenta* editor) {
            editor->edtDescripcion->selectAll();
            QTest::keyClicks(editor->edtDescripcion, QStringLiteral("Capital"));
            // Confirming the edit also commits the pending delete, without closing the chart.
            QTest::keyClick(editor, Qt::Key_F6);
        });
        QVERIFY(m_list->isVisible());
        QVERIFY(!codes().contains(QStringLiteral("110200")));
        // In code order 300000 comes last.
        QCOMPARE(accounts().last().at(1), QStringLiteral("Capital"));
    }

    void deleteRefusedByTheDatabaseKeepsTheRow() {
        select(QStringLiteral("110100")); // entry lines use it
        MessageRecorder messages;
        // Two messages are expected: the question, answered Yes, and then the database's refusal.
        messages.expect(ui::MessageButton::Yes);
        messages.expect();
        QTest::keyClick(m_list->treCuentas, Qt::Key_F7);
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(messages.shown()[1].icon, ui::MessageIcon::Error);
        QVERIFY2(messages.shown()[1].text.contains(QStringLiteral("FOREIGN KEY")),
                 qPrintable(messages.texts()[1]));
        // The row stays in the data set and stays current.
        QCOMPARE(cuentas()->recordCount(), 7);
        QCOMPARE(value("CODIGO"), QStringLiteral("110100"));
        QVERIFY(treeLines().contains(QStringLiteral("    110100")));
        m_list->close();
        // Closing writes nothing that removes it.
        QVERIFY(codes().contains(QStringLiteral("110100")));
    }

    void deletingASummarisingAccountRemovesItsChildren() {
        select(QStringLiteral("110300"));
        MessageRecorder messages;
        messages.expect(ui::MessageButton::Yes);
        QTest::keyClick(m_list->treCuentas, Qt::Key_F7);
        VERIFY_MESSAGES(messages);
        // 110301 goes with its parent 110300.
        QCOMPARE(treeLines(),
                 (QStringList{"100000", "  110000", "    110100", "    110200", "300000"}));
        // Seven rows minus those two.
        QCOMPARE(cuentas()->recordCount(), 5);
        m_list->close();
        QCOMPARE(codes(), (QStringList{"100000", "110000", "110100", "110200", "300000"}));
    }

    void refusedPostKeepsTheEditorOpen() {
        select(QStringLiteral("300000"));
        MessageRecorder messages;
        messages.expect();
        bool open = false;
        inEditor(Qt::Key_F5, [&](TfrmCuenta* editor) {
            QTest::keyClicks(editor->edtCodigo, QStringLiteral("110100")); // the code exists
            QTest::keyClick(editor->edtCodigo, Qt::Key_Tab);
            QTest::keyClicks(editor->edtDescripcion, QStringLiteral("Repetida"));
            // F6 on a code that already exists is refused with an error, and the editor stays in
            // Insert.
            QTest::keyClick(editor, Qt::Key_F6);
            open = editor->isVisible() && cuentas()->state() == db::DataSet::State::Insert;
            // F12 then cancels, leaving the editor.
            QTest::keyClick(editor, Qt::Key_F12);
        });
        VERIFY_MESSAGES(messages);
        QVERIFY(open);
        QCOMPARE(messages.shown().first().icon, ui::MessageIcon::Error);
        QCOMPARE(cuentas()->recordCount(), 7);
    }

    void refreshReadsTheChartAgain() {
        {
            // Another connection commits 120000 under account id 1; the chart shows it only after
            // F10.
            db::Database other;
            other.setDatabaseName(m_app->path());
            other.open();
            db::Transaction transaction(other);
            transaction.start();
            db::Statement(
                transaction,
                QStringLiteral("insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, "
                               "REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE, SALDO_HABITUAL, "
                               "APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION) values (50, 1, 1, 1, "
                               "'120000', 'Otros', 1, 1, 0, 0)"))
                .execute();
            transaction.commit();
        }
        QTest::keyClick(m_list->treCuentas, Qt::Key_F10);
        QCOMPARE(treeLines().mid(6, 1), QStringList{"  120000"});
    }

    void listarPreviewsThePrintedChart() {
        select(QStringLiteral("110200"));
        QString status, zoom;
        bool isPreview = false;
        // The handler runs inside the preview window that F8 opens.
        whenModal(
            [&](QDialog* preview) {
                isPreview = qobject_cast<TfrmPrevisualizar*>(preview) != nullptr;
                auto* panel = preview->findChild<QLabel*>(QStringLiteral("StatusBarPanel1"));
                // Waits until the status panel reports the single page.
                QTRY_COMPARE(panel->text(), QStringLiteral("Página : 1 de 1"));
                status = panel->text();
                // As the window system delivers them, where a blocked window gets nothing.
                clickOnWindow(preview->findChild<QToolButton*>(QStringLiteral("btnAumentarZoom")));
                zoom = preview->findChild<QLabel*>(QStringLiteral("StatusBarPanel2"))->text();
                keyOnWindow(preview, Qt::Key_Escape);
            },
            m_list);
        QTest::keyClick(m_list->treCuentas, Qt::Key_F8);
        QVERIFY(isPreview);
        QCOMPARE(status, QStringLiteral("Página : 1 de 1"));
        QCOMPARE(zoom, QStringLiteral("Zoom : 125 %"));
        QTRY_VERIFY(!frmInformePlanCuentas);                 // freed after the preview
        QCOMPARE(value("CODIGO"), QStringLiteral("110200")); // the user's row stays current
        QCOMPARE(m_list->treCuentas->currentIndex().siblingAtColumn(1).data().toString(),
                 QStringLiteral("110200"));
    }
    // Rows added and changed in the window stand in the data set where they were entered;
    // the printed chart is in code order all the same, and the user's row stays current.
    void listarPrintsInCodeOrderAfterChangesAndKeepsTheCurrentRow() {
        select(QStringLiteral("300000")); // postable top level: a new account has no parent
        inEditor(Qt::Key_F5, [&](TfrmCuenta* editor) {
            // "2" pads to 200000, a postable top-level account.
            typeAccount(editor, QStringLiteral("2"), QStringLiteral("Pasivo"));
            QTest::keyClick(editor, Qt::Key_F6);
        });
        // 200000 is then made summarising, so the next new accounts go under it.
        select(QStringLiteral("200000"));
        inEditor(Qt::Key_F6, [&](TfrmCuenta* editor) {
            QTest::keyClick(editor->edtCodigo, Qt::Key_Tab);
            QTest::keyClick(editor->edtDescripcion, Qt::Key_Tab);
            QTest::keyClick(editor->chkImputable, Qt::Key_Space); // now summarising
            QTest::keyClick(editor, Qt::Key_F6);
        });
        inEditor(Qt::Key_F5, [&](TfrmCuenta* editor) { // under 200000, code "2" given
            typeAccount(editor, QStringLiteral("2"), QStringLiteral("Deudas"));
            QTest::keyClick(editor, Qt::Key_F5); // the next one under 200000 as well
            // "2" + "1" gives 210000.
            typeAccount(editor, QStringLiteral("1"), QStringLiteral("Cargas"));
            QTest::keyClick(editor, Qt::Key_F6);
        });
        select(QStringLiteral("110200"));
        inEditor(Qt::Key_F6, [&](TfrmCuenta* editor) {
            // Changes the code 110200 to 110050, which sorts before 110100 when printed.
            editor->edtCodigo->selectAll();
            QTest::keyClicks(editor->edtCodigo, QStringLiteral("110050"));
            QTest::keyClick(editor, Qt::Key_F6);
        });
        select(QStringLiteral("300000"));
        inEditor(Qt::Key_F5, [&](TfrmCuenta* editor) {
            // 400000 sorts after 300000.
            typeAccount(editor, QStringLiteral("4"), QStringLiteral("Resultados"));
            QTest::keyClick(editor, Qt::Key_F6);
        });
        // The user's row, which printing must leave current.
        select(QStringLiteral("220000"));
        // The nodes expanded before printing, checked again afterwards.
        const QList<QModelIndex> expanded = m_list->treCuentas->treeModel()->parentNodes();

        // Code order: 110050 comes before 110100, 210000 before 220000 although it was entered
        // later, and 110200 is gone.
        QCOMPARE(printedCodes(),
                 (QStringList{"100000", "110000", "110050", "110100", "110300", "110301", "200000",
                              "210000", "220000", "300000", "400000"}));
        QCOMPARE(value("CODIGO"), QStringLiteral("220000"));
        QCOMPARE(m_list->treCuentas->currentIndex().siblingAtColumn(1).data().toString(),
                 QStringLiteral("220000"));
        for (const QModelIndex& node : expanded)
            QVERIFY(m_list->treCuentas->isExpanded(node));
        QCOMPARE(printedCodes().size(), 11); // the same again from where the user stayed
    }

    // Three keys on each parent box, plus a mouse pick of the empty row in each list. A key of 0
    // picks the mouse path.
    void theParentIsEmptiedForATopLevelAccount_data() {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<int>("key"); // 0: the list's empty choice, by the mouse
        QTest::addColumn<int>("modifiers");
        const QString code = QStringLiteral("cbxSumarizaCodigo");
        const QString name = QStringLiteral("cbxSumarizaCuenta");
        QTest::newRow("Delete on the code") << code << int(Qt::Key_Delete) << 0;
        QTest::newRow("Backspace on the code") << code << int(Qt::Key_Backspace) << 0;
        QTest::newRow("Ctrl+Del on the code")
            << code << int(Qt::Key_Delete) << int(Qt::ControlModifier);
        QTest::newRow("Delete on the name") << name << int(Qt::Key_Delete) << 0;
        QTest::newRow("Backspace on the name") << name << int(Qt::Key_Backspace) << 0;
        QTest::newRow("mouse on the code list") << code << 0 << 0;
        QTest::newRow("mouse on the name list") << name << 0 << 0;
    }
    void theParentIsEmptiedForATopLevelAccount() {
        QFETCH(QString, combo);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        select(QStringLiteral("100000")); // summarising: the new account's parent by default
        QStringList seen;
        inEditor(Qt::Key_F5, [&](TfrmCuenta* editor) {
            seen << editor->cbxSumarizaCodigo->currentText()
                 << editor->cbxSumarizaCuenta->currentText();
            QTest::keyClick(editor->edtCodigo, Qt::Key_Backspace); // the "1" given
            // "2" makes 200000, and the last argument unticks postable.
            typeAccount(editor, QStringLiteral("2"), QStringLiteral("Pasivo"), true);
            QTest::keyClick(editor->chkImputable, Qt::Key_Tab);
            auto* box = editor->findChild<ui::DBLookupCombo*>(combo);
            // The name box is one Tab further on.
            if (box == editor->cbxSumarizaCuenta)
                QTest::keyClick(editor->cbxSumarizaCodigo, Qt::Key_Tab);
            QVERIFY(box->hasFocus());
            QVERIFY(!box->view()->isVisible()); // a parent is there: no list opens
            // Delete, Backspace or Ctrl+Del on the box empties the parent.
            if (key) {
                QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            } else {
                QTest::mouseClick(box, Qt::LeftButton);
                QTRY_VERIFY(box->view()->isVisible());
                QAbstractItemView* list = box->view();
                // Row 0, in the column the box shows, is the empty choice.
                const QModelIndex empty = list->model()->index(0, box->modelColumn());
                QCOMPARE(empty.data().toString(), QString());
                // The list ignores a release that follows its opening press too closely.
                QTest::qWait(QApplication::doubleClickInterval() + 50);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualRect(empty).center());
                QTRY_VERIFY(!list->isVisible());
            }
            seen << editor->cbxSumarizaCodigo->currentText()
                 << editor->cbxSumarizaCuenta->currentText() << value("REF_PADRE");
            QTest::keyClick(editor, Qt::Key_F6);
        });
        // Before: 100000 and its name. After: both boxes empty and REF_PADRE null.
        QCOMPARE(seen, (QStringList{"100000", "Activo", "", "", "<null>"}));
        // Saved at the top: no parent, level 0, summarising, with chapter 1 and balance 1 from
        // 100000.
        QVERIFY2(
            accounts().contains(QStringList({"200000", "Pasivo", "<null>", "0", "0", "1", "1"})),
            qPrintable(codes().join(u',')));
        QCOMPARE(treeLines(), (QStringList{"100000", "  110000", "    110100", "    110200",
                                           "    110300", "      110301", "200000", "300000"}));
    }

    // The database's level rules still judge the parent; after a refusal the editor is
    // there as it was and emptying the parent saves the account at the top.
    void aParentTheLevelRulesRefuseKeepsTheEditorUsable() {
        select(QStringLiteral("110000"));
        MessageRecorder messages;
        messages.expect();
        QStringList seen;
        inEditor(Qt::Key_F6, [&](TfrmCuenta* editor) {
            ui::DBLookupCombo* parent = editor->cbxSumarizaCodigo;
            parent->setFocus();
            QTest::keyClick(parent, Qt::Key_End); // 110300, a sub-account of its own
            seen << parent->currentText() << editor->cbxSumarizaCuenta->currentText();
            // The database refuses. The editor is still open and the row still in Edit.
            QTest::keyClick(editor, Qt::Key_F6);
            seen << QString::number(editor->isVisible())
                 << QString::number(int(cuentas()->state()));
            // Empties the parent after the refusal.
            QTest::keyClick(parent, Qt::Key_Delete);
            seen << value("REF_PADRE");
            // This time the save succeeds and the editor closes.
            QTest::keyClick(editor, Qt::Key_F6);
            seen << QString::number(editor->isVisible());
        });
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.shown().first().icon, ui::MessageIcon::Error);
        QVERIFY2(messages.shown().first().text.contains(
                     QStringLiteral("Una cuenta no puede depender de sí misma ni de una de sus "
                                    "subcuentas.")),
                 qPrintable(messages.texts().first()));
        QCOMPARE(seen,
                 (QStringList{"110300", "Bancos del Sur", "1",
                              QString::number(int(db::DataSet::State::Edit)), "<null>", "0"}));
        QVERIFY(accounts().contains(
            QStringList({"110000", "Caja y Bancos", "<null>", "0", "0", "1", "1"})));
        // 110000 now stands at the top with its subtree, and 100000 has no child left.
        QCOMPARE(treeLines(), (QStringList{"100000", "110000", "  110100", "  110200", "  110300",
                                           "    110301", "300000"}));
    }

    // A new account typed by keys alone, moving on with Tab, or with Enter, where an open
    // list takes Enter for its row and a second Enter moves on. Every lookup box entered
    // empty opens its list; Tab there takes the highlighted row and goes on as well.
    void aTopLevelAccountTypedByKeysOnAnEmptyChart_data() {
        QTest::addColumn<int>("key");
        // Both tags begin with "empty chart", so seed() deletes every account.
        QTest::newRow("empty chart, Tab") << int(Qt::Key_Tab);
        QTest::newRow("empty chart, Enter") << int(Qt::Key_Return);
    }
    void aTopLevelAccountTypedByKeysOnAnEmptyChart() {
        QFETCH(int, key);
        QStringList trail;
        inEditor(Qt::Key_F5, [&](TfrmCuenta* editor) {
            // Sends the key under test and records where the keyboard went.
            const auto moveOn = [&] {
                press(key);
                trail << keyboardAt(editor);
            };
            // With Enter, a first press takes the highlighted row and leaves the focus on the box;
            // the second press moves on. Tab does both at once.
            const auto leaveList = [&] {
                if (key == Qt::Key_Return) { // takes the row and closes the list
                    // The box's name without " list".
                    const QString box = keyboardAt(editor).section(u' ', 0, 0);
                    press(Qt::Key_Return);
                    QCOMPARE(keyboardAt(editor), box);
                }
                moveOn();
            };
            // "1" pads to 100000.
            type(QStringLiteral("1"));
            moveOn();
            type(QStringLiteral("Activo"));
            moveOn();
            if (key == Qt::Key_Return)
                press(Qt::Key_Return); // a check box keeps Enter: Tab leaves it
            press(Qt::Key_Tab);
            trail << keyboardAt(editor);
            leaveList(); // the empty choice: a top-level account
            leaveList(); // the same for the name
            // Picks chapter 1 in the open chapter list.
            type(QStringLiteral("1"));
            leaveList(); // chapter 1
            // The chapter name box is filled now, so no list opens there.
            moveOn();
            type(QStringLiteral("1"));
            leaveList(); // Deudor
            moveOn();
            press(Qt::Key_F6);
            QVERIFY(!editor->isVisible());
        });
        // Each empty box opens its list on entry ("... list"); a box already filled does not.
        QCOMPARE(trail, (QStringList{"edtDescripcion", "chkImputable", "cbxSumarizaCodigo list",
                                     "cbxSumarizaCuenta list", "cbxCodigoCapitulo list",
                                     "cbxCapitulo", "cbxSaldoHabitualCodigo list",
                                     "cbxSaldoHabitual", "edtLeyendaDebe"}));
        // The only account: 100000 at the top, postable, in chapter 1, with balance 1.
        QCOMPARE(accounts(),
                 (QList<QStringList>{{"100000", "Activo", "<null>", "0", "1", "1", "1"}}));
        QCOMPARE(treeLines(), QStringList{"100000"});
    }

    // The parent taken from its open list by the key that moves on brings its chapter and
    // usual balance, as leaving the closed box does.
    void anAccountUnderAParentTypedByKeys_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void anAccountUnderAParentTypedByKeys() {
        QFETCH(int, key);
        select(QStringLiteral("300000")); // chapter 3, Acreedor, no parent
        QStringList trail;
        inEditor(Qt::Key_F5, [&](TfrmCuenta* editor) {
            const auto moveOn = [&] {
                press(key);
                trail << keyboardAt(editor);
            };
            // "1104" pads to 110400.
            type(QStringLiteral("1104"));
            moveOn();
            type(QStringLiteral("Valores"));
            moveOn();
            // Tab from chkImputable enters the empty parent code box, and its list opens.
            press(Qt::Key_Tab);
            trail << keyboardAt(editor);
            press(Qt::Key_Down); // past the empty choice and 100000
            press(Qt::Key_Down);
            // With Enter the row is taken and the list closes, leaving the focus on the box;
            // moveOn then goes on.
            if (key == Qt::Key_Return) {
                press(Qt::Key_Return);
                QCOMPARE(keyboardAt(editor), QStringLiteral("cbxSumarizaCodigo"));
            }
            moveOn();
            // Chapter 1 and balance 1 of 110000 are in the row as soon as the list is left.
            trail << editor->cbxSumarizaCodigo->currentText() << value("REF_CAPITULO")
                  << value("SALDO_HABITUAL");
            for (int box = 0; box < 5; ++box) // filled boxes open no list
                moveOn();
            press(Qt::Key_F6);
            QVERIFY(!editor->isVisible());
        });
        QCOMPARE(trail, (QStringList{"edtDescripcion", "chkImputable", "cbxSumarizaCodigo list",
                                     "cbxSumarizaCuenta", "110000", "1", "1", "cbxCodigoCapitulo",
                                     "cbxCapitulo", "cbxSaldoHabitualCodigo", "cbxSaldoHabitual",
                                     "edtLeyendaDebe"}));
        // Parent id 2 at level 2, the same as when the parent is chosen by mouse.
        QVERIFY2(accounts().contains(QStringList({"110400", "Valores", "2", "2", "1", "1", "1"})),
                 qPrintable(codes().join(u',')));
    }

    // Shift+Tab leaves an open list backwards; going back to an empty parent opens its list
    // again. Esc closes the list, a second Esc cancels the editor: nothing is saved.
    void shiftTabAndEscInTheOpenLists_data() {
        QTest::addColumn<int>("count");
        // The "empty chart" tag makes seed() remove every account; the other row keeps all seven.
        QTest::newRow("empty chart") << 0;
        QTest::newRow("with accounts") << 7;
    }
    void shiftTabAndEscInTheOpenLists() {
        QFETCH(int, count);
        if (count)
            select(QStringLiteral("300000")); // a new account has no parent
        QStringList trail;
        bool closed = false;
        inEditor(Qt::Key_F5, [&](TfrmCuenta* editor) {
            const auto key = [&](int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
                press(k, modifiers);
                trail << keyboardAt(editor);
            };
            type(QStringLiteral("2"));
            key(Qt::Key_Tab);
            type(QStringLiteral("Pasivo"));
            key(Qt::Key_Tab);
            // Tab in the open code list takes the empty choice and enters the name box, which is
            // empty too, so its list opens.
            key(Qt::Key_Tab);
            key(Qt::Key_Tab);
            // Shift+Tab back to the code box, still empty, opens its list again.
            key(Qt::Key_Backtab, Qt::ShiftModifier);
            // One more step back reaches the check box.
            key(Qt::Key_Backtab, Qt::ShiftModifier);
            key(Qt::Key_Tab);
            // The parent is still null after all of this.
            trail << value("REF_PADRE");
            // The first Escape only closes the list and leaves the focus on the box.
            key(Qt::Key_Escape);
            QVERIFY(editor->isVisible());
            // The second Escape cancels the insert.
            press(Qt::Key_Escape);
            closed = !editor->isVisible();
        });
        QCOMPARE(trail,
                 (QStringList{"edtDescripcion", "chkImputable", "cbxSumarizaCodigo list",
                              "cbxSumarizaCuenta list", "cbxSumarizaCodigo list", "chkImputable",
                              "cbxSumarizaCodigo list", "<null>", "cbxSumarizaCodigo"}));
        QVERIFY(closed);
        QCOMPARE(cuentas()->state(), db::DataSet::State::Browse);
        // Neither row added anything.
        QCOMPARE(cuentas()->recordCount(), count);
        QCOMPARE(accounts().size(), count);
    }
};

MARVESTA_TEST_MAIN(tst_Cuentas)
#include "tst_Cuentas.moc"
