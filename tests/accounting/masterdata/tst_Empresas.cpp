/*
 * Tests the company list TfrmEmpresas and its editor on the sample books plus company 2. The
 * generator is set to 2 so the next company gets ID 3. Each test builds a fresh fixture and list
 * in init; cleanup fails on unexpected message boxes before deleting both. Editors are opened by
 * F5 on the grid after registering a whenModal handler, and inside the company editor F6 confirms.
 * The tests cover the list's columns, the CUIT mask and what is stored, the required CUIT and the
 * help texts.
 */
#include "support/ApplicationTestMain.h"
#include "support/SampleData.h"

#include "accounting/framework/WindowFixture.h"

#include "accounting/masterdata/Empresa.h"
#include "accounting/masterdata/Empresas.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

#include <QLabel>
#include <QLineEdit>

// The company list shows every company; its editor stores the CUIT with its hyphens.
class tst_Empresas : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> m_app;
    // Guarded pointer, so the delete in cleanup stays valid if the window is already destroyed.
    QPointer<TfrmEmpresas> m_list;

private slots:
    // Set once for the whole case, before any window or message box is shown.
    void initTestCase() { ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad")); }

    void init() {
        m_app = std::make_unique<WindowFixture>(
            sampleBooksSql() +
            QStringLiteral("insert into EMPRESAS (ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT) "
                           "values (2, 'Otra SA', "
                           "null, '30-11111111-1');\nset generator GEN_EMPRESAS_ID to 2;\n"));
        m_list = new TfrmEmpresas(frmMain);
        QVERIFY(showActive(m_list));
        // A list opens with the focus in its grid, so Up and Down move at once.
        QCOMPARE(m_list->focusWidget(), static_cast<QWidget*>(m_list->grdGeneric));
    }

    void cleanup() {
        VERIFY_MESSAGES(m_app->strayMessages());
        delete m_list;
        m_app.reset();
    }

    void listsEveryCompany() {
        QCOMPARE(m_list->windowTitle(), QStringLiteral("Empresas"));
        QAbstractItemModel* model = m_list->grdGeneric->model();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nombre"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("CUIT"));
        // Exact pixel widths of the two columns; a change in the grid's layout shows up here.
        QCOMPARE(m_list->grdGeneric->columnWidth(0), 275);
        QCOMPARE(m_list->grdGeneric->columnWidth(1), 105);
        QCOMPARE(Qt::Alignment(model->index(0, 1).data(Qt::TextAlignmentRole).toInt()),
                 Qt::Alignment(Qt::AlignCenter));
    }

    // The CUIT is typed as 11 digits and the mask adds the hyphens: 20123456783 shows as
    // 20-12345678-3. It is stored with them, 13 characters long. ID 3 comes from the generator,
    // and the empty current year reads back as "<null>".
    void aNewCompanyIsStoredWithTheHyphensOfItsCuit() {
        QString maskShown;
        whenModal(
            [&](QDialog* editor) {
                QTest::keyClicks(child<QLineEdit>(editor, "edtNombre"),
                                 QStringLiteral("Nueva SRL"));
                auto* cuit = child<QLineEdit>(editor, "mskCuit");
                cuit->setFocus();
                // home(false) starts the typing at the mask's first position without selecting its
                // placeholder.
                cuit->home(false);
                QTest::keyClicks(cuit, QStringLiteral("20123456783"));
                maskShown = cuit->text();
                QTest::keyClick(editor, Qt::Key_F6);
            },
            m_list);
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F5);
        QCOMPARE(maskShown, QStringLiteral("20-12345678-3"));
        m_list->close();
        QCOMPARE(m_app->committed(
                     QStringLiteral("select ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT, "
                                    "char_length(CUIT) from EMPRESAS where ID_EMPRESA = 3")),
                 (QList<QStringList>{{"3", "Nueva SRL", "<null>", "20-12345678-3", "13"}}));
    }

    // The first F6, with no CUIT, is refused with exactly one box and the editor stays open. The
    // second F6 stores 99999999999, masked as 99-99999999-9, so any digits are accepted.
    void theCuitIsRequiredButItsDigitsAreNotChecked() {
        MessageRecorder messages;
        messages.expect();
        whenModal(
            [&](QDialog* editor) {
                QTest::keyClicks(child<QLineEdit>(editor, "edtNombre"), QStringLiteral("Sin CUIT"));
                QTest::keyClick(editor, Qt::Key_F6);
                auto* cuit = child<QLineEdit>(editor, "mskCuit");
                cuit->setFocus();
                cuit->home(false);
                QTest::keyClicks(cuit, QStringLiteral("99999999999"));
                QTest::keyClick(editor, Qt::Key_F6);
            },
            m_list);
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F5);
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("El campo 'CUIT' debe tener un valor.")});
        m_list->close();
        QCOMPARE(
            m_app->committed(QStringLiteral("select CUIT from EMPRESAS where NOMBRE = 'Sin CUIT'")),
            (QList<QStringList>{{"99-99999999-9"}}));
    }

    void helpTextsFollowTheTabOrder() {
        // The timer slots are called directly: the initial timer gives the list's help, focusing a
        // button gives that button's help, and the form timer gives the window's general key help.
        m_list->tmrAyudaInicialTimer();
        QCOMPARE(m_list->lblAyuda->text(),
                 QStringLiteral("Lista de Empresas\nMoverse <flecha_abajo> o <flecha_arriba>\n"
                                "Siguiente [TAB] - Anterior [SHIFT+TAB]"));
        m_list->btnEliminar->setFocus();
        QCOMPARE(m_list->lblAyuda->text(),
                 QStringLiteral(
                     "Elimina la Empresa seleccionada [-] o [F7]\n"
                     "IMPORTANTE: el proceso dará de baja todos los datos de la empresa\n"
                     "Siguiente <flecha_abajo> o [TAB] - Anterior <flecha_arriba> o [SHIFT+TAB]\n"
                     "[SPACE] o [ENTER] ejecuta"));
        m_list->tmrAyudaFormTimer();
        QCOMPARE(
            m_list->lblAyuda->text(),
            QStringLiteral(
                "Empresas del Sistema\n"
                "Agregar [+] o [F5] - Modificar [*] o [F6] - Eliminar [-] o [F7] - Listar [F8]\n"
                "Cerrar [F12] o [ESC] - Actualizar (RED) [F10]"));
    }

    void theCompanyEditorShowsNoHelp() {
        whenModal(
            [&](QDialog* editor) {
                auto* form = static_cast<TfrmEmpresa*>(editor);
                // Even after the initial timer fires, the company editor's help label stays empty.
                form->tmrAyudaInicialTimer();
                QCOMPARE(form->lblAyuda->text(), QString());
                QTest::keyClick(editor, Qt::Key_Escape);
            },
            m_list);
        QTest::keyClick(m_list->grdGeneric, Qt::Key_F5);
        // Escape cancelled the editor before the grid key returned.
        QVERIFY(!frmEmpresa->isVisible());
    }
};

MARVESTA_TEST_MAIN(tst_Empresas)
#include "tst_Empresas.moc"
