/*
 * Qt Test cases for os::HelpFile::parse and load, which turn a plain-text help format into topics,
 * a contents topic and numbered popups. parse takes the text and a name that is used in error
 * messages. The result is queried with topics(), contents(), topic(id) and popup(number).
 * Malformed text and a missing file raise os::Error; its message names the file and, for faults
 * tied to one line, the line number.
 */
#include "platform/os/Error.h"
#include "platform/os/HelpFile.h"

#include <QtTest>

class tst_HelpFile : public QObject {
    Q_OBJECT
private slots:
    void parsesTopicsContentsAndPopups() {
        // The sample mixes LF and CRLF endings, a comment line, blank lines, and a line escaped
        // with a doubled dot.
        const auto help =
            os::HelpFile::parse(QStringLiteral("# comentario\n"
                                               ".contents indice\n"
                                               ".topic indice Contenido\n"
                                               "\n"
                                               "Vea [[asientos]].\n"
                                               "\n"
                                               ".topic asientos Registración de asientos\r\n"
                                               "Línea uno\r\n"
                                               "..punto inicial\r\n"
                                               "\r\n"
                                               "Línea tres\r\n"
                                               ".popup 10\n"
                                               "Texto breve.\n"),
                                QStringLiteral("prueba"));
        // Two topics are counted; the popup is not one of them.
        QCOMPARE(help.topics().size(), 2);
        QCOMPARE(help.contents().id, QStringLiteral("indice"));
        // The blank lines around the contents text are dropped.
        QCOMPARE(help.contents().text, QStringLiteral("Vea [[asientos]]."));
        const os::HelpTopic* topic = help.topic(QStringLiteral("asientos"));
        QVERIFY(topic);
        QCOMPARE(topic->title, QStringLiteral("Registración de asientos"));
        // CRLF becomes \n, the leading ".." becomes a single ".", and the blank line inside the
        // topic is kept.
        QCOMPARE(topic->text, QStringLiteral("Línea uno\n.punto inicial\n\nLínea tres"));
        // Popup 10 is defined and popup 11 is not.
        QCOMPARE(help.popup(10), std::optional<QString>(QStringLiteral("Texto breve.")));
        QCOMPARE(help.popup(11), std::nullopt);
        // Topic ids are matched case-sensitively.
        QVERIFY(!help.topic(QStringLiteral("ASIENTOS")));
    }

    // Each row pairs a malformed text with a fragment its error must contain; line numbers count
    // from 1.
    void malformedFilesAreRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no contents") << ".topic a A\nx\n"
                                     << "falta la directiva .contents";
        QTest::newRow("contents names no topic") << ".contents b\n.topic a A\n"
                                                 << "el tema de contenido b no existe";
        QTest::newRow("text before a topic") << "hola\n.contents a\n.topic a A\n"
                                             << "línea 1: texto fuera de un tema";
        QTest::newRow("duplicate topic") << ".contents a\n.topic a A\n.topic a B\n"
                                         << "línea 3: el tema a ya existe";
        QTest::newRow("duplicate popup") << ".contents a\n.topic a A\n.popup 1\nx\n.popup 1\n"
                                         << "línea 5: el contexto 1 ya existe";
        QTest::newRow("popup without number") << ".contents a\n.topic a A\n.popup uno\n"
                                              << "línea 3: directiva desconocida";
        // A .topic with an id but no title is not recognised as a directive at all.
        QTest::newRow("topic without title") << ".contents a\n.topic a\n"
                                             << "línea 2: directiva desconocida";
        // A [[b]] link to a topic that does not exist is refused, and the message names both
        // topics.
        QTest::newRow("broken link") << ".contents a\n.topic a A\n[[b]]\n"
                                     << "el tema a enlaza al tema inexistente b";
    }
    void malformedFilesAreRefused() {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        try {
            os::HelpFile::parse(text, QStringLiteral("CONTA.HLP"));
            QFAIL("the file was accepted");
        } catch (const os::Error& error) {
            // Every parse error begins by naming the file passed to parse.
            QVERIFY2(error.message().startsWith(QStringLiteral("Archivo de ayuda \"CONTA.HLP\"")),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
        }
    }

    void missingFileRaisesNamingIt() {
        try {
            // The path of the file that does not exist must appear in the error.
            os::HelpFile::load(QStringLiteral("/nonexistent/CONTA.HLP"));
            QFAIL("the file was loaded");
        } catch (const os::Error& error) {
            QVERIFY(error.message().contains(QStringLiteral("/nonexistent/CONTA.HLP")));
        }
    }
};

QTEST_GUILESS_MAIN(tst_HelpFile)
#include "tst_HelpFile.moc"
