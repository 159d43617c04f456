#include "app/startup/AppDelegate.h"

#include "app/services/AppInfo.h"
#include "app/statusitem/MenuPanelHost.h"
#include "app/statusitem/PopoverController.h"
#include "app/statusitem/StatusItemController.h"
#include "app/statusitem/StatusItemRecovery.h"
#include "app/windows/OnboardingInfo.h"
#include "core/localization/L10n.h"
#include "core/admin/AdminShell.h"
#include "core/settings/DefaultsKey.h"
#include "monitor/SystemMonitor.h"
#include "panel/MenuPanelModel.h"
#include "platform/Platform.h"
#include "platform/core/Clock.h"
#include "platform/core/DesktopSettings.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/settings/UserDefaults.h"
#include "platform/ui/StatusItem.h"
#include "platform/windows/WindowSystem.h"
#include "settings/SettingsRouter.h"

#include <QtCore/QCoreApplication>

namespace {
AppDelegate* g_delegate = nullptr;

} // namespace

AppDelegate* appDelegate() { return g_delegate; }

AppDelegate::AppDelegate(platform::Platform& platform, platform::UserDefaults& defaults, platform::Clock& clock,
                         QObject* parent)
    : QObject(parent), m_platform(platform), m_defaults(defaults), m_clock(clock), m_quit([] { QCoreApplication::quit(); }) {
    if (!g_delegate)
        g_delegate = this;
    m_lifecycle.provide(ShellAction::closePopover, [this] {
        if (m_popover)
            m_popover->closePopover(true, 0, false);
    });
    m_lifecycle.provide(ShellAction::reshowStatusItem, [this] {
        if (m_statusItemRecovery)
            m_statusItemRecovery->reshowStatusItem();
    });
}

AppDelegate::~AppDelegate() {
    if (g_delegate == this)
        g_delegate = nullptr;
}

