#include "support/TestDatabase.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/os/CharacterType.h"
#include "platform/ui/ErrorMessages.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>
#include <langinfo.h>

namespace {

QByteArray category(int which) {
    return QByteArray(std::setlocale(which, nullptr));
}

} // namespace

// The process's character type as the user's locale leaves it, and what the engine does with
// a file name with accents under it. The engine keeps the character set it met first, so the
// function that attaches under "C" runs first, in a process of its own.
class tst_CharacterType : public QObject {
    Q_OBJECT

private slots:
    // What a program meets if the character type stays "C": a box in Spanish that names
    // the file, with the engine's lines below it.
    void aNameTheEngineCannotTakeIsNamedInSpanish() {
        QTemporaryDir top;
        const QString folder = top.filePath(QStringLiteral("Contabilidad José/Año 2025"));
        QVERIFY(QDir().mkpath(folder));
        const QString name = folder + QStringLiteral("/CONTA.FDB");
        QString output;
        QVERIFY2(createDatabase(name, &output) == 0, qPrintable(output));

        const QByteArray before = category(LC_CTYPE);
        QVERIFY(std::setlocale(LC_CTYPE, "C"));
        db::Database database;
        database.setDatabaseName(name);
        database.setUserName(QStringLiteral("SYSDBA"));
        QString shown;
        try {
            database.open();
        } catch (const os::Error& error) {
            shown = ui::ErrorMessages::forUser(error);
        }
        std::setlocale(LC_CTYPE, before.constData());
        const QString lead =
            QStringLiteral("No se pudo pasar al motor de la base de datos el nombre del archivo "
                           "\"%1\".\n\n")
                .arg(name);
        QVERIFY2(shown.startsWith(lead), qPrintable(shown));
        QVERIFY2(shown.contains(QLatin1String("transliterate")), qPrintable(shown));
    }

    // Where the user's locale gives no UTF-8 character type the character type alone becomes
    // "C.UTF-8"; a UTF-8 one is kept, and the other categories are never touched.
    void takesUtf8ForTheCharacterTypeAlone_data() {
        QTest::addColumn<QByteArray>("characterType");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("C") << QByteArray("C") << QByteArray("C.UTF-8");
        QTest::newRow("POSIX") << QByteArray("POSIX") << QByteArray("C.UTF-8");
        QTest::newRow("es_AR.UTF-8") << QByteArray("es_AR.UTF-8") << QByteArray("es_AR.UTF-8");
        QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8") << QByteArray("C.UTF-8");
    }
    void takesUtf8ForTheCharacterTypeAlone() {
        QFETCH(QByteArray, characterType);
        QFETCH(QByteArray, expected);
        const QByteArray before = category(LC_CTYPE);
        QVERIFY(std::setlocale(LC_NUMERIC, "es_AR.UTF-8"));
        QVERIFY(std::setlocale(LC_TIME, "es_AR.UTF-8"));
        QVERIFY(std::setlocale(LC_CTYPE, characterType.constData()));
        QVERIFY(os::ensureUtf8CharacterType());
        QCOMPARE(category(LC_CTYPE), expected);
        QCOMPARE(QByteArray(nl_langinfo(CODESET)), QByteArray("UTF-8"));
        QCOMPARE(category(LC_NUMERIC), QByteArray("es_AR.UTF-8"));
        QCOMPARE(category(LC_TIME), QByteArray("es_AR.UTF-8"));
        std::setlocale(LC_CTYPE, before.constData());
    }
};

QTEST_GUILESS_MAIN(tst_CharacterType)
#include "tst_CharacterType.moc"
