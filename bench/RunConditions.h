#pragma once

// What a benchmark ran under, printed beside its figures: the build type and how busy the
// machine was (it is shared: the load average of the last minute, at the start and at the end).

#include <QFile>
#include <QString>
#include <QThread>

#include <cstdio>

#ifndef MARVESTA_BUILD_TYPE
#define MARVESTA_BUILD_TYPE "unknown"
#endif

namespace bench {

inline void printConditions(const char* when) {
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    QString load = QStringLiteral("unknown");
    if (loadavg.open(QIODevice::ReadOnly))
        load = QString::fromLatin1(loadavg.readAll()).section(u' ', 0, 0);
    std::printf("conditions %s: %s build, load average %s on %d cores\n", when, MARVESTA_BUILD_TYPE,
                qPrintable(load), QThread::idealThreadCount());
}

} // namespace bench