void AppDelegate::applicationDidFinishLaunching() {
    const AppLifecycle& steps = m_lifecycle;
    steps.run(LaunchStep::setActivationPolicy);
    steps.run(LaunchStep::applyAppearance);
    steps.run(LaunchStep::observeKeyboardLayout);
    if (!platform::Bundle::main().bundleIdentifier().isEmpty())
        steps.run(LaunchStep::becomeNotificationDelegate);
    beginStartupWatch();
    steps.run(LaunchStep::setAccessibilityTimeout);
    if (steps.runBundleMigrations()) {
        qCInfo(lcApp) << "bundle migration under way; nothing else starts in this process";
        return;
    }
    steps.run(LaunchStep::prepareFirstRunAvailability);
    steps.run(LaunchStep::repairLoginItem);
    steps.run(LaunchStep::restoreDisplaysLeftOff);
    steps.run(LaunchStep::installMainMenu);
    steps.run(LaunchStep::installHorizontalWheelScrolling);
    steps.run(LaunchStep::resetCollapsedPanelSections);

    m_statusController = m_parts.makeStatusController
                             ? m_parts.makeStatusController()
                             : std::make_unique<StatusItemController>([this] { return m_platform.makeStatusItem(); },
                                                                      m_defaults, m_clock);
    QPointer<AppDelegate> self(this);
    // The tray shows the menu on a right click; it is built anew each time it opens. The panel
    // closes at once as the menu opens: the menu is on screen already, and a window of ours that
    // hides under an open menu of ours closes that menu.
    // A feature may take the right click for itself (keep awake's toggle): no menu meanwhile.
    const auto syncContextMenu = [self] {
        if (!self || !self->m_statusController)
            return;
        const bool taken = self->m_lifecycle.statusRightClickTaken();
        if (taken == self->m_rightClickTaken && self->m_contextMenuSet)
            return;
        self->m_rightClickTaken = taken;
        self->m_contextMenuSet = true;
        self->m_statusController->setContextMenu(
            taken ? std::function<platform::Menu()>() : [self] { return self ? self->buildContextMenu() : platform::Menu(); });
    };
    syncContextMenu();
    connect(&m_defaults, &platform::UserDefaults::valuesChanged, this, syncContextMenu);
    m_statusController->onContextMenuWillOpen = [self](platform::StatusItem*) {
        if (self && self->m_popover && self->m_popover->isShown())
            self->m_popover->closePopover(false);
    };
    m_statusController->onLeftClick = [self] {
        if (self && self->m_popover)
            self->m_popover->leftClick();
    };
    m_statusController->onRightClick = [self](platform::StatusItem*) {
        if (self)
            self->m_lifecycle.handleStatusRightClick();
    };
    m_statusController->onMetricClick = [self](MenuBarMetric metric, platform::StatusItem* item) {
        if (self && self->m_popover)
            self->m_popover->metricClick(rawValue(MenuBarMetricSupport::detailKind(metric)), item);
    };
    m_statusController->setMetricSource({
        .snapshot = [] { return SystemMonitor::shared().snapshot(); },
        .setInterval = [](int seconds) { SystemMonitor::shared().setInterval(seconds); },
        .setMenuBarActive = [](bool active) { SystemMonitor::shared().setMenuBarActive(active); },
        .hardware = [] { return MenuBarMetricSupport::Hardware::current(); },
    });
    connect(&SystemMonitor::shared(), &SystemMonitor::snapshotChanged, m_statusController.get(),
            &StatusItemController::snapshotChanged);

    steps.run(LaunchStep::provideShelfStatusItemFrame);
    m_popover = m_parts.makePopover
                    ? m_parts.makePopover()
                    : std::make_unique<PopoverController>(m_clock, m_platform.screens(),
                                                          [this] { return m_platform.makePopoverWindow(); });
    if (m_popover) {
        m_popover->mainButton = [self]() -> platform::StatusItem* {
            return self && self->m_statusController ? self->m_statusController->mainItem() : nullptr;
        };
        m_popover->isTerminating = [self] { return !self || self->m_lifecycle.isTerminating(); };
        m_popover->containsStatusItem = [self](platform::Point point) {
            return self && self->m_statusController && self->m_statusController->containsStatusItem(point);
        };
        m_popover->setBadgesHeld = [self](bool held) {
            if (self && self->m_statusController)
                self->m_statusController->setBadgesHeld(held);
        };
        makePanelHost();
        if (!m_reopen.isPopoverShown)
            m_reopen.isPopoverShown = [self] { return self && self->m_popover && self->m_popover->isShown(); };
        if (!m_reopen.openPopover)
            m_reopen.openPopover = [self] {
                if (!self || !self->m_popover)
                    return;
                self->m_popover->forgetRecentClose();
                self->m_popover->togglePopover();
            };
    }
    m_statusItemRecovery = std::make_unique<StatusItemRecovery>(m_clock, m_platform.screens(), m_defaults,
                                                                m_platform.dialogs(), m_platform.sessionActivity());
    {
        StatusItemRecovery& r = *m_statusItemRecovery;
        r.statusController = [self] { return self ? self->m_statusController.get() : nullptr; };
        r.isPopoverShown = [self] { return self && self->m_popover && self->m_popover->isShown(); };
        r.isTerminating = [self] { return !self || self->m_lifecycle.isTerminating(); };
        // A full-screen window in front covers the panel that holds the icon.
        r.menuBarHidden = [self] { return self && self->m_platform.windowSystem().activeWindowIsFullscreen(); };
        r.trayShowsItemsWithoutFrames = [self] {
            platform::StatusItem* item = self && self->m_statusController ? self->m_statusController->mainItem() : nullptr;
            return item && !item->reportsFrame();
        };
        if (!m_reopen.iconIsOnScreen)
            m_reopen.iconIsOnScreen = [self] {
                return self && self->m_statusItemRecovery && self->m_statusItemRecovery->iconIsOnScreen();
            };
        if (!m_reopen.recreateStatusItem)
            m_reopen.recreateStatusItem = [self] {
                if (self && self->m_statusController)
                    self->m_statusController->recreateStatusItem();
            };
    }
    steps.run(LaunchStep::postKeepAwakeEndNotices);
    steps.run(LaunchStep::recoverSystemShortcuts);
    steps.run(LaunchStep::bindKeepAwakeHotKey);
    steps.run(LaunchStep::recoverKeepAwake);
    steps.run(LaunchStep::recoverFanControl);
    steps.run(LaunchStep::startFeatures);
    steps.run(LaunchStep::probeBatteryCapacity);
    steps.run(LaunchStep::startAutomaticUpdateChecks);
    steps.run(LaunchStep::observeActivation);
    steps.run(LaunchStep::subscribePermissionsAndLanguage);

    const bool previousDidNotFinish = m_previousStartupDidNotFinish;
    platform::MainQueue::post([self, previousDidNotFinish] {
        if (self)
            self->runDeferredIntroductionStep(previousDidNotFinish);
    });
    qCInfo(lcApp) << "started";
}

