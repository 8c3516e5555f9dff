/*
 * Drives the selection dialogs modally and checks which rows each lists and how keys, clicks and
 * closing end the run, read back through the exec result, Confirmado and IdSeleccionado. init
 * builds a WindowFixture over the sample books plus the rows seed adds, and cleanup checks stray
 * messages before the fixture is destroyed. runModal queues the simulated user with whenModal
 * before exec blocks, and each callback here ends the dialog so exec returns.
 */
#include "support/ApplicationTestMain.h"
#include "support/SampleData.h"

#include "accounting/framework/WindowFixture.h"

#include "accounting/entries/SeleccionarAsiento.h"
#include "accounting/entries/SeleccionarModelo.h"
#include "accounting/masterdata/SeleccionarEjercicioActual.h"
#include "accounting/masterdata/SeleccionarEmpresaActual.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/KeyShortcuts.h"

#include <QHeaderView>
#include <QLabel>

// The pickers: what each lists, and how Enter, Esc, the function keys and double clicks
// end them.
class tst_StandardSeleccionForm : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> m_app;

    // Adds a second company with no current year, a closed year of the first company, an open year
    // of the second, and two entries numbered 3 and 2 inserted against their number order, so the
    // listing test can check filtering by company and ordering by number.
    static QString seed() {
        return sampleBooksSql() + QStringLiteral(R"(
insert into EMPRESAS (ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT) values (2, 'Alfa SA', null, '30-11111111-1');
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,
  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (2, 1, 'Ejercicio 2025', '2025-01-01', '2025-12-31', 1, 1, 6, 1);
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,
  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (3, 2, 'De Alfa', '2025-01-01', '2025-12-31', 0, 1, 6, 1);
insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL)
  values (7, 1, null, 1, 3, '2026-03-01', 'Tercero', null);
insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL)
  values (8, 1, null, 1, 2, '2026-02-01', 'Segundo', null);
)");
    }

    // Registers the callback to run once the dialog is shown modally, then blocks in exec and
    // returns its QDialog result code.
    static int runModal(QDialog& picker, std::function<void(QDialog*)> user) {
        whenModal(std::move(user));
        return picker.exec();
    }

    // Reads column c of every row as text in the order the grid's model gives, which lets the
    // header-sort test see the sorted order.
    static QStringList column(ui::DBGrid* grid, int c) {
        QStringList values;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            values.append(grid->model()->index(row, c).data().toString());
        return values;
    }

