/*
 * Runs against a sample database built once in initTestCase; each test works in its own
 * transaction, started in init together with the account list in code order and rolled back in
 * cleanup, so edits made through a box never reach the next test. The accounts the expectations
 * rely on are, in code order, 100000, 110000, 110100 (key 3, Caja), 110200 (key 4, Banco Nación)
 * and 300000 (key 5, Capital Social). Bound boxes keep their key in the REF_CUENTA field of the
 * entry lines, whose first line refers to key 3 and second to key 5.
 */
#include "support/ApplicationTestMain.h"
#include "support/ConnectedDatabase.h"
#include "support/Keys.h"
#include "support/SampleData.h"

#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/LookupPair.h"

#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>

// Lookup boxes and the key index behind them: finding rows by key and by typed text, the
// two-column drop-down, the unbound pair that follows each other, the hidden editor, and
// the keys of an open list.
class tst_LookupCombo : public QObject {
    Q_OBJECT

    std::unique_ptr<ConnectedDatabase> m_db;
    std::unique_ptr<db::Transaction> m_transaction;
    std::unique_ptr<db::DataSet> m_accounts;

    // The entry lines, read in the test's transaction, for a box bound to their account.
    struct Lines {
        // dataSet is declared before source, so it is built first and source can take its address.
        explicit Lines(db::Transaction& transaction)
            : dataSet(transaction)
            , source(&dataSet) {
            dataSet.setSelectSql(
                QStringLiteral("select * from MOVIMIENTOS_ASIENTO order by ID_MOVIMIENTO"));
            dataSet.open();
        }
        db::DataSet dataSet;
        ui::DataSource source;
    };
    // The box lists accounts by ID_CUENTA, shows their code, and reads and writes its key in the
    // line's REF_CUENTA field.
    void bindToLines(ui::DBLookupCombo& combo, Lines& lines) {
        combo.setListSource(m_accounts.get(), QStringLiteral("ID_CUENTA"),
                            QStringLiteral("CODIGO"));
        combo.setDataSource(&lines.source);
        combo.setDataField(QStringLiteral("REF_CUENTA"));
    }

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
        // The list was opened in the transaction, so it is released before the rollback and before
        // the transaction itself.
        m_accounts.reset();
        m_transaction->rollback();
        m_transaction.reset();
    }

    void theIndexFindsRowsByKeyAndByText() {
        ui::LookupIndex index;
        index.setList(m_accounts.get(), QStringLiteral("ID_CUENTA"));
        // Rows follow the list's code order: key 4 is 110200, in row 3.
        QCOMPARE(index.rowOfKey(4), 3);
        QCOMPARE(index.rowOfKey(99), -1);
        // Neither an unknown key nor a null one has a row.
        QCOMPARE(index.rowOfKey(db::Value()), -1);
        QCOMPARE(index.rowOfText(QStringLiteral("CODIGO"), QStringLiteral("110200")), 3);
        // Text matches the start of the field: 11 first matches 110000 in row 1.
        QCOMPARE(index.rowOfText(QStringLiteral("CODIGO"), QStringLiteral("11")), 1);
        // An exact text wins over an earlier row that only starts with it.
        QCOMPARE(index.rowOfText(QStringLiteral("DESCRIPCION"), QStringLiteral("caja")), 2);
        // A prefix only row 1 has picks row 1; as caja finding Caja shows, the match ignores case.
        QCOMPARE(index.rowOfText(QStringLiteral("DESCRIPCION"), QStringLiteral("CAJA Y")), 1);
        // Empty text matches no row rather than every row.
        QCOMPARE(index.rowOfText(QStringLiteral("DESCRIPCION"), QString()), -1);
        QCOMPARE(index.textOfKey(5, QStringLiteral("DESCRIPCION")),
                 QStringLiteral("Capital Social"));
        // A list read again is indexed again.
        m_accounts->close();
        m_accounts->setSelectSql(QStringLiteral(
            "select ID_CUENTA, CODIGO, DESCRIPCION from CUENTAS order by CODIGO desc"));
        m_accounts->open();
        // In descending order only 300000 comes before 110200, so key 4 moves to row 1 without
        // setList being called again.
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
        // With drop-down columns set, the combo's view is a LookupList.
        auto* list = qobject_cast<ui::LookupList*>(combo.view());
        QVERIFY(list);
        QVERIFY(list->isHeaderHidden());
        // The model carries just the two columns asked for; column 1 of row 2 is the description
        // Caja.
        QCOMPARE(combo.model()->columnCount(), 2);
        QCOMPARE(combo.model()->index(2, 1).data().toString(), QStringLiteral("Caja"));
        QCOMPARE(list->columnWidth(0), 80);
        QCOMPARE(list->columnWidth(1), 220);
        QCOMPARE(list->minimumWidth(), 350);
        // itemText reads the CODIGO field given to setListSource.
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
        // Each box passes its new key to the other; the counts below show setKey emits no
        // keyChanged, which keeps the two handlers from calling each other back.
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
        // The emitted activated signal stands in for the user's pick of row 3.
        emit code.activated(3); // the user picks 110200
        QCOMPARE(codeChanges, QList<int>{4});
        QCOMPARE(name.key().toInt(), 4);
        QCOMPARE(name.currentText(), QStringLiteral("Banco Nación"));
        // name got its key through setKey, so it reports no change and sends nothing back.
        QVERIFY(nameChanges.isEmpty());
        code.setKey(5);
        QCOMPARE(code.currentText(), QStringLiteral("300000"));
        // A key set in code changes the text but emits nothing.
        QCOMPARE(codeChanges.size(), 1);
        // The list read again keeps the key shown.
        m_accounts->close();
        m_accounts->open();
        QCOMPARE(code.key().toInt(), 5);
    }

    void aBoxInAHiddenWindowCatchesUpWhenShown() {
        Lines lines(*m_transaction);
        QDialog editor;
        auto* combo = new ui::DBLookupCombo(&editor);
        bindToLines(*combo, lines);
        QCOMPARE(combo->currentText(), QStringLiteral("110100")); // never shown: follows at once
        editor.show();
        editor.hide();
        // Moves to the second line, whose account is 300000 (key 5).
        lines.dataSet.next();
        QCOMPARE(combo->currentText(), QStringLiteral("110100")); // kept, not looked up
        editor.show();
        // Shown again, the box catches up with the line it missed.
        QCOMPARE(combo->currentText(), QStringLiteral("300000"));
        lines.dataSet.first();
        // While visible it follows each move at once.
        QCOMPARE(combo->currentText(), QStringLiteral("110100"));
    }
    // A box that allows an empty value lists an empty choice before the rows, which keep
    // their keys behind it; a box that needs a value lists the rows alone.
    void theListOfAnOptionalBoxStartsEmpty_data() {
        QTest::addColumn<bool>("emptyAllowed");
        QTest::newRow("value needed") << false;
        QTest::newRow("empty allowed") << true;
    }
    void theListOfAnOptionalBoxStartsEmpty() {
        QFETCH(bool, emptyAllowed);
        // Row offset of the accounts in the box: with the empty choice at row 0, Caja moves from
        // row 2 to row 3.
        const int first = emptyAllowed ? 1 : 0;
        ui::DBLookupCombo combo;
        combo.setEmptyAllowed(emptyAllowed);
        combo.setListSource(m_accounts.get(), QStringLiteral("ID_CUENTA"),
                            QStringLiteral("CODIGO"));
        combo.setDropDownColumns(
            {{QStringLiteral("Código"), QStringLiteral("CODIGO"), 80},
             {QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), 220}});
        QCOMPARE(combo.count(), m_accounts->recordCount() + first);
        QCOMPARE(combo.itemText(0), emptyAllowed ? QString() : QStringLiteral("100000"));
        QCOMPARE(combo.model()->index(2 + first, 1).data().toString(), QStringLiteral("Caja"));
        QCOMPARE(combo.currentIndex(), emptyAllowed ? 0 : -1); // no key yet
        combo.setKey(4);
        QCOMPARE(combo.currentText(), QStringLiteral("110200"));
        combo.setCurrentIndex(2 + first);
        emit combo.activated(2 + first); // the user picks 110100
        // Row 2 + first is 110100, whose key is 3.
        QCOMPARE(combo.key().toInt(), 3);
        m_accounts->close(); // read again: the empty choice stays first
        m_accounts->open();
        QCOMPARE(combo.count(), m_accounts->recordCount() + first);
        QCOMPARE(combo.currentText(), QStringLiteral("110100"));
        combo.setKey(db::Value());
        // A null key selects the empty choice where there is one, and no row otherwise.
        QCOMPARE(combo.currentIndex(), emptyAllowed ? 0 : -1);
    }

    // The keys a user tries to empty a box empty its field only where the box allows it;
    // elsewhere they change nothing and start no edit.
    void emptyingKeys_data() {
        QTest::addColumn<bool>("emptyAllowed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Each of the three keys is tried with both settings, six rows in all.
        for (const bool allowed : {false, true}) {
            const char* kind = allowed ? "empty allowed" : "value needed";
            QTest::addRow("%s, Delete", kind) << allowed << int(Qt::Key_Delete) << 0;
            QTest::addRow("%s, Backspace", kind) << allowed << int(Qt::Key_Backspace) << 0;
            QTest::addRow("%s, Ctrl+Del", kind)
                << allowed << int(Qt::Key_Delete) << int(Qt::ControlModifier);
        }
    }
    void emptyingKeys() {
        QFETCH(bool, emptyAllowed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Lines lines(*m_transaction);
        ui::DBLookupCombo combo;
        combo.setEmptyAllowed(emptyAllowed);
        bindToLines(combo, lines);
        QList<db::Value> chosen;
        connect(&combo, &ui::DBLookupCombo::keyChanged, this,
                [&](const db::Value& k) { chosen.append(k); });
        // The box starts on the first line's account, key 3.
        QCOMPARE(combo.currentText(), QStringLiteral("110100"));
        QTest::keyClick(&combo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (emptyAllowed) {
            QCOMPARE(combo.currentText(), QString());
            // Emptying goes through the data source: the line enters Edit with a null REF_CUENTA,
            // and keyChanged reports the null key once.
            QCOMPARE(lines.dataSet.state(), db::DataSet::State::Edit);
            QVERIFY(lines.dataSet.value(QStringLiteral("REF_CUENTA")).isNull());
            QCOMPARE(chosen.size(), 1);
            QVERIFY(chosen.first().isNull());
            // Pressed again on an empty box, the key emits nothing.
            QTest::keyClick(&combo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(chosen.size(), 1); // already empty
        } else {
            QCOMPARE(combo.currentText(), QStringLiteral("110100"));
            // Where a value is needed the line stays in Browse with key 3 and no key is reported.
            QCOMPARE(lines.dataSet.state(), db::DataSet::State::Browse);
            QCOMPARE(lines.dataSet.value(QStringLiteral("REF_CUENTA")).toInt(), 3);
            QVERIFY(chosen.isEmpty());
        }
    }

    // The keys that leave an open list, pressed on whatever has the keyboard: Enter takes
    // the highlighted row and stays on the box, Esc keeps the row shown and stays, Tab and
    // Shift+Tab take the row and go on to the next or previous control. Alike for the
    // lookup list of several columns, Qt's plain list and the table of a pair.
    void keysLeavingAnOpenList_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("emptyAllowed");
        QTest::addColumn<int>("moves"); // Down presses in the list; Up when negative
        QTest::addColumn<QString>("highlighted");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("focus"); // "before", "box" or "after"
        const int shift = int(Qt::ShiftModifier);
        const int tab = int(Qt::Key_Tab);
        const int backtab = int(Qt::Key_Backtab);
        // From 110100, one Down highlights 110200; Tab takes it and moves on.
        QTest::newRow("Tab, a row further down")
            << "columns" << false << 1 << "110200" << tab << 0 << true << "after";
        QTest::newRow("Shift+Tab, a row further down")
            << "columns" << false << 1 << "110200" << backtab << shift << true << "before";
        // Shift held with Tab counts as Shift+Tab.
        QTest::newRow("Tab with Shift held")
            << "columns" << false << 1 << "110200" << tab << shift << true << "before";
        QTest::newRow("Tab, the row shown")
            << "columns" << false << 0 << "110100" << tab << 0 << true << "after";
        // With the empty choice at row 0, 110100 sits in row 3, so three Up presses reach the
        // empty choice, shown as empty text.
        QTest::newRow("Tab, the empty choice")
            << "columns" << true << -3 << "" << tab << 0 << true << "after";
        QTest::newRow("Shift+Tab, the empty choice")
            << "columns" << true << -3 << "" << backtab << shift << true << "before";
        // The plain list holds the accounts alone: two Down from 110100 reach 300000.
        QTest::newRow("Tab, Qt's plain list")
            << "plain" << false << 2 << "300000" << tab << 0 << true << "after";
        QTest::newRow("Shift+Tab, Qt's plain list")
            << "plain" << false << -1 << "110000" << backtab << shift << true << "before";
        QTest::newRow("Tab, a pair's table")
            << "pair" << false << 1 << "110200" << tab << 0 << true << "after";
        // The pair also starts on key 3, so two Up from 110100 reach 100000.
        QTest::newRow("Shift+Tab, a pair's table")
            << "pair" << false << -2 << "100000" << backtab << shift << true << "before";
        QTest::newRow("Enter") << "columns" << false << 1 << "110200" << int(Qt::Key_Return) << 0
                               << true << "box";
        // Esc takes nothing: the box keeps 110100 and its key 3.
        QTest::newRow("Esc") << "columns" << false << 1 << "110200" << int(Qt::Key_Escape) << 0
                             << false << "box";
    }
    void keysLeavingAnOpenList() {
        QFETCH(QString, view);
        QFETCH(bool, emptyAllowed);
        QFETCH(int, moves);
        QFETCH(QString, highlighted);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, taken);
        QFETCH(QString, focus);
        ui::LookupIndex accounts;
        accounts.setList(m_accounts.get(), QStringLiteral("ID_CUENTA"));
        // The expected key comes from a separate index over the same list, looked up by the
        // highlighted code.
        const db::Value highlightedKey =
            accounts.keyAt(accounts.rowOfText(QStringLiteral("CODIGO"), highlighted));
        const db::Value expectedKey = taken ? highlightedKey : db::Value(3); // 110100 before

        Lines lines(*m_transaction);
        QWidget window;
        // Creation order sets the tab chain, before, combo, after and then partner, so Tab from
        // the box lands on after and Shift+Tab on before.
        auto* before = new QLineEdit(&window);
        auto* combo = new ui::DBLookupCombo(&window);
        auto* after = new QLineEdit(&window);
        auto* partner = new ui::DBLookupCombo(&window); // the pair's description box
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* control : std::initializer_list<QWidget*>{before, combo, after, partner})
            layout->addWidget(control);
        std::unique_ptr<ui::LookupPair> pair;
        // The pair ties the code box to partner and feeds both from the account list with no data
        // source; the other views bind the box to the entry lines.
        if (view == QLatin1String("pair")) {
            pair = std::make_unique<ui::LookupPair>(combo, partner);
            pair->setListSource(m_accounts.get(), QStringLiteral("ID_CUENTA"),
                                QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION"));
            pair->setKey(3);
        } else {
            combo->setEmptyAllowed(emptyAllowed);
            bindToLines(*combo, lines);
            if (view == QLatin1String("columns"))
                combo->setDropDownColumns(
                    {{QStringLiteral("Código"), QStringLiteral("CODIGO"), 80},
                     {QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), 220}});
        }
        QList<db::Value> chosen;
        connect(combo, &ui::DBLookupCombo::keyChanged, this,
                [&](const db::Value& k) { chosen.append(k); });
        window.show();
        // The focus checks below need the window to be active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        combo->setFocus(Qt::TabFocusReason);
        QCOMPARE(combo->currentText(), QStringLiteral("110100"));

        press(Qt::Key_F4);
        QTRY_VERIFY(combo->view()->isVisible());
        // QCOMPARE needs both sides of one type, so the view is cast to QWidget*.
        QCOMPARE(focused(), static_cast<QWidget*>(combo->view())); // the list has the keyboard
        for (int i = 0; i < qAbs(moves); ++i)
            press(moves > 0 ? Qt::Key_Down : Qt::Key_Up);
        // siblingAtColumn reads the code column even when the current cell is in another column of
        // the drop-down.
        QCOMPARE(
            combo->view()->currentIndex().siblingAtColumn(combo->modelColumn()).data().toString(),
            highlighted);
        press(key, Qt::KeyboardModifiers(modifiers));

        QTRY_VERIFY(!combo->view()->isVisible());
        QWidget* expectedFocus = combo;
        if (focus == QLatin1String("before"))
            expectedFocus = before;
        else if (focus == QLatin1String("after"))
            expectedFocus = after;
        // Focus settles only after the list has closed, so the check retries.
        QTRY_COMPARE(focused(), expectedFocus);
        QCOMPARE(combo->currentText(), taken ? highlighted : QStringLiteral("110100"));
        QCOMPARE(combo->key().toString(), expectedKey.toString());
        QCOMPARE(chosen.size(), taken ? 1 : 0);
        if (taken)
            QCOMPARE(chosen.first().toString(), expectedKey.toString());
        // A pair writes no line, so it is checked through its own key and partner's description; a
        // bound box must have written the key into REF_CUENTA.
        if (pair) {
            QCOMPARE(pair->key().toString(), expectedKey.toString());
            QCOMPARE(partner->currentText(),
                     accounts.textOfKey(expectedKey, QStringLiteral("DESCRIPCION")));
        } else {
            QCOMPARE(lines.dataSet.value(QStringLiteral("REF_CUENTA")).toString(),
                     expectedKey.toString());
        }
    }
};

MARVESTA_TEST_MAIN(tst_LookupCombo)
#include "tst_LookupCombo.moc"
