#pragma once

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QThread>
#include <csignal>
#include <functional>
#include <sys/types.h>

namespace processtest {

// Waits up to `ms` for `condition`, looking every few milliseconds.
inline bool waitFor(const std::function<bool()>& condition, int ms = 10000) {
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

inline QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The process is gone or has ended and waits only to be collected by its parent.
inline bool hasEnded(pid_t pid) {
    if (::kill(pid, 0) != 0)
        return true;
    const QByteArray stat = contents(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype close = stat.lastIndexOf(')');
    return close < 0 || stat.mid(close + 2, 1) == "Z";
}

} // namespace processtest
