/*
 * Checks os::ProgramVersion: parsing four dotted parts, printing back to text, ordering, and
 * reading the application version. Any malformed text, whether the wrong number of parts, a part
 * out of range, a sign or letters, parses to a default-constructed ProgramVersion, which the cases
 * treat as "no version".
 */
#include "platform/os/ProgramVersion.h"

#include <QCoreApplication>
#include <QtTest>

using os::ProgramVersion;
// Needed so ProgramVersion can be a QTest data column.
Q_DECLARE_METATYPE(ProgramVersion)

class tst_ProgramVersion : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<ProgramVersion>("expected");
        QTest::newRow("release") << "1.2.0.0" << ProgramVersion{1, 2, 0, 0};
        // 65535 is accepted and 65536 refused, so each part must lie in 0..65535.
        QTest::newRow("largest parts") << "65535.0.65535.7" << ProgramVersion{65535, 0, 65535, 7};
        QTest::newRow("none") << "" << ProgramVersion{};
        QTest::newRow("three parts") << "1.2.0" << ProgramVersion{};
        QTest::newRow("five parts") << "1.2.0.0.1" << ProgramVersion{};
        QTest::newRow("part too large") << "1.65536.0.0" << ProgramVersion{};
        QTest::newRow("negative part") << "1.-2.0.0" << ProgramVersion{};
        QTest::newRow("letters") << "1.2.a.0" << ProgramVersion{};
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(ProgramVersion, expected);
        QCOMPARE(ProgramVersion::parse(text), expected);
    }

    // Parts print in decimal with no padding, joined by dots.
    void text() { QCOMPARE((ProgramVersion{1, 2, 10, 300}.text()), QStringLiteral("1.2.10.300")); }

    void orderIsPartByPart_data() {
        QTest::addColumn<ProgramVersion>("lower");
        QTest::addColumn<ProgramVersion>("higher");
        QTest::newRow("build") << ProgramVersion{1, 2, 0, 0} << ProgramVersion{1, 2, 0, 1};
        QTest::newRow("release beats build")
            << ProgramVersion{1, 2, 0, 9} << ProgramVersion{1, 2, 1, 0};
        QTest::newRow("minor beats release")
            << ProgramVersion{1, 1, 9, 9} << ProgramVersion{1, 2, 0, 0};
        QTest::newRow("major beats minor")
            << ProgramVersion{0, 9, 0, 0} << ProgramVersion{1, 0, 0, 0};
    }
    void orderIsPartByPart() {
        QFETCH(ProgramVersion, lower);
        QFETCH(ProgramVersion, higher);
        QVERIFY(lower < higher);
        QVERIFY(higher > lower);
        QVERIFY(lower != higher);
    }

    void runningIsTheDeclaredApplicationVersion() {
        QCoreApplication::setApplicationVersion(QStringLiteral("3.4.5.6"));
        QCOMPARE(ProgramVersion::running(), (ProgramVersion{3, 4, 5, 6}));
        // Clearing the version must give the default value and also restores the empty state.
        QCoreApplication::setApplicationVersion(QString());
        QCOMPARE(ProgramVersion::running(), ProgramVersion{});
    }
};

QTEST_GUILESS_MAIN(tst_ProgramVersion)
#include "tst_ProgramVersion.moc"
