#pragma once

#include "platform/core/Result.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace platform {

// Reads of files that other people's setups may have put anything in place of: a pipe or device
// at the path must not hang the caller, and a huge file must not be read whole only to be refused.
namespace RegularFile {

// Which file a path names now, after links: two equal identities mean nothing was replaced or
// rewritten in between.
struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1; // -1: nothing at the path
    qint64 modifiedNs = 0;
    bool operator==(const Identity&) const = default;
};

enum class Error {
    Missing,    // nothing at the path (a link to nothing, a file where a folder should be)
    NotRegular, // a folder, pipe, socket or device
    TooLarge,   // more bytes than allowed; nothing was read
    Unreadable, // could not be opened or read (permissions, I/O error)
};

struct Contents {
    QByteArray bytes;
    Identity identity; // of the file the bytes came from
};

// The whole file at `path` when it is a regular file of at most `limit` bytes. Opened without
// blocking and measured before reading.
Result<Contents, Error> read(const QString& path, qint64 limit);

Identity identityOf(const QString& path);

QString describe(Error error);

} // namespace RegularFile
} // namespace platform
