#pragma once

#include "platform/core/MainQueue.h"
#include "platform/core/Result.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <functional>
#include <optional>

namespace platform {

// A mounted file system as the desktop describes it, with what is needed to decide whether to
// offer ejecting it.
struct MountedVolume {
    // The desktop's handle of the volume (for ejecting it).
    QString id;
    // Its label, else the name of the folder it is mounted on.
    QString name;
    QString uuid;
    QString mountPath;
    bool isInternal = false;
    bool isRemovable = false;
    bool isEjectable = false;
    bool isLocal = true;
    bool isRootFileSystem = false;
    friend bool operator==(const MountedVolume&, const MountedVolume&) = default;
};

// Settings of the desktop's file manager that one click flips.
enum class FileManagerSetting { showHiddenFiles, showDesktopIcons };

// One-click actions on the user's desktop session: lock the screen, start the screen saver, turn
// the displays off, empty the trash, switch file-manager settings, list and eject volumes.
//
// Nothing here blocks the caller: actions answer through their completion, on the main thread and
// never inside the call itself.
class SystemActions : public QObject {
    Q_OBJECT
public:
    enum class Error {
        // The desktop has no way to do it (no screen locker, no display power control).
        unavailable,
        // The desktop refused (not authorized).
        refused,
        // It was tried and did not work.
        failed,
    };
    using Completion = std::function<void(Status<Error> outcome)>;

    using QObject::QObject;

    // Locks the session through the desktop's screen locker.
    virtual void lockScreen(Completion done) = 0;
    virtual void startScreenSaver(Completion done) = 0;

    // Whether the displays' power can be switched off here (an X server with display power
    // management).
    virtual bool canTurnDisplaysOff() const = 0;
    virtual void turnDisplaysOff(Completion done) = 0;

    // Removes everything in the user's trash, on its own thread.
    virtual void emptyTrash(Completion done) = 0;

    // The file manager's setting; none when this desktop has no such setting.
    virtual std::optional<bool> fileManagerSetting(FileManagerSetting setting) const = 0;
    virtual Status<Error> setFileManagerSetting(FileManagerSetting setting, bool on) = 0;

    // The mounted volumes as last reported by the desktop, in its order.
    virtual QList<MountedVolume> mountedVolumes() const = 0;
    // Unmounts the volume and ejects (or powers off) its drive once none of the drive's file
    // systems is mounted any more. A volume that is gone by the time an eject fails counts as
    // ejected.
    virtual void eject(const MountedVolume& volume, Completion done) = 0;

Q_SIGNALS:
    void volumesChanged();
    void fileManagerSettingsChanged();

protected:
    // Posts the outcome to a later turn of the main queue, unless this object is gone by then.
    void answer(Completion done, Status<Error> outcome) {
        MainQueue::post([self = QPointer<SystemActions>(this), done = std::move(done), outcome] {
            if (self && done)
                done(outcome);
        });
    }
};

} // namespace platform
