#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <spawn.h>
#include <sys/types.h>

// One start of a child through posix_spawn, with its attributes and file actions released on
// every path. The child starts with no signal blocked and every signal at its default, whatever
// the application has set, and keeps none of the application's descriptors above 2.
class PosixSpawn {
public:
    // `flags` are the spawn flags beyond the signal ones (POSIX_SPAWN_SETSID …).
    explicit PosixSpawn(short flags);
    ~PosixSpawn();
    PosixSpawn(const PosixSpawn&) = delete;
    PosixSpawn& operator=(const PosixSpawn&) = delete;

    posix_spawnattr_t* attributes() { return &m_attributes; }
    posix_spawn_file_actions_t* actions() { return &m_actions; }

    // Starts the file at exactly `path` (no search path) with `arguments` and the application's
    // environment. 0 and the child in `pid`, or the error number; EINVAL for an argument holding
    // a NUL, which would silently cut it short.
    int start(const QString& path, const QStringList& arguments, pid_t* pid);

private:
    posix_spawnattr_t m_attributes;
    posix_spawn_file_actions_t m_actions;
};
