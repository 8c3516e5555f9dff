/*
 * Exercises os::IniFile on real files in a temporary folder made fresh for each test. Each test
 * writes raw bytes with writeFile, opens an IniFile on that path, then checks values through the
 * IniFile readers or compares the file's exact bytes through fileContent. The cases cover defaults
 * when a file or key is missing, section and key names matched regardless of case, in-place
 * single-line writes, two objects sharing one file, keeping the file's encoding and line ends,
 * skipping writes that change nothing, and os::Error raised with the file's path.
 */
#include "platform/os/Error.h"
#include "platform/os/IniFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class tst_IniFile : public QObject {
    Q_OBJECT

    QString writeFile(const QByteArray& content) {
        // Always the same name inside the current temporary folder, so fileContent reads back
        // exactly the file this wrote.
        const QString path = m_dir->filePath(QStringLiteral("config.dat"));
        QFile file(path);
        // qFatal ends the whole test run, since no case can go on without its input file.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the test file");
        // Bytes go out unconverted, so each case controls the exact encoding, line ends and byte
        // order mark that IniFile sees.
        file.write(content);
        // The QFile closes when it goes out of scope here, so the content is flushed before any
        // IniFile opens the path.
        return path;
    }
    QByteArray fileContent() const {
        QFile file(m_dir->filePath(QStringLiteral("config.dat")));
        // A missing file gives an empty array, which fails any comparison with expected content.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    // Held by pointer so init can swap in a new folder. The old folder is removed when its
    // QTemporaryDir is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    // QtTest calls init before each test function, so no case sees a file left by another.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    // Reads of an absent file must return the caller's default, and only a write may create the
    // file.
    void missingFileReadsDefaultsAndIsNotCreated() {
        os::IniFile ini(m_dir->filePath(QStringLiteral("config.dat")));
        QCOMPARE(ini.readString("BASE_DE_DATOS", "PATH", "def"), QStringLiteral("def"));
        QCOMPARE(ini.readInteger("GENERAL", "EMPRESA_ACTUAL", 7), 7);
        QCOMPARE(ini.readBool("APARIENCIA", "MOSTRAR_FONDO", true), true);
        QVERIFY(!ini.valueExists("GENERAL", "EMPRESA_ACTUAL"));
        QVERIFY(!QFile::exists(ini.path()));
    }

    void readsMatchingNamesWithoutRegardToCase() {
        // Mixes CRLF and LF line ends, a lowercase section, a mixed-case key, and spaces around
        // '=' and the value. The expected read is trimmed but keeps the value's own case.
        const QString path = writeFile("[base_de_datos]\r\n  Path = /data/CONTA.FDB \r\n"
                                       "[General]\nempresa_actual=3\n");
        os::IniFile ini(path);
        QCOMPARE(ini.readString("BASE_DE_DATOS", "PATH", {}), QStringLiteral("/data/CONTA.FDB"));
        QCOMPARE(ini.readInteger("GENERAL", "EMPRESA_ACTUAL", 0), 3);
        QVERIFY(ini.valueExists("gEnErAl", "Empresa_Actual"));
        // A key of another section is not found.
        QVERIFY(!ini.valueExists("BASE_DE_DATOS", "EMPRESA_ACTUAL"));
    }

    void firstSectionAndFirstKeyWin() {
        // Key K appears twice in section A, as K and as k, and a later [a] section repeats A's
        // name. Only the first match counts, so A gives 1, not 2 or 4.
        const QString path = writeFile("[A]\nK=1\nk=2\n[B]\nK=3\n[a]\nK=4\n");
        os::IniFile ini(path);
        QCOMPARE(ini.readInteger("A", "K", 0), 1);
        QCOMPARE(ini.readInteger("B", "K", 0), 3);
    }

    // Any text that is not a whole int gives the default 99. "0xFFFFFFFF" gives -1, so hexadecimal
    // is taken as a 32-bit pattern. "99999999999" does not fit an int, so it falls back to the
    // default.
    void integers_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("decimal") << QByteArray("42") << 42;
        QTest::newRow("negative") << QByteArray("-5") << -5;
        QTest::newRow("hexadecimal") << QByteArray("0x1F") << 31;
        QTest::newRow("hexadecimal upper prefix") << QByteArray("0X10") << 16;
        QTest::newRow("hexadecimal all bits") << QByteArray("0xFFFFFFFF") << -1;
        QTest::newRow("empty is the default") << QByteArray("") << 99;
        QTest::newRow("word is the default") << QByteArray("uno") << 99;
        QTest::newRow("trailing letters are the default") << QByteArray("12a") << 99;
        QTest::newRow("bare prefix is the default") << QByteArray("0x") << 99;
        QTest::newRow("too large is the default") << QByteArray("99999999999") << 99;
        QTest::newRow("decimal point is the default") << QByteArray("1.5") << 99;
    }
    void integers() {
        QFETCH(QByteArray, text);
        QFETCH(int, expected);
        os::IniFile ini(writeFile("[GENERAL]\nEMPRESA_ACTUAL=" + text + "\n"));
        // The key counts as present even when its text is not a number, so valueExists does not
        // depend on parsing.
        QVERIFY(ini.valueExists("GENERAL", "EMPRESA_ACTUAL"));
        QCOMPARE(ini.readInteger("GENERAL", "EMPRESA_ACTUAL", 99), expected);
    }

    // Booleans follow the integer rules: 0 (also written 0x0) is false, any other integer is true,
    // and text that is no integer gives the default.
    void booleans_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<bool>("expected");
        QTest::newRow("0") << QByteArray("0") << true << false;
        QTest::newRow("1") << QByteArray("1") << false << true;
        QTest::newRow("any other integer") << QByteArray("-3") << false << true;
        QTest::newRow("hex zero") << QByteArray("0x0") << true << false;
        QTest::newRow("no integer, default true") << QByteArray("no") << true << true;
        QTest::newRow("no integer, default false") << QByteArray("si") << false << false;
    }
    void booleans() {
        QFETCH(QByteArray, text);
        QFETCH(bool, defaultValue);
        QFETCH(bool, expected);
        os::IniFile ini(writeFile("[APARIENCIA]\nMOSTRAR_FONDO=" + text + "\n"));
        QCOMPARE(ini.readBool("APARIENCIA", "MOSTRAR_FONDO", defaultValue), expected);
    }

    // A new file gets LF line ends. The second section is added at the end after one blank line.
    void firstWriteCreatesTheFile() {
        os::IniFile ini(m_dir->filePath(QStringLiteral("config.dat")));
        ini.writeInteger("GENERAL", "EMPRESA_ACTUAL", 4);
        QCOMPARE(fileContent(), QByteArray("[GENERAL]\nEMPRESA_ACTUAL=4\n"));
        ini.writeBool("APARIENCIA", "MOSTRAR_FONDO", false);
        QCOMPARE(fileContent(),
                 QByteArray("[GENERAL]\nEMPRESA_ACTUAL=4\n\n[APARIENCIA]\nMOSTRAR_FONDO=0\n"));
    }

    // The file has CRLF line ends, a comment, and lowercase names. Changing a value keeps the
    // stored names as written. A new key in an existing section goes after that section's last
    // key, before the blank line, and uses the file's CRLF.
    void writeReplacesInPlaceAndKeepsEverythingElse() {
        const QString path = writeFile("; settings\r\n[BASE_DE_DATOS]\r\nPATH=/a.fdb\r\n\r\n"
                                       "[general]\r\nempresa_actual=1\r\nOTRA=x\r\n");
        os::IniFile ini(path);
        ini.writeInteger("GENERAL", "EMPRESA_ACTUAL", 12);
        QCOMPARE(fileContent(), QByteArray("; settings\r\n[BASE_DE_DATOS]\r\nPATH=/a.fdb\r\n\r\n"
                                           "[general]\r\nempresa_actual=12\r\nOTRA=x\r\n"));
        ini.writeBool("BASE_DE_DATOS", "NUEVA", true);
        QCOMPARE(fileContent(),
                 QByteArray("; settings\r\n[BASE_DE_DATOS]\r\nPATH=/a.fdb\r\nNUEVA=1\r\n\r\n"
                            "[general]\r\nempresa_actual=12\r\nOTRA=x\r\n"));
    }

    // Two objects share one path. settingsDialog reads before the file exists, then both write in
    // turn. Every key must survive, so neither object may write back an outdated copy over the
    // other's changes.
    void twoAccessObjectsNeverLoseEachOthersKeys() {
        const QString path = m_dir->filePath(QStringLiteral("config.dat"));
        os::IniFile dataModule(path);
        os::IniFile settingsDialog(path);
        QCOMPARE(settingsDialog.readString("BASE_DE_DATOS", "PATH", "x"), QStringLiteral("x"));
        dataModule.writeInteger("GENERAL", "EMPRESA_ACTUAL", 2);
        settingsDialog.writeString("BASE_DE_DATOS", "PATH", "/otra/CONTA.FDB");
        settingsDialog.writeBool("APARIENCIA", "MOSTRAR_FONDO", false);
        dataModule.writeInteger("GENERAL", "EMPRESA_ACTUAL", 3);
        QCOMPARE(dataModule.readString("BASE_DE_DATOS", "PATH", {}),
                 QStringLiteral("/otra/CONTA.FDB"));
        QCOMPARE(settingsDialog.readInteger("GENERAL", "EMPRESA_ACTUAL", 0), 3);
        QCOMPARE(dataModule.readBool("APARIENCIA", "MOSTRAR_FONDO", true), false);
    }

    // An empty value is stored as present: the read returns the empty string, not the default
    // "def".
    void emptyValueIsWrittenAndReadAsEmpty() {
        os::IniFile ini(m_dir->filePath(QStringLiteral("config.dat")));
        ini.writeString("BASE_DE_DATOS", "PATH", QString());
        QVERIFY(ini.valueExists("BASE_DE_DATOS", "PATH"));
        QCOMPARE(ini.readString("BASE_DE_DATOS", "PATH", "def"), QString());
    }

    void valueWithAccentsAndEqualsSurvives() {
        os::IniFile ini(m_dir->filePath(QStringLiteral("config.dat")));
        // An '=' and non-ASCII characters inside the value must come back unchanged. The '=' must
        // not split the value.
        const QString value = QStringLiteral("servidor:/datos/contabilidad año=2024.fdb");
        ini.writeString("BASE_DE_DATOS", "PATH", value);
        QCOMPARE(ini.readString("BASE_DE_DATOS", "PATH", {}), value);
    }

    void refusedWriteRaisesNamingTheFile() {
        // The parent folder does not exist, so the file cannot be created. The error must contain
        // the full path.
        const QString path = m_dir->filePath(QStringLiteral("missing-folder/config.dat"));
        os::IniFile ini(path);
        try {
            ini.writeInteger("GENERAL", "EMPRESA_ACTUAL", 1);
            QFAIL("the write did not fail");
        } catch (const os::Error& error) {
            QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        }
    }

    // Files as editors save them: read with their accents, and a write changes the one line
    // and keeps the rest byte for byte, in the file's own encoding.
    void readsAndWritesBackInTheFilesEncoding_data() {
        // Each row gives the file's bytes, the value read from them, a new value, and the bytes
        // expected after writing it.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("newPath");
        QTest::addColumn<QByteArray>("written");
        // The NOTA line is never written, yet must stay byte for byte, including bytes the test
        // does not interpret.
        QTest::newRow("Windows-1252, CRLF")
            << QByteArray(
                   "[BASE_DE_DATOS]\r\nPATH=/datos/Contabilidad Jos\xE9/A\xF1o 2025/"
                   "CONTA.FDB\r\n[GENERAL]\r\nEMPRESA_ACTUAL=1\r\nNOTA=caf\xE9 \x80 \x81\r\n")
            << QStringLiteral("/datos/Contabilidad José/Año 2025/CONTA.FDB")
            << QStringLiteral("/datos/Año 2026 – “€”/CONTA.FDB")
            << QByteArray(
                   "[BASE_DE_DATOS]\r\nPATH=/datos/A\xF1o 2026 \x96 \x93\x80\x94/"
                   "CONTA.FDB\r\n[GENERAL]\r\nEMPRESA_ACTUAL=1\r\nNOTA=caf\xE9 \x80 \x81\r\n");
        QTest::newRow("Windows-1252, LF")
            << QByteArray("[base_de_datos]\nPath=C:\\Contabilidad Jos\xE9\\CONTA.FDB\n")
            << QStringLiteral("C:\\Contabilidad José\\CONTA.FDB")
            << QStringLiteral("D:\\Año\\CONTA.FDB")
            << QByteArray("[base_de_datos]\nPath=D:\\A\xF1o\\CONTA.FDB\n");
        // The byte order mark must still be there after the line is rewritten.
        QTest::newRow("UTF-8 with a byte order mark, CRLF")
            << QByteArray("\xEF\xBB\xBF[BASE_DE_DATOS]\r\nPATH=/datos/Jos\xC3\xA9/CONTA.FDB\r\n")
            << QStringLiteral("/datos/José/CONTA.FDB") << QStringLiteral("/datos/Año €/CONTA.FDB")
            << QByteArray("\xEF\xBB\xBF[BASE_DE_DATOS]\r\nPATH=/datos/A\xC3\xB1o "
                          "\xE2\x82\xAC/CONTA.FDB\r\n");
        // A UTF-8 file takes characters that windows1252FileRefusesAValueItCannotHold shows a
        // single-byte file refusing.
        QTest::newRow("UTF-8")
            << QByteArray("[BASE_DE_DATOS]\nPATH=/datos/Jos\xC3\xA9/CONTA.FDB\n")
            << QStringLiteral("/datos/José/CONTA.FDB") << QStringLiteral("/datos/日本/CONTA.FDB")
            << QByteArray("[BASE_DE_DATOS]\nPATH=/datos/\xE6\x97\xA5\xE6\x9C\xAC/CONTA.FDB\n");
    }
    void readsAndWritesBackInTheFilesEncoding() {
        QFETCH(QByteArray, content);
        QFETCH(QString, path);
        QFETCH(QString, newPath);
        QFETCH(QByteArray, written);
        os::IniFile ini(writeFile(content));
        QCOMPARE(ini.readString("BASE_DE_DATOS", "PATH", {}), path);
        // Storing the value already read must leave the file identical, so no re-encoding or
        // line-end change happens.
        ini.writeString("BASE_DE_DATOS", "PATH", path);
        QCOMPARE(fileContent(), content);
        ini.writeString("BASE_DE_DATOS", "PATH", newPath);
        QCOMPARE(fileContent(), written);
        QCOMPARE(ini.readString("BASE_DE_DATOS", "PATH", {}), newPath);
    }

    // A value the file's encoding cannot hold raises an error naming both the path and the
    // encoding, and the file stays untouched.
    void windows1252FileRefusesAValueItCannotHold() {
        const QByteArray content("[BASE_DE_DATOS]\r\nPATH=/Jos\xE9/CONTA.FDB\r\n");
        os::IniFile ini(writeFile(content));
        try {
            ini.writeString("BASE_DE_DATOS", "PATH", QStringLiteral("/datos/日本/CONTA.FDB"));
            QFAIL("the write did not fail");
        } catch (const os::Error& error) {
            QVERIFY2(error.message().contains(ini.path()), qPrintable(error.message()));
            QVERIFY2(error.message().contains(QLatin1String("Windows-1252")),
                     qPrintable(error.message()));
        }
        QCOMPARE(fileContent(), content);
    }

    // A value the file holds already, however it is written, is no change: the file is not
    // touched (so one that cannot be written does not fail); another value is written.
    void storingWhatTheFileHoldsWritesNothing_data() {
        QTest::addColumn<QByteArray>("content");
        // How store writes each value: kind 0 as a string, kind 1 as an integer, kind 2 as a
        // boolean.
        QTest::addColumn<int>("kind"); // 0 text, 1 integer, 2 boolean
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("other");
        // The stored text has spaces around it, and the trimmed read equals the value, so writing
        // counts as no change.
        QTest::newRow("the same text") << QByteArray("[b]\nk = /a b.fdb \n") << 0 << "/a b.fdb"
                                       << "/c.fdb";
        // 0x0C parses to 12, so writing the integer 12 is no change even though the text differs.
        QTest::newRow("the same number") << QByteArray("[b]\nk=0x0C\n") << 1 << "12"
                                         << "13";
        QTest::newRow("a signed number") << QByteArray("[B]\nK=+7\n") << 1 << "7"
                                         << "-7";
        // 2 reads as true, so storing true is no change, while false must be written.
        QTest::newRow("true as another number") << QByteArray("[B]\nK=2\n") << 2 << "1"
                                                << "0";
        QTest::newRow("false") << QByteArray("[B]\nK=0\n") << 2 << "0"
                               << "1";
    }
    void storingWhatTheFileHoldsWritesNothing() {
        QFETCH(QByteArray, content);
        QFETCH(int, kind);
        QFETCH(QString, value);
        QFETCH(QString, other);
        const QString path = writeFile(content);
        os::IniFile ini(path);
        // For kind 2, true is stored only when the text is exactly "1".
        const auto store = [&](const QString& text) {
            if (kind == 0)
                ini.writeString("B", "K", text);
            else if (kind == 1)
                ini.writeInteger("B", "K", text.toInt());
            else
                ini.writeBool("B", "K", text == QLatin1String("1"));
        };
        // The modification time is recorded because rewriting identical bytes would still change
        // it. This proves nothing was written.
        const QDateTime modified = QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
        store(value);
        QCOMPARE(fileContent(), content);
        QCOMPARE(QFileInfo(path).fileTime(QFileDevice::FileModificationTime), modified);
        store(other);
        // Reading back as a string shows the written form: integers in decimal, such as "-7", and
        // booleans as "0" or "1".
        QCOMPARE(ini.readString("B", "K", {}), other);
    }

    // A newline in the value would start new lines in the file, here a section [X]. The write is
    // refused and the file is never created.
    void multiLineValueIsRefused() {
        os::IniFile ini(m_dir->filePath(QStringLiteral("config.dat")));
        QVERIFY_THROWS_EXCEPTION(os::Error, ini.writeString("A", "B", "uno\n[X]\nB=2"));
        QVERIFY(!QFile::exists(ini.path()));
    }
};

QTEST_GUILESS_MAIN(tst_IniFile)
#include "tst_IniFile.moc"
