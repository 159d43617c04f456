#include "app/windows/AppWindowsModule.h"

#include "app/windows/AppWindows.h"
#include "core/features/AppLifecycle.h"
#include "settings/SettingsRouter.h"
#include "core/settings/DefaultsKey.h"
#include "platform/Platform.h"
#include "platform/desktop/Notifications.h"
#include "platform/settings/UserDefaults.h"

AppWindowsModule::AppWindowsModule(platform::UserDefaults& defaults, platform::Screens& screens,
                                   std::function<PopoverController*()> popover)
    : m_defaults(defaults), m_windows(std::make_unique<AppWindows>(defaults, screens)) {
    m_windows->services().popover = std::move(popover);
}

AppWindowsModule::~AppWindowsModule() = default;

void AppWindowsModule::attach(AppLifecycle& lifecycle) {
    AppWindows& windows = *m_windows;
    windows.services().isTerminating = [&lifecycle] { return lifecycle.isTerminating(); };
    lifecycle.at(LaunchStep::becomeNotificationDelegate,
                 [&windows] { windows.becomeNotificationDelegate(platform::Platform::shared().notifications()); });
    lifecycle.at(IntroductionStep::showOnboarding, [&windows](const QString&) {
        windows.showOnboarding(OnboardingMode::full);
    });
    // Runs before the introduction step stores this launch's version, so it reads the previous one.
    lifecycle.at(IntroductionStep::considerBrightnessPrompt, [this, &windows](const QString&) {
        windows.considerBrightnessPrompt(m_defaults.stringValue(DefaultsKey::lastUpdateIntroVersion));
    });
    lifecycle.at(IntroductionStep::runIntroductionChain, [&windows](const QString&) { windows.runIntroductionChain(); });
    lifecycle.provide(ShellAction::showAbout, [&windows] { windows.showAbout(); });
    lifecycle.provide(ShellAction::openSettingsWindow, [&windows] { windows.openSettingsWindow(); });
    lifecycle.provide(ShellAction::reportBug, [&windows] { windows.openFeedbackWindow(FeedbackKind::bug); });
    lifecycle.provide(ShellAction::requestFeature, [&windows] { windows.openFeedbackWindow(FeedbackKind::feature); });
    lifecycle.provide(ShellAction::reviewIntroduction, [&windows] { windows.showOnboarding(OnboardingMode::full); });
    lifecycle.provide(ShellAction::reviewHighlights, [&windows] { windows.showUpdateHighlights(true); });
    windows.services().requestBrightnessSettings = [] {
        SettingsRouter::shared().request(settingsDestination(AppFeature::brightness));
    };
}
