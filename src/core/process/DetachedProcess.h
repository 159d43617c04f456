#pragma once

#include "platform/core/Result.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>
#include <sys/types.h>

// Children that outlive the application: started in a session of their own, with their standard
// streams on /dev/null and none of the application's other descriptors. The application never
// waits for them. Arguments are handed over as a vector; no shell reads them.
namespace DetachedProcess {

// A POSIX error number with the system's text for it.
struct Error {
    int code = 0;
    QString description;
};

// Starts the executable at exactly `path` (no search path) with `arguments` and the application's
// environment; gives the child's process identifier.
platform::Result<pid_t, Error> spawn(const QString& path, const QStringList& arguments);

// Shell text that runs `argv` (the command and its arguments, quoted here) in the background, in a
// session of its own that ignores hang-ups, with all output discarded; the shell that runs the text
// returns at once. For commands that a shell must start, such as a privileged installer. None when
// an argument holds a NUL character.
std::optional<QString> detachedShellCommand(const QStringList& argv);

// The waiting helper, installed beside the application's executable.
QString waiterPath();

// How long the waiter lets the holder of the lock take to end before it gives up.
inline constexpr int defaultWaitLimitSeconds = 20;

// Starts `path` with `arguments` once nobody holds `lockFile` any more, through a detached
// `waiter` that blocks on the lock (flock) and then replaces itself with `path`. The running
// application holds that lock for its whole life; should nobody hold it yet, this process takes it
// here and keeps it until it ends, so the start always comes after this process has ended. When
// the lock is still held after `waitLimitSeconds`, the waiter gives up and starts nothing.
//
// Fails, with nothing started, when `path` is not an executable file given by absolute path, the
// lock file cannot be opened, or the waiter cannot be started.
platform::Result<pid_t, Error> spawnAfterLockRelease(const QString& lockFile, const QString& path,
                                                     const QStringList& arguments,
                                                     const QString& waiter = waiterPath(),
                                                     int waitLimitSeconds = defaultWaitLimitSeconds);

} // namespace DetachedProcess
