#pragma once

#include "platform/core/SystemRoot.h"

#include <QtCore/QHash>
#include <cstdint>

namespace platform {

// Which process holds each socket: the socket inodes behind the links in /proc/<pid>/fd
// ("socket:[12345]"). Only processes whose fd folder can be read count, which without privileges
// are the user's own; a socket shared by several processes goes to the lowest pid.
namespace SocketOwners {

QHash<std::uint64_t, qint32> byInode(const SystemRoot& root = SystemRoot::current());

// The inode in an fd link's text, or 0 when it is not a socket.
std::uint64_t socketInode(const char* link, std::size_t length);

} // namespace SocketOwners
} // namespace platform
