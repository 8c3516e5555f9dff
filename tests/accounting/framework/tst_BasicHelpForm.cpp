/*
 * Tests the help panel of TfrmBasicHelpForm: a general text (the "form" item) shown after the
 * window shows, per-control texts picked by tab order or by name once the initial timer has fired,
 * an idle timer that brings the general text back, and the trimming of a final line break. Each
 * test gets a fresh HelpWindow from init, so the marker and timers start from their defaults. The
 * tests drive the timers by calling their handlers directly instead of waiting out 5 or 8 seconds.
 * They move focus through focus(), which first checks that the focus really landed, because the
 * panel reacts to focus changes.
 */
#include "support/ApplicationTestMain.h"

#include "accounting/framework/BasicHelpForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// A window with three edits bound to the help handlers (tab orders 0, 1, 2), one edit that
// is not, and a box whose own first edit shares tab order 0 with edtA.
class HelpWindow : public TfrmBasicHelpForm {
public:
    // Builds the controls and gives each a "TabOrder". edtEnCaja gets 0 inside box, the same as
    // edtA, so moving from edtA to edtEnCaja keeps the marker at 0.
    HelpWindow()
        : TfrmBasicHelpForm(nullptr) {
        setObjectName(QStringLiteral("frmPrueba"));
        // Loops over the addresses of the members so each one is assigned in place.
        for (QLineEdit** edit : {&edtA, &edtB, &edtC, &edtSinAyuda}) {
            *edit = new QLineEdit(this);
        }
        edtA->setObjectName(QStringLiteral("edtA"));
        edtB->setObjectName(QStringLiteral("edtB"));
        edtC->setObjectName(QStringLiteral("edtC"));
        edtSinAyuda->setObjectName(QStringLiteral("edtSinAyuda"));
        box = new QWidget(this);
        box->setObjectName(QStringLiteral("box"));
        edtEnCaja = new QLineEdit(box);
        edtEnCaja->setObjectName(QStringLiteral("edtEnCaja"));
        // Left without an object name on purpose: in name mode the lookup has to climb from it to
        // box.
        unnamedInBox = new QLineEdit(box);
        setTabOrderChain({edtA, edtB, edtC});
        // Controls outside the chain get their order by hand. box gets 4, which is the marker the
        // name-mode test expects when unnamedInBox has focus.
        edtSinAyuda->setProperty("TabOrder", 3);
        box->setProperty("TabOrder", 4);
        edtEnCaja->setProperty("TabOrder", 0);
        unnamedInBox->setProperty("TabOrder", 1);
        // edtSinAyuda is not bound, so focusing it only counts as leaving the control before it.
        for (QWidget* w :
             {static_cast<QWidget*>(edtA), static_cast<QWidget*>(edtB), static_cast<QWidget*>(edtC),
              static_cast<QWidget*>(edtEnCaja), static_cast<QWidget*>(unnamedInBox)})
            bindHint(w);
        // Stacks the five controls 30 px apart (y = 10, 40, 70, 100, 130), all above the panel at
        // y = 230.
        int y = 10;
        for (QWidget* w : {static_cast<QWidget*>(edtA), static_cast<QWidget*>(edtB),
                           static_cast<QWidget*>(edtC), static_cast<QWidget*>(edtSinAyuda), box}) {
            w->setGeometry(10, y, 200, 24);
            y += 30;
        }
    }

    QLineEdit* edtA;
    QLineEdit* edtB;
    QLineEdit* edtC;
    QLineEdit* edtSinAyuda;
    QWidget* box;
    QLineEdit* edtEnCaja;
    QLineEdit* unnamedInBox;
};

} // namespace

class tst_BasicHelpForm : public QObject {
    Q_OBJECT

    std::unique_ptr<HelpWindow> m_window;

    // Items are keyed by control name, and "form" holds the general text. edtC's item has no
    // lines, so it shows an empty panel instead of keeping the old text.
    void fillHints(bool withForm = true) {
        m_window->mulHints.add(QStringLiteral("edtA"),
                               {QStringLiteral("Texto A"), QStringLiteral("segunda línea")});
        m_window->mulHints.add(QStringLiteral("edtB"), {QStringLiteral("Texto B")});
        m_window->mulHints.add(QStringLiteral("edtC")); // empty: it empties the panel
        if (withForm)
            m_window->mulHints.add(QStringLiteral("form"), {QStringLiteral("General")});
    }

