/*
 * Tests ui::EnterAsTab in a dialog holding an editor, a check box, a second editor and a default
 * Confirmar button. Return moves focus like Tab. On a check box it either does nothing or moves
 * on, as setCheckBoxesMoveOn decides, and either way it neither ticks the box, presses the default
 * button nor closes the dialog. On a focused button Return presses it.
 */
#include "support/ApplicationTestMain.h"

#include "platform/ui/EnterAsTab.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

// A dialog whose default button would confirm it: Enter must never reach it from a box.
class tst_EnterAsTab : public QObject {
    Q_OBJECT

    struct Window {
        QDialog dialog;
        // Created in the order edit, box, after, confirm, which is also the dialog's tab order.
        QLineEdit* edit = new QLineEdit(&dialog);
        QCheckBox* box = new QCheckBox(QStringLiteral("Caja"), &dialog);
        QLineEdit* after = new QLineEdit(&dialog);
        QPushButton* confirm = new QPushButton(QStringLiteral("Confirmar"), &dialog);
        // Parented to the dialog like the widgets, so it is freed along with them.
        ui::EnterAsTab* enter = new ui::EnterAsTab(&dialog);
        int pressed = 0;

        Window() {
            edit->move(0, 0);
            box->move(0, 30);
            after->move(0, 60);
            confirm->move(0, 90);
            // As default, confirm would be pressed by any Enter that got past the filter, and
            // pressed would count it.
            confirm->setDefault(true);
            QObject::connect(confirm, &QPushButton::clicked, [this] { ++pressed; });
            dialog.show();
            QApplication::setActiveWindow(&dialog);
        }
    };

private slots:
    void enterOnACheckBox_data() {
        QTest::addColumn<bool>("movesOn");
        QTest::newRow("editors: nothing happens") << false;
        QTest::newRow("filter dialogs: moves on like Tab") << true;
    }

    // The first Return moves from edit to box. With movesOn false, Return and keypad Enter both
    // leave focus on the box; with true, Return moves to after and keypad Enter moves on to
    // confirm.
    void enterOnACheckBox() {
        QFETCH(bool, movesOn);
        Window window;
        window.enter->setCheckBoxesMoveOn(movesOn);
        QVERIFY(QTest::qWaitForWindowActive(&window.dialog));
        window.edit->setFocus();
        QTest::keyClick(window.edit, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.box));
        QTest::keyClick(window.box, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!window.box->isChecked());
        QCOMPARE(window.pressed, 0);
        QVERIFY(window.dialog.isVisible());
        QCOMPARE(QApplication::focusWidget(), movesOn ? static_cast<QWidget*>(window.confirm)
                                                      : static_cast<QWidget*>(window.box));
    }

    // With focus on the button, Return clicks it once rather than moving focus.
    void enterPressesTheFocusedButton() {
        Window window;
        window.enter->setCheckBoxesMoveOn(true);
        QVERIFY(QTest::qWaitForWindowActive(&window.dialog));
        window.confirm->setFocus();
        QTest::keyClick(window.confirm, Qt::Key_Return);
        QCOMPARE(window.pressed, 1);
    }
};

MARVESTA_TEST_MAIN(tst_EnterAsTab)
#include "tst_EnterAsTab.moc"
