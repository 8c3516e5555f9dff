#pragma once

// A folder on a disk that is full, for tests of what a failed write leaves behind. The test
// program runs the current test function (with its data row) again in a child process, in
// a private mount namespace where a 64 KiB tmpfs is mounted over an empty folder; the child
// finds that folder in MARVESTA_FULL_DISK, fills it and does the work there:
//
//     void exportOntoAFullDisk() {
//         RUN_IN_A_CHILD_ON_A_FULL_DISK();      // the test program itself stops here
//         fulldisk::Disk disk;                  // the child, on the small disk
//         QVERIFY(disk.prepare("informe.pdf", earlier, 0));
//         ... write disk.path, expect fulldisk::message(disk.path) ...
//         QCOMPARE(disk.leftover(), QString());
//     }

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace fulldisk {

constexpr const char* variable = "MARVESTA_FULL_DISK";
// The filler's name, left in the folder beside what the test writes.
inline QString fillerName() {
    return QStringLiteral("relleno");
}

// In the child: the folder on the small disk; empty in the test program itself.
inline QString folder() {
    return qEnvironmentVariable(variable);
}

// Fills the folder's disk with one file until no more than room bytes (rounded to the
// disk's pages) are left. Returns false when the disk never filled up.
inline bool fill(const QString& folder, qint64 room) {
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(fillerName()));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'r');
    qint64 size = 0;
    bool full = false;
    while (!full && size < 64 * 1024 * 1024) {
        const ssize_t written = ::write(fd, block.constData(), size_t(block.size()));
        if (written > 0)
            size += written;
        else
            full = written < 0 && errno == ENOSPC;
    }
    const bool done =
        full && ::ftruncate(fd, std::max<qint64>(0, size - room)) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    return done;
}

// unshare's arguments that mount a 64 KiB tmpfs over mountPoint in a private mount namespace
// and run command there.
inline QStringList onASmallDisk(const QString& mountPoint, const QStringList& command) {
    // As root (tests run as root in CI) a mount namespace is enough; otherwise a user
    // namespace of our own makes us root inside it.
    QStringList arguments;
    if (::geteuid() != 0)
        arguments << QStringLiteral("-r");
    arguments << QStringLiteral("-m") << QStringLiteral("sh") << QStringLiteral("-c")
              << QStringLiteral("mount -t tmpfs -o size=64k marvesta \"$1\" && shift && "
                                "exec \"$@\"")
              << QStringLiteral("sh") << mountPoint << command;
    return arguments;
}

// Whether this machine can give a test a small disk of its own. Some cannot make a private
// mount namespace at all (a chroot whose root is not a mount point, a container without the
// privilege); that is known only by trying, once per test program.
struct Probe {
    bool ran = false;      // unshare started and ended: false is a broken machine, not a skip
    bool possible = false; // the namespace and its tmpfs were made
    QByteArray reason;     // else the first line unshare or mount printed
};

inline const Probe& probe() {
    static const Probe result = [] {
        Probe probe;
        QTemporaryDir mountPoint;
        if (!mountPoint.isValid()) {
            probe.reason = "no temporary folder to mount on";
            return probe;
        }
        QProcess unshare;
        unshare.setProcessChannelMode(QProcess::MergedChannels);
        unshare.start(QStringLiteral("unshare"),
                      onASmallDisk(mountPoint.path(), {QStringLiteral("true")}));
        probe.ran = unshare.waitForFinished(30000) && unshare.exitStatus() == QProcess::NormalExit;
        if (!probe.ran) {
            probe.reason = "unshare did not run: " + unshare.errorString().toUtf8();
            return probe;
        }
        const QByteArray printed = unshare.readAll().trimmed();
        probe.possible = unshare.exitCode() == 0;
        probe.reason = printed.isEmpty()
                           ? "unshare ended with status " + QByteArray::number(unshare.exitCode())
                           : printed.split('\n').constFirst();
        return probe;
    }();
    return result;
}

// Runs the current test function and data row in a child on a 64 KiB tmpfs of its own; true
// when the child ran it and it passed. output gets what the child printed.
inline bool passesInChild(QString* output = nullptr) {
    QTemporaryDir mountPoint;
    if (!mountPoint.isValid())
        return false;
    const QString name = QString::fromLatin1(QTest::currentTestFunction());
    const QString tag = QString::fromUtf8(QTest::currentDataTag());
    const QString function = tag.isEmpty() ? name : name + u':' + tag;
    const QStringList arguments =
        onASmallDisk(mountPoint.path(), {QCoreApplication::applicationFilePath(), function});
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), mountPoint.path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("unshare"), arguments);
    const bool finished = child.waitForFinished(300000);
    if (!finished)
        child.kill();
    const QString printed = QString::fromUtf8(child.readAll());
    if (output)
        *output = printed;
    const QString passed = QStringLiteral("::%1(%2)").arg(name, tag);
    const QStringList lines = printed.split(u'\n');
    const bool ran = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
        return line.startsWith(QLatin1String("PASS")) && line.contains(passed);
    });
    return finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && ran;
}

// The error a write onto the full disk gives.
inline QString message(const QString& path) {
    return QStringLiteral("No se pudo escribir el archivo \"%1\": No queda espacio en el disco")
        .arg(path);
}

// The child's disk with the file a test writes: an earlier one of that name or none, and
// the filler that leaves no more than room bytes.
struct Disk {
    QString path;
    QByteArray before = "el archivo de antes\n";
    bool earlier = false;

    bool prepare(const QString& name, bool withEarlier, qint64 room) {
        path = QDir(folder()).filePath(name);
        earlier = withEarlier;
        if (earlier) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(before) != before.size())
                return false;
        }
        return fill(folder(), room);
    }

    // What the folder holds beyond the earlier file, unchanged, and the filler; empty when
    // it holds just those.
    QString leftover() const {
        QStringList expected = {fillerName()};
        if (earlier)
            expected.prepend(QFileInfo(path).fileName());
        const QStringList found = QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        if (found != expected)
            return QStringLiteral("the folder holds %1").arg(found.join(QStringLiteral(", ")));
        QFile file(path);
        if (earlier && (!file.open(QIODevice::ReadOnly) || file.readAll() != before))
            return QStringLiteral("the earlier file changed");
        return QString();
    }
};

} // namespace fulldisk

// In the test program: runs the current test function and data row again in a child on a
// full disk of its own, checks that it passed, and returns; skips it where no such disk can
// be made. In that child: does nothing.
#define RUN_IN_A_CHILD_ON_A_FULL_DISK()                                                            \
    do {                                                                                           \
        if (fulldisk::folder().isEmpty()) {                                                        \
            const fulldisk::Probe& probe = fulldisk::probe();                                      \
            QVERIFY2(probe.ran, probe.reason.constData());                                         \
            if (!probe.possible)                                                                   \
                QSKIP((QByteArray("no private mount namespace for a full disk here: ") +           \
                       probe.reason)                                                               \
                          .constData());                                                           \
            QString childOutput;                                                                   \
            QVERIFY2(fulldisk::passesInChild(&childOutput), qPrintable(childOutput));              \
            return;                                                                                \
        }                                                                                          \
    } while (false)
