/*
 * Tests that a LookupPair keeps two lookup combos, one showing account codes and the other
 * descriptions, on the same row of one accounts data set. initTestCase seeds three accounts and
 * opens a transaction and a data set ordered by code. The single test sets keys and picks entries
 * in either combo, then checks the drop-down table of both combos. It also reopens the data set
 * and sets a key the list does not hold.
 */
#include "support/ApplicationTestMain.h"
#include "support/ConnectedDatabase.h"

#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/LookupPair.h"

#include <QHeaderView>
#include <QTableView>

class tst_LookupPair : public QObject {
    Q_OBJECT

    std::unique_ptr<ConnectedDatabase> m_db;
    // Must outlive m_accounts, which is built on it.
    std::unique_ptr<db::Transaction> m_transaction;
    std::unique_ptr<db::DataSet> m_accounts;

private slots:
    void initTestCase() {
        m_db = std::make_unique<ConnectedDatabase>(QStringLiteral(R"(
insert into EMPRESAS (ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT) values (1, 'Quorlane S.A.', null, '30-12345678-9');
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,
  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (1, 1, 'Ejercicio 2026', '2026-01-01', '2026-12-31', 0, 1, 6, 1);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
  values (13, 1, null, 1, '110100', 'Caja', 1, 1, 0, 0, 0);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
  values (14, 1, null, 1, '110200', 'Banco Nación', 1, 1, 0, 0, 0);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
  values (15, 1, null, 3, '300000', 'Capital Social', 1, 2, 0, 0, 0);
)"));
        m_transaction = std::make_unique<db::Transaction>(m_db->database);
        m_transaction->start();
        m_accounts = std::make_unique<db::DataSet>(*m_transaction);
        // Ordering by code gives rows 110100, 110200, 300000, so row 0 is Caja and row 1 is Banco
        // Nación, which the index checks below rely on.
        m_accounts->setSelectSql(
            QStringLiteral("select ID_CUENTA, CODIGO, DESCRIPCION from CUENTAS order by CODIGO"));
        m_accounts->open();
    }

    void cleanupTestCase() {
        // Released in reverse order of creation: the data set before its transaction, the
        // transaction before the database.
        m_accounts.reset();
        m_transaction.reset();
        m_db.reset();
    }

    void bothCombosShowTheSameAccount() {
        ui::DBLookupCombo code;
        ui::DBLookupCombo description;
        ui::LookupPair pair(&code, &description);
        // ID_CUENTA is the key column; CODIGO and DESCRIPCION are the texts the two combos show.
        pair.setListSource(m_accounts.get(), QStringLiteral("ID_CUENTA"), QStringLiteral("CODIGO"),
                           QStringLiteral("DESCRIPCION"));
        // The spy exists before setKey so that the emission from setKey(14) is caught.
        QSignalSpy changed(&pair, &ui::LookupPair::keyChanged);
        pair.setKey(14);
        QCOMPARE(code.currentText(), QStringLiteral("110200"));
        QCOMPARE(description.currentText(), QStringLiteral("Banco Nación"));
        QCOMPARE(pair.key().toInt(), 14);
        QVERIFY(!changed.isEmpty());

        // Choosing by description moves the code, and back.
        description.setCurrentIndex(description.findText(QStringLiteral("Capital Social")));
        // Capital Social is account 15, whose code is 300000, so picking it in the description
        // combo moves the code and the key.
        QCOMPARE(pair.code(), QStringLiteral("300000"));
        QCOMPARE(pair.key().toInt(), 15);
        // Index 0 of the code combo is 110100 by the ordering, whose description is Caja.
        code.setCurrentIndex(0);
        QCOMPARE(description.currentText(), QStringLiteral("Caja"));

        // Both drop down code and description, without header, 300 pixels wide.
        for (ui::DBLookupCombo* combo : {&code, &description}) {
            auto* view = qobject_cast<QTableView*>(combo->view());
            QVERIFY(view);
            QVERIFY(view->horizontalHeader()->isHidden());
            QVERIFY(!view->showGrid());
            QCOMPARE(view->minimumWidth(), 300);
            // Row 1 is the second account by code, with its code in column 0 and its description
            // in column 1.
            QCOMPARE(combo->model()->columnCount(), 2);
            QCOMPARE(combo->model()->index(1, 0).data().toString(), QStringLiteral("110200"));
            QCOMPARE(combo->model()->index(1, 1).data().toString(), QStringLiteral("Banco Nación"));
        }
        // Reopening the list refills both and keeps them paired.
        m_accounts->close();
        // After close and open, setKey must still find the key in both refilled lists.
        m_accounts->open();
        pair.setKey(15);
        QCOMPARE(description.currentText(), QStringLiteral("Capital Social"));
        QCOMPARE(code.currentText(), QStringLiteral("300000"));
        QCOMPARE(description.model()->index(0, 1).data().toString(), QStringLiteral("Caja"));

        // A key the list does not hold shows none.
        pair.setKey(99);
        QCOMPARE(code.currentIndex(), -1);
        QCOMPARE(description.currentIndex(), -1);
        QVERIFY(pair.key().isNull());
    }
};

MARVESTA_TEST_MAIN(tst_LookupPair)
#include "tst_LookupPair.moc"
