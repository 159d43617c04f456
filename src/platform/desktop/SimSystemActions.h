#pragma once

#include "platform/desktop/SystemActions.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

namespace platform {

// The session's actions in memory: the screen locks, the screen saver starts, the displays go off,
// the trash empties and volumes eject, each answering on a later turn of the main queue like the
// desktop. A test or a demo makes any action fail with an error, takes display power control
// away, leaves out file-manager settings and sets the volumes.
class SimSystemActions final : public SystemActions {
    Q_OBJECT
public:
    enum class Action { lockScreen, startScreenSaver, turnDisplaysOff, emptyTrash, setFileManagerSetting, eject };

    using SystemActions::SystemActions;

    void lockScreen(Completion done) override;
    void startScreenSaver(Completion done) override;
    bool canTurnDisplaysOff() const override { return m_canTurnDisplaysOff; }
    void turnDisplaysOff(Completion done) override;
    void emptyTrash(Completion done) override;
    std::optional<bool> fileManagerSetting(FileManagerSetting setting) const override;
    Status<Error> setFileManagerSetting(FileManagerSetting setting, bool on) override;
    QList<MountedVolume> mountedVolumes() const override { return m_volumes; }
    void eject(const MountedVolume& volume, Completion done) override;

    // The error the action answers with from now on; none: it works again.
    void setFailure(Action action, std::optional<Error> error);
    void setCanTurnDisplaysOff(bool can) { m_canTurnDisplaysOff = can; }
    // A desktop without that setting.
    void setFileManagerSettingMissing(FileManagerSetting setting, bool missing = true);
    void setVolumes(const QList<MountedVolume>& volumes);
    void setTrashItems(int count) { m_trashItems = count; }

    bool isLocked() const { return m_locked; }
    bool screenSaverRuns() const { return m_screenSaver; }
    bool displaysAreOff() const { return m_displaysOff; }
    int trashItems() const { return m_trashItems; }
    // Every action asked for, in order: "lockScreen", "startScreenSaver", "turnDisplaysOff",
    // "emptyTrash", "setFileManagerSetting", "eject <id>".
    QStringList calls() const { return m_calls; }

private:
    std::optional<Error> failure(Action action) const;

    QHash<Action, Error> m_failures;
    QHash<FileManagerSetting, bool> m_settings{{FileManagerSetting::showHiddenFiles, false},
                                               {FileManagerSetting::showDesktopIcons, true}};
    QList<MountedVolume> m_volumes;
    QStringList m_calls;
    int m_trashItems = 0;
    bool m_canTurnDisplaysOff = true;
    bool m_locked = false;
    bool m_screenSaver = false;
    bool m_displaysOff = false;
};

} // namespace platform
