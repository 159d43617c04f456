#include "app/startup/AppModules.h"

#include "app/hud/HudModule.h"
#include "app/look/LookModule.h"
#include "app/services/AppServicesModule.h"
#include "app/startup/AppDelegate.h"
#include "app/windows/AppWindowsModule.h"
#include "apps/AppsModule.h"
#include "bluetoothsleep/BluetoothSleepModule.h"
#include "capture/CaptureModule.h"
#include "clipboard/ClipboardModule.h"
#include "core/features/FeatureRegistryModule.h"
#include "hub/HubModule.h"
#include "input/InputModule.h"
#include "keepawake/KeepAwakeModule.h"
#include "linkcleaner/LinkCleanerModule.h"
#include "scratchpad/ScratchpadModule.h"
#include "monitor/MonitorModule.h"
#include "panel/PanelModule.h"
#include "panelcontent/PanelContentModule.h"
#include "permissions/PermissionsModule.h"
#include "platform/Platform.h"
#include "processes/ProcessesModule.h"
#include "quicktools/QuickToolsModule.h"
#include "recorder/RecorderModule.h"
#include "settings/SettingsModule.h"
#include "settings/pages/SettingsPagesModule.h"
#include "shortcuts/GlobalShortcutsModule.h"
#include "shortcuts/ShortcutsModule.h"
#include "windowservices/WindowServicesModule.h"

std::vector<std::unique_ptr<AppModule>> makeAppModules(AppDelegate& delegate, platform::Platform& platform) {
    std::vector<std::unique_ptr<AppModule>> modules;
    modules.push_back(std::make_unique<LookModule>());
    modules.push_back(std::make_unique<GlobalShortcutsModule>());
    modules.push_back(std::make_unique<AppServicesModule>());
    modules.push_back(std::make_unique<HudModule>());
    modules.push_back(std::make_unique<AppWindowsModule>(platform::Platform::shared().userDefaults(), platform.screens(),
                                                         delegate.popoverSource()));
    modules.push_back(std::make_unique<SettingsModule>());
    modules.push_back(std::make_unique<SettingsPagesModule>());
    modules.push_back(std::make_unique<ShortcutsModule>());
    modules.push_back(std::make_unique<CaptureModule>());
    modules.push_back(std::make_unique<RecorderModule>());
    modules.push_back(std::make_unique<InputModule>());
    modules.push_back(std::make_unique<WindowServicesModule>());
    modules.push_back(std::make_unique<AppsModule>());
    modules.push_back(std::make_unique<MonitorModule>());
    modules.push_back(std::make_unique<KeepAwakeModule>());
    modules.push_back(std::make_unique<BluetoothSleepModule>());
    modules.push_back(std::make_unique<PanelModule>(platform.userDefaults()));
    modules.push_back(std::make_unique<PanelContentModule>());
    modules.push_back(std::make_unique<QuickToolsModule>());
    modules.push_back(std::make_unique<FeatureRegistryModule>());
    modules.push_back(std::make_unique<PermissionsModule>());
    modules.push_back(std::make_unique<HubModule>());
    modules.push_back(std::make_unique<ClipboardModule>());
    modules.push_back(std::make_unique<ProcessesModule>());
    modules.push_back(std::make_unique<LinkCleanerModule>());
    modules.push_back(std::make_unique<ScratchpadModule>());
    return modules;
}
