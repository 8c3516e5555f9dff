/*
 * Exercises the help system against a small help file written to a temporary directory: the
 * contents viewer and its topic links, a handler that can take over a request, context popups
 * owned by a window, and the errors raised for an unknown context or a missing file. initTestCase
 * writes the file and points ui::Help at it before any test runs. cleanup clears the handler and
 * closes each top-level window whose name starts with Help, so every test starts with no viewer or
 * popup open.
 */
#include "support/ApplicationTestMain.h"
#include "support/MessageRecorder.h"

#include "platform/os/Error.h"
#include "platform/ui/Help.h"
#include "platform/ui/HelpPopup.h"
#include "platform/ui/HelpViewer.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace {

// .contents names the topic the viewer opens on, each .topic line gives a name and a title,
// [[name]] links to a topic, and .popup gives the text for a numeric context; the & and <más>
// check that text is not read as markup.
const char* const helpText = ".contents indice\n"
                             ".topic indice Contenido\n"
                             "Vea [[asientos]] & <más>.\n"
                             ".topic asientos Asientos\n"
                             "Cada asiento balancea.\n"
                             ".popup 7\n"
                             "Texto del contexto siete.\n";

// Only a visible window counts, since a closed help window may still be among the top-level
// widgets.
QWidget* visibleTopLevel(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(name) && widget->isVisible())
            return widget;
    return nullptr;
}

} // namespace

class tst_Help : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        QFile file(m_dir.filePath(QStringLiteral("CONTA.HLP")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(helpText);
        file.close();
        ui::Help::setHelpFile(file.fileName());
    }
    void cleanup() {
        ui::Help::setHandler({});
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName().startsWith(QLatin1String("Help")))
                widget->close();
    }

    void contentsOpenTheViewerOnTheContentsTopic() {
        QVERIFY(ui::Help::request(ui::HelpCommand::Contents));
        auto* viewer = qobject_cast<ui::HelpViewer*>(visibleTopLevel("HelpViewer"));
        QVERIFY(viewer);
        QCOMPARE(viewer->currentTopic(), QStringLiteral("indice"));
        auto* list = viewer->findChild<QListWidget*>(QStringLiteral("lstTemas"));
        auto* text = viewer->findChild<QTextBrowser*>(QStringLiteral("txtTema"));
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->currentRow(), 0);
        // The link shows the linked topic's title, and & and < > come out as literal text.
        QVERIFY(text->toPlainText().contains(QStringLiteral("Vea Asientos & <más>.")));

        // The link and the list both open a topic.
        QVERIFY(text->toHtml().contains(QStringLiteral("topic:asientos")));
        // Emitting the signal stands in for a click on the link.
        emit text->anchorClicked(QUrl(QStringLiteral("topic:asientos")));
        QCOMPARE(viewer->currentTopic(), QStringLiteral("asientos"));
        QCOMPARE(list->currentRow(), 1);
        list->setCurrentRow(0);
        QCOMPARE(viewer->currentTopic(), QStringLiteral("indice"));

        // A second request reuses the open viewer.
        QVERIFY(ui::Help::request(ui::HelpCommand::Contents));
        QCOMPARE(visibleTopLevel("HelpViewer"), viewer);
    }

    void handlerDecidesWhetherTheStandardHandlingRuns() {
        QList<int> seen;
        ui::Help::setHandler([&seen](ui::HelpCommand command, int data, bool& callHelp) {
            seen.append(data);
            if (command != ui::HelpCommand::ContextPopup)
                return false;
            callHelp = false;
            return true;
        });
        // The handler takes the popup and turns off the standard handling, so request reports it
        // handled and no popup opens.
        QVERIFY(ui::Help::request(ui::HelpCommand::ContextPopup, 7));
        QVERIFY(!visibleTopLevel("HelpPopup"));
        // Here the handler returns false without touching callHelp, and the viewer still opens.
        ui::Help::request(ui::HelpCommand::Contents, 3);
        QVERIFY(visibleTopLevel("HelpViewer"));
        QCOMPARE(seen, (QList<int>{7, 3}));
    }

    void popupShowsTheContextTextOwnedByItsWindow() {
        QWidget owner;
        owner.show();
        ui::Help::showPopup(7, &owner);
        auto* popup = owner.findChild<ui::HelpPopup*>(QStringLiteral("HelpPopup"));
        QVERIFY(popup);
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->text(), QStringLiteral("Texto del contexto siete."));
        QTest::keyClick(popup, Qt::Key_Escape);
        // The popup leaves the owner's children only after the event loop runs, hence the retry.
        QTRY_VERIFY(!owner.findChild<ui::HelpPopup*>(QStringLiteral("HelpPopup")));
    }

    void unknownContextAndMissingFileRaise() {
        QVERIFY_THROWS_EXCEPTION(os::Error, ui::Help::showPopup(8, nullptr));
        ui::Help::setHelpFile(m_dir.filePath(QStringLiteral("NO.HLP")));
        QVERIFY_THROWS_EXCEPTION(os::Error, ui::Help::request(ui::HelpCommand::Contents));
        // Point back at the real file so any test run after this one finds it again.
        ui::Help::setHelpFile(m_dir.filePath(QStringLiteral("CONTA.HLP")));
    }
};

MARVESTA_TEST_MAIN(tst_Help)
#include "tst_Help.moc"