    // The window must be truly active for focus events to reach the help handlers.
    void show() {
        m_window->show();
        m_window->activateWindow();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        // Let the activation's own focus events pass before the test moves the focus.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    QString panel() const { return m_window->lblAyuda->text(); }

    void focus(QWidget* control) {
        control->setFocus();
        QCOMPARE(QApplication::focusWidget(), control);
    }

private slots:
    void init() { m_window = std::make_unique<HelpWindow>(); }
    void cleanup() { m_window.reset(); }

    // Defaults: a 500x300 window with the panel from (10,230) to (490,290), leaving 10 px margins.
    // Initial delay 5000 ms, idle delay 8000 ms, help inactive, marker 0.
    void layoutOfThePanel() {
        QCOMPARE(m_window->size(), QSize(500, 300));
        QCOMPARE(m_window->lblAyuda->geometry(), QRect(10, 230, 480, 60));
        QCOMPARE(m_window->shpBordeAyuda->geometry(), QRect(10, 230, 480, 60));
        QCOMPARE(m_window->lblAyuda->alignment(), Qt::AlignCenter);
        QCOMPARE(m_window->tmrAyudaInicial->interval(), 5000);
        QCOMPARE(m_window->tmrAyudaForm->interval(), 8000);
        QVERIFY(!m_window->tmrAyudaInicial->isActive());
        QVERIFY(!m_window->AyudaActiva);
        QVERIFY(!m_window->AyudaPorNombre);
        QCOMPARE(m_window->MarcadorAyuda(), 0);
        QCOMPARE(panel(), QString());
    }

    // Before the initial timer fires, the general text shows with marker -1, and typing in edtA
    // changes nothing. Firing the handler turns help on and shows edtA's two lines joined by "\n",
    // with marker 0 (edtA's tab order).
    void theGeneralTextStaysForFiveSecondsAfterShow() {
        fillHints();
        m_window->edtB->setFocus();
        show();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_window->edtB));
        QCOMPARE(panel(), QStringLiteral("General"));
        QCOMPARE(m_window->MarcadorAyuda(), -1);
        QVERIFY(m_window->tmrAyudaInicial->isActive());
        focus(m_window->edtA);
        QTest::keyClick(m_window->edtA, Qt::Key_X);
        QCOMPARE(panel(), QStringLiteral("General"));
        m_window->tmrAyudaInicialTimer();
        QVERIFY(m_window->AyudaActiva);
        QVERIFY(!m_window->tmrAyudaInicial->isActive());
        QCOMPARE(panel(), QStringLiteral("Texto A\nsegunda línea"));
        QCOMPARE(m_window->MarcadorAyuda(), 0);
    }

    void focusTextsByTabOrder() {
        fillHints();
        show();
        m_window->tmrAyudaInicialTimer();
        focus(m_window->edtB);
        QCOMPARE(panel(), QStringLiteral("Texto B"));
        focus(m_window->edtA);
        QCOMPARE(panel(), QStringLiteral("Texto A\nsegunda línea"));
        // A control of another container with edtA's tab order: leaving edtA empties the
        // panel and the same marker shows nothing new.
        focus(m_window->edtEnCaja);
        QCOMPARE(panel(), QString());
        QCOMPARE(m_window->MarcadorAyuda(), 0);
        focus(m_window->edtC);
        QCOMPARE(panel(), QString()); // an empty item empties the panel
        QCOMPARE(m_window->MarcadorAyuda(), 2);
    }

    // After edtSinAyuda the marker is still 1, so focusing edtB again (order 1) is not treated as
    // new and the panel stays empty.
    void leavingEmptiesThePanelAndReenteringDoesNotShowItAgain() {
        fillHints();
        show();
        m_window->tmrAyudaInicialTimer();
        focus(m_window->edtB);
        focus(m_window->edtSinAyuda);
        QCOMPARE(panel(), QString());
        QCOMPARE(m_window->MarcadorAyuda(), 1);
        focus(m_window->edtB);
        QCOMPARE(panel(), QString());
    }

    // The idle timer starts only after a key release. When it fires, the general text comes back
    // with marker -1. The next key then shows edtA again, because its order 0 differs from -1.
    // Hiding stops both timers but keeps the marker. Showing again turns help off and restarts the
    // initial timer.
    void eightSecondsIdleBringTheGeneralTextBack() {
        fillHints();
        show();
        m_window->tmrAyudaInicialTimer();
        focus(m_window->edtA);
        QVERIFY(!m_window->tmrAyudaForm->isActive()); // counts only after the first key release
        QTest::keyClick(m_window->edtA, Qt::Key_X);
        QVERIFY(m_window->tmrAyudaForm->isActive());
        m_window->tmrAyudaFormTimer();
        QCOMPARE(panel(), QStringLiteral("General"));
        QCOMPARE(m_window->MarcadorAyuda(), -1);
        QTest::keyClick(m_window->edtA, Qt::Key_Y);
        QCOMPARE(panel(), QStringLiteral("Texto A\nsegunda línea"));
        m_window->hide();
        QVERIFY(!m_window->tmrAyudaForm->isActive());
        QVERIFY(!m_window->tmrAyudaInicial->isActive());
        QCOMPARE(m_window->MarcadorAyuda(), 0); // survives the hide
        show();
        QVERIFY(!m_window->AyudaActiva);
        QVERIFY(m_window->tmrAyudaInicial->isActive());
        QCOMPARE(panel(), QStringLiteral("General"));
    }

    // The item "EDTB" matches the control edtB, so name lookup ignores case. For the unnamed edit
    // the box's item and tab order 4 are used. MostrarAyuda on edtA finds no item, so the caption
    // stays but the marker moves to 0.
    void nameModeFindsTheItemByNameAndClimbsToANamedOwner() {
        m_window->mulHints.add(QStringLiteral("EDTB"), {QStringLiteral("B por nombre")});
        m_window->mulHints.add(QStringLiteral("box"), {QStringLiteral("La caja")});
        m_window->mulHints.add(QStringLiteral("form"), {QStringLiteral("General")});
        show();
        m_window->AyudaPorNombre = true;
        m_window->tmrAyudaInicialTimer();
        focus(m_window->edtB);
        QCOMPARE(panel(), QStringLiteral("B por nombre"));
        focus(m_window->unnamedInBox); // no name: its owner box (tab order 4) is used
        QCOMPARE(panel(), QStringLiteral("La caja"));
        QCOMPARE(m_window->MarcadorAyuda(), 4);
        m_window->MostrarAyuda(m_window->edtB);
        QCOMPARE(panel(), QStringLiteral("B por nombre"));
        m_window->MostrarAyuda(
            m_window->edtA); // no item of that name: the caption stays, the marker moves
        QCOMPARE(panel(), QStringLiteral("B por nombre"));
        QCOMPARE(m_window->MarcadorAyuda(), 0);
    }

    void withoutHelpItemsThePanelStaysEmpty() {
        show();
        QCOMPARE(panel(), QString());
        m_window->tmrAyudaInicialTimer();
        focus(m_window->edtB);
        QTest::keyClick(m_window->edtB, Qt::Key_X);
        m_window->tmrAyudaFormTimer();
        QCOMPARE(panel(), QString());
    }

    // Exactly one final "\n" is removed: "uno\n\n" becomes "uno\n", and an empty string stays
    // empty.
    void quitarSaltoFinal_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one line") << "uno\n"
                                  << "uno";
        QTest::newRow("two lines") << "uno\ndos\n"
                                   << "uno\ndos";
        QTest::newRow("empty last line") << "uno\n\n"
                                         << "uno\n";
    }
    void quitarSaltoFinal() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TfrmBasicHelpForm::QuitarSaltoFinal(text), expected);
    }
};

MARVESTA_TEST_MAIN(tst_BasicHelpForm)
#include "tst_BasicHelpForm.moc"
