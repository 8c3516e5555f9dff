/*
 * Tests print() and printerSetup() against a private CUPS server, with a PDF queue named "PDF"
 * created before each test and removed after it. Each data row puts that queue into a state first:
 * accepting, rejecting with a reason, removed or disabled. The row then compares the os::Error
 * message print() throws, or its silence, and counts the queue's completed and held jobs and the
 * pages of its PDF output. A last test removes the only queue and checks that both calls report no
 * printer without opening a modal dialog.
 */
#include "ReportFixtures.h"
#include "support/PrivateCups.h"

#include "platform/os/Error.h"
#include "platform/report/Printing.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace report;

namespace {

// What print() said: empty when it said nothing.
QString printed(const PrinterSettings& settings) {
    // Three journal pages are printed, so a completed job can be checked for exactly three pages
    // in its PDF. Only os::Error is caught; any other exception fails the test.
    try {
        print(fixtures::threeJournalPages(), settings);
    } catch (const os::Error& error) {
        return error.message();
    }
    return {};
}

const QString queue = QStringLiteral("PDF");

} // namespace

class tst_PrintQueue : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateCups> m_cups;

private slots:
    void initTestCase() {
        // An empty problem() means the private server came up; otherwise its text stops the whole
        // case.
        m_cups = std::make_unique<PrivateCups>();
        QVERIFY2(m_cups->problem().isEmpty(), qPrintable(m_cups->problem()));
    }
    void init() {
        // Removing the previous test's PDF lets the no-output check see only what this test
        // produced.
        QFile::remove(m_cups->output(queue));
        QCOMPARE(m_cups->addPdfQueue(queue), QString());
    }
    void cleanup() {
        // Removing "Otra" as well undoes the extra queue that the "gone" row adds.
        m_cups->removeQueue(queue);
        m_cups->removeQueue(QStringLiteral("Otra"));
    }
    void cleanupTestCase() { m_cups.reset(); }

    // A queue that refuses the job is named with its reason, and nothing reaches it; one
    // that holds the job, or takes it, says nothing.
    void saysWhatBecameOfTheJob_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("printerName");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("completed");
        QTest::addColumn<int>("held");
        // Each row gives the queue state, the printer to use (empty for the default), the expected
        // message, and the completed and held job counts.
        QTest::newRow("accepting") << "accepting" << queue << QString() << 1 << 0;
        QTest::newRow("accepting, the default printer")
            << "accepting" << QString() << QString() << 1 << 0;
        QTest::newRow("not accepting, with a reason")
            << "rejecting" << queue
            << "La impresora \"PDF\" no aceptó el trabajo: Sin papel en la bandeja 2. No se "
               "imprimió nada."
            << 0 << 0;
        QTest::newRow("not accepting, the default printer")
            << "rejecting" << QString()
            << "La impresora \"PDF\" no aceptó el trabajo: Sin papel en la bandeja 2. No se "
               "imprimió nada."
            << 0 << 0;
        // "Otra" keeps one printer installed after "PDF" is removed, so the error names the
        // vanished queue instead of reporting that no printer exists.
        QTest::newRow("gone since it was chosen")
            << "gone" << queue
            << "La impresora \"PDF\" no aceptó el trabajo: ya no está en el sistema de "
               "impresión. No se imprimió nada."
            << 0 << 0;
        QTest::newRow("disabled: the job is held") << "disabled" << queue << QString() << 0 << 1;
    }
    void saysWhatBecameOfTheJob() {
        QFETCH(QString, state);
        QFETCH(QString, printerName);
        QFETCH(QString, message);
        QFETCH(int, completed);
        QFETCH(int, held);
        if (state == QLatin1String("rejecting"))
            QCOMPARE(m_cups->reject(queue, QStringLiteral("Sin papel en la bandeja 2")), QString());
        if (state == QLatin1String("disabled"))
            QCOMPARE(m_cups->disable(queue), QString());
        if (state == QLatin1String("gone")) {
            QCOMPARE(m_cups->addPdfQueue(QStringLiteral("Otra")), QString());
            QCOMPARE(m_cups->removeQueue(queue), QString());
        }
        PrinterSettings settings;
        settings.printerName = printerName;
        QCOMPARE(printed(settings), message);
        // A removed queue has no jobs or output left to inspect.
        if (state == QLatin1String("gone"))
            return;
        // Completion is polled for up to two minutes because the job finishes after print() has
        // returned.
        QTRY_COMPARE_WITH_TIMEOUT(m_cups->jobs(queue, QStringLiteral("completed")), completed,
                                  120000);
        QCOMPARE(m_cups->jobs(queue, QStringLiteral("not-completed")), held);
        // A completed job must leave a three-page PDF; a rejected or held one must leave no file
        // at all.
        if (completed)
            QCOMPARE(m_cups->outputPages(queue), 3);
        else
            QVERIFY(!QFile::exists(m_cups->output(queue)));
    }

    // With no printer at all, printing and the printer setup say so; no dialog opens.
    void noPrinterInstalledSaysSoAndOpensNoDialog() {
        QCOMPARE(m_cups->removeQueue(queue), QString());
        const QString none = QStringLiteral("No hay ninguna impresora instalada.");
        // Printing with default settings and no queue at all throws the no-printer message.
        QCOMPARE(printed(PrinterSettings{}), none);

        QStringList opened;
        QTimer watch;
        // Every 20 ms the timer looks for an active modal dialog, records its class and rejects
        // it. A dialog that opened would therefore neither block the test nor pass unseen.
        connect(&watch, &QTimer::timeout, this, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened << QString::fromLatin1(dialog->metaObject()->className());
                dialog->reject();
            }
        });
        watch.start(20);
        PrinterSettings settings;
        QString said;
        try {
            printerSetup(settings, 3);
        } catch (const os::Error& error) {
            said = error.message();
        }
        QCOMPARE(said, none);
        // No dialog class was recorded, so printerSetup reported the missing printer without ever
        // showing one.
        QCOMPARE(opened, QStringList());
    }
};

QTEST_MAIN(tst_PrintQueue)
#include "tst_PrintQueue.moc"
