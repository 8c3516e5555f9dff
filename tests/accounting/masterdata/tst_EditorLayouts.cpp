// The record editors and lists as a user sees them: every caption whole, nothing running
// into the help panel. Each window is also grabbed to a PNG in the temporary folder
// (marvesta-layouts/) for a person to look at.
#include "support/ApplicationTestMain.h"
#include "support/SampleData.h"

#include "accounting/framework/WindowFixture.h"
#include "support/LayoutChecks.h"

#include "accounting/masterdata/CentrosCostos.h"
#include "accounting/masterdata/Cuenta.h"
#include "accounting/masterdata/Cuentas.h"
#include "accounting/masterdata/Ejercicios.h"
#include "accounting/masterdata/Empresas.h"
#include "accounting/masterdata/TiposAsiento.h"

#include <QDir>
#include <QLabel>
#include <QScrollBar>

#include "platform/ui/OutlookBar.h"

class tst_EditorLayouts : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> m_app;

private slots:
    void init() { m_app = std::make_unique<WindowFixture>(sampleBooksSql()); }
    void cleanup() { m_app.reset(); }

    // The main window at the screens users have: the command bar shows its captions whole,
    // with no horizontal scroll bar.
    void mainWindowAtEachScreenSize_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1280x1024") << QSize(1280, 1024);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void mainWindowAtEachScreenSize() {
        QFETCH(QSize, size);
        frmMain->resize(size);
        frmMain->show();
        QVERIFY(QTest::qWaitForWindowExposed(frmMain));
        savedGrab(frmMain, QStringLiteral("main-%1x%2").arg(size.width()).arg(size.height()));
        for (int page = 0; page < frmMain->barMenu->pageCount(); ++page) {
            frmMain->barMenu->setCurrentPage(page);
            QCoreApplication::processEvents();
            for (ui::BarButton* button : frmMain->barMenu->buttons(page))
                QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
            for (QScrollBar* bar : frmMain->barMenu->findChildren<QScrollBar*>())
                QVERIFY(!bar->isVisible() || bar->orientation() == Qt::Vertical);
        }
    }

    void editorsShowEveryCaptionWhole_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("fiscal year") << "Ejercicios";
        QTest::newRow("account") << "Cuentas";
        QTest::newRow("cost centre") << "CentrosCostos";
        QTest::newRow("company") << "Empresas";
    }
    void editorsShowEveryCaptionWhole() {
        QFETCH(QString, list);
        QDialog* window = nullptr;
        if (list == "Ejercicios")
            window = new TfrmEjercicios(frmMain);
        else if (list == "Cuentas")
            window = new TfrmCuentas(frmMain);
        else if (list == "CentrosCostos")
            window = new TfrmCentrosCostos(frmMain);
        else
            window = new TfrmEmpresas(frmMain);
        QPointer<QDialog> guard(window);
        QVERIFY(showActive(window));
        QStringList faults;
        QString grabbed;
        whenModal(
            [&](QDialog* editor) {
                grabbed = savedGrab(editor, QStringLiteral("editor-") + list);
                faults = clipped(editor);
                editor->reject();
            },
            window);
        QTest::keyClick(window->focusWidget(), Qt::Key_F5);
        QVERIFY(!grabbed.isEmpty());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        savedGrab(window, QStringLiteral("list-") + list);
        QStringList listFaults = clipped(window);
        QVERIFY2(listFaults.isEmpty(), qPrintable(listFaults.join(QStringLiteral("; "))));
        delete guard;
    }
};

MARVESTA_TEST_MAIN(tst_EditorLayouts)
#include "tst_EditorLayouts.moc"
