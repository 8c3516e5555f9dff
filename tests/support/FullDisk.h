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

#include "PrivateMount.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// The script that mounts a 64 KiB tmpfs over its $1.
inline QString smallDisk() {
    return QStringLiteral("mount -t tmpfs -o size=64k marvesta \"$1\"");
}

// unshare's arguments that mount a 64 KiB tmpfs over mountPoint in a private mount namespace
// and run command there.
inline QStringList onASmallDisk(const QString& mountPoint, const QStringList& command) {
    return privatemount::arguments(smallDisk(), mountPoint, command);
}

// Whether this machine can give a test a small disk of its own; tried once per test program.
inline const privatemount::Probe& probe() {
    static const privatemount::Probe result = privatemount::probe(smallDisk());
    return result;
}

// Runs the current test function and data row in a child on a 64 KiB tmpfs of its own; true
// when the child ran it and it passed. output gets what the child printed.
inline bool passesInChild(QString* output = nullptr) {
    QTemporaryDir mountPoint;
    return mountPoint.isValid() &&
           privatemount::passesInChild(smallDisk(), mountPoint.path(), variable, output);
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
            const privatemount::Probe& probe = fulldisk::probe();                                  \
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
