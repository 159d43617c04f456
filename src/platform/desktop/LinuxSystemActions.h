#pragma once

#include "platform/desktop/SystemActions.h"

#include <QtCore/QThreadPool>
#include <QtDBus/QDBusConnection>
#include <memory>

namespace platform {

class UDisksVolumes;

// The session's actions on a Linux desktop:
// - locking through the screen locker's org.freedesktop.ScreenSaver interface, else through
//   logind (the session's Lock, which the desktop's locker follows);
// - the screen saver through that interface, else the X server's own screen saver;
// - the displays off through the X server's display power management (DPMS); an X server
//   without it, such as Xvfb, cannot;
// - the freedesktop.org trash, emptied on a thread of its own;
// - hidden files and desktop icons through the GTK file chooser's and GNOME's settings;
// - volumes through UDisks2 on the system bus.
class LinuxSystemActions final : public SystemActions {
    Q_OBJECT
public:
    // `trashFolders` lists the trash folders to empty (by default the user's, on the file systems
    // mounted at that moment); it runs on the trash's thread.
    LinuxSystemActions(QDBusConnection sessionBus, QDBusConnection systemBus,
                       std::function<QStringList()> trashFolders = {}, QObject* parent = nullptr);
    ~LinuxSystemActions() override;

    void lockScreen(Completion done) override;
    void startScreenSaver(Completion done) override;
    bool canTurnDisplaysOff() const override;
    void turnDisplaysOff(Completion done) override;
    void emptyTrash(Completion done) override;
    std::optional<bool> fileManagerSetting(FileManagerSetting setting) const override;
    Status<Error> setFileManagerSetting(FileManagerSetting setting, bool on) override;
    QList<MountedVolume> mountedVolumes() const override;
    void eject(const MountedVolume& volume, Completion done) override;

private:
    void lockThroughLogind(Completion done);

    QDBusConnection m_sessionBus;
    QDBusConnection m_systemBus;
    std::function<QStringList()> m_trashFolders;
    std::unique_ptr<UDisksVolumes> m_volumes;
    mutable std::optional<bool> m_hasDisplayPowerControl;
    // One trash job at a time, in order.
    QThreadPool m_trashQueue;
};

} // namespace platform
