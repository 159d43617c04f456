// Keep awake in the real application on an X11 screen with a tray, driven by real input (XTest
// through xdotool), with our own logind on a private bus as the system bus and our own screen
// saver on the session bus: "Activate for… › 15 minutes" from the status menu changes the tray
// icon, shows the countdown beside it and holds the idle and display locks; the keep-awake hot
// key ends and starts the session; the menu panel's card shows it; the pointer nudge moves the
// pointer by one pixel and back. Between the timers' ticks the process is idle: its CPU time over
// a minute of a running session is printed for the record. Screenshots land in renders/ to be looked at.

#include "FakeLogind.h"
#include "FakeScreenSaver.h"
#include "OnScreenSupport.h"
#include "PrivateBus.h"
#include "TestEnvironment.h"
#include "app/startup/AppDelegate.h"
#include "app/startup/AppModules.h"
#include "app/statusitem/MenuPanelHost.h"
#include "app/statusitem/PopoverController.h"
#include "app/statusitem/StatusItemController.h"
#include "core/features/FeatureRuntime.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "core/settings/DefaultsTable.h"
#include "keepawake/KeepAwakeHotkey.h"
#include "keepawake/KeepAwakeManager.h"
#include "panel/MenuPanelModel.h"
#include "platform/Platform.h"
#include "platform/input/LinuxPointerMotion.h"
#include "platform/settings/UserDefaults.h"
#include "platform/ui/LinuxPopoverWindow.h"
#include "platform/ui/LinuxScreens.h"
#include "platform/ui/StatusItem.h"
#include "settings/FeatureSettingsDestination.h"
#include "settings/SettingsRouter.h"

#include <QtCore/QEventLoop>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

using testsupport::itemNamed;

bool xdotool(const QStringList& arguments) { return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0; }

bool clickAt(QPoint global, int button = 1) {
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                    QStringLiteral("click"), QString::number(button)});
}

void saveScreen(const QString& name) { onscreen::saveScreen(QStringLiteral(QUORVELLE_RENDER_DIR), name); }

