#pragma once

#include <QtCore/QString>

namespace platform {

// The user's folders after the XDG base-directory rules, and the application's own folders in
// them (named by the bundle identifier). Nothing here creates anything on disk.
namespace Paths {

QString home();
QString configHome(); // $XDG_CONFIG_HOME or ~/.config
QString dataHome();   // $XDG_DATA_HOME or ~/.local/share
QString cacheHome();  // $XDG_CACHE_HOME or ~/.cache
QString stateHome();  // $XDG_STATE_HOME or ~/.local/state

// $XDG_RUNTIME_DIR, the per-user folder for sockets and locks; a private folder in the temporary
// folder when the session has none.
QString runtimeDirectory();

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
