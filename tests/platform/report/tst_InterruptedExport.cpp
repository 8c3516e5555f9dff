// A PDF export or a print to a PDF file killed while writing must leave the file of the
// chosen name exactly as it was. The writer runs in a child process (this program started
// with --write), which the test kills with SIGKILL once writing has begun.
#include "ReportFixtures.h"

#include "support/FullDisk.h"

#include "platform/report/Export.h"
#include "platform/report/Printing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using namespace report;

namespace {

PageList journal(int entries) {
    Report r;
    fixtures::buildJournal(r);
    r.element("lblFechaInforme")->onPrint([](PrintEvent& e) { e.text = "05/03/2024 09:07"; });
    auto rows = fixtures::journalRows(entries, 2);
    return r.generate(rows);
}

void write(const QString& how, const PageList& pages, const QString& path) {
    if (how == QLatin1String("export")) {
        PdfExport().write(pages, path);
    } else {
        PrinterSettings settings;
        settings.outputFileName = path;
        print(pages, settings);
    }
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// What the folder holds: each file's name, size and modification time.
QStringList folderState(const QString& folder) {
    QStringList state;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
        state << QStringLiteral("%1 %2 %3")
                     .arg(info.fileName())
                     .arg(info.size())
                     .arg(info.lastModified().toMSecsSinceEpoch());
    return state;
}

int pdfPages(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return -1;
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    const qsizetype at = out.indexOf(QLatin1String("Pages:"));
    return at < 0 ? -1 : out.mid(at + 6).section(u'\n', 0, 0).trimmed().toInt();
}

} // namespace

class tst_InterruptedExport : public QObject {
    Q_OBJECT

private slots:
    void killedWriterLeavesTheEarlierFile_data();
    void killedWriterLeavesTheEarlierFile();
    void completedWriteReplacesTheFileAndLeavesNothingBeside_data();
    void completedWriteReplacesTheFileAndLeavesNothingBeside();
    void fullDiskFailsAndKeepsTheEarlierFile_data();
    void fullDiskFailsAndKeepsTheEarlierFile();
    void fullDiskCaseSkipsInARootThatIsNotAMountPoint();
};

void tst_InterruptedExport::killedWriterLeavesTheEarlierFile_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("PDF export") << "export";
    QTest::newRow("print to a PDF file") << "print";
}

void tst_InterruptedExport::killedWriterLeavesTheEarlierFile() {
    QFETCH(QString, how);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("diario.pdf");
    write(how, journal(3), path);
    const QByteArray good = contents(path);
    QCOMPARE(pdfPages(path), 1);

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"--write", how, path});
    QVERIFY(child.waitForStarted());
    // Kill the child as soon as anything in the folder changes: writing has begun.
    const QStringList before = folderState(dir.path());
    QElapsedTimer waited;
    waited.start();
    while (folderState(dir.path()) == before && child.state() == QProcess::Running &&
           waited.elapsed() < 120000)
        QTest::qWait(1);
    QVERIFY2(child.state() == QProcess::Running, "the writer ended before it could be killed");
    QVERIFY2(folderState(dir.path()) != before, "the writer never began writing");
    QTest::qWait(50); // well into the pages
    QVERIFY2(child.state() == QProcess::Running, "the writer ended before it could be killed");
    child.kill();
    QVERIFY(child.waitForFinished());
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    QCOMPARE(contents(path), good);
    QCOMPARE(pdfPages(path), 1);
}

void tst_InterruptedExport::completedWriteReplacesTheFileAndLeavesNothingBeside_data() {
    killedWriterLeavesTheEarlierFile_data();
}

void tst_InterruptedExport::completedWriteReplacesTheFileAndLeavesNothingBeside() {
    QFETCH(QString, how);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("diario.pdf");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    old.close();
    QVERIFY(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    write(how, journal(20), path);
    QCOMPARE(pdfPages(path), 2);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"diario.pdf"});
    QCOMPARE(QFile::permissions(path), permissions);
}

void tst_InterruptedExport::fullDiskFailsAndKeepsTheEarlierFile_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("earlier");
    QTest::newRow("PDF export over an earlier file") << "export" << true;
    QTest::newRow("PDF export, a new file") << "export" << false;
    QTest::newRow("print to a PDF file over an earlier file") << "print" << true;
    QTest::newRow("print to a PDF file, a new file") << "print" << false;
}

