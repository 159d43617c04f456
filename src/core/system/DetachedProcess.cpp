#include "core/system/DetachedProcess.h"

#include "core/system/ShellSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace DetachedProcess {

namespace {

Error errorFor(int code) { return Error{code, QString::fromLocal8Bit(std::strerror(code))}; }

// Owns the spawn attributes and file actions so every path releases them.
struct SpawnSetup {
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
    SpawnSetup() {
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_init(&actions);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

} // namespace

platform::Result<pid_t, Error> spawn(const QString& path, const QStringList& arguments) {
    using R = platform::Result<pid_t, Error>;
    const QByteArray executable = QFile::encodeName(path);
    std::vector<QByteArray> words{executable};
    for (const QString& argument : arguments)
        words.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    SpawnSetup setup;
    // A new session: no controlling terminal, out of the application's process group. Signal
    // handlers and the signal mask of the application do not carry over.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    posix_spawnattr_setsigdefault(&setup.attributes, &all);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&setup.actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&setup.actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);

    pid_t child = 0;
    const int result = posix_spawn(&child, executable.constData(), &setup.actions, &setup.attributes, argv.data(), environ);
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
