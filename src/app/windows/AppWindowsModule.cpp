#include "app/windows/AppWindowsModule.h"

#include "app/windows/AppWindows.h"
#include "core/features/AppLifecycle.h"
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
    // "Settings…" and the re-open fallback come from the settings area's module.
    lifecycle.provide(ShellAction::showAbout, [&windows] { windows.showAbout(); });
}
