/*
 * Each test builds a fresh database from the sample books plus cost centres of two years, then
 * opens the cost-centre list over frmMain and drives it with keys and mouse clicks. The editors
 * are modal, so whenModal registers what happens inside an editor before the key that opens it is
 * sent. Results are read from the grid and also through committed(), which shows only committed
 * rows, so a test can tell a posted change from one written when the list closes. cleanup fails on
 * any message that no test expected, before it frees the list and the database.
 */
#include "support/ApplicationTestMain.h"
#include "support/SampleData.h"

#include "accounting/framework/WindowFixture.h"

#include "accounting/masterdata/CentroCosto.h"
#include "accounting/masterdata/CentrosCostos.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/KeyShortcuts.h"

#include <QHeaderView>
#include <QLineEdit>

// The cost-centre list and its editor, and with them what every standard list and record
// editor does: add, confirm and new, modify, cancel, delete, refresh and commit on close.
class tst_CentrosCostos : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> m_app;
    // QPointer, so a list that frees itself on close reads as null instead of dangling; the
    // closing tests wait on exactly that.
    QPointer<TfrmCentrosCostos> m_list;

    // Year 2 and its centre 3 exist only to show that the list filters by the current year. With
    // the generator at 3, the next centre key is 4.
    static QString seed() {
        return sampleBooksSql() + QStringLiteral(R"(
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,
  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (2, 1, 'Ejercicio 2025', '2025-01-01', '2025-12-31', 1, 1, 6, 1);
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (1, 1, 'Administracion');
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (2, 1, 'Ventas');
insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (3, 2, 'Del otro ejercicio');
set generator GEN_CENTROS_COSTOS_ID to 3;
)");
    }

    // Rows as text in key order, so a newly added centre comes last.
    QList<QStringList> centres() const {
        return m_app->committed(QStringLiteral("select ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION "
                                               "from CENTROS_COSTOS order by ID_CENTRO_COSTO"));
    }

    QLineEdit* descripcion(QDialog* editor) { return child<QLineEdit>(editor, "edtDescripcion"); }

    // Opens the editor with a key of the list and types a description, then ends it with a key.
    void addWith(int listKey, const QString& text, int editorKey,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QVERIFY(showActive(m_list)); // back from an editor the list is active again only later
        // Registered before the key click at the end of the method, which opens the modal editor
        // and returns only after the handler has closed it.
        whenModal(
            [&](QDialog* editor) {
                QTest::keyClicks(descripcion(editor), text);
                QTest::keyClick(editor, Qt::Key(editorKey));
            },
            m_list);
        QTest::keyClick(m_list->grdGeneric, Qt::Key(listKey), modifiers);
    }

