#pragma once

#include "platform/core/Result.h"

#include <QtCore/QString>

namespace platform {

// Folders made on the user's behalf. Errors are sentences that name the folder and say what is
// wrong with it, ready to be shown to the user.
namespace PrivateFolder {

// Creates the missing folders of `path`, parents first, each with mode 0700 whatever the umask
// (as the base-directory rules ask of folders made for the user); existing folders keep their
// mode.
Status<QString> makePath(const QString& path);

// Makes `path` a folder only this user can reach, creating it (and missing parents, as
// makePath) when needed. It must be a real folder, not a symbolic link, owned by this user, with
// mode exactly 0700; a folder of ours with a wider mode is narrowed, anything else is refused.
// Returns the cleaned path.
Result<QString, QString> make(const QString& path);

// The same checks as make() on an existing folder, without creating or changing anything.
Status<QString> check(const QString& path);

} // namespace PrivateFolder
} // namespace platform
