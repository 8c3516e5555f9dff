#include "support/ApplicationTestMain.h"
#include "support/ConnectedDatabase.h"
#include "support/SampleData.h"

#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/LookupCombo.h"

#include <QDialog>

// Lookup boxes and the key index behind them: finding rows by key and by typed text, the
// two-column drop-down, the unbound pair that follows each other, and the hidden editor.
class tst_LookupCombo : public QObject {
    Q_OBJECT

    std::unique_ptr<ConnectedDatabase> m_db;
    std::unique_ptr<db::Transaction> m_transaction;
    std::unique_ptr<db::DataSet> m_accounts;

private slots:
    void initTestCase() { m_db = std::make_unique<ConnectedDatabase>(sampleBooksSql()); }
    void cleanupTestCase() { m_db.reset(); }
    void init() {
        m_transaction = std::make_unique<db::Transaction>(m_db->database);
        m_transaction->start();
        m_accounts = std::make_unique<db::DataSet>(*m_transaction);
        m_accounts->setSelectSql(
            QStringLiteral("select ID_CUENTA, CODIGO, DESCRIPCION from CUENTAS order by CODIGO"));
        m_accounts->open();
    }
    void cleanup() {
        m_accounts.reset();
        m_transaction->rollback();
        m_transaction.reset();
    }

    void theIndexFindsRowsByKeyAndByText() {
        ui::LookupIndex index;
        index.setList(m_accounts.get(), QStringLiteral("ID_CUENTA"));
        QCOMPARE(index.rowOfKey(4), 3);
        QCOMPARE(index.rowOfKey(99), -1);
        QCOMPARE(index.rowOfKey(db::Value()), -1);
        QCOMPARE(index.rowOfText(QStringLiteral("CODIGO"), QStringLiteral("110200")), 3);
        QCOMPARE(index.rowOfText(QStringLiteral("CODIGO"), QStringLiteral("11")), 1);
        // An exact text wins over an earlier row that only starts with it.
        QCOMPARE(index.rowOfText(QStringLiteral("DESCRIPCION"), QStringLiteral("caja")), 2);
        QCOMPARE(index.rowOfText(QStringLiteral("DESCRIPCION"), QStringLiteral("CAJA Y")), 1);
        QCOMPARE(index.rowOfText(QStringLiteral("DESCRIPCION"), QString()), -1);
        QCOMPARE(index.textOfKey(5, QStringLiteral("DESCRIPCION")),
                 QStringLiteral("Capital Social"));
        // A list read again is indexed again.
        m_accounts->close();
        m_accounts->setSelectSql(QStringLiteral(
            "select ID_CUENTA, CODIGO, DESCRIPCION from CUENTAS order by CODIGO desc"));
        m_accounts->open();
        QCOMPARE(index.rowOfKey(4), 1);
    }

    void theDropDownShowsTwoColumnsWithoutHeader() {
        ui::DBLookupCombo combo;
        combo.setListSource(m_accounts.get(), QStringLiteral("ID_CUENTA"),
                            QStringLiteral("CODIGO"));
        combo.setDropDownColumns(
            {{QStringLiteral("Código"), QStringLiteral("CODIGO"), 80},
             {QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), 220}},
            350);
        auto* list = qobject_cast<ui::LookupList*>(combo.view());
        QVERIFY(list);
        QVERIFY(list->isHeaderHidden());
        QCOMPARE(combo.model()->columnCount(), 2);
        QCOMPARE(combo.model()->index(2, 1).data().toString(), QStringLiteral("Caja"));
        QCOMPARE(list->columnWidth(0), 80);
        QCOMPARE(list->columnWidth(1), 220);
        QCOMPARE(list->minimumWidth(), 350);
        QCOMPARE(combo.itemText(2), QStringLiteral("110100"));
    }

    void anUnboundPairFollowsEachOtherWithoutEcho() {
        ui::DBLookupCombo code;
        ui::DBLookupCombo name;
        code.setListSource(m_accounts.get(), QStringLiteral("ID_CUENTA"), QStringLiteral("CODIGO"));
        name.setListSource(m_accounts.get(), QStringLiteral("ID_CUENTA"),
                           QStringLiteral("DESCRIPCION"));
        QList<int> codeChanges;
        QList<int> nameChanges;
        connect(&code, &ui::DBLookupCombo::keyChanged, this, [&](const db::Value& key) {
            codeChanges.append(key.toInt());
            name.setKey(key);
        });
        connect(&name, &ui::DBLookupCombo::keyChanged, this, [&](const db::Value& key) {
            nameChanges.append(key.toInt());
            code.setKey(key);
        });
        QVERIFY(code.key().isNull());
        code.setCurrentIndex(3);
        emit code.activated(3); // the user picks 110200
        QCOMPARE(codeChanges, QList<int>{4});
        QCOMPARE(name.key().toInt(), 4);
        QCOMPARE(name.currentText(), QStringLiteral("Banco Nación"));
        QVERIFY(nameChanges.isEmpty());
        code.setKey(5);
        QCOMPARE(code.currentText(), QStringLiteral("300000"));
        QCOMPARE(codeChanges.size(), 1);
        // The list read again keeps the key shown.
        m_accounts->close();
        m_accounts->open();
        QCOMPARE(code.key().toInt(), 5);
    }

    void aBoxInAHiddenWindowCatchesUpWhenShown() {
        db::DataSet lines(*m_transaction);
        lines.setSelectSql(
            QStringLiteral("select * from MOVIMIENTOS_ASIENTO order by ID_MOVIMIENTO"));
        lines.open();
        ui::DataSource source(&lines);
        QDialog editor;
        auto* combo = new ui::DBLookupCombo(&editor);
        combo->setListSource(m_accounts.get(), QStringLiteral("ID_CUENTA"),
                             QStringLiteral("CODIGO"));
        combo->setDataSource(&source);
        combo->setDataField(QStringLiteral("REF_CUENTA"));
        QCOMPARE(combo->currentText(), QStringLiteral("110100")); // never shown: follows at once
        editor.show();
        editor.hide();
        lines.next();
        QCOMPARE(combo->currentText(), QStringLiteral("110100")); // kept, not looked up
        editor.show();
        QCOMPARE(combo->currentText(), QStringLiteral("300000"));
        lines.first();
        QCOMPARE(combo->currentText(), QStringLiteral("110100"));
    }
};

MARVESTA_TEST_MAIN(tst_LookupCombo)
#include "tst_LookupCombo.moc"
