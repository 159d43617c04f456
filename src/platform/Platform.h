#pragma once

#include <QtCore/QMutex>
#include <QtCore/QStringList>
#include <memory>

class QObject;

namespace platform {

class AccessibilityAttributes;
class AlertSound;
class ApplicationWindows;
class AdminAuthorization;
class Appearance;
class AppleScriptRunner;
class Autostart;
class Backlight;
class BluetoothPower;
class Clock;
class DialogService;
class Displays;
class GeneralPasteboardAccess;
class GlobalHotkeys;
class KeyboardGrab;
class KeyboardLayout;
class MemoryPressure;
class Notifications;
class Pasteboard;
class PointerMotion;
class PermissionProbes;
class PopoverWindow;
class PowerInhibit;
class PowerManagement;
class PowerSourceEvents;
class RunningApps;
class SessionActivity;
class Screens;
class StatusItem;
class SystemActions;
class SystemKeybindings;
class UserDefaults;
class WindowCapture;
class WindowSystem;

// Holds the implementation chosen for each platform service: the Linux one where this machine has
// the facility, the simulation otherwise. QUORVELLE_PLATFORM=sim chooses every simulation; nothing
// else reads that variable.
//
// Services are made on first use, so a command-line mode that needs only the settings never
// touches the window system. A test makes its own Platform (it is the shared one while it lives)
// and may put a service of its own in place of a chosen one (useNotifications() ...).
class Platform {
public:
    enum class Mode { Native, Simulated };

    static Mode modeFromEnvironment();

    explicit Platform(Mode mode = modeFromEnvironment());
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The Platform made last that still exists; without one, a process-wide one in the mode of the
    // environment, made on first use.
    static Platform& shared();

    Mode mode() const { return m_mode; }
    Clock& clock();
    Screens& screens();
    // The desktop's own shortcut table: GNOME's key bindings where their schemas are installed.
    SystemKeybindings& systemKeybindings();
    // The keyboard's layouts, system-wide hot keys and the whole-keyboard grab: X11 where a
    // display answers.
    KeyboardLayout& keyboardLayout();
    GlobalHotkeys& globalHotkeys();
    KeyboardGrab& keyboardGrab();
    std::unique_ptr<StatusItem> makeStatusItem(QObject* parent = nullptr);
    std::unique_ptr<PopoverWindow> makePopoverWindow();
    DialogService& dialogs();
    // The desktop's colour scheme.
    Appearance& appearance();
    // The alert sound of refused input: the X server's bell where the application draws on X11.
    AlertSound& alertSound();
    // The user's console session (active, locked).
    SessionActivity& sessionActivity();
    // The application's settings domain: the file store at Paths::preferencesFile(), or a store in
    // memory when simulated.
    UserDefaults& userDefaults();
    // The desktop's notification centre; answers arrive on the main thread.
    Notifications& notifications();
    // The application's login item.
    Autostart& autostart();
    // Other applications' accessibility attributes.
    AccessibilityAttributes& accessibilityAttributes();
    // The windows of the desktop, their owners and states, and the virtual desktops. A process
    // that never asks opens no connection for it.
    WindowSystem& windowSystem();
    // Pictures of the desktop's windows (for thumbnails).
    WindowCapture& windowCapture();
    // The windows each application presents, asked of many applications at once.
    ApplicationWindows& applicationWindows();
    // A source of critical memory-pressure warnings of its own, for one owner.
    std::unique_ptr<MemoryPressure> makeMemoryPressure();
    // A set of power assertions of its own (logind inhibitor locks), for one owner.
    std::unique_ptr<PowerInhibit> makePowerInhibit();
    // The lid, the sleep policy around it and the request to sleep.
    PowerManagement& powerManagement();
    // The built-in panel's brightness.
    Backlight& backlight();
    // The Bluetooth controller's power switch.
    BluetoothPower& bluetoothPower();
    // Changes of the power sources (adapter plugged in or out).
    PowerSourceEvents& powerSourceEvents();
    // The connected displays.
    Displays& displays();
    // Pointer motion that counts as the user's.
    PointerMotion& pointerMotion();
    // Commands run as the administrator after the desktop's authorization dialog.
    AdminAuthorization& adminAuthorization();
    // The applications running in the session, as the window system lists them.
    RunningApps& runningApps();
    // Scripts that automate other applications (simulated: Linux has no such host).
    AppleScriptRunner& appleScriptRunner();
    // The privacy permissions as this desktop has them.
    PermissionProbes& permissionProbes();
    // One-click actions on the session: lock, screen saver, displays off, trash, file-manager
    // settings, volumes.
    SystemActions& systemActions();
    // The desktop's clipboard (X11 where a display answers), and the one queue every read and
    // write of it goes through.
    Pasteboard& pasteboard();
    GeneralPasteboardAccess& pasteboardAccess();

    // Puts `service` (not owned) in place of the chosen one; nullptr returns to the chosen one.
    void useUserDefaults(UserDefaults* service);
    void useNotifications(Notifications* service);
    void useAutostart(Autostart* service);
    void useAccessibilityAttributes(AccessibilityAttributes* service);
    void useSystemKeybindings(SystemKeybindings* service);
    void useKeyboardLayout(KeyboardLayout* service);
    void useGlobalHotkeys(GlobalHotkeys* service);
    void useKeyboardGrab(KeyboardGrab* service);
    void useAlertSound(AlertSound* service);
    void usePermissionProbes(PermissionProbes* service);
    void useSystemActions(SystemActions* service);

    // Makes every service now and logs once which of them are simulated (the application at start).
    void prepareAll();
    // The services made so far that run simulated, by name.
    QStringList simulatedServices() const;

private:
    struct Services;

    bool simulated() const { return m_mode == Mode::Simulated; }
    void noteSimulated(const char* name);
    bool statusItemIsSimulated();

    Mode m_mode;
    mutable QMutex m_mutex;
    std::unique_ptr<Services> m_services;
};

} // namespace platform
