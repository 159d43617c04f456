#pragma once

#include "platform/desktop/Autostart.h"

namespace platform {

// The login item as an XDG autostart entry: $XDG_CONFIG_HOME/autostart/<bundle identifier>.desktop,
// which the desktop's session manager runs at login.
//
// Status: no entry, or an entry that starts another program or cannot be read, is NotRegistered.
// An entry with Hidden=true or X-GNOME-Autostart-enabled=false is RequiresApproval: the user
// switched it off with the desktop's start-up applications tool, and registering leaves it so.
class LinuxAutostart final : public Autostart {
public:
    // `executablePath` is the program the entry starts (absolute); `folder` replaces the user's
    // autostart folder when given.
    LinuxAutostart(QString bundleIdentifier, QString applicationName, QString executablePath, QString folder = {});

    QString entryPath() const;

    ItemStatus status() const override;
    Status<Error> registerApplication() override;
    Status<Error> unregisterApplication() override;
    bool locationIsUnstable() const override;

    // An entry is a few lines; anything larger at its path is no entry of ours.
    static constexpr qint64 maximumEntrySize = 64 * 1024;

    // The location rule for an executable at `path` (symbolic links already resolved). The entry
    // starts the program where it is, so a build folder, an installed prefix or a package's place
    // all do, on any volume. Unstable are only a relative or empty path and an AppImage's mount
    // point (a folder named ".mount_…"), which is gone once the program ends.
    static bool isUnstableLocation(const QString& path);

private:
    bool startsOurProgram(const QString& program) const;

    QString m_bundleIdentifier;
    QString m_applicationName;
    QString m_executablePath;
    QString m_folder;
};

} // namespace platform
