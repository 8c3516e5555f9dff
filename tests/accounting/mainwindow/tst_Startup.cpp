#include "support/ApplicationTestMain.h"
#include "support/Isql.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include "accounting/mainwindow/VersionTexts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>
#include <unistd.h>

namespace {

const QString accentedFolder = QStringLiteral("Contabilidad José/Año 2025");

// A program folder of its own under folders with accents: the real program linked into it
// (its folder is where it finds config.dat and CONTA.FDB).
class AccentedProgramFolder {
public:
    AccentedProgramFolder()
        : m_top(QCoreApplication::applicationDirPath() + QStringLiteral("/programa-XXXXXX"))
        , m_path(m_top.filePath(accentedFolder)) {
        QDir().mkpath(m_path);
        const QString program = QDir(m_path).filePath(QStringLiteral("marvesta"));
        // The same disk as the build: a link, no copy.
        if (::link(QFile::encodeName(QStringLiteral(MARVESTA_PROGRAM)).constData(),
                   QFile::encodeName(program).constData()) != 0)
            QFile::copy(QStringLiteral(MARVESTA_PROGRAM), program);
    }

    QString path() const { return m_path; }
    QString program() const { return QDir(m_path).filePath(QStringLiteral("marvesta")); }
    bool writeConfig(const QString& databasePath) const {
        QFile file(QDir(m_path).filePath(QStringLiteral("config.dat")));
        return file.open(QIODevice::WriteOnly) &&
               file.write("[BASE_DE_DATOS]\nPATH=" + databasePath.toUtf8() + '\n') > 0;
    }

private:
    QTemporaryDir m_top;
    QString m_path;
};

// The database's own folder on the loopback server, with accents, that the server's user
// can write; removed with the object.
class AccentedServerFolder {
public:
    AccentedServerFolder()
        : m_top(QStringLiteral("/tmp/marvesta-server-tests/") +
                QUuid::createUuid().toString(QUuid::WithoutBraces)) {
        const QString path = m_top + u'/' + accentedFolder;
        QDir().mkpath(path);
        const auto everyone =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        for (QString folder = path; folder.startsWith(QLatin1String("/tmp/marvesta-server-tests"));
             folder = QFileInfo(folder).path())
            QFile::setPermissions(folder, everyone);
        qputenv("ISC_USER", account.user.toUtf8());
        qputenv("ISC_PASSWORD", account.password.toUtf8());
    }
    ~AccentedServerFolder() {
        qunsetenv("ISC_USER");
        qunsetenv("ISC_PASSWORD");
        QDir(m_top).removeRecursively();
    }
    AccentedServerFolder(const AccentedServerFolder&) = delete;
    AccentedServerFolder& operator=(const AccentedServerFolder&) = delete;

    QString databaseName() const {
        return QStringLiteral("localhost:") + m_top + u'/' + accentedFolder +
               QStringLiteral("/CONTA.FDB");
    }

    const ServerAccount account = serverAccount();

private:
    QString m_top;
};

// Runs the program until its first box and reads that box; a program that goes on after
// it is ended as a user's session would end it.
QList<Box> firstBoxes(const QString& program, const QProcessEnvironment& base) {
    QTemporaryDir logFolder;
    const QString log = logFolder.filePath(QStringLiteral("boxes.jsonl"));
    QProcessEnvironment environment = base;
    environment.insert(QStringLiteral("MARVESTA_MESSAGE_LOG"), log);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, QStringList());
    QElapsedTimer waiting;
    waiting.start();
    while (readBoxes(log).isEmpty() && waiting.elapsed() < 120000 &&
           process.state() != QProcess::NotRunning)
        process.waitForFinished(20);
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
        }
    }
    return readBoxes(log);
}

} // namespace

class tst_Startup : public QObject {
    Q_OBJECT

private slots:
    // The database lies under folders with accents. The database asks for a newer program,
    // which the program can tell only from the database's own version row: that box is the
    // sign that the database opened and was read.
    void opensADatabaseUnderAnAccentedFolderWhateverTheLocale_data() {
        QTest::addColumn<int>("locale");
        QTest::addColumn<bool>("server");
        const struct {
            const char* name;
            UserLocale locale;
        } locales[] = {{"no locale set", UserLocale::Unset},
                       {"LANG=C", UserLocale::Posix},
                       {"a locale never generated", UserLocale::NotGenerated},
                       {"es_AR.UTF-8", UserLocale::Generated}};
        for (const auto& locale : locales) {
            QTest::addRow("embedded, %s", locale.name) << int(locale.locale) << false;
            QTest::addRow("server, %s", locale.name) << int(locale.locale) << true;
        }
    }
    void opensADatabaseUnderAnAccentedFolderWhateverTheLocale() {
        QFETCH(int, locale);
        QFETCH(bool, server);
        const AccentedProgramFolder folder;
        QVERIFY(QFile::exists(folder.program()));
        std::unique_ptr<AccentedServerFolder> serverFolder;
        QString database = QDir(folder.path()).filePath(QStringLiteral("CONTA.FDB"));
        if (server) {
            serverFolder = std::make_unique<AccentedServerFolder>();
            database = serverFolder->databaseName();
            QVERIFY(folder.writeConfig(database));
        }
        QString output;
        QVERIFY2(createDatabase(database, &output) == 0, qPrintable(output));
        const IsqlResult newer =
            isqlRun(database, QStringLiteral("update VERSION_INFO set APLICACION_MAJOR = 999;\n"
                                             "commit;\n"));
        QVERIFY2(newer.succeeded(), qPrintable(newer.output));

        const LocaleEnvironment locales;
        const QList<Box> boxes =
            firstBoxes(folder.program(),
                       locales.apply(QProcessEnvironment::systemEnvironment(), UserLocale(locale)));
        QVERIFY(!boxes.isEmpty());
        QCOMPARE(boxes.first().text, VersionTexts::refusal());
        QCOMPARE(boxes.size(), 1);
    }
};

MARVESTA_TEST_MAIN(tst_Startup)
#include "tst_Startup.moc"
