#include "platform/net/SocketOwners.h"

#include <QtCore/QFile>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace platform::SocketOwners {

std::uint64_t socketInode(const char* link, std::size_t length) {
    static constexpr char prefix[] = "socket:[";
    constexpr std::size_t prefixLength = sizeof prefix - 1;
    if (length < prefixLength + 2 || std::memcmp(link, prefix, prefixLength) != 0 || link[length - 1] != ']')
        return 0;
    std::uint64_t inode = 0;
    for (std::size_t i = prefixLength; i + 1 < length; ++i) {
        const char c = link[i];
        if (c < '0' || c > '9' || inode > (UINT64_MAX - 9) / 10)
            return 0;
        inode = inode * 10 + std::uint64_t(c - '0');
    }
    return inode;
}

QHash<std::uint64_t, qint32> byInode(const SystemRoot& root) {
    QHash<std::uint64_t, qint32> owners;
    const QByteArray procPath = QFile::encodeName(root.path(QStringLiteral("/proc")));
    DIR* proc = ::opendir(procPath.constData());
    if (!proc)
        return owners;
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0' || pid > INT32_MAX)
            continue;
        char fdPath[64];
        std::snprintf(fdPath, sizeof fdPath, "%ld/fd", pid);
        const int fdFolder = ::openat(::dirfd(proc), fdPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fdFolder < 0)
            continue; // another user's process, or gone
        DIR* fds = ::fdopendir(fdFolder);
        if (!fds) {
            ::close(fdFolder);
            continue;
        }
        while (const dirent* fd = ::readdir(fds)) {
            if (fd->d_name[0] == '.')
                continue;
            char link[64];
            const ssize_t length = ::readlinkat(fdFolder, fd->d_name, link, sizeof link);
            if (length <= 0)
                continue;
            if (const std::uint64_t inode = socketInode(link, std::size_t(length))) {
                auto it = owners.find(inode);
                if (it == owners.end())
                    owners.insert(inode, qint32(pid));
                else if (pid < it.value())
                    it.value() = qint32(pid);
            }
        }
        ::closedir(fds);
    }
    ::closedir(proc);
    return owners;
}

} // namespace platform::SocketOwners
