#pragma once

#include "core/localization/AppLanguage.h"
#include "core/localization/AppUpdateStrings.h"
#include "core/localization/AppearanceStrings.h"
#include "core/localization/BackupFeatureStrings.h"
#include "core/localization/BatteryTimeFeatureStrings.h"
#include "core/localization/BluetoothSleepStrings.h"
#include "core/localization/BrightnessFeatureStrings.h"
#include "core/localization/CameraPreviewFeatureStrings.h"
#include "core/localization/ClipboardFeatureStrings.h"
#include "core/localization/ClipboardIgnoredAppsStrings.h"
#include "core/localization/CommandBarFeatureStrings.h"
#include "core/localization/ConnectedDevicesFeatureStrings.h"
#include "core/localization/DiskExclusionStrings.h"
#include "core/localization/DiskImageInstallerStrings.h"
#include "core/localization/FanControlFeatureStrings.h"
#include "core/localization/FeatureHubStrings.h"
#include "core/localization/FeedbackStrings.h"
#include "core/localization/FinderRenameFeatureStrings.h"
#include "core/localization/GeneralSettingsStrings.h"
#include "core/localization/KeepAwakeAutomationStrings.h"
#include "core/localization/KeepAwakeDisplaySleepStrings.h"
#include "core/localization/KillProcessFeatureStrings.h"
#include "core/localization/MediaImageConverterStrings.h"
#include "core/localization/MenuBarAppearanceStrings.h"
#include "core/localization/MixerFeatureStrings.h"
#include "core/localization/MonitorAlertFeatureStrings.h"
#include "core/localization/MouseButtonFeatureStrings.h"
#include "core/localization/MouseClickDebounceStrings.h"
#include "core/localization/MouseExceptionStrings.h"
#include "core/localization/NotchActivityStrings.h"
#include "core/localization/NotchAgentStrings.h"
#include "core/localization/NotchCalendarStrings.h"
#include "core/localization/NotchEditorStrings.h"
#include "core/localization/NotchFilesStrings.h"
#include "core/localization/NotchGestureStrings.h"
#include "core/localization/NotchMusicExtrasStrings.h"
#include "core/localization/NotchNotificationStrings.h"
#include "core/localization/NotchStrings.h"
#include "core/localization/NotchTourStrings.h"
#include "core/localization/PermissionGuideStrings.h"
#include "core/localization/PointerDisplayStrings.h"
#include "core/localization/PortManagerFeatureStrings.h"
#include "core/localization/QuickToggleFeatureStrings.h"
#include "core/localization/QuitProtectionStrings.h"
#include "core/localization/RadialMenuFeatureStrings.h"
#include "core/localization/RecentCaptureStrings.h"
#include "core/localization/RecorderExportStrings.h"
#include "core/localization/RecorderFeatureStrings.h"
#include "core/localization/RecorderShareStrings.h"
#include "core/localization/ScratchpadFeatureStrings.h"
#include "core/localization/ScreenshotFeatureStrings.h"
#include "core/localization/SettingsCategoryStrings.h"
#include "core/localization/SettingsNavigationStrings.h"
#include "core/localization/SettingsPageStrings.h"
#include "core/localization/SettingsStoreStrings.h"
#include "core/localization/ShelfPromiseDeliveryStrings.h"
#include "core/localization/ShortcutSettingsStrings.h"
#include "core/localization/SnippetFeatureStrings.h"
#include "core/localization/SuperKeyStrings.h"
#include "core/localization/SwitcherAppRulesStrings.h"
#include "core/localization/WallpaperFeatureStrings.h"
#include "core/localization/WhatsAppDownloadStrings.h"
#include "core/localization/WhatsAppOrganizerStrings.h"
#include "core/localization/WindowDirectionalStrings.h"
#include "core/localization/WindowLayoutFeatureStrings.h"
#include "core/localization/WindowLayoutIgnoredAppsStrings.h"
#include "core/localization/WindowMaximizerExclusionStrings.h"
#include "core/localization/WindowPreviewExclusionStrings.h"

