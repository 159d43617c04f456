#include "app/startup/ProcessEntry.h"

#include "app/services/AppInfo.h"
#include "app/startup/AppDelegate.h"
#include "app/startup/AppModules.h"
#include "app/startup/SelfTest.h"
#include "app/startup/SettingsSaveNotice.h"
#include "core/features/FeatureRuntime.h"
#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "fan/SensorDump.h"
#include "monitor/MonitorDump.h"
#include "monitor/MonitorTop.h"
#include "platform/Platform.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/desktop/Notifications.h"
#include "platform/settings/UserDefaults.h"
#include "platform/ui/LinuxStatusItemHost.h"
#include "platform/ui/RenderBackend.h"

#include <QtCore/QSocketNotifier>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace ProcessEntry {

namespace {
constexpr std::pair<Mode, const char*> kSwitches[] = {
    {Mode::SuperKeyMappingCleanup, "--super-key-mapping-cleanup"},
    {Mode::MouseAccelerationCleanup, "--mouse-acceleration-cleanup"},
    {Mode::SelfTest, "--selftest"},
    {Mode::Sensors, "--sensors"},
    {Mode::MonitorDump, "--monitor-dump"},
    {Mode::MonitorTop, "--monitor-top"},
    {Mode::Uninstall, "--uninstall"},
};

// A mode whose feature is not part of this build says so and fails; it never pretends to succeed.
int notAvailable(const char* option) {
    QTextStream out(stdout);
    out << option << " is not available in this build\n";
    out.flush();
    return 1;
}

void registerSettingsDefaults() {
    platform::UserDefaults& defaults = platform::Platform::shared().userDefaults();
    const platform::Bundle& bundle = platform::Bundle::main();
    Defaults::registerStandard(AppInfo::version(bundle),
                               AppInfo::isBeta(bundle, defaults.boolValue(DefaultsKey::simulateBetaUI)));
    defaults.synchronize();
}

int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(g_signalPipe[1], &byte, 1);
}

// SIGTERM (logout, service stop) and SIGINT quit through the normal shutdown order.
void quitOnTerminationSignals(QCoreApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char byte;
        [[maybe_unused]] const auto n = ::read(g_signalPipe[0], &byte, 1);
        if (AppDelegate* delegate = appDelegate())
            delegate->quitApp();
        else
            QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int runInterface(int argc, char** argv) {
    // Global hot keys, window lists and input need X11: on Wayland run through XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    // Before the first window: a software OpenGL stack alone would hold more memory than the app.
    platform::applyRenderBackend(
        platform::chooseRenderBackend(QProcessEnvironment::systemEnvironment(), platform::SystemRoot::current()));

    QApplication app(argc, argv);
    QApplication::setApplicationName(AppInfo::name());
    QApplication::setQuitOnLastWindowClosed(false);
    platform::SingleInstance instance;
    switch (instance.claim()) {
    case platform::SingleInstance::Role::Primary:
        break;
    case platform::SingleInstance::Role::Secondary:
        return 0; // the running application shows itself
    case platform::SingleInstance::Role::Failed:
        QTextStream(stderr) << "Quorvelle cannot start: " << instance.failureReason() << '\n';
        return 1;
    }
    quitOnTerminationSignals(app);

    platform::Platform& platform = platform::Platform::shared();
    platform.prepareAll();
    // The user hears once when no setting can be kept, also of a failure before this point.
    SettingsSaveNotice settingsSaveNotice(platform.userDefaults(), platform.notifications());
    AppDelegate delegate(platform, platform::Platform::shared().userDefaults(), platform.clock());
    const auto modules = makeAppModules(delegate, platform);
    for (const auto& module : modules)
        module->attach(delegate.lifecycle());
    // A relaunch quits through the delegate, so the quit deferral and shutdown order apply.
    FeatureRuntime::shared().setTerminateHandler([&delegate] { delegate.quitApp(); });
    instance.onReopenRequested = [&delegate] {
        bool visible = false;
        for (QWindow* window : QGuiApplication::topLevelWindows())
            visible = visible || (window->isVisible() && window->type() != Qt::Popup);
        delegate.applicationShouldHandleReopen(visible);
    };
    delegate.applicationDidFinishLaunching();
    QApplication::exec();
    delegate.applicationWillTerminate();
    if (platform::LinuxStatusItemHost::trayDecisionPending()) {
        // Qt's question to a tray watcher that hangs is still open on a thread that cannot be
        // ended, and must not meet the libraries' teardown. Everything of ours is saved and
        // stopped by now; the lock and the socket go with the process.
        qCInfo(lcApp) << "the tray watcher never answered; ending without the libraries' clean-up";
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return 0;
}
} // namespace

Mode modeFor(const QStringList& arguments) {
    for (const auto& [mode, option] : kSwitches) {
        if (arguments.contains(QLatin1String(option)))
            return mode;
    }
    return Mode::Interface;
}

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const Mode mode = modeFor(arguments);

    if (mode == Mode::SuperKeyMappingCleanup)
        return notAvailable("--super-key-mapping-cleanup");
    registerSettingsDefaults();
    if (mode == Mode::MouseAccelerationCleanup)
        return notAvailable("--mouse-acceleration-cleanup");

    if (mode == Mode::MonitorDump) {
        QCoreApplication app(argc, argv);
        return MonitorDump::main(arguments);
    }
    if (mode == Mode::MonitorTop) {
        QCoreApplication app(argc, argv);
        return MonitorTop::main(arguments);
    }
    if (mode == Mode::SelfTest || mode == Mode::Sensors || mode == Mode::Uninstall) {
        // The command-line modes draw images but never show a window: no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        if (mode == Mode::SelfTest)
            SelfTest::runAndExit();
        if (mode == Mode::Sensors)
            SensorDump::runAndExit();
        return notAvailable("--uninstall");
    }
    return runInterface(argc, argv);
}

} // namespace ProcessEntry
