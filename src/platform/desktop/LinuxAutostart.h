#pragma once

#include "platform/desktop/Autostart.h"

#include <functional>
#include <optional>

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

    // Whether the volume holding `path` is mounted read-only; none when that cannot be read.
    static std::optional<bool> volumeIsReadOnly(const QString& path);
    using VolumeFacts = std::function<std::optional<bool>(const QString& path)>;
    // Replaces volumeIsReadOnly() for this entry, as a test states the facts of a machine.
    void setVolumeFacts(VolumeFacts facts) { m_volumeIsReadOnly = std::move(facts); }

    // An entry is a few lines; anything larger at its path is no entry of ours.
    static constexpr qint64 maximumEntrySize = 64 * 1024;

    // The location rule for an executable at `path` (symbolic links already resolved):
    // - a relative or empty path is unstable;
    // - an AppImage's mount point (a folder named ".mount_…") or the temporary folder is unstable:
    //   it is gone after the program ends or the machine restarts;
    // - a read-only volume is unstable (a mounted image, a write-protected medium), except below
    //   /usr, which image-based systems mount read-only on purpose;
    // - a volume whose read-only flag cannot be read is unstable.
    static bool isUnstableLocation(const QString& path,
                                   const std::function<std::optional<bool>(const QString&)>& volumeIsReadOnly);

private:
    bool startsOurProgram(const QString& program) const;

    QString m_bundleIdentifier;
    QString m_applicationName;
    QString m_executablePath;
    QString m_folder;
    VolumeFacts m_volumeIsReadOnly = &LinuxAutostart::volumeIsReadOnly;
};

} // namespace platform
