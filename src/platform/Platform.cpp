#include "platform/Platform.h"

#include "platform/core/Bundle.h"
#include "platform/core/LinuxClock.h"
#include "platform/core/LinuxMemoryPressure.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SimMemoryPressure.h"
#include "platform/desktop/LinuxAutostart.h"
#include "platform/desktop/LinuxNotifications.h"
#include "platform/desktop/LinuxSystemActions.h"
#include "platform/desktop/LinuxSystemKeybindings.h"
#include "platform/desktop/SimAccessibilityAttributes.h"
#include "platform/desktop/SimAppleScriptRunner.h"
#include "platform/desktop/SimAutostart.h"
#include "platform/desktop/SimNotifications.h"
#include "platform/desktop/SimRunningApps.h"
#include "platform/desktop/SimSystemActions.h"
#include "platform/desktop/SimSystemKeybindings.h"
#include "platform/core/SystemRoot.h"
#include "platform/hw/LinuxBacklight.h"
#include "platform/hw/LinuxBluetoothPower.h"
#include "platform/hw/LinuxDisplays.h"
#include "platform/hw/LinuxPowerSourceEvents.h"
#include "platform/hw/SimBacklight.h"
#include "platform/hw/SimBluetoothPower.h"
#include "platform/hw/SimDisplays.h"
#include "platform/hw/SimPowerSourceEvents.h"
#include "platform/desktop/WindowSystemRunningApps.h"
#include "platform/input/LinuxGlobalHotkeys.h"
#include "platform/input/LinuxKeyboardGrab.h"
#include "platform/input/LinuxKeyboardLayout.h"
#include "platform/input/LinuxPointerMotion.h"
#include "platform/input/SimGlobalHotkeys.h"
#include "platform/input/SimKeyboardGrab.h"
#include "platform/input/SimKeyboardLayout.h"
#include "platform/input/SimPointerMotion.h"
#include "platform/permissions/LinuxPermissionProbes.h"
#include "platform/permissions/SimPermissionProbes.h"
#include "platform/privileged/LinuxAdminAuthorization.h"
#include "platform/privileged/SimAdminAuthorization.h"
#include "platform/session/LinuxPowerInhibit.h"
#include "platform/session/LinuxPowerManagement.h"
#include "platform/session/LinuxSessionActivity.h"
#include "platform/session/SimPowerInhibit.h"
#include "platform/session/SimPowerManagement.h"
#include "platform/session/SimSessionActivity.h"
#include "platform/session/SystemBus.h"
#include "platform/settings/LinuxUserDefaults.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/ui/LinuxAlertSound.h"
#include "platform/ui/LinuxAppearance.h"
#include "platform/ui/LinuxDialogService.h"
#include "platform/ui/LinuxPopoverWindow.h"
#include "platform/ui/LinuxScreens.h"
#include "platform/ui/LinuxStatusItem.h"
#include "platform/ui/SimAlertSound.h"
#include "platform/ui/SimAppearance.h"
#include "platform/ui/SimDialogService.h"
#include "platform/ui/SimPopoverWindow.h"
#include "platform/ui/SimScreens.h"
#include "platform/ui/SimStatusItem.h"
#include "platform/windows/LinuxWindowCapture.h"
#include "platform/windows/LinuxWindowSystem.h"
#include "platform/windows/SimApplicationWindows.h"
#include "platform/windows/SimWindowCapture.h"
#include "platform/windows/SimWindowSystem.h"

#include <QtCore/QPointer>
#include <QtDBus/QDBusConnection>
#include <QtGui/QGuiApplication>

