/*
 * Checks the version texts of the main window: the program version printed in four parts, the
 * database version built from its text, and whether a required minimum program version refuses the
 * running one. ProgramVersion is registered as a metatype so that data rows can carry it through
 * QTest::addColumn and QFETCH.
 */
#include "accounting/mainwindow/VersionTexts.h"

#include <QtTest>

using os::ProgramVersion;
Q_DECLARE_METATYPE(ProgramVersion)

class tst_VersionTexts : public QObject {
    Q_OBJECT
private slots:
    void programText() {
        QCOMPARE(VersionTexts::program({1, 2, 0, 0}), QStringLiteral("   (v1.2.0.0)"));
        // A default-constructed ProgramVersion prints as all zeros.
        QCOMPARE(VersionTexts::program({}), QStringLiteral("   (v0.0.0.0)"));
    }

    // The expected text is the first character, a dot and the last two characters: "1234" gives
    // v1.34, and "5" gives v5.5 because both parts read the same single character.
    void databaseText_data() {
        QTest::addColumn<QString>("versionBd");
        QTest::addColumn<QString>("expected");
        QTest::newRow("105") << "105"
                             << "   -   (DATABASE: v1.05)";
        QTest::newRow("5: first and last two overlap") << "5"
                                                       << "   -   (DATABASE: v5.5)";
        QTest::newRow("12") << "12"
                            << "   -   (DATABASE: v1.12)";
        QTest::newRow("1234") << "1234"
                              << "   -   (DATABASE: v1.34)";
        QTest::newRow("no version row") << ""
                                        << "   -   (DATABASE: v.)";
    }
    void databaseText() {
        QFETCH(QString, versionBd);
        QFETCH(QString, expected);
        QCOMPARE(VersionTexts::database(versionBd), expected);
    }

    void compatibility_data() {
        QTest::addColumn<ProgramVersion>("minimum");
        QTest::addColumn<bool>("refused");
        QTest::newRow("1.2.0.0 equal") << ProgramVersion{1, 2, 0, 0} << false;
        QTest::newRow("1.1.9.9") << ProgramVersion{1, 1, 9, 9} << false;
        QTest::newRow("0.9.0.0") << ProgramVersion{0, 9, 0, 0} << false;
        QTest::newRow("no version row") << ProgramVersion{} << false;
        QTest::newRow("1.2.0.1") << ProgramVersion{1, 2, 0, 1} << true;
        QTest::newRow("1.3.0.0") << ProgramVersion{1, 3, 0, 0} << true;
        QTest::newRow("2.0.0.0") << ProgramVersion{2, 0, 0, 0} << true;
        QTest::newRow("1.2.1.0") << ProgramVersion{1, 2, 1, 0} << true;
    }
    void compatibility() {
        QFETCH(ProgramVersion, minimum);
        QFETCH(bool, refused);
        QCOMPARE(VersionTexts::refuses(minimum, ProgramVersion{1, 2, 0, 0}), refused);
    }
};

QTEST_GUILESS_MAIN(tst_VersionTexts)
#include "tst_VersionTexts.moc"
