#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <sys/types.h>

namespace platform {

// The user's trash in the layout desktops share (the same folders file managers use): the home trash under
// the data folder, and on other mounted file systems the per-user folders ".Trash-<uid>" and
// ".Trash/<uid>" (the latter only inside a shared ".Trash" that is a real, sticky folder, never a
// link someone else could have planted). Each trash holds "files" with the trashed items and
// "info" with one ".trashinfo" record per item.
namespace FreedesktopTrash {

// The trash folders of user `uid` that exist: `dataHome`/Trash, then those on `mountPoints`.
QStringList folders(const QString& dataHome, const QStringList& mountPoints, uid_t uid);
// The trash folders of this process's user, on the file systems mounted now.
QStringList currentFolders();

// Removes every item of one trash and its record; a record stays while its item could not be
// removed. Links are removed, never followed. False when something could not be removed.
bool empty(const QString& trashFolder);

} // namespace FreedesktopTrash
} // namespace platform