void AppDelegate::makePanelHost() {
    m_panelHost = std::make_unique<MenuPanelHost>(*m_popover, m_defaults, m_platform.screens());
    MenuPanelModel& panel = m_panelHost->model();
    panel.setBeta(AppInfo::isBeta(platform::Bundle::main(), m_defaults.boolValue(DefaultsKey::simulateBetaUI)));
    QPointer<AppDelegate> self(this);
    panel.actions().openSettings = [self](SettingsPage page) {
        if (!self)
            return;
        SettingsRouter::shared().request(FeatureSettingsDestination{page, std::nullopt});
        self->m_lifecycle.perform(ShellAction::openSettingsWindow);
    };
    panel.actions().quit = [self] {
        if (self)
            self->quitApp();
    };
}

void AppDelegate::beginStartupWatch() {
    m_previousStartupDidNotFinish = m_defaults.boolValue(DefaultsKey::startupDidNotFinish);
    m_defaults.setValue(DefaultsKey::startupDidNotFinish, true);
    QPointer<AppDelegate> self(this);
    m_clock.schedule(startupWatchSeconds, [self] {
        if (self)
            self->m_defaults.removeValue(DefaultsKey::startupDidNotFinish);
    });
}

void AppDelegate::runDeferredIntroductionStep(bool previousDidNotFinish) {
    const QString previousVersion = m_defaults.stringValue(DefaultsKey::lastUpdateIntroVersion).value_or(QString());
    if (!m_defaults.boolValue(DefaultsKey::hasOnboarded)) {
        if (!previousDidNotFinish)
            m_lifecycle.run(IntroductionStep::showOnboarding, previousVersion);
        return;
    }
    m_lifecycle.run(IntroductionStep::considerBrightnessPrompt, previousVersion);
    m_defaults.applyChanges({{DefaultsKey::featuresOnboardingVersion, OnboardingInfo::currentFeatureSet},
                             {DefaultsKey::lastUpdateIntroVersion, AppInfo::version()}});
    if (previousDidNotFinish)
        return;
    if (m_parts.recoverStatusItemAfterUpdate)
        m_parts.recoverStatusItemAfterUpdate(previousVersion);
    else if (m_statusItemRecovery)
        m_statusItemRecovery->recoverStatusItemAfterUpdate(previousVersion);
    m_lifecycle.run(IntroductionStep::runIntroductionChain, previousVersion);
}

AppDelegate::TerminateReply AppDelegate::applicationShouldTerminate() {
    if (m_inputSourceRestorationPending)
        return TerminateReply::Later;
    if (!m_lifecycle.isInputSourceBorrowed())
        return TerminateReply::Now;
    m_inputSourceRestorationPending = true;
    QPointer<AppDelegate> self(this);
    platform::MainQueue::post([self] {
        if (!self)
            return;
        self->m_lifecycle.restoreInputSource();
        self->m_inputSourceRestorationPending = false;
        // The quit goes on whether or not the input source came back.
        self->replyToTermination(true);
    });
    return TerminateReply::Later;
}

void AppDelegate::replyToTermination(bool proceed) {
    if (proceed && m_quit)
        m_quit();
}

void AppDelegate::quitApp() {
    if (applicationShouldTerminate() == TerminateReply::Now)
        replyToTermination(true);
}

