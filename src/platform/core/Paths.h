#pragma once

#include "platform/core/Result.h"

#include <QtCore/QString>

namespace platform {

// The user's folders after the XDG base-directory rules, and the application's own folders in
// them (named by the bundle identifier). Only makeRuntimeDirectory() creates anything on disk.
namespace Paths {

QString home();
QString configHome(); // $XDG_CONFIG_HOME or ~/.config
QString dataHome();   // $XDG_DATA_HOME or ~/.local/share
QString cacheHome();  // $XDG_CACHE_HOME or ~/.cache
QString stateHome();  // $XDG_STATE_HOME or ~/.local/state

// $XDG_RUNTIME_DIR, the per-user folder for sockets and locks, when it is a private folder of
// this user; otherwise <temporary folder>/quorvelle-runtime-<uid>.
QString runtimeDirectory();

// Makes sure runtimeDirectory() can be trusted before anything is put in it: the fallback folder
// is created 0700 and must be a real folder of this user with that mode (a wider one of ours is
// narrowed). Returns the folder, or a sentence that says why it cannot be used; a process that
// needs its locks there cannot run without it.
Result<QString, QString> makeRuntimeDirectory();

// runtimeDirectory()/<bundle identifier>.lock: the lock the running application holds for its
// whole life; relaunch and update helpers wait on it.
QString instanceLockFile();

// dataHome()/<bundle identifier>: the application's private support folder. Empty when the
// bundle has no identifier.
QString applicationSupport();
// cacheHome()/<bundle identifier>. Empty when the bundle has no identifier.
QString caches();
// configHome()/<bundle identifier>.plist: the settings domain's file.
QString preferencesFile();

} // namespace Paths
} // namespace platform