void saveArea(const QString& name, const QRect& area) {
    QDir().mkpath(QStringLiteral(QUORVELLE_RENDER_DIR));
    QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .save(QStringLiteral(QUORVELLE_RENDER_DIR "/") + name);
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop alone for `seconds`: no polling of our own.
void idleFor(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

TEST(KeepAwakeOnScreen, TheStatusMenuTheHotKeyTheCardAndThePointerNudge) {
    QUORVELLE_REQUIRE(QGuiApplication::platformName() == QLatin1String("xcb"), "an X11 display");
    QUORVELLE_REQUIRE(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(), "xdotool");
    testsupport::PrivateBus systemBus;
    QUORVELLE_REQUIRE(systemBus.isRunning(), "dbus-daemon for a private bus");
    testsupport::FakeLogind logind(systemBus.address());
    testsupport::FakeScreenSaver screenSaver;
    ASSERT_TRUE(logind.isRunning());
    ASSERT_TRUE(screenSaver.isRunning());
    qputenv("QUORVELLE_SYSTEM_BUS_ADDRESS", systemBus.address().toUtf8());

    platform::Platform platform(platform::Platform::Mode::Native);
    platform::UserDefaults& defaults = platform.userDefaults();
    // As the process entry does before anything starts.
    defaults.registerDefaults(Defaults::registeredDefaults());
    defaults.setValue(DefaultsKey::hasOnboarded, true); // the welcome window would cover the views
    AppDelegate delegate(platform, defaults, platform.clock());
    const auto modules = makeAppModules(delegate, platform);
    for (const auto& module : modules)
        module->attach(delegate.lifecycle());
    delegate.applicationDidFinishLaunching();
    defaults.setValue(DefaultsKey::showCountdown, true);
    KeepAwakeManager& manager = KeepAwakeManager::shared();
    const Strings& s = L10n::shared().s();

    platform::StatusItem* item = delegate.statusController()->mainItem();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(onscreen::iconPlaced(*item));
    const QImage idleIcon = item->image().bestRepresentation(1);
    EXPECT_EQ(item->toolTip(), s.statusIdleTooltip);
    const QRect trayArea = platform::LinuxScreens::toQt(*item->frame()).toAlignedRect().adjusted(-80, -6, 80, 6);
    saveArea(QStringLiteral("keepawake-tray-idle.png"), trayArea);

    // "Activate for…" › "15 minutes" from the status menu.
    onscreen::rightClick(*item);
    QMenu* menu = onscreen::openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(onscreen::titles(menu).mid(0, 2), (QStringList{s.menuEnableAwake, s.menuActivateFor}));
    QAction* activateFor = onscreen::actionTitled(menu, s.menuActivateFor);
    ASSERT_NE(activateFor, nullptr);
    ASSERT_TRUE(clickAt(menu->mapToGlobal(menu->actionGeometry(activateFor).center())));
    QMenu* durations = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        durations = activateFor->menu();
        return durations && durations->isVisible();
    }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(durations->windowHandle()));
    saveScreen(QStringLiteral("keepawake-activate-for.png"));
    QAction* fifteen = onscreen::actionTitled(durations, s.minutes15);
    ASSERT_NE(fifteen, nullptr);
    ASSERT_TRUE(clickAt(durations->mapToGlobal(durations->actionGeometry(fifteen).center())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.isActive(); }, 5000));
    ASSERT_TRUE(manager.endDate());
    EXPECT_NEAR(QDateTime::currentDateTimeUtc().secsTo(*manager.endDate()), 900, 5);

    // The tray shows the active icon and the countdown; logind and the screen saver hold locks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->image().bestRepresentation(1) != idleIcon; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->title().contains(QStringLiteral("15 min")) ||
                                             item->title().contains(QStringLiteral("14 min")); }, 5000))
        << item->title().toStdString();
    EXPECT_TRUE(item->toolTip().startsWith(s.statusActiveUntil));
    EXPECT_TRUE(QTest::qWaitFor([&] { return logind.heldInhibitors(QStringLiteral("idle")) == 1; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return screenSaver.activeInhibitions() == 1; }, 5000));
    onscreen::repaintTrayIcon();
    saveArea(QStringLiteral("keepawake-tray-session.png"), trayArea);

    // The hot key ends the session and gives the locks back, and starts it again.
    ASSERT_TRUE(KeepAwakeHotkey::shared().registeredShortcut());
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+super+k")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !manager.isActive(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return logind.heldInhibitors(QStringLiteral("idle")) == 0; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return screenSaver.activeInhibitions() == 0; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->image().bestRepresentation(1) == idleIcon && item->title().isEmpty(); }, 5000));
    defaults.setValue(DefaultsKey::defaultDuration, 60);
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+super+k")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.isActive(); }, 5000));

    // The menu panel's card shows the session.
    const QPointF iconCentre = platform::LinuxScreens::toQt(*item->frame()).center();
    ASSERT_TRUE(clickAt(iconCentre.toPoint()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.popover()->isShown() && delegate.panelHost()->view(); }, 5000));
    delegate.panelHost()->model().selectSection(QStringLiteral("keepAwake"));
    QQuickItem* status = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        status = itemNamed(delegate.panelHost()->view(), QStringLiteral("statusLine"));
        return status && status->isVisible() && status->property("text").toString().startsWith(s.keepAwakeEndsIn);
    }, 5000));
    EXPECT_TRUE(status->property("text").toString().contains(QStringLiteral(" min ")));
    EXPECT_TRUE(onscreen::freshFrame(status->window()));
    saveScreen(QStringLiteral("keepawake-panel-card.png"));
    delegate.popover()->closePopover(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !delegate.popover()->isShown(); }, 5000));

    // Idle with the session running: only the timers' ticks (the countdown title every 30 s,
    // the battery check every 30 s) wake the process.
    const double before = cpuSeconds();
    idleFor(60);
    std::printf("keep awake, session running: %.3f s of CPU time in 60 s\n", cpuSeconds() - before);
    std::fflush(stdout);

    // The nudge at its shortest interval comes a minute after it is switched on.
    auto pointer = platform::LinuxPointerMotion::open();
    ASSERT_TRUE(pointer);
    ASSERT_TRUE(pointer->moveTo(QPointF(400, 300)));
    defaults.setValue(DefaultsKey::keepAwakeMouseJiggleInterval, 1);
    defaults.setValue(DefaultsKey::keepAwakeMouseJiggleEnabled, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.isJiggleTimerRunning(); }, 5000));
    idleFor(55);

    // The nudge: one pixel to the right, then back 80 ms later.
    QList<QPointF> seen;
    const bool moved = QTest::qWaitFor([&] {
        const auto at = pointer->location();
        if (at && (seen.isEmpty() || seen.last() != *at))
            seen << *at;
        return seen.size() >= 3;
    }, 15000);
    EXPECT_TRUE(moved);
    ASSERT_GE(seen.size(), 2);
    EXPECT_EQ(seen.value(0), QPointF(400, 300));
    EXPECT_EQ(seen.value(1), QPointF(401, 300));
    EXPECT_EQ(seen.value(2), QPointF(400, 300));

    // The Energy page of the settings window, at keep awake's section; with Bluetooth off during
    // sleep installed (no BlueZ answers here: the machine has no controller).
    FeatureRuntime::shared().setAvailable({AppFeature::bluetoothSleep}, true, false);
    SettingsRouter::shared().request(settingsDestination(AppFeature::keepAwake));
    delegate.lifecycle().perform(ShellAction::openSettingsWindow);
    QQuickWindow* settings = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (settings = onscreen::windowTitled(s.settingsTitle)) != nullptr; }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    QQuickItem* sessionRow = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sessionRow = itemNamed(settings->contentItem(), QStringLiteral("sessionRow"))); }, 5000));
    EXPECT_NE(itemNamed(settings->contentItem(), QStringLiteral("bluetoothSleepRow")), nullptr);
    // The section's highlight flashes and fades before the picture.
    QQuickItem* highlight = itemNamed(settings->contentItem(), QStringLiteral("sectionHighlight"));
    ASSERT_NE(highlight, nullptr);
    bool flashed = false;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        flashed = flashed || highlight->opacity() > 0.99;
        return flashed && highlight->opacity() == 0;
    }, 5000));
    EXPECT_TRUE(onscreen::freshFrame(settings));
    saveScreen(QStringLiteral("keepawake-settings-energy.png"));
    settings->close();

    delegate.applicationWillTerminate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return logind.heldInhibitors() == 0; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return screenSaver.activeInhibitions() == 0; }, 5000));
}

int main(int argc, char** argv) { return onscreen::runTests(argc, argv); }
