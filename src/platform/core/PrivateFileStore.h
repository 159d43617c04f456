#pragma once

#include "platform/core/Result.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace platform {

// The application's private folder in the user's data folder: folders made here are 0700, files
// 0600 from their first byte, every file is replaced in one step, and nothing is ever written
// outside the folder (no "..", no paths elsewhere, no symbolic links on the way).
namespace PrivateFileStore {

enum class Error {
    NoContainer,      // the application has no private folder (no bundle identifier)
    OutsideContainer, // the path does not lie inside the private folder
    LinkInPath,       // a symbolic link sits between the private folder and the path
    CreateFailed,     // the folder could not be created
    WriteFailed,      // the file could not be written (the previous file stays as it was)
};

using Status = platform::Status<Error>;

// The private folder: <data home>/<bundle identifier>. Absent without a bundle identifier.
// Nothing is created on disk.
std::optional<QString> containerURL();

// Makes sure `url` exists with mode 0700, and narrows every folder from it up to the container.
Status createDirectory(const QString& url, const std::optional<QString>& container = containerURL());

// The folders createDirectory narrows: the target, then each parent up to and including the
// container when the target lies inside it; only the target otherwise.
QStringList directoriesToTighten(const QString& url, const std::optional<QString>& container);

// Writes a private file (0600) atomically. The folder must already exist.
Status write(const QByteArray& data, const QString& url, const std::optional<QString>& container = containerURL());

QString describe(Error error);

} // namespace PrivateFileStore

} // namespace platform
