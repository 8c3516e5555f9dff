/*
 * Checks ui::CheckListBox, a list whose rows each carry a tick and an optional integer id. Ids are
 * read by row, a row with no id is left out of checkedIds even when ticked, and the Space key
 * toggles the tick of the current row.
 */
#include "support/ApplicationTestMain.h"

#include "platform/ui/CheckListBox.h"

class tst_CheckListBox : public QObject {
    Q_OBJECT

private slots:
    void itemsCarryTheirIdsAndTicks() {
        ui::CheckListBox list;
        list.addItem(QStringLiteral("SIN CATEGORIZAR"));
        list.addItem(QStringLiteral("10 - Ventas"), 7);
        list.addItem(QStringLiteral("20 - Compras"), 9);
        // A row added without an id, and a row past the end such as 5, both give std::nullopt.
        QCOMPARE(list.id(0), std::nullopt);
        QCOMPARE(list.id(2), std::optional<int>(9));
        QCOMPARE(list.id(5), std::nullopt);
        QCOMPARE(list.checkedIds(), QList<int>{});
        list.setChecked(2, true);
        list.setChecked(0, true);
        QCOMPARE(list.checkedIds(), QList<int>{9}); // the placeholder has no id
        list.setAllChecked(true);
        QVERIFY(list.isChecked(0));
        QCOMPARE(list.checkedIds(), (QList<int>{7, 9}));
        QCOMPARE(list.checkedIds(2), QList<int>{9});
        list.setAllChecked(false);
        for (int row = 0; row < list.count(); ++row)
            QVERIFY(!list.isChecked(row));
    }

    void spaceTicksTheCurrentItem() {
        ui::CheckListBox list;
        list.addItem(QStringLiteral("Asiento de Apertura"), 1);
        list.addItem(QStringLiteral("Asiento de Cierre"), 4);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.setFocus();
        list.setCurrentRow(1);
        // Space toggles the current row: the first press ticks id 4, the second clears it again.
        QTest::keyClick(&list, Qt::Key_Space);
        QCOMPARE(list.checkedIds(), QList<int>{4});
        QTest::keyClick(&list, Qt::Key_Space);
        QCOMPARE(list.checkedIds(), QList<int>{});
    }
};

MARVESTA_TEST_MAIN(tst_CheckListBox)
#include "tst_CheckListBox.moc"