// A disk with 8 KiB left takes the first writes and refuses the rest: the writer says
// so, naming the file and the reason, and the earlier file stays as it was.
void tst_InterruptedExport::fullDiskFailsAndKeepsTheEarlierFile() {
    QFETCH(QString, how);
    QFETCH(bool, earlier);
    RUN_IN_A_CHILD_ON_A_FULL_DISK();
    const PageList pages = journal(300);
    fulldisk::Disk disk;
    QVERIFY2(disk.prepare(QStringLiteral("diario.pdf"), earlier, 8192), "the disk did not fill up");
    const QString& path = disk.path;
    QElapsedTimer took;
    took.start();
    try {
        write(how, pages, path);
        QFAIL("the write was taken as complete");
    } catch (const os::Error& error) {
        QCOMPARE(error.message(), fulldisk::message(path));
    }
    QVERIFY2(took.elapsed() < 20000, "the writer went on long after the disk was full");
    QCOMPARE(disk.leftover(), QString());
}

// The full-disk case run by this program in a chroot whose root is a plain folder, where no
// private mount namespace can be made: it is skipped, saying why, and the program passes.
// Out here, where the chroot could be made, the same probe lets the cases run.
void tst_InterruptedExport::fullDiskCaseSkipsInARootThatIsNotAMountPoint() {
    QTemporaryDir outer;
    QVERIFY(outer.isValid());
    // Every top-level folder of this machine bound into the plain folder, the links copied.
    const QString makeRoot = QString::fromLatin1(
        "root=$1; shift\n"
        "mkdir \"$root\" || exit 1\n"
        "for entry in /*; do\n"
        "  name=${entry#/}\n"
        "  if [ -L \"$entry\" ]; then ln -s \"$(readlink \"$entry\")\" \"$root/$name\" || exit 1\n"
        "  elif [ -d \"$entry\" ]; then\n"
        "    mkdir \"$root/$name\" && mount --rbind \"$entry\" \"$root/$name\" || exit 1\n"
        "  fi\n"
        "done\n"
        "echo 'root made'\n"
        "exec chroot \"$root\" \"$@\"\n");
    QProcess chrooted;
    chrooted.setProcessChannelMode(QProcess::MergedChannels);
    chrooted.start(
        QStringLiteral("unshare"),
        fulldisk::onASmallDisk(outer.path(), {QStringLiteral("sh"), QStringLiteral("-c"), makeRoot,
                                              QStringLiteral("sh"), outer.filePath("root"),
                                              QCoreApplication::applicationFilePath(),
                                              QStringLiteral("fullDiskFailsAndKeepsTheEarlierFile:"
                                                             "PDF export, a new file")}));
    QVERIFY(chrooted.waitForFinished(120000));
    const QString printed = QString::fromUtf8(chrooted.readAll());
    // Only unshare's own refusal means this machine makes no namespace at all.
    if (printed.startsWith(QLatin1String("unshare:")))
        QSKIP(qPrintable(QStringLiteral("no chroot can be made here: ") + printed.trimmed()));
    QVERIFY2(printed.startsWith(QLatin1String("root made")), qPrintable(printed));
    QVERIFY2(fulldisk::probe().possible, fulldisk::probe().reason.constData());
    QVERIFY2(chrooted.exitStatus() == QProcess::NormalExit && chrooted.exitCode() == 0,
             qPrintable(printed));
    const QString skipped = QStringLiteral(
        "SKIP   : tst_InterruptedExport::fullDiskFailsAndKeepsTheEarlierFile(PDF export, a new "
        "file) no private mount namespace for a full disk here: unshare: cannot change root "
        "filesystem propagation: ");
    QVERIFY2(printed.contains(skipped), qPrintable(printed));
}

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--write") == 0) {
        QApplication app(argc, argv);
        // Long enough to be killed halfway: thousands of pages.
        write(QString::fromLocal8Bit(argv[2]), journal(60000), QString::fromLocal8Bit(argv[3]));
        return 0;
    }
    QApplication app(argc, argv);
    tst_InterruptedExport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_InterruptedExport.moc"
