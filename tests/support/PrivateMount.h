#pragma once

// Runs the current test function (with its data row) again in a child process, in a private
// mount namespace where a shell script has mounted something over a folder of the test's
// own; the child finds that folder in an environment variable. The test program itself
// only checks that the child passed. Used for what a test as root cannot otherwise meet: a
// full disk, a folder that cannot be written.

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <unistd.h>

namespace privatemount {

// unshare's arguments that run mount (a shell script whose $1 is mountPoint) in a private
// mount namespace and then command there.
inline QStringList arguments(const QString& mount, const QString& mountPoint,
                             const QStringList& command) {
    // As root (tests run as root in CI) a mount namespace is enough; otherwise a user
    // namespace of our own makes us root inside it.
    QStringList arguments;
    if (::geteuid() != 0)
        arguments << QStringLiteral("-r");
    arguments << QStringLiteral("-m") << QStringLiteral("sh") << QStringLiteral("-c")
              << QStringLiteral("%1 && shift && exec \"$@\"").arg(mount) << QStringLiteral("sh")
              << mountPoint << command;
    return arguments;
}

// Whether this machine can make such a namespace and mount there. Some cannot (a chroot
// whose root is not a mount point, a container without the privilege); that is known only
// by trying.
struct Probe {
    bool ran = false;      // unshare started and ended: false is a broken machine, not a skip
    bool possible = false; // the namespace was made and the script mounted
    QByteArray reason;     // else the first line unshare or mount printed
};

inline Probe probe(const QString& mount) {
    Probe probe;
    QTemporaryDir mountPoint;
    if (!mountPoint.isValid()) {
        probe.reason = "no temporary folder to mount on";
        return probe;
    }
    QProcess unshare;
    unshare.setProcessChannelMode(QProcess::MergedChannels);
    unshare.start(QStringLiteral("unshare"),
                  arguments(mount, mountPoint.path(), {QStringLiteral("true")}));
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
}

// Runs the current test function and data row in a child, after mount over mountPoint, with
// mountPoint in variable; true when the child ran it and it passed. output gets what the
// child printed.
inline bool passesInChild(const QString& mount, const QString& mountPoint, const char* variable,
                          QString* output = nullptr) {
    const QString name = QString::fromLatin1(QTest::currentTestFunction());
    const QString tag = QString::fromUtf8(QTest::currentDataTag());
    const QString function = tag.isEmpty() ? name : name + u':' + tag;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), mountPoint);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("unshare"),
                arguments(mount, mountPoint, {QCoreApplication::applicationFilePath(), function}));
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

} // namespace privatemount
