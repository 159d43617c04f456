// A stand-in application for the relaunch tests. Every step appends one line to a log:
//
//   relaunch-probe first LOG LOCK WAITER LIMIT HOLD WAIT
//     plays the running application: holds LOCK when HOLD is 1 (as the instance lock), asks for
//     itself to be started again in mode `second`, then either waits for the waiter to give up
//     (WAIT 1) or lingers a moment before it ends, so that a premature start would show.
//   relaunch-probe second LOG FIRST-PID
//     plays the application started again: notes when it started and whether FIRST-PID had ended.

#include "core/process/DetachedProcess.h"

#include <QtCore/QFile>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

long long monotonicNanoseconds() {
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void appendLine(const char* log, const QByteArray& line) {
    const int fd = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const QByteArray text = line + '\n';
    [[maybe_unused]] const auto written = ::write(fd, text.constData(), static_cast<size_t>(text.size()));
    ::close(fd);
}

// "gone", "ended" (a zombie not yet collected, or past the point of no return in exiting: the
// kernel lets go of a process's locks while it exits, a moment before it becomes a zombie) or
// "running".
QByteArray stateOf(const char* pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
    if (!stat.open(QIODevice::ReadOnly))
        return "gone";
    const QByteArray text = stat.readAll();
    // After the command name: state, ppid, pgrp, session, tty, tpgid, flags ...
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 7)
        return "gone";
    constexpr unsigned long exiting = 0x4; // PF_EXITING
    const bool zombie = fields.at(0) == "Z" || fields.at(0) == "X";
    return zombie || (fields.at(6).toULong() & exiting) ? "ended" : "running";
}

int first(char** argv) {
    const char* log = argv[2];
    const QString lock = QFile::decodeName(argv[3]);
    if (std::strcmp(argv[6], "1") == 0) {
        const int fd = ::open(argv[3], O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            return 2;
    }
    appendLine(log, "first " + QByteArray::number(getpid()));
    char self[4096] = {};
    if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return 2;

    const auto started = DetachedProcess::spawnAfterLockRelease(
        lock, QFile::decodeName(self), {QStringLiteral("second"), QFile::decodeName(log), QString::number(getpid())},
        QFile::decodeName(argv[4]), std::atoi(argv[5]));
    if (!started) {
        appendLine(log, "failed " + QByteArray::number(started.error().code));
        return 1;
    }
    if (std::strcmp(argv[7], "1") == 0) {
        int status = 0;
        ::waitpid(started.value(), &status, 0);
        appendLine(log, "waiter-exit " + QByteArray::number(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
    } else {
        ::usleep(700 * 1000);
    }
    appendLine(log, "first-exit " + QByteArray::number(monotonicNanoseconds()));
    return 0;
}

int second(char** argv) {
    const long long now = monotonicNanoseconds();
    const QByteArray leader = getsid(0) == getpid() ? "session-leader" : "in-session";
    appendLine(argv[2], "second " + QByteArray::number(now) + ' ' + stateOf(argv[3]) + ' ' + leader);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 8 && std::strcmp(argv[1], "first") == 0)
        return first(argv);
    if (argc == 4 && std::strcmp(argv[1], "second") == 0)
        return second(argv);
    std::fprintf(stderr, "usage: relaunch-probe first|second ...\n");
    return 64;
}