void AppDelegate::applicationWillTerminate() {
    if (m_lifecycle.isTerminating())
        return;
    m_lifecycle.setTerminating();
    const AppLifecycle& steps = m_lifecycle;
    steps.run(ShutdownStep::restoreBorrowedInputSource);
    steps.run(ShutdownStep::stopIsland);
    m_defaults.removeValue(DefaultsKey::startupDidNotFinish);
    m_defaults.synchronize();
    for (ShutdownStep step :
         {ShutdownStep::restoreDisplays, ShutdownStep::stopExtraBrightness, ShutdownStep::stopNetworkMonitoring,
          ShutdownStep::stopLinkCleaner, ShutdownStep::stopFocusFollowsMouse, ShutdownStep::stopWindowMaximizer,
          ShutdownStep::suspendWindowLayout, ShutdownStep::suspendKeyboardDebounce,
          ShutdownStep::suspendMouseClickDebounce, ShutdownStep::suspendTextSnippets, ShutdownStep::suspendSuperKey,
          ShutdownStep::suspendSwitcher, ShutdownStep::suspendMouseButtonShortcuts, ShutdownStep::suspendMiddleClick,
          ShutdownStep::suspendScrollInverter, ShutdownStep::suspendSmoothScroll, ShutdownStep::stopMouseAcceleration,
          ShutdownStep::suspendMouseNavigation, ShutdownStep::stopDockPreview, ShutdownStep::stopSoundOutputSwitcher,
          ShutdownStep::stopPreciseVolume, ShutdownStep::stopMixer, ShutdownStep::restoreFanControl,
          ShutdownStep::stopAudioInput, ShutdownStep::suspendScratchpad, ShutdownStep::restoreSystemShortcuts,
          ShutdownStep::flushClipboardHistory, ShutdownStep::endKeepAwake})
        steps.run(step);
    m_statusItemRecovery.reset();
    m_panelHost.reset();
    m_popover.reset();
    m_statusController.reset();
    // An administrator request ends with the application: its dialog closes, and a "yes" given
    // later runs nothing.
    AdminShell::shutdownShared();
    // What the steps gave back to the desktop (its shortcuts, its appearance) reaches its settings
    // service, unless that service hangs.
    platform::DesktopSettings::finishWrites(desktopSettingsWaitMs);
    // Last: what the steps above stored reaches the disk while this process still holds the
    // instance lock, so a relaunch never starts on an older file.
    m_defaults.synchronizeBeforeExit();
    qCInfo(lcApp) << "stopped";
}

bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows) {
    if (hasVisibleWindows)
        return true;
    // Without a way to tell, the icon counts as on screen.
    auto iconOnScreen = [this] { return !m_reopen.iconIsOnScreen || m_reopen.iconIsOnScreen(); };
    if (m_statusController && !m_statusController->mainItemHiddenByChoice() && !iconOnScreen())
        if (m_reopen.recreateStatusItem)
            m_reopen.recreateStatusItem();
    QPointer<AppDelegate> self(this);
    platform::MainQueue::post([self, iconOnScreen] {
        if (!self)
            return;
        auto popoverShown = [&] { return self->m_reopen.isPopoverShown && self->m_reopen.isPopoverShown(); };
        if (iconOnScreen() && !popoverShown() && self->m_reopen.openPopover)
            self->m_reopen.openPopover();
        if (!popoverShown())
            self->m_lifecycle.perform(ShellAction::openSettingsWindow);
    });
    return true;
}

platform::Menu AppDelegate::buildContextMenu() {
    using platform::MenuItem;
    platform::Menu menu;
    QPointer<AppDelegate> self(this);
    const Strings& s = L10n::shared().s();
    const platform::Menu leading = m_lifecycle.menuItems(StatusMenuSection::leading);
    if (!leading.isEmpty())
        menu << leading << MenuItem::makeSeparator();
    // Items whose window or feature is not part of this build are left out.
    if (m_lifecycle.provides(ShellAction::openSettingsWindow))
        menu << MenuItem::makeAction(
            s.menuSettings,
            [self] {
                if (self)
                    self->m_lifecycle.perform(ShellAction::openSettingsWindow);
            },
            QStringLiteral(","));
    if (m_lifecycle.provides(ShellAction::showAbout))
        menu << MenuItem::makeAction(s.menuAbout, [self] {
            if (self)
                self->m_lifecycle.perform(ShellAction::showAbout);
        });
    menu << m_lifecycle.menuItems(StatusMenuSection::tools);
    menu << MenuItem::makeSeparator();
    menu << MenuItem::makeAction(
        s.menuQuit,
        [self] {
            if (self)
                self->quitApp();
        },
        QStringLiteral("q"));
    return menu;
}
