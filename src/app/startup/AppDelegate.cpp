#include "app/startup/AppDelegate.h"

#include "app/services/AppInfo.h"
#include "app/windows/OnboardingInfo.h"
#include "app/statusitem/PopoverController.h"
#include "app/statusitem/StatusItemController.h"
#include "app/statusitem/StatusItemRecovery.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "platform/Platform.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/settings/UserDefaults.h"
#include "platform/ui/StatusItem.h"

#include <QtCore/QCoreApplication>

namespace {
AppDelegate* g_delegate = nullptr;


template <class Hook, class... Args>
void run(const Hook& hook, Args&&... args) {
    if (hook)
        hook(std::forward<Args>(args)...);
}
} // namespace

AppDelegate* appDelegate() { return g_delegate; }

AppDelegate::AppDelegate(platform::Platform& platform, platform::UserDefaults& defaults, platform::Clock& clock,
                         QObject* parent)
    : QObject(parent), m_platform(platform), m_defaults(defaults), m_clock(clock), m_quit([] { QCoreApplication::quit(); }) {
    if (!g_delegate)
        g_delegate = this;
}

AppDelegate::~AppDelegate() {
    if (g_delegate == this)
        g_delegate = nullptr;
}

void AppDelegate::applicationDidFinishLaunching() {
    run(m_launch.setAccessoryActivationPolicy);
    run(m_launch.applyAppearance);
    run(m_launch.observeKeyboardLayout);
    if (!platform::Bundle::main().bundleIdentifier().isEmpty())
        run(m_launch.becomeNotificationDelegate);
    beginStartupWatch();
    run(m_launch.setAccessibilityTimeout);
    if (m_launch.runBundleMigration && m_launch.runBundleMigration()) {
        qCInfo(lcApp) << "bundle migration under way; nothing else starts in this process";
        return;
    }
    run(m_launch.prepareFirstRunAvailability);
    run(m_launch.repairLoginItem);
    run(m_launch.restoreDisplaysLeftOff);
    run(m_launch.installMainMenu);
    run(m_launch.installHorizontalWheelScrolling);
    run(m_launch.resetCollapsedPanelSections);

    m_statusController = m_launch.makeStatusController
                             ? m_launch.makeStatusController()
                             : std::make_unique<StatusItemController>([this] { return m_platform.makeStatusItem(); },
                                                                      m_defaults, m_clock);
    QPointer<AppDelegate> self(this);
    m_statusController->onRightClick = [self](platform::StatusItem* item) {
        if (self)
            self->onRightClick(item);
    };
    m_statusController->onLeftClick = [self] {
        if (self && self->m_popover)
            self->m_popover->leftClick();
    };

    run(m_launch.provideShelfStatusItemFrame);
    m_popover = m_launch.setUpPopover
                    ? m_launch.setUpPopover()
                    : std::make_unique<PopoverController>(m_clock, m_platform.screens(), m_platform.makePopoverWindow());
    if (m_popover) {
        m_popover->mainButton = [self]() -> platform::StatusItem* {
            return self && self->m_statusController ? self->m_statusController->mainItem() : nullptr;
        };
        m_popover->isTerminating = [self] { return !self || self->m_isTerminating; };
        m_popover->setMicBadgeHeld = [self](bool held) {
            if (self && self->m_statusController)
                self->m_statusController->setMicBadgeHeld(held);
        };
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
        r.isTerminating = [self] { return !self || self->m_isTerminating; };
        r.trayShowsItemsWithoutFrames = [self] {
            platform::StatusItem* item = self && self->m_statusController ? self->m_statusController->mainItem() : nullptr;
            return item && !item->reportsFrame();
        };
        if (!m_launch.recoverStatusItemAfterUpdate)
            m_launch.recoverStatusItemAfterUpdate = [self](const QString& previousVersion) {
                if (self && self->m_statusItemRecovery)
                    self->m_statusItemRecovery->recoverStatusItemAfterUpdate(previousVersion);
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
    run(m_launch.postKeepAwakeEndNotices);
    run(m_launch.recoverSystemShortcuts);
    run(m_launch.bindKeepAwakeHotKey);
    run(m_launch.recoverKeepAwake);
    run(m_launch.recoverFanControl);
    run(m_launch.startFeatures);
    run(m_launch.probeBatteryCapacity);
    run(m_launch.startAutomaticUpdateChecks);
    run(m_launch.observeActivation);
    run(m_launch.subscribePermissionsAndLanguage);

    const bool previousDidNotFinish = m_previousStartupDidNotFinish;
    platform::MainQueue::post([self, previousDidNotFinish] {
        if (self)
            self->runDeferredIntroductionStep(previousDidNotFinish);
    });
    qCInfo(lcApp) << "started";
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
    if (!m_defaults.boolValue(DefaultsKey::hasOnboarded)) {
        if (!previousDidNotFinish)
            run(m_launch.showOnboarding);
        return;
    }
    const QString previousVersion = m_defaults.stringValue(DefaultsKey::lastUpdateIntroVersion).value_or(QString());
    run(m_launch.considerBrightnessPrompt);
    m_defaults.applyChanges({{DefaultsKey::featuresOnboardingVersion, OnboardingInfo::currentFeatureSet},
                             {DefaultsKey::lastUpdateIntroVersion, AppInfo::version()}});
    if (previousDidNotFinish)
        return;
    run(m_launch.recoverStatusItemAfterUpdate, previousVersion);
    run(m_launch.runIntroductionChain);
}

AppDelegate::TerminateReply AppDelegate::applicationShouldTerminate() {
    if (m_inputSourceRestorationPending)
        return TerminateReply::Later;
    if (!m_inputSourceLoan.isBorrowed || !m_inputSourceLoan.isBorrowed())
        return TerminateReply::Now;
    m_inputSourceRestorationPending = true;
    QPointer<AppDelegate> self(this);
    platform::MainQueue::post([self] {
        if (!self)
            return;
        run(self->m_inputSourceLoan.restore);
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
    if (m_isTerminating)
        return;
    m_isTerminating = true;
    const auto& t = m_termination;
    run(t.restoreBorrowedInputSource);
    run(t.stopIsland);
    m_defaults.removeValue(DefaultsKey::startupDidNotFinish);
    m_defaults.synchronize();
    run(t.restoreDisplays);
    run(t.stopExtraBrightness);
    run(t.stopNetworkMonitoring);
    run(t.stopLinkCleaner);
    run(t.stopFocusFollowsMouse);
    run(t.stopWindowMaximizer);
    run(t.suspendWindowLayout);
    run(t.suspendKeyboardDebounce);
    run(t.suspendMouseClickDebounce);
    run(t.suspendTextSnippets);
    run(t.suspendSuperKey);
    run(t.suspendSwitcher);
    run(t.suspendMouseButtonShortcuts);
    run(t.suspendMiddleClick);
    run(t.suspendScrollInverter);
    run(t.suspendSmoothScroll);
    run(t.stopMouseAcceleration);
    run(t.suspendMouseNavigation);
    run(t.stopDockPreview);
    run(t.stopSoundOutputSwitcher);
    run(t.stopPreciseVolume);
    run(t.stopMixer);
    run(t.restoreFanControl);
    run(t.stopAudioInput);
    run(t.suspendScratchpad);
    run(t.restoreSystemShortcuts);
    run(t.flushClipboardHistory);
    run(t.endKeepAwake);
    m_statusItemRecovery.reset();
    m_popover.reset();
    m_statusController.reset();
    qCInfo(lcApp) << "stopped";
}

bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows) {
    if (hasVisibleWindows)
        return true;
    // Without a way to tell, the icon counts as on screen.
    auto iconOnScreen = [this] { return !m_reopen.iconIsOnScreen || m_reopen.iconIsOnScreen(); };
    if (m_statusController && !m_statusController->mainItemHiddenByChoice() && !iconOnScreen())
        run(m_reopen.recreateStatusItem);
    QPointer<AppDelegate> self(this);
    platform::MainQueue::post([self, iconOnScreen] {
        if (!self)
            return;
        auto popoverShown = [&] { return self->m_reopen.isPopoverShown && self->m_reopen.isPopoverShown(); };
        if (iconOnScreen() && !popoverShown())
            run(self->m_reopen.openPopover);
        if (!popoverShown())
            run(self->m_reopen.openSettingsWindow);
    });
    return true;
}

platform::Menu AppDelegate::buildContextMenu() {
    using platform::MenuItem;
    platform::Menu menu;
    QPointer<AppDelegate> self(this);
    const Strings& s = L10n::shared().s();
    // Items whose window or feature is not part of this build are left out.
    if (m_windowSteps.openSettingsWindow)
        menu << MenuItem::makeAction(
            s.menuSettings,
            [self] {
                if (self)
                    run(self->m_windowSteps.openSettingsWindow);
            },
            QStringLiteral(","));
    if (m_windowSteps.showAbout)
        menu << MenuItem::makeAction(s.menuAbout, [self] {
            if (self)
                run(self->m_windowSteps.showAbout);
        });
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

void AppDelegate::onRightClick(platform::StatusItem* from) {
    // The menu opens only after the panel has closed.
    if (m_popover && m_popover->isShown()) {
        QPointer<AppDelegate> self(this);
        QPointer<platform::StatusItem> item(from);
        m_popover->closePopoverNow(true, [self, item] {
            if (self)
                self->presentContextMenu(item);
        });
        return;
    }
    presentContextMenu(from);
}

void AppDelegate::presentContextMenu(platform::StatusItem* from) {
    if (!m_statusController)
        return;
    platform::StatusItem* host = m_statusController->menuHost(from);
    host->popUpMenu(buildContextMenu());
}
