#pragma once

#include <QtCore/QStringList>
#include <memory>

class QObject;

namespace platform {

class AdminAuthorization;
class Appearance;
class AppleScriptRunner;
class Clock;
class DialogService;
class PopoverWindow;
class PowerInhibit;
class RunningApps;
class SessionActivity;
class Screens;
class StatusItem;
class SystemKeybindings;

// Holds the implementation chosen for each platform service: the Linux one where this machine has
// the facility, the simulation otherwise. QUORVELLE_PLATFORM=sim chooses every simulation.
class Platform {
public:
    enum class Mode { Native, Simulated };

    static Mode modeFromEnvironment();

    explicit Platform(Mode mode = modeFromEnvironment());
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The instance the application made, for code that is not handed its services.
    static Platform& shared();
    static bool hasShared();

    Mode mode() const { return m_mode; }
    Clock& clock();
    Screens& screens();
    SystemKeybindings& systemKeybindings();
    std::unique_ptr<StatusItem> makeStatusItem(QObject* parent = nullptr);
    std::unique_ptr<PopoverWindow> makePopoverWindow();
    DialogService& dialogs();
    // The desktop's colour scheme.
    Appearance& appearance();
    // The user's console session (active, locked).
    SessionActivity& sessionActivity();
    // A set of power assertions of its own (logind inhibitor locks), for one owner.
    std::unique_ptr<PowerInhibit> makePowerInhibit();
    // Commands run as the administrator after the desktop's authorization dialog.
    AdminAuthorization& adminAuthorization();
    // The applications running in the session (the window manager's client list).
    RunningApps& runningApps();
    // Scripts that automate other applications (simulated: Linux has no such host).
    AppleScriptRunner& appleScriptRunner();

    // The services that run simulated in this process, by name.
    QStringList simulatedServices() const { return m_simulated; }

private:
    Mode m_mode;
    QStringList m_simulated;
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<Screens> m_screens;
    std::unique_ptr<SystemKeybindings> m_systemKeybindings;
    std::unique_ptr<DialogService> m_dialogs;
    std::unique_ptr<Appearance> m_appearance;
    std::unique_ptr<SessionActivity> m_sessionActivity;
    std::unique_ptr<AdminAuthorization> m_adminAuthorization;
    std::unique_ptr<AppleScriptRunner> m_appleScriptRunner;
    std::unique_ptr<RunningApps> m_runningApps;
};

} // namespace platform