private slots:
    // The delete question's caption is compared with this title.
    void initTestCase() { ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad")); }

    void init() {
        m_app = std::make_unique<WindowFixture>(seed());
        // Year 1 of the seed is the current year, the one whose centres the list must show.
        QCOMPARE(dtaSource->IdEjercicioActual, 1);
        m_list = new TfrmCentrosCostos(frmMain);
        QVERIFY(showActive(m_list));
        // A list opens with the focus in its grid, so Up and Down move at once.
        QCOMPARE(m_list->focusWidget(), static_cast<QWidget*>(m_list->grdGeneric));
    }

    void cleanup() {
        VERIFY_MESSAGES(m_app->strayMessages());
        delete m_list;
        m_app.reset();
    }

    void listsTheCurrentYearsCentresOnly() {
        QCOMPARE(m_list->windowTitle(), QStringLiteral("Centros de Costo"));
        // Two rows, because centre 3 belongs to year 2 and is left out.
        QCOMPARE(m_list->grdGeneric->model()->rowCount(), 2);
        QCOMPARE(m_list->grdGeneric->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Descripción"));
        QCOMPARE(m_list->grdGeneric->columnWidth(0), 350);
        QStringList shown;
        for (int row = 0; row < 2; ++row)
            shown.append(m_list->grdGeneric->model()->index(row, 0).data().toString());
        // Sorted, because the test checks the names and not the order of the grid's rows.
        shown.sort();
        QCOMPARE(shown, (QStringList{QStringLiteral("Administracion"), QStringLiteral("Ventas")}));
        QVERIFY(frmCentroCosto);
        // The list's editor is the global frmCentroCosto, whose visibility other tests check.
        QCOMPARE(m_list->frmEdicion.data(), static_cast<TfrmEditForm*>(frmCentroCosto.data()));
    }

    void addedRowBelongsToTheCurrentYearAndIsCommittedOnClose() {
        QString caption;
        whenModal(
            [&](QDialog* editor) {
                caption = editor->windowTitle();
                QTest::keyClicks(descripcion(editor), QStringLiteral("Produccion"));
                QTest::keyClick(editor, Qt::Key_F6);
            },
            m_list);
        // F5 opens the editor for a new row; the handler above runs inside this click and confirms
        // with F6.
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F5);
        QCOMPARE(caption, QStringLiteral("Agregando.."));
        QVERIFY(!frmCentroCosto->isVisible());
        QCOMPARE(m_list->DataSet->state(), db::DataSet::State::Browse);
        QCOMPARE(m_list->grdGeneric->model()->rowCount(), 3);
        QCOMPARE(m_list->focusWidget(), static_cast<QWidget*>(m_list->grdGeneric));
        QCOMPARE(centres().size(), 3); // posted, not yet committed
        m_list->close();
        QVERIFY(!m_list || !m_list->isVisible());
        // Key 4 comes from the generator set to 3 in the seed, and REF_EJERCICIO 1 from the
        // current year.
        QCOMPARE(centres().last(), (QStringList{"4", "1", "Produccion"}));
    }

    void confirmAndNewKeepsTheEditorOpenOnANewRow() {
        QStringList seen;
        whenModal(
            [&](QDialog* editor) {
                QTest::keyClicks(descripcion(editor), QStringLiteral("Primero"));
                // F5 inside the editor confirms and starts another insert in the same open editor.
                // The recorded title, empty text, Insert state and visibility show this.
                QTest::keyClick(editor, Qt::Key_F5);
                seen << editor->windowTitle() << descripcion(editor)->text()
                     << QString::number(int(m_list->DataSet->state()))
                     << QString::number(editor->isVisible());
                QVERIFY(descripcion(editor)->hasFocus());
                QTest::keyClicks(descripcion(editor), QStringLiteral("Segundo"));
                QTest::keyClick(editor, Qt::Key_F6);
            },
            m_list);
        // Keypad + is the list's other add key.
        QTest::keyClick(m_list->grdGeneric, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(seen, (QStringList{"Agregando..", "",
                                    QString::number(int(db::DataSet::State::Insert)), "1"}));
        QVERIFY(showActive(m_list));
        // Escape closes the list, which writes both rows, keyed 4 and 5 in the order they were
        // entered.
        QTest::keyClick(m_list->grdGeneric, Qt::Key_Escape);
        QCOMPARE(centres().mid(3),
                 (QList<QStringList>{{"4", "1", "Primero"}, {"5", "1", "Segundo"}}));
    }

    void modifyOffersNoConfirmAndNew() {
        // Makes centre 2 current, so the editor opens on it.
        m_list->DataSet->locate(QStringLiteral("DESCRIPCION"), QStringLiteral("Ventas"));
        QString caption;
        bool stillOpenAfterF5 = false;
        whenModal(
            [&](QDialog* editor) {
                caption = editor->windowTitle();
                QCOMPARE(descripcion(editor)->text(), QStringLiteral("Ventas"));
                QVERIFY(!child<QWidget>(editor, "btnConfirmarYNuevo")->isVisible());
                QTest::keyClick(editor, Qt::Key_F5); // does nothing while modifying
                stillOpenAfterF5 =
                    editor->isVisible() && m_list->DataSet->state() == db::DataSet::State::Edit;
                descripcion(editor)->selectAll();
                QTest::keyClicks(descripcion(editor), QStringLiteral("Comercial"));
                QTest::keyClick(editor, Qt::Key_F6);
            },
            m_list);
        // Keypad * opens the editor to modify the current row.
        QTest::keyClick(m_list->grdGeneric, Qt::Key_Asterisk, Qt::KeypadModifier);
        QCOMPARE(caption, QStringLiteral("Modificando.."));
        QVERIFY(stillOpenAfterF5);
        // Modifying adds no row.
        QCOMPARE(m_list->grdGeneric->model()->rowCount(), 2);
        m_list->close();
        // Row 1 of the key-ordered rows is centre 2, now renamed.
        QCOMPARE(centres()[1], (QStringList{"2", "1", "Comercial"}));
    }

    void cancelDiscardsTheNewRowButItsKeyIsGone() {
        addWith(Qt::Key_F5, QStringLiteral("Descartado"), Qt::Key_F12);
        QCOMPARE(m_list->grdGeneric->model()->rowCount(), 2);
        addWith(Qt::Key_F5, QStringLiteral("Escapado"), Qt::Key_Escape);
        QCOMPARE(m_list->grdGeneric->model()->rowCount(), 2);
        addWith(Qt::Key_F5, QStringLiteral("Guardado"), Qt::Key_F6);
        m_list->close();
        // F12 and Escape in the editor both cancel, yet each cancelled insert used up a generator
        // value (4 and 5), so the saved row gets 6.
        QCOMPARE(centres().mid(3), (QList<QStringList>{{"6", "1", "Guardado"}}));
    }

    void closingTheEditorByTheTitleBarCancels() {
        whenModal(
            [&](QDialog* editor) {
                QTest::keyClicks(descripcion(editor), QStringLiteral("Abandonado"));
                // Closes the editor window itself rather than pressing one of its keys.
                editor->close();
            },
            m_list);
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F5);
        // Back in Browse with no row added, as after a cancel.
        QCOMPARE(m_list->DataSet->state(), db::DataSet::State::Browse);
        QCOMPARE(m_list->grdGeneric->model()->rowCount(), 2);
    }

    void postRefusedForAnEmptyRequiredColumnKeepsTheEditorOpen() {
        MessageRecorder messages;
        // One message is expected, with no answer to give: the refusal.
        messages.expect();
        bool openAfterRefusal = false;
        db::DataSet::State stateAfterRefusal = db::DataSet::State::Inactive;
        whenModal(
            [&](QDialog* editor) {
                // F6 with the description still empty, a required column.
                QTest::keyClick(editor, Qt::Key_F6);
                openAfterRefusal = editor->isVisible();
                stateAfterRefusal = m_list->DataSet->state();
                // F12 cancels, so the editor can be left.
                QTest::keyClick(editor, Qt::Key_F12);
            },
            m_list);
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F5);
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("El campo 'DESCRIPCION' debe tener un valor.")});
        QCOMPARE(messages.shown().first().icon, ui::MessageIcon::Error);
        QVERIFY(openAfterRefusal);
        QCOMPARE(stateAfterRefusal, db::DataSet::State::Insert);
        QCOMPARE(m_list->grdGeneric->model()->rowCount(), 2);
    }

    // The box takes no more characters than DESCRIPCION (VARCHAR(30)) holds.
    void descriptionBoxTakesNoMoreThanItsColumn() {
        QString shown;
        whenModal(
            [&](QDialog* editor) {
                // Types 31 characters, one more than the column holds; the box drops the last one.
                QTest::keyClicks(descripcion(editor), QString(31, u'x'));
                shown = descripcion(editor)->text();
                QTest::keyClick(editor, Qt::Key_F6);
            },
            m_list);
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F5);
        QCOMPARE(shown, QString(30, u'x'));
        m_list->close();
        // The seed's three centres plus the new one.
        QCOMPARE(centres().size(), 4);
        QCOMPARE(centres().last().value(2), QString(30, u'x'));
    }

    // Each delete key is paired with each answer. In deleteAsksFirst the minus key is sent with
    // the keypad modifier. A Yes removes one of the two rows shown.
    void deleteAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("rowsLeft");
        QTest::newRow("F7, No") << int(ui::MessageButton::No) << int(Qt::Key_F7) << 2;
        QTest::newRow("keypad -, No") << int(ui::MessageButton::No) << int(Qt::Key_Minus) << 2;
        QTest::newRow("F7, Yes") << int(ui::MessageButton::Yes) << int(Qt::Key_F7) << 1;
        QTest::newRow("keypad -, Yes") << int(ui::MessageButton::Yes) << int(Qt::Key_Minus) << 1;
    }
    void deleteAsksFirst() {
        QFETCH(int, answer);
        QFETCH(int, key);
        QFETCH(int, rowsLeft);
        MessageRecorder messages;
        // The recorder answers the question with this row's button.
        messages.expect(ui::MessageButton(answer));
        QTest::keyClick(m_list->grdGeneric, Qt::Key(key),
                        key == Qt::Key_Minus ? Qt::KeypadModifier : Qt::NoModifier);
        VERIFY_MESSAGES(messages);
        const ui::Message& asked = messages.shown().first();
        QCOMPARE(asked.text, QStringLiteral("¿Confirma baja?"));
        QCOMPARE(asked.caption, QStringLiteral("Quorlane Contabilidad"));
        QCOMPARE(asked.icon, ui::MessageIcon::Question);
        QCOMPARE(asked.defaultButton, ui::MessageButton::No);
        // The question is shown with no owner window.
        QVERIFY(!asked.owner);
        QCOMPARE(m_list->grdGeneric->model()->rowCount(), rowsLeft);
        QCOMPARE(centres().size(), 3); // nothing committed yet
        m_list->close();
        // After the close, the table holds the year 2 centre plus the rows left in the list: 1 + 1
        // = 2 after a Yes, 1 + 2 = 3 after a No.
        QCOMPARE(centres().size(), 1 + rowsLeft);
    }

    void refreshShowsRowsCommittedByOthers() {
        // Moves off the first row, so the test can see that a refresh goes back to it.
        m_list->DataSet->setCurrentRow(1);
        {
            // A second connection to the same database file commits a row that the list has not
            // read.
            db::Database other;
            other.setDatabaseName(m_app->path());
            other.open();
            db::Transaction transaction(other);
            transaction.start();
            db::Statement(transaction,
                          QStringLiteral("insert into CENTROS_COSTOS values (10, 1, 'Nuevo')"))
                .execute();
            transaction.commit();
        }
        // Nothing shows before the refresh.
        QCOMPARE(m_list->grdGeneric->model()->rowCount(), 2);
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F10);
        QCOMPARE(m_list->grdGeneric->model()->rowCount(), 3);
        // After F10 both the data set and the grid are back on row 0.
        QCOMPARE(m_list->DataSet->currentRow(), 0);
        QCOMPARE(m_list->grdGeneric->currentIndex().row(), 0);
    }

    // Each way the list can be closed; the row's text picks the branch in
    // everyWayOfClosingCommits.
    void everyWayOfClosingCommits_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("F12") << "F12";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("Cerrar button") << "button";
        QTest::newRow("title bar") << "title";
    }
    void everyWayOfClosingCommits() {
        QFETCH(QString, way);
        addWith(Qt::Key_F5, QStringLiteral("Nuevo"), Qt::Key_F6);
        QVERIFY(showActive(m_list));
        if (way == "F12")
            QTest::keyClick(m_list->grdGeneric, Qt::Key_F12);
        else if (way == "Esc")
            QTest::keyClick(m_list->grdGeneric, Qt::Key_Escape);
        else if (way == "button")
            QTest::mouseClick(m_list->btnCerrar, Qt::LeftButton);
        else
            m_list->close();
        QVERIFY(!m_list || !m_list->isVisible());
        QTRY_VERIFY(!m_list); // the list frees itself
        // Whichever way the list was closed, the row added before it was committed.
        QCOMPARE(centres().size(), 4);
    }

    void doubleClickOnARowModifiesButNotOnTheHeader() {
        QHeaderView* header = m_list->grdGeneric->horizontalHeader();
        // A double-click on the header, 20 pixels in and at half its height, must not start
        // modifying.
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {},
                           QPoint(20, header->height() / 2));
        QVERIFY(!frmCentroCosto->isVisible());
        QCOMPARE(m_list->DataSet->state(), db::DataSet::State::Browse);

        QString caption;
        whenModal(
            [&](QDialog* editor) {
                caption = editor->windowTitle();
                QTest::keyClick(editor, Qt::Key_Escape);
            },
            m_list);
        // The cell of the second row, so the click lands on a data row.
        const QRect cell = m_list->grdGeneric->visualRect(m_list->grdGeneric->model()->index(1, 0));
        QTest::mouseDClick(m_list->grdGeneric->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(caption, QStringLiteral("Modificando.."));
        // Escape in the editor cancelled the edit, leaving the data set in Browse.
        QCOMPARE(m_list->DataSet->state(), db::DataSet::State::Browse);
    }

    void onAnEmptyListModifyDeleteAndDoubleClickDoNothing() {
        // Empties the data set from the first row on, so the commands below find no row to act on.
        m_list->DataSet->first();
        while (!m_list->DataSet->isEmpty())
            m_list->DataSet->remove();
        // A recorder with nothing expected, so none of the commands below may show a message.
        MessageRecorder messages;
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F6);
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F7);
        QTest::mouseDClick(m_list->grdGeneric->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F8); // Listar does nothing
        VERIFY_MESSAGES(messages);
        QVERIFY(!frmCentroCosto->isVisible());
        QCOMPARE(m_list->DataSet->state(), db::DataSet::State::Browse);
    }

    void commandsHaveTheirHintsAndShortcuts() {
        const QList<std::tuple<QAction*, QString, int>> expected = {
            {m_list->actAgregar, "Agregar", Qt::Key_F5},
            {m_list->actModificar, "Modificar", Qt::Key_F6},
            {m_list->actEliminar, "Eliminar", Qt::Key_F7},
            {m_list->actListar, "Listar", Qt::Key_F8},
            {m_list->actActualizar, "Actualizar", Qt::Key_F10},
            {m_list->actCerrar, "Cerrar", Qt::Key_F12},
        };
        // Each command has its name only as a tooltip, an empty text, and one function key as its
        // shortcut.
        for (const auto& [action, hint, key] : expected) {
            QCOMPARE(action->toolTip(), hint);
            QCOMPARE(action->shortcut(), QKeySequence(key));
            QVERIFY(action->text().isEmpty());
        }
        QCOMPARE(m_list->btnAgregar->toolTip(), QStringLiteral("Agregar"));
        // Toolbar buttons are 45 by 45.
        QCOMPARE(m_list->btnAgregar->size(), QSize(45, 45));
    }
};

MARVESTA_TEST_MAIN(tst_CentrosCostos)
#include "tst_CentrosCostos.moc"
