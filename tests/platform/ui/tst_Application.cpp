/*
 * Checks ui::Application's error handling and title. An exception thrown from a slot on a button
 * click ends in an error message box instead of ending the program. The application title captions
 * those boxes without touching the display name. A MessageRecorder collects each box raised, so
 * the test reads their texts, icons and captions. initTestCase sets the title both tests expect,
 * and the title test puts it back when done.
 */
#include "support/ApplicationTestMain.h"
#include "support/MessageRecorder.h"

#include "platform/os/Error.h"

#include <QPushButton>

class tst_Application : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad")); }

    // Two clicks throw an os::Error and then a std::runtime_error. Each must give one error box
    // carrying the exception's text, and a later click on the other button must still run, so the
    // window stays usable.
    void errorEscapingAHandlerShowsTheErrorBoxAndTheWindowStaysUsable() {
        QWidget window;
        auto* failing = new QPushButton(QStringLiteral("Falla"), &window);
        auto* working = new QPushButton(QStringLiteral("Anda"), &window);
        working->move(0, 40);
        int failures = 0;
        int runs = 0;
        QObject::connect(failing, &QPushButton::clicked, [&] {
            ++failures;
            if (failures == 1)
                throw os::Error(QStringLiteral("lock conflict on no wait transaction"));
            throw std::runtime_error("cannot allocate");
        });
        QObject::connect(working, &QPushButton::clicked, [&] { ++runs; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        MessageRecorder recorder;
        // One expect for each click that throws: two boxes are announced before the clicks.
        recorder.expect();
        recorder.expect();
        QTest::mouseClick(failing, Qt::LeftButton);
        QTest::mouseClick(failing, Qt::LeftButton);
        QTest::mouseClick(working, Qt::LeftButton);
        VERIFY_MESSAGES(recorder);
        QCOMPARE(recorder.texts(),
                 (QStringList{QStringLiteral("lock conflict on no wait transaction"),
                              QStringLiteral("cannot allocate")}));
        for (const ui::Message& message : recorder.shown()) {
            QCOMPARE(message.icon, ui::MessageIcon::Error);
            QCOMPARE(message.caption, QStringLiteral("Quorlane Contabilidad"));
        }
        QCOMPARE(failures, 2);
        QCOMPARE(runs, 1);
        QVERIFY(window.isVisible());
    }

    // The title captions the boxes; it is not the display name, which the platform would
    // append to every window's own title.
    void titleCaptionsTheBoxesAndNoWindowTitle() {
        // setTitle changes title() and the message caption but leaves applicationDisplayName equal
        // to applicationName; an empty title makes the caption fall back to applicationName.
        ui::Application::setTitle(QStringLiteral("Otro título"));
        QCOMPARE(ui::Application::title(), QStringLiteral("Otro título"));
        QCOMPARE(ui::MessageService::caption(), QStringLiteral("Otro título"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        ui::Application::setTitle(QString());
        QCOMPARE(ui::MessageService::caption(), QCoreApplication::applicationName());
        // Restores the title from initTestCase, so a later test still sees the caption it expects.
        ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad"));
    }
};

MARVESTA_TEST_MAIN(tst_Application)
#include "tst_Application.moc"
