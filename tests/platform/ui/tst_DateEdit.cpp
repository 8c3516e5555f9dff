/*
 * Tests ui::DateEdit with a range covering 2026. Digits typed and confirmed with Return set the
 * date only when it falls within the range, and otherwise the editor keeps a date of the range. F4
 * opens a calendar bounded by the same range, whose activation sets the date and closes it.
 */
#include "support/ApplicationTestMain.h"

#include "platform/ui/DateEdit.h"

#include <QCalendarWidget>
#include <QLineEdit>

class tst_DateEdit : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the digits typed, as ddMMyyyy, and the date expected, or an invalid date
    // where the typed date must be refused.
    void typedDatesStayWithinTheRange_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("inside") << QStringLiteral("15032026") << QDate(2026, 3, 15);
        // A date outside the range is refused: the editor keeps a date of the range.
        QTest::newRow("before the first day") << QStringLiteral("15032025") << QDate();
        QTest::newRow("after the last day") << QStringLiteral("15032027") << QDate();
    }

    void typedDatesStayWithinTheRange() {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QWidget window;
        auto* edit = new ui::DateEdit(&window);
        edit->setDateRange(QDate(2026, 1, 1), QDate(2026, 12, 31));
        edit->setDate(QDate(2026, 1, 1));
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(edit->text(), QStringLiteral("01/01/2026"));
        // The date text is centred in the field.
        QCOMPARE(edit->alignment(), Qt::AlignCenter);
        edit->setFocus();
        for (const QChar digit : typed)
            QTest::keyClick(edit, digit.toLatin1());
        QTest::keyClick(edit, Qt::Key_Return);
        // For a refused date the exact date kept is not fixed, only that it stays within the
        // range.
        if (date.isValid()) {
            QCOMPARE(edit->date(), date);
        } else {
            QVERIFY(edit->date() >= QDate(2026, 1, 1));
            QVERIFY(edit->date() <= QDate(2026, 12, 31));
        }
    }

    // The calendar opens at the editor's date with the editor's minimum and maximum, and an
    // activated date is written back as it hides.
    void f4OpensACalendarLimitedToTheRange() {
        QWidget window;
        auto* edit = new ui::DateEdit(&window);
        edit->setDateRange(QDate(2026, 1, 1), QDate(2026, 12, 31));
        edit->setDate(QDate(2026, 5, 20));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_F4);
        QCalendarWidget* calendar = edit->calendar();
        QVERIFY(calendar && calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), QDate(2026, 5, 20));
        QCOMPARE(calendar->minimumDate(), QDate(2026, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2026, 12, 31));
        emit calendar->activated(QDate(2026, 7, 9));
        QVERIFY(!calendar->isVisible());
        QCOMPARE(edit->date(), QDate(2026, 7, 9));
    }
};

MARVESTA_TEST_MAIN(tst_DateEdit)
#include "tst_DateEdit.moc"
