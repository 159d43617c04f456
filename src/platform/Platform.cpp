#include "platform/Platform.h"

#include "platform/core/Bundle.h"
#include "platform/core/LinuxClock.h"
#include "platform/core/LinuxMemoryPressure.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SimMemoryPressure.h"
#include "platform/core/SystemRoot.h"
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
#include "platform/desktop/WindowSystemRunningApps.h"
#include "platform/hw/LinuxBacklight.h"
#include "platform/hw/LinuxBluetoothPower.h"
#include "platform/hw/LinuxDisplays.h"
#include "platform/hw/LinuxPowerSourceEvents.h"
#include "platform/hw/SimBacklight.h"
#include "platform/hw/SimBluetoothPower.h"
#include "platform/hw/SimDisplays.h"
#include "platform/hw/SimPowerSourceEvents.h"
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
#include "platform/pasteboard/GeneralPasteboardAccess.h"
#include "platform/pasteboard/LinuxPasteboard.h"
#include "platform/pasteboard/SimPasteboard.h"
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
#include <type_traits>

namespace platform {

namespace {
Platform* g_shared = nullptr;

bool haveWindowSystem() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }
bool haveDisplay() { return !qEnvironmentVariableIsEmpty("DISPLAY"); }

// Services that answer through queued calls live on the main thread, whichever thread made them.
template <class T>
T* onMainThread(T* object) {
    if (auto* app = QCoreApplication::instance())
        object->moveToThread(app->thread());
    return object;
}

template <class T, class... Args>
std::unique_ptr<T> madeOnMainThread(Args&&... args) {
    return std::unique_ptr<T>(onMainThread(new T(std::forward<Args>(args)...)));
}

template <class T>
std::unique_ptr<T> made() {
    return std::make_unique<T>();
}

// A service that comes from an open() which answers nothing where the facility is missing.
template <class T>
std::unique_ptr<T> openedOnMainThread(std::unique_ptr<T> opened) {
    return opened ? std::unique_ptr<T>(onMainThread(opened.release())) : nullptr;
}

// One service: the one made on first use, and the one a test or the application put in its place
// (not owned; QObject services are followed, so a deleted one falls back).
template <class Service>
struct Lazy {
    std::unique_ptr<Service> made;
    std::conditional_t<std::is_base_of_v<QObject, Service>, QPointer<Service>, Service*> inUse{};
};
} // namespace

struct Platform::Services {
    QStringList simulated;
    Lazy<Clock> clock;
    Lazy<Screens> screens;
    Lazy<SystemKeybindings> systemKeybindings;
    Lazy<KeyboardLayout> keyboardLayout;
    Lazy<GlobalHotkeys> globalHotkeys;
    Lazy<KeyboardGrab> keyboardGrab;
    Lazy<DialogService> dialogs;
    Lazy<Appearance> appearance;
    Lazy<AlertSound> alertSound;
    Lazy<SessionActivity> sessionActivity;
    Lazy<UserDefaults> userDefaults;
    Lazy<Notifications> notifications;
    Lazy<Autostart> autostart;
    Lazy<AccessibilityAttributes> accessibilityAttributes;
    Lazy<WindowSystem> windowSystem;
    Lazy<WindowCapture> windowCapture;
    Lazy<ApplicationWindows> applicationWindows;
    Lazy<AdminAuthorization> adminAuthorization;
    Lazy<RunningApps> runningApps;
    Lazy<AppleScriptRunner> appleScriptRunner;
    Lazy<PowerManagement> powerManagement;
    Lazy<Backlight> backlight;
    Lazy<BluetoothPower> bluetoothPower;
    Lazy<PowerSourceEvents> powerSourceEvents;
    Lazy<Displays> displays;
    Lazy<PointerMotion> pointerMotion;
    Lazy<PermissionProbes> permissionProbes;
    Lazy<SystemActions> systemActions;
    Lazy<Pasteboard> pasteboard;
    // Goes before the clipboard it works on.
    std::unique_ptr<GeneralPasteboardAccess> pasteboardAccess;
    std::optional<bool> statusItemSimulated;

    void note(const char* name) {
        if (!simulated.contains(QLatin1String(name)))
            simulated << QLatin1String(name);
    }

