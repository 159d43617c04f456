#include "core/process/PosixSpawn.h"

#include <QtCore/QFile>
#include <cerrno>
#include <csignal>
#include <vector>

extern char** environ;

PosixSpawn::PosixSpawn(short flags) {
    posix_spawnattr_init(&m_attributes);
    posix_spawn_file_actions_init(&m_actions);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&m_attributes, &none);
    posix_spawnattr_setsigdefault(&m_attributes, &all);
    posix_spawnattr_setflags(&m_attributes, short(flags | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));
}

PosixSpawn::~PosixSpawn() {
    posix_spawn_file_actions_destroy(&m_actions);
    posix_spawnattr_destroy(&m_attributes);
}

int PosixSpawn::start(const QString& path, const QStringList& arguments, pid_t* pid) {
    std::vector<QByteArray> words{QFile::encodeName(path)};
    for (const QString& argument : arguments)
        words.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& word : words) {
        if (word.contains('\0'))
            return EINVAL;
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_addclosefrom_np(&m_actions, 3);
    return posix_spawn(pid, words.front().constData(), &m_actions, &m_attributes, argv.data(), environ);
}
