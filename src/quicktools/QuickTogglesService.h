#pragma once

#include "platform/core/Clock.h"
#include "quicktools/QuickToggleAction.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <functional>
#include <optional>

namespace platform {
class Appearance;
class DialogService;
class SystemActions;
class UserDefaults;
struct MountedVolume;
} // namespace platform

// Carries out the quick toggles: dark mode, hidden files and desktop icons, eject all, empty the
// trash, lock the screen, turn the displays off and start the screen saver. Each action publishes
// whether it is running, failed or needs a permission; the lists that show the toggles follow
// those states. The keyboard light and the microphone belong to their own services.
//
// Every action does nothing while the quick toggles are not installed, and an action that tracks
// its state refuses to start again while it runs. A failure shows for 2.4 s, then the action is
// idle again. Main thread only; the desktop's work runs elsewhere and answers here.
class QuickTogglesService : public QObject {
    Q_OBJECT
public:
    enum class RunState { running, failed, needsPermission };

    // Whether this application may drive the file manager (emptying the trash goes through it
    // where the desktop asks for that permission).
    enum class FileManagerAccess { granted, denied, undetermined };

    QuickTogglesService(platform::UserDefaults& defaults, platform::SystemActions& actions,
                        platform::Appearance& appearance, platform::Clock& clock, platform::DialogService& dialogs,
                        std::function<FileManagerAccess()> fileManagerAccess, QObject* parent = nullptr);

    // Over the shared platform and permissions, made on first use.
    static QuickTogglesService& shared();
    // Puts a service in place of the made one (tests); nullptr returns to it.
    static void setShared(QuickTogglesService* service);

    std::optional<RunState> state(QuickToggleAction action) const;
    // Whether this desktop can carry out the action at all (one of this service's own).
    bool canPerform(QuickToggleAction action) const;

    // Whether the desktop is dark now.
    std::optional<bool> systemAppearanceIsDark() const;
    // The file manager's setting that the hidden-files or desktop-icons action toggles, read from
    // the desktop's settings at each call; none where the desktop has no such setting (the action
    // cannot be carried out).
    std::optional<bool> fileManagerSetting(QuickToggleAction action) const;
    // Whether what the action toggles is shown by `setting`: the desktop's default where it has none.
    static bool fileManagerShows(QuickToggleAction action, std::optional<bool> setting);
    // The file manager's settings, with their defaults where the desktop has none.
    bool hiddenFilesShown() const;
    bool desktopIconsShown() const;
    // How many volumes "eject all" would eject now.
    int ejectableVolumeCount() const;
    QList<platform::MountedVolume> ejectableVolumes() const;

    void toggleDarkMode();
    // Asks for confirmation first; only the confirming button empties the trash.
    void emptyTrash();
    void toggleHiddenFiles();
    void toggleDesktopIcons();
    void ejectAllDisks();
    // Locks at once; where nothing can lock the screen, starts the screen saver instead.
    void lockScreen();
    void startScreenSaver();
    void turnDisplayOff();
    // Clears a permission mark once the permission has been granted.
    void refreshPermissionStates();

    static constexpr double failureDisplaySeconds = 2.4;

Q_SIGNALS:
    void statesChanged();
    // The desktop's appearance, the file manager's settings or the volumes changed.
    void systemStateChanged();

private:
    bool isInstalled() const;
    // Sets the state (none: idle).
    void setState(QuickToggleAction action, std::optional<RunState> state);
    // Sets the state; a failure clears itself later unless the state changed meanwhile.
    void finishRun(QuickToggleAction action, std::optional<RunState> state);
    // Starts a tracked run: false (and nothing happens) when not installed or already running.
    bool begin(QuickToggleAction action);
    void toggleFileManagerSetting(QuickToggleAction action);
    void runEmptyTrash();
    void ejectNext(QList<platform::MountedVolume> volumes, bool anyFailed);

    platform::UserDefaults& m_defaults;
    platform::SystemActions& m_actions;
    platform::Appearance& m_appearance;
    platform::Clock& m_clock;
    platform::DialogService& m_dialogs;
    std::function<FileManagerAccess()> m_fileManagerAccess;
    QHash<QuickToggleAction, RunState> m_states;
};
