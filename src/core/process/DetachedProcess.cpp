#include "core/process/DetachedProcess.h"

#include "core/process/PosixSpawn.h"
#include "core/process/ShellSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace DetachedProcess {

namespace {

Error errorFor(int code) { return Error{code, QString::fromLocal8Bit(std::strerror(code))}; }

} // namespace

platform::Result<pid_t, Error> spawn(const QString& path, const QStringList& arguments) {
    using R = platform::Result<pid_t, Error>;
    // A new session: no controlling terminal, out of the application's process group.
    PosixSpawn setup(POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_addopen(setup.actions(), 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(setup.actions(), 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(setup.actions(), 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int result = setup.start(path, arguments, &child);
    if (result != 0)
        return R::failure(errorFor(result));
    return child;
}

std::optional<QString> detachedShellCommand(const QStringList& argv) {
    const auto words = ShellSupport::commandLine(argv);
    if (!words)
        return std::nullopt;
    // Perl's exec of a one-element list would hand that element to a shell when it holds shell
    // characters; the block form always runs the file itself.
    return QStringLiteral("set -- ") + *words +
           QStringLiteral("; { if [ -x /usr/bin/perl ]; then exec "
                          "/usr/bin/perl -e 'use POSIX (); POSIX::setsid(); $SIG{HUP} = \"IGNORE\"; exec { $ARGV[0] } @ARGV; exit 127'"
                          " \"$@\"; else exec /usr/bin/nohup \"$@\"; fi; } >/dev/null 2>&1 &");
}

QString waiterPath() {
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return QDir(folder).filePath(QStringLiteral("quorvelle-relaunch"));
}

platform::Result<pid_t, Error> spawnAfterLockRelease(const QString& lockFile, const QString& path,
                                                     const QStringList& arguments, const QString& waiter,
                                                     int waitLimitSeconds) {
    using R = platform::Result<pid_t, Error>;
    const QByteArray target = QFile::encodeName(path);
    if (!QDir::isAbsolutePath(path))
        return R::failure(errorFor(EINVAL));
    if (::access(target.constData(), X_OK) != 0)
        return R::failure(errorFor(errno));
    if (waitLimitSeconds <= 0)
        return R::failure(errorFor(EINVAL));

    const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return R::failure(errorFor(errno));
    // A lock is held per open file: a second open of the same file cannot take it while this
    // process, or another, holds it.
    // When nobody held it, this descriptor now holds it: it stays open (close-on-exec, so no
    // child inherits it) until this process ends.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK)
            return R::failure(errorFor(error));
    }

    QStringList waiterArguments{lockFile, QString::number(waitLimitSeconds), path};
    waiterArguments += arguments;
    return spawn(waiter, waiterArguments);
}

} // namespace DetachedProcess