namespace platform {

namespace {
Platform* g_shared = nullptr;

bool haveWindowSystem() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// Services that answer through queued calls live on the main thread, whichever thread made them.
template <class T>
T* onMainThread(T* object) {
    if (auto* app = QCoreApplication::instance())
        object->moveToThread(app->thread());
    return object;
}
} // namespace

struct Platform::Services {
    QStringList simulated;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Screens> screens;
    std::unique_ptr<SystemKeybindings> systemKeybindings;
    std::unique_ptr<KeyboardLayout> keyboardLayout;
    std::unique_ptr<GlobalHotkeys> globalHotkeys;
    std::unique_ptr<KeyboardGrab> keyboardGrab;
    SystemKeybindings* systemKeybindingsInUse = nullptr;
    QPointer<KeyboardLayout> keyboardLayoutInUse;
    QPointer<GlobalHotkeys> globalHotkeysInUse;
    QPointer<KeyboardGrab> keyboardGrabInUse;
    std::unique_ptr<DialogService> dialogs;
    std::unique_ptr<Appearance> appearance;
    std::unique_ptr<AlertSound> alertSound;
    AlertSound* alertSoundInUse = nullptr;
    std::unique_ptr<SessionActivity> sessionActivity;
    std::unique_ptr<UserDefaults> userDefaults;
    std::unique_ptr<Notifications> notifications;
    std::unique_ptr<Autostart> autostart;
    std::unique_ptr<AccessibilityAttributes> accessibilityAttributes;
    std::unique_ptr<WindowSystem> windowSystem;
    std::unique_ptr<WindowCapture> windowCapture;
    std::unique_ptr<ApplicationWindows> applicationWindows;
    std::unique_ptr<AdminAuthorization> adminAuthorization;
    std::unique_ptr<RunningApps> runningApps;
    std::unique_ptr<AppleScriptRunner> appleScriptRunner;
    std::unique_ptr<PowerManagement> powerManagement;
    std::unique_ptr<Backlight> backlight;
    std::unique_ptr<BluetoothPower> bluetoothPower;
    std::unique_ptr<PowerSourceEvents> powerSourceEvents;
    std::unique_ptr<Displays> displays;
    std::unique_ptr<PointerMotion> pointerMotion;
    std::unique_ptr<PermissionProbes> permissionProbes;
    std::unique_ptr<SystemActions> systemActions;
    QPointer<SystemActions> systemActionsInUse;
    QPointer<UserDefaults> userDefaultsInUse;
    QPointer<Notifications> notificationsInUse;
    Autostart* autostartInUse = nullptr;
    AccessibilityAttributes* accessibilityAttributesInUse = nullptr;
    QPointer<PermissionProbes> permissionProbesInUse;
    std::optional<bool> statusItemSimulated;
};

Platform::Mode Platform::modeFromEnvironment() {
    return qEnvironmentVariable("QUORVELLE_PLATFORM").compare(QLatin1String("sim"), Qt::CaseInsensitive) == 0
               ? Mode::Simulated
               : Mode::Native;
}

Platform::Platform(Mode mode) : m_mode(mode), m_services(std::make_unique<Services>()) { g_shared = this; }

Platform::~Platform() {
    if (g_shared == this)
        g_shared = nullptr;
}

Platform& Platform::shared() {
    if (g_shared)
        return *g_shared;
    static Platform* process = [] {
        auto* made = new Platform;
        return made;
    }();
    g_shared = process;
    return *process;
}

void Platform::noteSimulated(const char* name) {
    if (!m_services->simulated.contains(QLatin1String(name)))
        m_services->simulated << QLatin1String(name);
}

QStringList Platform::simulatedServices() const {
    QMutexLocker lock(&m_mutex);
    return m_services->simulated;
}

Clock& Platform::clock() {
    QMutexLocker lock(&m_mutex);
    // The clock has no machine state to simulate; tests that need control make a SimClock.
    if (!m_services->clock)
        m_services->clock = std::make_unique<LinuxClock>();
    return *m_services->clock;
}

Screens& Platform::screens() {
    QMutexLocker lock(&m_mutex);
    if (!m_services->screens) {
        if (simulated() || !haveWindowSystem()) {
            m_services->screens = std::make_unique<SimScreens>();
            noteSimulated("screens");
        } else {
            m_services->screens = std::make_unique<LinuxScreens>();
        }
    }
    return *m_services->screens;
}

SystemKeybindings& Platform::systemKeybindings() {
    {
        QMutexLocker lock(&m_mutex);
        if (m_services->systemKeybindingsInUse)
            return *m_services->systemKeybindingsInUse;
        if (m_services->systemKeybindings)
            return *m_services->systemKeybindings;
    }
    // Outside the lock: key names are read through the keyboard layout service.
    std::unique_ptr<SystemKeybindings> made;
    if (!simulated() && LinuxSystemKeybindings::isAvailable()) {
        KeyboardLayout& layout = keyboardLayout();
        made = std::make_unique<LinuxSystemKeybindings>(
            [&layout] { return layout.currentLayout(); },
            Paths::applicationSupport() + QStringLiteral("/desktop-shortcuts-held.json"));
    }
    QMutexLocker lock(&m_mutex);
    if (!m_services->systemKeybindings) {
        if (made) {
            m_services->systemKeybindings = std::move(made);
        } else {
            m_services->systemKeybindings = std::make_unique<SimSystemKeybindings>();
            noteSimulated("system shortcuts");
        }
    }
    return *m_services->systemKeybindings;
}

KeyboardLayout& Platform::keyboardLayout() {
    QMutexLocker lock(&m_mutex);
    if (m_services->keyboardLayoutInUse)
        return *m_services->keyboardLayoutInUse;
    if (!m_services->keyboardLayout) {
        if (!simulated()) {
            if (auto made = LinuxKeyboardLayout::open())
                m_services->keyboardLayout.reset(onMainThread(made.release()));
        }
        if (!m_services->keyboardLayout) {
            m_services->keyboardLayout.reset(onMainThread(new SimKeyboardLayout));
            noteSimulated("keyboard layout");
        }
    }
    return *m_services->keyboardLayout;
}

GlobalHotkeys& Platform::globalHotkeys() {
    QMutexLocker lock(&m_mutex);
    if (m_services->globalHotkeysInUse)
        return *m_services->globalHotkeysInUse;
    if (!m_services->globalHotkeys) {
        if (!simulated()) {
            if (auto made = LinuxGlobalHotkeys::open())
                m_services->globalHotkeys.reset(onMainThread(made.release()));
        }
        if (!m_services->globalHotkeys) {
            m_services->globalHotkeys.reset(onMainThread(new SimGlobalHotkeys));
            noteSimulated("hot keys");
        }
    }
    return *m_services->globalHotkeys;
}

KeyboardGrab& Platform::keyboardGrab() {
    QMutexLocker lock(&m_mutex);
    if (m_services->keyboardGrabInUse)
        return *m_services->keyboardGrabInUse;
    if (!m_services->keyboardGrab) {
        if (!simulated()) {
            if (auto made = LinuxKeyboardGrab::open())
                m_services->keyboardGrab.reset(onMainThread(made.release()));
        }
        if (!m_services->keyboardGrab) {
            m_services->keyboardGrab.reset(onMainThread(new SimKeyboardGrab));
            noteSimulated("keyboard grab");
        }
    }
    return *m_services->keyboardGrab;
}

DialogService& Platform::dialogs() {
    QMutexLocker lock(&m_mutex);
    if (!m_services->dialogs) {
        if (simulated() || !haveWindowSystem()) {
            m_services->dialogs = std::make_unique<SimDialogService>();
            noteSimulated("dialogs");
        } else {
            m_services->dialogs = std::make_unique<LinuxDialogService>();
        }
    }
    return *m_services->dialogs;
}

Appearance& Platform::appearance() {
    QMutexLocker lock(&m_mutex);
    if (!m_services->appearance) {
        if (simulated() || !haveWindowSystem()) {
            m_services->appearance = std::make_unique<SimAppearance>();
            noteSimulated("appearance");
        } else {
            m_services->appearance = std::make_unique<LinuxAppearance>();
        }
    }
    return *m_services->appearance;
}

AlertSound& Platform::alertSound() {
    QMutexLocker lock(&m_mutex);
    if (m_services->alertSoundInUse)
        return *m_services->alertSoundInUse;
    if (!m_services->alertSound) {
        if (!simulated() && haveWindowSystem() && LinuxAlertSound::isAvailable()) {
            m_services->alertSound = std::make_unique<LinuxAlertSound>();
        } else {
            m_services->alertSound = std::make_unique<SimAlertSound>();
            noteSimulated("alert sound");
        }
    }
    return *m_services->alertSound;
}

SessionActivity& Platform::sessionActivity() {
    QMutexLocker lock(&m_mutex);
    if (!m_services->sessionActivity) {
        if (simulated()) {
            m_services->sessionActivity = std::make_unique<SimSessionActivity>();
            noteSimulated("session");
        } else {
            // Without logind it reports an unknown session by itself.
            m_services->sessionActivity = std::make_unique<LinuxSessionActivity>(systemBus());
        }
    }
    return *m_services->sessionActivity;
}

UserDefaults& Platform::userDefaults() {
    QMutexLocker lock(&m_mutex);
    if (m_services->userDefaultsInUse)
        return *m_services->userDefaultsInUse;
    if (!m_services->userDefaults) {
        // Made before the store, so that it still exists when the store logs at exit.
        lcPlatform();
        if (simulated()) {
            m_services->userDefaults = std::make_unique<SimUserDefaults>();
            noteSimulated("settings");
        } else {
            m_services->userDefaults = std::make_unique<LinuxUserDefaults>(Paths::preferencesFile());
        }
    }
    return *m_services->userDefaults;
}

Notifications& Platform::notifications() {
    QMutexLocker lock(&m_mutex);
    if (m_services->notificationsInUse)
        return *m_services->notificationsInUse;
    if (!m_services->notifications) {
        if (simulated()) {
            m_services->notifications.reset(onMainThread(new SimNotifications));
            noteSimulated("notifications");
        } else {
            m_services->notifications.reset(onMainThread(new LinuxNotifications(
                QDBusConnection::sessionBus(), QCoreApplication::applicationName(), Bundle::main().bundleIdentifier())));
        }
    }
    return *m_services->notifications;
}

Autostart& Platform::autostart() {
    QMutexLocker lock(&m_mutex);
    if (m_services->autostartInUse)
        return *m_services->autostartInUse;
    if (!m_services->autostart) {
        if (simulated()) {
            m_services->autostart = std::make_unique<SimAutostart>();
            noteSimulated("login item");
        } else {
            m_services->autostart = std::make_unique<LinuxAutostart>(
                Bundle::main().bundleIdentifier(), QCoreApplication::applicationName(),
                QCoreApplication::applicationFilePath());
        }
    }
    return *m_services->autostart;
}

AccessibilityAttributes& Platform::accessibilityAttributes() {
    QMutexLocker lock(&m_mutex);
    if (m_services->accessibilityAttributesInUse)
        return *m_services->accessibilityAttributesInUse;
    if (!m_services->accessibilityAttributes) {
        // Other applications' attributes have no Linux reader yet.
        m_services->accessibilityAttributes = std::make_unique<SimAccessibilityAttributes>();
        noteSimulated("accessibility attributes");
    }
    return *m_services->accessibilityAttributes;
}

PermissionProbes& Platform::permissionProbes() {
    QMutexLocker lock(&m_mutex);
    if (m_services->permissionProbesInUse)
        return *m_services->permissionProbesInUse;
    if (!m_services->permissionProbes) {
        if (simulated()) {
            m_services->permissionProbes.reset(onMainThread(new SimPermissionProbes));
            noteSimulated("permissions");
        } else {
            m_services->permissionProbes.reset(onMainThread(new LinuxPermissionProbes));
            // They have no counterpart on this desktop; the simulation answers for them.
            noteSimulated("calendar, automation and full disk access permissions");
        }
    }
    return *m_services->permissionProbes;
}

SystemActions& Platform::systemActions() {
    QMutexLocker lock(&m_mutex);
    if (m_services->systemActionsInUse)
        return *m_services->systemActionsInUse;
    if (!m_services->systemActions) {
        if (simulated()) {
            m_services->systemActions.reset(onMainThread(new SimSystemActions));
            noteSimulated("system actions");
        } else {
            m_services->systemActions.reset(
                onMainThread(new LinuxSystemActions(QDBusConnection::sessionBus(), systemBus())));
        }
    }
    return *m_services->systemActions;
}

void Platform::useUserDefaults(UserDefaults* service) {
    QMutexLocker lock(&m_mutex);
    m_services->userDefaultsInUse = service;
}

void Platform::useNotifications(Notifications* service) {
    QMutexLocker lock(&m_mutex);
    m_services->notificationsInUse = service;
}

void Platform::useAutostart(Autostart* service) {
    QMutexLocker lock(&m_mutex);
    m_services->autostartInUse = service;
}

void Platform::useAccessibilityAttributes(AccessibilityAttributes* service) {
    QMutexLocker lock(&m_mutex);
    m_services->accessibilityAttributesInUse = service;
}

void Platform::useSystemKeybindings(SystemKeybindings* service) {
    QMutexLocker lock(&m_mutex);
    m_services->systemKeybindingsInUse = service;
}

void Platform::useKeyboardLayout(KeyboardLayout* service) {
    QMutexLocker lock(&m_mutex);
    m_services->keyboardLayoutInUse = service;
}

void Platform::useGlobalHotkeys(GlobalHotkeys* service) {
    QMutexLocker lock(&m_mutex);
    m_services->globalHotkeysInUse = service;
}

void Platform::useKeyboardGrab(KeyboardGrab* service) {
    QMutexLocker lock(&m_mutex);
    m_services->keyboardGrabInUse = service;
}

void Platform::useAlertSound(AlertSound* service) {
    QMutexLocker lock(&m_mutex);
    m_services->alertSoundInUse = service;
}

void Platform::usePermissionProbes(PermissionProbes* service) {
    QMutexLocker lock(&m_mutex);
    m_services->permissionProbesInUse = service;
}

void Platform::useSystemActions(SystemActions* service) {
    QMutexLocker lock(&m_mutex);
    m_services->systemActionsInUse = service;
}

bool Platform::statusItemIsSimulated() {
    QMutexLocker lock(&m_mutex);
    if (!m_services->statusItemSimulated) {
        m_services->statusItemSimulated = simulated() || !haveWindowSystem();
        if (*m_services->statusItemSimulated)
            noteSimulated("status item");
    }
    return *m_services->statusItemSimulated;
}

WindowSystem& Platform::windowSystem() {
    QMutexLocker lock(&m_mutex);
    if (!m_services->windowSystem) {
        if (simulated()) {
            m_services->windowSystem = std::make_unique<SimWindowSystem>();
            noteSimulated("windows");
        } else {
            // On Wayland or without a display it answers neutrally and says so once.
            m_services->windowSystem = std::make_unique<LinuxWindowSystem>();
        }
    }
    return *m_services->windowSystem;
}

WindowCapture& Platform::windowCapture() {
    WindowSystem& windows = windowSystem();
    QMutexLocker lock(&m_mutex);
    if (!m_services->windowCapture) {
        if (simulated()) {
            m_services->windowCapture = std::make_unique<SimWindowCapture>(windows);
            noteSimulated("window pictures");
        } else {
            m_services->windowCapture = std::make_unique<LinuxWindowCapture>();
        }
    }
    return *m_services->windowCapture;
}

ApplicationWindows& Platform::applicationWindows() {
    WindowSystem& windows = windowSystem();
    QMutexLocker lock(&m_mutex);
    if (!m_services->applicationWindows) {
        if (simulated()) {
            m_services->applicationWindows = std::make_unique<SimApplicationWindows>(windows);
            noteSimulated("application windows");
        } else {
            m_services->applicationWindows = std::make_unique<LinuxApplicationWindows>(windows);
        }
    }
    return *m_services->applicationWindows;
}

std::unique_ptr<MemoryPressure> Platform::makeMemoryPressure() {
    if (simulated())
        return std::make_unique<SimMemoryPressure>();
    return std::make_unique<LinuxMemoryPressure>();
}

std::unique_ptr<PowerInhibit> Platform::makePowerInhibit() {
    if (simulated())
        return std::make_unique<SimPowerInhibit>();
    // Without logind every assertion fails with its "no service" code.
    return std::make_unique<LinuxPowerInhibit>(systemBus());
}

PowerManagement& Platform::powerManagement() {
    QMutexLocker lock(&m_mutex);
    if (!m_services->powerManagement) {
        if (simulated()) {
            m_services->powerManagement.reset(onMainThread(new SimPowerManagement));
            noteSimulated("lid and sleep");
        } else {
            // Without logind nothing is known about the lid and sleep requests fail.
            m_services->powerManagement.reset(onMainThread(new LinuxPowerManagement(systemBus())));
        }
    }
    return *m_services->powerManagement;
}

Backlight& Platform::backlight() {
    QMutexLocker lock(&m_mutex);
    if (!m_services->backlight) {
        if (simulated()) {
            m_services->backlight.reset(onMainThread(new SimBacklight));
            noteSimulated("backlight");
        } else {
            // Without a panel under /sys/class/backlight it reads nothing and sets nothing.
            m_services->backlight.reset(onMainThread(new LinuxBacklight(SystemRoot::current(), systemBus())));
        }
    }
    return *m_services->backlight;
}

BluetoothPower& Platform::bluetoothPower() {
    QMutexLocker lock(&m_mutex);
    if (!m_services->bluetoothPower) {
        if (simulated()) {
            m_services->bluetoothPower.reset(onMainThread(new SimBluetoothPower));
            noteSimulated("bluetooth");
        } else {
            // Without BlueZ the machine counts as having no controller.
            m_services->bluetoothPower.reset(onMainThread(new LinuxBluetoothPower(systemBus())));
        }
    }
    return *m_services->bluetoothPower;
}

PowerSourceEvents& Platform::powerSourceEvents() {
    QMutexLocker lock(&m_mutex);
    if (!m_services->powerSourceEvents) {
        if (simulated()) {
            m_services->powerSourceEvents.reset(onMainThread(new SimPowerSourceEvents));
            noteSimulated("power source changes");
        } else {
            m_services->powerSourceEvents.reset(onMainThread(new LinuxPowerSourceEvents(systemBus())));
        }
    }
    return *m_services->powerSourceEvents;
}

Displays& Platform::displays() {
    QMutexLocker lock(&m_mutex);
    if (!m_services->displays) {
        if (simulated() || qEnvironmentVariableIsEmpty("DISPLAY")) {
            m_services->displays.reset(onMainThread(new SimDisplays));
            noteSimulated("displays");
        } else {
            m_services->displays.reset(onMainThread(new LinuxDisplays));
        }
    }
    return *m_services->displays;
}

PointerMotion& Platform::pointerMotion() {
    QMutexLocker lock(&m_mutex);
    if (!m_services->pointerMotion) {
        if (!simulated())
            m_services->pointerMotion = LinuxPointerMotion::open();
        if (!m_services->pointerMotion) {
            m_services->pointerMotion = std::make_unique<SimPointerMotion>();
            noteSimulated("pointer motion");
        }
    }
    return *m_services->pointerMotion;
}

AdminAuthorization& Platform::adminAuthorization() {
    QMutexLocker lock(&m_mutex);
    if (!m_services->adminAuthorization) {
        if (simulated()) {
            m_services->adminAuthorization = std::make_unique<SimAdminAuthorization>();
            noteSimulated("administrator authorization");
        } else {
            // Without pkexec every request fails as unavailable.
            m_services->adminAuthorization = std::make_unique<LinuxAdminAuthorization>();
        }
    }
    return *m_services->adminAuthorization;
}

RunningApps& Platform::runningApps() {
    const bool simulatedList = simulated() || qEnvironmentVariableIsEmpty("DISPLAY");
    WindowSystem* windows = simulatedList ? nullptr : &windowSystem();
    QMutexLocker lock(&m_mutex);
    if (!m_services->runningApps) {
        if (simulatedList) {
            m_services->runningApps = std::make_unique<SimRunningApps>();
            noteSimulated("running applications");
        } else {
            m_services->runningApps = std::make_unique<WindowSystemRunningApps>(*windows);
        }
    }
    return *m_services->runningApps;
}

AppleScriptRunner& Platform::appleScriptRunner() {
    QMutexLocker lock(&m_mutex);
    if (!m_services->appleScriptRunner) {
        // Linux has no host that scripts other applications.
        m_services->appleScriptRunner = std::make_unique<SimAppleScriptRunner>();
        noteSimulated("scripting of other applications");
    }
    return *m_services->appleScriptRunner;
}

std::unique_ptr<StatusItem> Platform::makeStatusItem(QObject* parent) {
    if (statusItemIsSimulated()) {
        auto item = std::make_unique<SimStatusItem>(parent);
        // In a demo there is no test to click it: show it as a small window instead.
        if (haveWindowSystem() && QGuiApplication::platformName() != QLatin1String("offscreen"))
            item->showStandIn();
        return item;
    }
    return std::make_unique<LinuxStatusItem>(appearance(), parent);
}

std::unique_ptr<PopoverWindow> Platform::makePopoverWindow() {
    Screens& s = screens();
    if (dynamic_cast<SimScreens*>(&s))
        return std::make_unique<SimPopoverWindow>(clock(), s);
    return std::make_unique<LinuxPopoverWindow>(clock(), s);
}

void Platform::prepareAll() {
    clock();
    screens();
    systemKeybindings();
    keyboardLayout();
    globalHotkeys();
    keyboardGrab();
    dialogs();
    appearance();
    alertSound();
    sessionActivity();
    userDefaults().followOutsideChanges();
    notifications();
    autostart();
    accessibilityAttributes();
    adminAuthorization();
    runningApps();
    appleScriptRunner();
    powerManagement();
    backlight();
    bluetoothPower();
    powerSourceEvents();
    displays();
    // Pointer motion opens its X connection only when first needed (the keep-awake nudge).
    permissionProbes();
    systemActions();
    statusItemIsSimulated();
    const QStringList simulatedNow = simulatedServices();
    if (!simulatedNow.isEmpty())
        qCInfo(lcPlatform).noquote() << "simulated services:" << simulatedNow.join(QStringLiteral(", "));
}

} // namespace platform
