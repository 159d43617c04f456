#pragma once

#include "platform/core/SystemRoot.h"
#include "platform/desktop/RunningApps.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <optional>

// The installed applications: the desktop entries of the XDG application folders (the user's,
// the system's and Flatpak's exports), and the applications running in the session, as one kind
// of record. Pure reads of the file system and the session; safe on any thread except icon().
namespace InstalledApps {

struct InstalledApp {
    // The entry's path (for entries), or the identity (for records made from a running program).
    QString id;
    QString name;
    // The desktop-file id, without ".desktop".
    std::optional<QString> bundleID;
    // The desktop entry, or the executable.
    QUrl url;
    bool isSystem = false;
    // Further names the app answers to (the command bar fills them in).
    QStringList alternateNames;
    // Set for records made from running programs.
    std::optional<QString> explicitIdentity;
    // The entry's Icon value (a theme name or a path); empty for bare executables.
    QString iconName;

    // The explicit identity, else the desktop-file id.
    std::optional<QString> identity() const { return explicitIdentity ? explicitIdentity : bundleID; }
    bool operator==(const InstalledApp&) const = default;
};

// Where applications are looked for, and the session they run in.
struct Environment {
    struct Folder {
        QString path;
        bool system = false; // part of the operating system's own installation
    };
    // The application folders, the one that wins for an id first.
    QList<Folder> folders;
    QString home;
    // The locale of display names ("pt_BR", "sr_RS@latin").
    QString locale;
    // None: no running applications are known.
    platform::RunningApps* running = nullptr;
    // Where /proc is read.
    platform::SystemRoot proc;

    // $XDG_DATA_HOME and $XDG_DATA_DIRS (with their defaults), then the Flatpak export folders
    // they leave out; the messages locale; the platform's running applications.
    static Environment current();
};

// The installed applications, sorted by name with the locale's case-insensitive order (equal names
// keep the scan order). An id found in an earlier folder hides the same id later, as desktops
// do; entries that are hidden, deleted, no applications or whose TryExec program is missing are
// left out. `spotlightPaths` are further entries found by a search.
QList<InstalledApp> installedApplications(bool includeSystemApplications = false, const QStringList& spotlightPaths = {},
                                          const Environment& environment = Environment::current());

// The installed applications, system ones included, optionally with the running ones after them,
// without duplicate or excluded identities, sorted.
QList<InstalledApp> installedBundleApplications(const QSet<QString>& excluding = {}, bool includeRunning = false,
                                                bool acceptsExecutables = false,
                                                const Environment& environment = Environment::current());

// The desktop entries among explicit paths and search hits, filtered and without repeats.
QStringList applicationScanPaths(const QStringList& folderPaths, const QStringList& spotlightPaths, const QString& homeDirectory,
                                 const Environment& environment = Environment::current());

// A running application as a record, or none (a program without a usable identity, or a bare
// executable where executables are not accepted).
std::optional<InstalledApp> runningApplication(const platform::RunningApps::App& app, bool acceptsExecutables,
                                               const Environment& environment = Environment::current());
// The same from its parts: whether it is a regular application, its desktop-file id and entry,
// its executable and its name.
std::optional<InstalledApp> runningApplication(bool regular, const std::optional<QString>& bundleID,
                                               const std::optional<QString>& entryPath,
                                               const std::optional<QString>& executablePath,
                                               const std::optional<QString>& localizedName, bool acceptsExecutables,
                                               const Environment& environment = Environment::current());

// Without records that have no identity, an excluded one or one seen before; sorted by name, then
// by identity.
QList<InstalledApp> deduplicatedAndFiltered(const QList<InstalledApp>& apps, const QSet<QString>& excluding,
                                            const Environment& environment = Environment::current());

bool isSystemApplication(const QString& path, const Environment& environment = Environment::current());
// Whether the path lies in one of the application folders that are not the system's.
bool isInApplicationsFolder(const QString& path, const Environment& environment = Environment::current());

// The desktop entry of a desktop-file id, or none.
std::optional<QString> url(const QString& bundleID, const Environment& environment = Environment::current());
// The display name of an identity; the identity itself when its application is gone.
QString name(const QString& identity, const Environment& environment = Environment::current());
// The icon of an identity; the generic application icon when its application is gone. Main thread.
QImage icon(const QString& identity, int pixelSize, const Environment& environment = Environment::current());
// The folder of an executable-path identity, the home folder written "~"; none for desktop-file ids.
std::optional<QString> location(const QString& identity, const Environment& environment = Environment::current());

} // namespace InstalledApps