    // The service in place, else the one made now: `native()` unless the platform is simulated
    // (a native maker answers nothing where the facility is missing), else `simulation()`, which
    // the start-up log names `name`. The caller holds the platform's lock.
    template <class Service, class Native, class Simulation>
    Service& get(Lazy<Service>& slot, bool simulatedOnly, const char* name, Native native, Simulation simulation) {
        if (slot.inUse)
            return *slot.inUse;
        if (!slot.made) {
            if (!simulatedOnly)
                slot.made = native();
            if (!slot.made) {
                slot.made = simulation();
                note(name);
            }
        }
        return *slot.made;
    }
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

void Platform::noteSimulated(const char* name) { m_services->note(name); }

Pasteboard& Platform::pasteboard() {
    QMutexLocker lock(&m_mutex);
    return m_services->get(
        m_services->pasteboard, simulated() || !haveDisplay(), "clipboard",
        []() -> std::unique_ptr<Pasteboard> { return LinuxPasteboard::open(); }, made<SimPasteboard>);
}

GeneralPasteboardAccess& Platform::pasteboardAccess() {
    Pasteboard& board = pasteboard();
    QMutexLocker lock(&m_mutex);
    if (!m_services->pasteboardAccess)
        m_services->pasteboardAccess = std::make_unique<GeneralPasteboardAccess>(board);
    return *m_services->pasteboardAccess;
}

QStringList Platform::simulatedServices() const {
    QMutexLocker lock(&m_mutex);
    return m_services->simulated;
}

// ---------------------------------------------------------------------------------------------
// One accessor per service: the Linux one where this machine has it, else the simulation.

Clock& Platform::clock() {
    QMutexLocker lock(&m_mutex);
    // The clock has no machine state to simulate; tests that need control make a SimClock.
    return m_services->get(m_services->clock, false, nullptr, made<LinuxClock>, [] { return nullptr; });
}

Screens& Platform::screens() {
    QMutexLocker lock(&m_mutex);
    return m_services->get(m_services->screens, simulated() || !haveWindowSystem(), "screens", made<LinuxScreens>,
                           made<SimScreens>);
}

SystemKeybindings& Platform::systemKeybindings() {
    {
        QMutexLocker lock(&m_mutex);
        if (m_services->systemKeybindings.inUse)
            return *m_services->systemKeybindings.inUse;
        if (m_services->systemKeybindings.made)
            return *m_services->systemKeybindings.made;
    }
    // Outside the lock: key names are read through the keyboard layout service.
    std::unique_ptr<SystemKeybindings> native;
    if (!simulated() && LinuxSystemKeybindings::isAvailable()) {
        KeyboardLayout& layout = keyboardLayout();
        native = std::make_unique<LinuxSystemKeybindings>(
            [&layout] { return layout.currentLayout(); },
            Paths::applicationSupport() + QStringLiteral("/desktop-shortcuts-held.json"));
    }
    QMutexLocker lock(&m_mutex);
    return m_services->get(m_services->systemKeybindings, false, "system shortcuts", [&] { return std::move(native); },
                           made<SimSystemKeybindings>);
}

KeyboardLayout& Platform::keyboardLayout() {
    QMutexLocker lock(&m_mutex);
    return m_services->get(
        m_services->keyboardLayout, simulated(), "keyboard layout",
        [] { return openedOnMainThread(LinuxKeyboardLayout::open()); }, [] { return madeOnMainThread<SimKeyboardLayout>(); });
}

GlobalHotkeys& Platform::globalHotkeys() {
    QMutexLocker lock(&m_mutex);
    return m_services->get(
        m_services->globalHotkeys, simulated(), "hot keys",
        [] { return openedOnMainThread(LinuxGlobalHotkeys::open()); }, [] { return madeOnMainThread<SimGlobalHotkeys>(); });
}

KeyboardGrab& Platform::keyboardGrab() {
    QMutexLocker lock(&m_mutex);
    return m_services->get(
        m_services->keyboardGrab, simulated(), "keyboard grab",
        [] { return openedOnMainThread(LinuxKeyboardGrab::open()); }, [] { return madeOnMainThread<SimKeyboardGrab>(); });
}

DialogService& Platform::dialogs() {
    QMutexLocker lock(&m_mutex);
    return m_services->get(m_services->dialogs, simulated() || !haveWindowSystem(), "dialogs", made<LinuxDialogService>,
                           made<SimDialogService>);
}

Appearance& Platform::appearance() {
    QMutexLocker lock(&m_mutex);
    return m_services->get(m_services->appearance, simulated() || !haveWindowSystem(), "appearance",
                           made<LinuxAppearance>, made<SimAppearance>);
}

AlertSound& Platform::alertSound() {
    QMutexLocker lock(&m_mutex);
    return m_services->get(
        m_services->alertSound, simulated(), "alert sound",
        []() -> std::unique_ptr<AlertSound> {
            if (!haveWindowSystem() || !LinuxAlertSound::isAvailable())
                return nullptr;
            return std::make_unique<LinuxAlertSound>();
        },
        made<SimAlertSound>);
}

SessionActivity& Platform::sessionActivity() {
    QMutexLocker lock(&m_mutex);
    // Without logind it reports an unknown session by itself.
    return m_services->get(
        m_services->sessionActivity, simulated(), "session",
        [] { return std::make_unique<LinuxSessionActivity>(systemBus()); }, made<SimSessionActivity>);
}

UserDefaults& Platform::userDefaults() {
    QMutexLocker lock(&m_mutex);
    if (!m_services->userDefaults.made && !m_services->userDefaults.inUse)
        lcPlatform(); // made before the store, so that it still exists when the store logs at exit
    return m_services->get(
        m_services->userDefaults, simulated(), "settings",
        [] { return std::make_unique<LinuxUserDefaults>(Paths::preferencesFile()); }, made<SimUserDefaults>);
}

Notifications& Platform::notifications() {
    QMutexLocker lock(&m_mutex);
    return m_services->get(
        m_services->notifications, simulated(), "notifications",
        [] {
            return madeOnMainThread<LinuxNotifications>(QDBusConnection::sessionBus(), QCoreApplication::applicationName(),
                                                    Bundle::main().bundleIdentifier());
        },
        [] { return madeOnMainThread<SimNotifications>(); });
}

Autostart& Platform::autostart() {
    QMutexLocker lock(&m_mutex);
    return m_services->get(
        m_services->autostart, simulated(), "login item",
        [] {
            return std::make_unique<LinuxAutostart>(Bundle::main().bundleIdentifier(), QCoreApplication::applicationName(),
                                                    QCoreApplication::applicationFilePath());
        },
        made<SimAutostart>);
}

AccessibilityAttributes& Platform::accessibilityAttributes() {
    QMutexLocker lock(&m_mutex);
    // Other applications' attributes have no Linux reader yet.
    return m_services->get(m_services->accessibilityAttributes, true, "accessibility attributes", [] { return nullptr; },
                           made<SimAccessibilityAttributes>);
}

PermissionProbes& Platform::permissionProbes() {
    QMutexLocker lock(&m_mutex);
    Services& services = *m_services;
    return services.get(
        services.permissionProbes, simulated(), "permissions",
        [&services] {
            // They have no counterpart on this desktop; the simulation answers for them.
            services.note("calendar, automation and full disk access permissions");
            return madeOnMainThread<LinuxPermissionProbes>();
        },
        [] { return madeOnMainThread<SimPermissionProbes>(); });
}

SystemActions& Platform::systemActions() {
    QMutexLocker lock(&m_mutex);
    return m_services->get(
        m_services->systemActions, simulated(), "system actions",
        [] { return madeOnMainThread<LinuxSystemActions>(QDBusConnection::sessionBus(), systemBus()); },
        [] { return madeOnMainThread<SimSystemActions>(); });
}

WindowSystem& Platform::windowSystem() {
    QMutexLocker lock(&m_mutex);
    // On Wayland or without a display the Linux one answers neutrally and says so once.
    return m_services->get(m_services->windowSystem, simulated(), "windows", made<LinuxWindowSystem>,
                           made<SimWindowSystem>);
}

WindowCapture& Platform::windowCapture() {
    WindowSystem& windows = windowSystem();
    QMutexLocker lock(&m_mutex);
    return m_services->get(m_services->windowCapture, simulated(), "window pictures", made<LinuxWindowCapture>,
                           [&windows] { return std::make_unique<SimWindowCapture>(windows); });
}

ApplicationWindows& Platform::applicationWindows() {
    WindowSystem& windows = windowSystem();
    QMutexLocker lock(&m_mutex);
    return m_services->get(
        m_services->applicationWindows, simulated(), "application windows",
        [&windows] { return std::make_unique<LinuxApplicationWindows>(windows); },
        [&windows] { return std::make_unique<SimApplicationWindows>(windows); });
}

PowerManagement& Platform::powerManagement() {
    QMutexLocker lock(&m_mutex);
    // Without logind nothing is known about the lid and sleep requests fail.
    return m_services->get(
        m_services->powerManagement, simulated(), "lid and sleep",
        [] { return madeOnMainThread<LinuxPowerManagement>(systemBus()); }, [] { return madeOnMainThread<SimPowerManagement>(); });
}

Backlight& Platform::backlight() {
    QMutexLocker lock(&m_mutex);
    // Without a panel under /sys/class/backlight it reads nothing and sets nothing.
    return m_services->get(
        m_services->backlight, simulated(), "backlight",
        [] { return madeOnMainThread<LinuxBacklight>(SystemRoot::current(), systemBus()); },
        [] { return madeOnMainThread<SimBacklight>(); });
}

BluetoothPower& Platform::bluetoothPower() {
    QMutexLocker lock(&m_mutex);
    // Without BlueZ the machine counts as having no controller.
    return m_services->get(
        m_services->bluetoothPower, simulated(), "bluetooth",
        [] { return madeOnMainThread<LinuxBluetoothPower>(systemBus()); }, [] { return madeOnMainThread<SimBluetoothPower>(); });
}

PowerSourceEvents& Platform::powerSourceEvents() {
    QMutexLocker lock(&m_mutex);
    return m_services->get(
        m_services->powerSourceEvents, simulated(), "power source changes",
        [] { return madeOnMainThread<LinuxPowerSourceEvents>(systemBus()); },
        [] { return madeOnMainThread<SimPowerSourceEvents>(); });
}

Displays& Platform::displays() {
    QMutexLocker lock(&m_mutex);
    return m_services->get(
        m_services->displays, simulated() || !haveDisplay(), "displays", [] { return madeOnMainThread<LinuxDisplays>(); },
        [] { return madeOnMainThread<SimDisplays>(); });
}

PointerMotion& Platform::pointerMotion() {
    QMutexLocker lock(&m_mutex);
    return m_services->get(m_services->pointerMotion, simulated(), "pointer motion", LinuxPointerMotion::open,
                           made<SimPointerMotion>);
}

AdminAuthorization& Platform::adminAuthorization() {
    QMutexLocker lock(&m_mutex);
    // Without pkexec every request fails as unavailable.
    return m_services->get(m_services->adminAuthorization, simulated(), "administrator authorization",
                           made<LinuxAdminAuthorization>, made<SimAdminAuthorization>);
}

RunningApps& Platform::runningApps() {
    const bool simulatedList = simulated() || !haveDisplay();
    WindowSystem* windows = simulatedList ? nullptr : &windowSystem();
    QMutexLocker lock(&m_mutex);
    return m_services->get(
        m_services->runningApps, simulatedList, "running applications",
        [windows] { return std::make_unique<WindowSystemRunningApps>(*windows); }, made<SimRunningApps>);
}

AppleScriptRunner& Platform::appleScriptRunner() {
    QMutexLocker lock(&m_mutex);
    // Linux has no host that scripts other applications.
    return m_services->get(m_services->appleScriptRunner, true, "scripting of other applications",
                           [] { return nullptr; }, made<SimAppleScriptRunner>);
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

// ---------------------------------------------------------------------------------------------
// Services put in place of the chosen ones.

namespace {
template <class Service>
void putInPlace(QMutex& mutex, Lazy<Service>& slot, Service* service) {
    QMutexLocker lock(&mutex);
    slot.inUse = service;
}
} // namespace

void Platform::useUserDefaults(UserDefaults* service) { putInPlace(m_mutex, m_services->userDefaults, service); }
void Platform::useNotifications(Notifications* service) { putInPlace(m_mutex, m_services->notifications, service); }
void Platform::useAutostart(Autostart* service) { putInPlace(m_mutex, m_services->autostart, service); }
void Platform::useAccessibilityAttributes(AccessibilityAttributes* service) {
    putInPlace(m_mutex, m_services->accessibilityAttributes, service);
}
void Platform::useSystemKeybindings(SystemKeybindings* service) {
    putInPlace(m_mutex, m_services->systemKeybindings, service);
}
void Platform::useKeyboardLayout(KeyboardLayout* service) { putInPlace(m_mutex, m_services->keyboardLayout, service); }
void Platform::useGlobalHotkeys(GlobalHotkeys* service) { putInPlace(m_mutex, m_services->globalHotkeys, service); }
void Platform::useKeyboardGrab(KeyboardGrab* service) { putInPlace(m_mutex, m_services->keyboardGrab, service); }
void Platform::useAlertSound(AlertSound* service) { putInPlace(m_mutex, m_services->alertSound, service); }
void Platform::usePermissionProbes(PermissionProbes* service) {
    putInPlace(m_mutex, m_services->permissionProbes, service);
}
void Platform::useSystemActions(SystemActions* service) { putInPlace(m_mutex, m_services->systemActions, service); }

// ---------------------------------------------------------------------------------------------

bool Platform::statusItemIsSimulated() {
    QMutexLocker lock(&m_mutex);
    if (!m_services->statusItemSimulated) {
        m_services->statusItemSimulated = simulated() || !haveWindowSystem();
        if (*m_services->statusItemSimulated)
            noteSimulated("status item");
    }
    return *m_services->statusItemSimulated;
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
