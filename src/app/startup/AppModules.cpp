#include "app/startup/AppModules.h"

#include "app/hud/HudModule.h"
#include "app/look/LookModule.h"
#include "app/look/ViewEngine.h"
#include "app/services/AppServicesModule.h"
#include "app/startup/AppDelegate.h"
#include "app/statusitem/BlackHoleGlyph.h"
#include "app/statusitem/StatusItemController.h"
#include "app/windows/AppWindows.h"
#include "app/windows/AppWindowsModule.h"
#include "apps/AppsModule.h"
#include "bluetoothsleep/BluetoothSleepModule.h"
#include "capture/CaptureModule.h"
#include "core/features/FeatureRegistryModule.h"
#include "hub/HubModule.h"
#include "hub/HubViews.h"
#include "input/InputModule.h"
#include "keepawake/KeepAwakeModule.h"
#include "monitor/MonitorModule.h"
#include "panel/PanelModule.h"
#include "panelcontent/PanelContentModule.h"
#include "permissions/PermissionsModule.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"
#include "quicktools/QuickToolsModule.h"
#include "recorder/RecorderModule.h"
#include "settings/SettingsViews.h"
#include "settings/pages/SettingsPagesModule.h"
#include "settings/pages/SettingsPagesViews.h"
#include "shortcuts/GlobalShortcutsModule.h"
#include "shortcuts/ShortcutsModule.h"
#include "windowservices/WindowServicesModule.h"

std::vector<std::unique_ptr<AppModule>> makeAppModules(AppDelegate& delegate, platform::Platform& platform) {
    std::vector<std::unique_ptr<AppModule>> modules;
    modules.push_back(std::make_unique<LookModule>());
    modules.push_back(std::make_unique<GlobalShortcutsModule>());
    modules.push_back(std::make_unique<AppServicesModule>());
    modules.push_back(std::make_unique<HudModule>());
    auto windowsModule = std::make_unique<AppWindowsModule>(platform::Platform::shared().userDefaults(),
                                                            platform.screens(), [&delegate] { return delegate.popover(); });
    AppWindows& windows = windowsModule->windows();
    windows.views().settings = [] { return SettingsViews::makeSettingsView(ViewEngine::shared()); };
    windows.views().feedback = [](FeedbackKind kind, AppWindows::Closure onClose) {
        return SettingsPagesViews::makeFeedbackView(ViewEngine::shared(), kind, std::move(onClose));
    };
    windows.views().feedbackTitle = [] { return SettingsPagesViews::feedbackWindowTitle(); };
    windows.views().onboarding = [](OnboardingMode mode, AppWindows::Closure onFinish) {
        return HubViews::makeOnboardingView(ViewEngine::shared(), mode, std::move(onFinish));
    };
    modules.push_back(std::move(windowsModule));
    modules.push_back(std::make_unique<SettingsPagesModule>());
    modules.push_back(std::make_unique<ShortcutsModule>());
    modules.push_back(std::make_unique<CaptureModule>());
    modules.push_back(std::make_unique<RecorderModule>());
    modules.push_back(std::make_unique<InputModule>());
    modules.push_back(std::make_unique<WindowServicesModule>());
    modules.push_back(std::make_unique<AppsModule>());
    modules.push_back(std::make_unique<MonitorModule>());
    modules.push_back(std::make_unique<KeepAwakeModule>(
        [&delegate](const KeepAwakeModule::Status& status) {
            if (StatusItemController* controller = delegate.statusController()) {
                controller->setKeepAwakeState(status.active, status.endDate);
                controller->setKeepAwakeAutomationStatus(status.automationStatus);
            }
        },
        [](KeepAwakeActiveIcon style, KeepAwakeIconTint tint) {
            return BlackHoleGlyph::activeImage(style, tint).bestRepresentation(2);
        }));
    modules.push_back(std::make_unique<BluetoothSleepModule>());
    modules.push_back(std::make_unique<PanelModule>(platform.userDefaults()));
    modules.push_back(std::make_unique<PanelContentModule>());
    modules.push_back(std::make_unique<QuickToolsModule>());
    modules.push_back(std::make_unique<FeatureRegistryModule>());
    modules.push_back(std::make_unique<PermissionsModule>());
    modules.push_back(std::make_unique<HubModule>());
    return modules;
}