// The per-feature text catalogs, each built for one interface language. Interface code asks for the
// record of L10n::shared().language() each time it composes a text. Six records are reached through
// their own localized() instead: SettingsNavigationStrings, MediaImageConverterStrings,
// ShelfPromiseDeliveryStrings, WindowDirectionalStrings, PointerDisplayStrings and
// WhatsAppOrganizerStrings.
namespace FeatureStrings {

inline const FeatureHubStrings& hub(AppLanguage language) { return FeatureHubStrings::forLanguage(language); }
inline const FanControlFeatureStrings& fanControl(AppLanguage language) {
    return FanControlFeatureStrings::forLanguage(language);
}
inline const AppUpdateStrings& appUpdates(AppLanguage language) { return AppUpdateStrings::forLanguage(language); }
inline const FeedbackStrings& feedback(AppLanguage language) { return FeedbackStrings::forLanguage(language); }
inline const GeneralSettingsStrings& generalSettings(AppLanguage language) {
    return GeneralSettingsStrings::forLanguage(language);
}
inline const AppearanceStrings& appearance(AppLanguage language) { return AppearanceStrings::forLanguage(language); }
inline const KeepAwakeAutomationStrings& keepAwakeAutomation(AppLanguage language) {
    return KeepAwakeAutomationStrings::forLanguage(language);
}
inline const KeepAwakeDisplaySleepStrings& keepAwakeDisplaySleep(AppLanguage language) {
    return KeepAwakeDisplaySleepStrings::forLanguage(language);
}
inline const BluetoothSleepStrings& bluetoothSleep(AppLanguage language) {
    return BluetoothSleepStrings::forLanguage(language);
}
inline const BackupFeatureStrings& backup(AppLanguage language) { return BackupFeatureStrings::forLanguage(language); }
inline const PermissionGuideStrings& permissionGuide(AppLanguage language) {
    return PermissionGuideStrings::forLanguage(language);
}
inline const NotchTourStrings& notchTour(AppLanguage language) { return NotchTourStrings::forLanguage(language); }
inline const SettingsPageStrings& settingsPages(AppLanguage language) {
    return SettingsPageStrings::forLanguage(language);
}
inline const SettingsCategoryStrings& settingsCategories(AppLanguage language) {
    return SettingsCategoryStrings::forLanguage(language);
}
inline const SettingsStoreStrings& settingsStore(AppLanguage language) {
    return SettingsStoreStrings::forLanguage(language);
}
inline const NotchStrings& notch(AppLanguage language) { return NotchStrings::forLanguage(language); }
inline const NotchEditorStrings& notchEditor(AppLanguage language) { return NotchEditorStrings::forLanguage(language); }
inline const NotchAgentStrings& notchAgents(AppLanguage language) { return NotchAgentStrings::forLanguage(language); }
inline const NotchActivityStrings& notchActivities(AppLanguage language) {
    return NotchActivityStrings::forLanguage(language);
}
inline const NotchCalendarStrings& notchCalendar(AppLanguage language) {
    return NotchCalendarStrings::forLanguage(language);
}
inline const NotchFilesStrings& notchFiles(AppLanguage language) { return NotchFilesStrings::forLanguage(language); }
inline const NotchMusicExtrasStrings& notchMusicExtras(AppLanguage language) {
    return NotchMusicExtrasStrings::forLanguage(language);
}
inline const NotchNotificationStrings& notchNotifications(AppLanguage language) {
    return NotchNotificationStrings::forLanguage(language);
}
inline const NotchGestureStrings& notchGestures(AppLanguage language) {
    return NotchGestureStrings::forLanguage(language);
}
inline const MixerFeatureStrings& mixer(AppLanguage language) { return MixerFeatureStrings::forLanguage(language); }
inline const ScratchpadFeatureStrings& scratchpad(AppLanguage language) {
    return ScratchpadFeatureStrings::forLanguage(language);
}
inline const ScreenshotFeatureStrings& screenshot(AppLanguage language) {
    return ScreenshotFeatureStrings::forLanguage(language);
}
inline const RecentCaptureStrings& recentCaptures(AppLanguage language) {
    return RecentCaptureStrings::forLanguage(language);
}
inline const WallpaperFeatureStrings& wallpaper(AppLanguage language) {
    return WallpaperFeatureStrings::forLanguage(language);
}
inline const RecorderFeatureStrings& recorder(AppLanguage language) {
    return RecorderFeatureStrings::forLanguage(language);
}
inline const RecorderShareStrings& recorderShare(AppLanguage language) {
    return RecorderShareStrings::forLanguage(language);
}
inline const RecorderExportStrings& recorderExport(AppLanguage language) {
    return RecorderExportStrings::forLanguage(language);
}
inline const ClipboardFeatureStrings& clipboard(AppLanguage language) {
    return ClipboardFeatureStrings::forLanguage(language);
}
inline const ClipboardIgnoredAppsStrings& clipboardIgnoredApps(AppLanguage language) {
    return ClipboardIgnoredAppsStrings::forLanguage(language);
}
inline const FinderRenameFeatureStrings& finderRename(AppLanguage language) {
    return FinderRenameFeatureStrings::forLanguage(language);
}
inline const CommandBarFeatureStrings& commandBar(AppLanguage language) {
    return CommandBarFeatureStrings::forLanguage(language);
}
inline const RadialMenuFeatureStrings& radialMenu(AppLanguage language) {
    return RadialMenuFeatureStrings::forLanguage(language);
}
inline const SnippetFeatureStrings& snippets(AppLanguage language) {
    return SnippetFeatureStrings::forLanguage(language);
}
inline const QuickToggleFeatureStrings& quickToggles(AppLanguage language) {
    return QuickToggleFeatureStrings::forLanguage(language);
}
inline const CameraPreviewFeatureStrings& cameraPreview(AppLanguage language) {
    return CameraPreviewFeatureStrings::forLanguage(language);
}
inline const WindowLayoutFeatureStrings& windowLayout(AppLanguage language) {
    return WindowLayoutFeatureStrings::forLanguage(language);
}
inline const BrightnessFeatureStrings& brightness(AppLanguage language) {
    return BrightnessFeatureStrings::forLanguage(language);
}
inline const SuperKeyStrings& superKey(AppLanguage language) { return SuperKeyStrings::forLanguage(language); }
inline const MouseButtonFeatureStrings& mouseButtons(AppLanguage language) {
    return MouseButtonFeatureStrings::forLanguage(language);
}
inline const MouseClickDebounceStrings& mouseClickDebounce(AppLanguage language) {
    return MouseClickDebounceStrings::forLanguage(language);
}
inline const MouseExceptionStrings& mouseExceptions(AppLanguage language) {
    return MouseExceptionStrings::forLanguage(language);
}
inline const QuitProtectionStrings& quitProtection(AppLanguage language) {
    return QuitProtectionStrings::forLanguage(language);
}
inline const SwitcherAppRulesStrings& switcherAppRules(AppLanguage language) {
    return SwitcherAppRulesStrings::forLanguage(language);
}
inline const WindowLayoutIgnoredAppsStrings& windowLayoutIgnoredApps(AppLanguage language) {
    return WindowLayoutIgnoredAppsStrings::forLanguage(language);
}
inline const WindowMaximizerExclusionStrings& windowMaximizerExclusions(AppLanguage language) {
    return WindowMaximizerExclusionStrings::forLanguage(language);
}
inline const WindowPreviewExclusionStrings& windowPreviewExclusions(AppLanguage language) {
    return WindowPreviewExclusionStrings::forLanguage(language);
}
inline const ShortcutSettingsStrings& shortcuts(AppLanguage language) {
    return ShortcutSettingsStrings::forLanguage(language);
}
inline const MonitorAlertFeatureStrings& monitorAlerts(AppLanguage language) {
    return MonitorAlertFeatureStrings::forLanguage(language);
}
inline const WhatsAppDownloadStrings& whatsAppDownloads(AppLanguage language) {
    return WhatsAppDownloadStrings::forLanguage(language);
}
inline const KillProcessFeatureStrings& killProcess(AppLanguage language) {
    return KillProcessFeatureStrings::forLanguage(language);
}
inline const PortManagerFeatureStrings& portManager(AppLanguage language) {
    return PortManagerFeatureStrings::forLanguage(language);
}
inline const MenuBarAppearanceStrings& menuBarAppearance(AppLanguage language) {
    return MenuBarAppearanceStrings::forLanguage(language);
}
inline const BatteryTimeFeatureStrings& batteryTime(AppLanguage language) {
    return BatteryTimeFeatureStrings::forLanguage(language);
}
inline const DiskExclusionStrings& diskExclusions(AppLanguage language) {
    return DiskExclusionStrings::forLanguage(language);
}
inline const DiskImageInstallerStrings& diskImageInstaller(AppLanguage language) {
    return DiskImageInstallerStrings::forLanguage(language);
}
inline const ConnectedDevicesFeatureStrings& connectedDevices(AppLanguage language) {
    return ConnectedDevicesFeatureStrings::forLanguage(language);
}
inline const SettingsNavigationStrings& settingsNavigation(AppLanguage language) {
    return SettingsNavigationStrings::forLanguage(language);
}



} // namespace FeatureStrings