private slots:
    void initTestCase() { ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad")); }
    void init() { m_app = std::make_unique<WindowFixture>(seed()); }
    void cleanup() {
        VERIFY_MESSAGES(m_app->strayMessages());
        m_app.reset();
    }

    // The year picker lists only the first company's two years, leaving out the second company's;
    // entries come back ordered 1, 2, 3 despite seed inserting 3 before 2, with day/month/year
    // dates; the template picker starts with no rows.
    void eachPickerListsItsRows() {
        TfrmSeleccionarEmpresaActual empresas(frmMain);
        QCOMPARE(empresas.windowTitle(), QStringLiteral("Seleccionar Empresa Actual.."));
        QCOMPARE(empresas.width(), 445);
        QCOMPARE(column(empresas.grdGeneric, 0), (QStringList{"Quorlane S.A.", "Alfa SA"}));
        QCOMPARE(empresas.grdGeneric->model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("CUIT"));

        TfrmSeleccionarEjercicioActual ejercicios(frmMain);
        QCOMPARE(ejercicios.windowTitle(), QStringLiteral("Seleccionar Ejercicio Actual.."));
        QCOMPARE(column(ejercicios.grdGeneric, 0).size(), 2); // not Alfa's year
        QVERIFY(!column(ejercicios.grdGeneric, 0).contains(QStringLiteral("De Alfa")));

        TfrmSeleccionarAsiento asientos(frmMain);
        QCOMPARE(asientos.windowTitle(), QStringLiteral("Seleccionar Asiento"));
        QCOMPARE(asientos.size(), QSize(505, 450));
        QCOMPARE(column(asientos.grdGeneric, 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(column(asientos.grdGeneric, 1),
                 (QStringList{"02/01/2026", "01/02/2026", "01/03/2026"}));

        TfrmSeleccionarModelo modelos(frmMain);
        QCOMPARE(modelos.windowTitle(), QStringLiteral("Seleccionar Modelo"));
        QCOMPARE(modelos.grdGeneric->model()->rowCount(), 0);
    }

    // Down then Return picks the second row, id 2, and accepts. The same picker then runs again,
    // where Escape rejects and clears Confirmado, and a close as from the title bar also rejects.
    void enterConfirmsTheCurrentRowAndEscCancels() {
        TfrmSeleccionarEmpresaActual picker(frmMain);
        int result = runModal(picker, [&](QDialog*) {
            QTest::keyClick(picker.grdGeneric, Qt::Key_Down);
            QTest::keyClick(picker.grdGeneric, Qt::Key_Return);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(picker.Confirmado);
        QCOMPARE(picker.IdSeleccionado, 2);
        QVERIFY(!picker.isVisible());

        result =
            runModal(picker, [&](QDialog*) { QTest::keyClick(picker.grdGeneric, Qt::Key_Escape); });
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!picker.Confirmado);

        result = runModal(picker, [&](QDialog* dialog) { dialog->close(); }); // the title bar
        QCOMPARE(result, int(QDialog::Rejected));
    }

    // F5 and F12 do nothing in the company picker, which stays open until Escape; the template
    // picker maps them to confirm and cancel. Its template row is written and committed through a
    // second connection to the same file before the picker is built, so the picker's query
    // includes it.
    void functionKeysWorkOnlyInTheTemplatePicker() {
        TfrmSeleccionarEmpresaActual empresas(frmMain);
        bool stillOpen = false;
        runModal(empresas, [&](QDialog* dialog) {
            QTest::keyClick(dialog, Qt::Key_F5);
            QTest::keyClick(dialog, Qt::Key_F12);
            stillOpen = dialog->isVisible();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QVERIFY(stillOpen);
        QVERIFY(!empresas.Confirmado);

        {
            db::Database other;
            other.setDatabaseName(m_app->path());
            other.open();
            db::Transaction transaction(other);
            transaction.start();
            db::Statement(
                transaction,
                QStringLiteral("insert into ASIENTOS_MODELO values (5, 1, null, 'Sueldos')"))
                .execute();
            transaction.commit();
        }
        TfrmSeleccionarModelo modelos(frmMain);
        QCOMPARE(modelos.actConfirmar->toolTip(), QStringLiteral("Confirmar"));
        QCOMPARE(runModal(modelos, [&](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_F5); }),
                 int(QDialog::Accepted));
        QCOMPARE(modelos.IdSeleccionado, 5);
        QCOMPARE(runModal(modelos, [&](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_F12); }),
                 int(QDialog::Rejected));
        QVERIFY(!modelos.Confirmado);
    }

    // With no rows, the confirm action and button start disabled; Return, F5 and a double click in
    // the empty grid all leave the dialog open, so only Escape ends it and IdSeleccionado stays 0.
    void anEmptyResultCannotBeConfirmed() {
        TfrmSeleccionarModelo picker(frmMain);
        QVERIFY(!picker.actConfirmar->isEnabled());
        QVERIFY(!picker.btnConfirmar->isEnabled());
        bool stillOpen = false;
        const int result = runModal(picker, [&](QDialog* dialog) {
            QTest::keyClick(picker.grdGeneric, Qt::Key_Return);
            QTest::keyClick(dialog, Qt::Key_F5);
            QTest::mouseDClick(picker.grdGeneric->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
            stillOpen = dialog->isVisible();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QVERIFY(stillOpen);
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(picker.IdSeleccionado, 0);
    }

    void aHeaderClickSortsAndItsDoubleClickDoesNotConfirm() {
        TfrmSeleccionarEmpresaActual picker(frmMain);
        bool openAfterHeader = false;
        QStringList sorted;
        const int result = runModal(picker, [&](QDialog* dialog) {
            QHeaderView* header = picker.grdGeneric->horizontalHeader();
            // A point 20 inside the first section, at half the header's height, lands on the name
            // column's heading.
            const QPoint name(header->sectionViewportPosition(0) + 20, header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, name);
            sorted = column(picker.grdGeneric, 0);
            QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, name);
            openAfterHeader = dialog->isVisible();
            // The first row shown is now Alfa SA; a double click on it confirms it.
            picker.grdGeneric->sortByColumn(0, Qt::AscendingOrder);
            const QRect cell =
                picker.grdGeneric->visualRect(picker.grdGeneric->model()->index(0, 0));
            QTest::mouseDClick(picker.grdGeneric->viewport(), Qt::LeftButton, {}, cell.center());
        });
        QCOMPARE(sorted, (QStringList{"Alfa SA", "Quorlane S.A."}));
        QVERIFY(openAfterHeader);
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(picker.IdSeleccionado, 2);
    }

    // The company picker first shows a short key summary and, after tmrAyudaInicialTimer,
    // navigation help; the entry picker's help label is empty after the same call.
    void theCompanyPickerHasHelpTheOthersAnEmptyPanel() {
        TfrmSeleccionarEmpresaActual empresas(frmMain);
        QStringList texts;
        runModal(empresas, [&](QDialog*) {
            texts << empresas.lblAyuda->text();
            empresas.tmrAyudaInicialTimer(); // the 5 s delay
            texts << empresas.lblAyuda->text();
            QTest::keyClick(empresas.grdGeneric, Qt::Key_Escape);
        });
        QCOMPARE(
            texts,
            (QStringList{
                "Selección de la Empresa Actual\nConfirmar [ENTER] o [F5] - Cancelar [ESC] o [F12]",
                "Lista de Empresas\nMoverse <flecha_abajo> o <flecha_arriba>\nSiguiente [TAB] - "
                "Anterior [SHIFT+TAB]\nPara cambiar la ordenación haga click en una columna."}));
        TfrmSeleccionarAsiento asientos(frmMain);
        runModal(asientos, [&](QDialog*) {
            asientos.tmrAyudaInicialTimer();
            texts << asientos.lblAyuda->text();
            QTest::keyClick(asientos.grdGeneric, Qt::Key_Escape);
        });
        QCOMPARE(texts.last(), QString());
    }
};

MARVESTA_TEST_MAIN(tst_StandardSeleccionForm)
#include "tst_StandardSeleccionForm.moc"
