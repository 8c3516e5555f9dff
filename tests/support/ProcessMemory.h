#pragma once

#include <QFile>
#include <QtGlobal>

// A figure of this process's memory from /proc/self/status, in kB: "VmRSS:" for the
// resident size now, "VmHWM:" for its peak. -1 when it cannot be read.
inline long residentKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLong();
    }
    return -1;
}
