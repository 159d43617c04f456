#pragma once

#include "core/features/AppPermission.h"
#include "core/features/FeatureEnergyProfile.h"
#include "core/features/FeatureGroup.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace platform {
class UserDefaults;
}
struct FeatureSettingsReaders;

// The optional features of the application, in catalogue order. A feature's raw value is its
// case name; its installed flag lives in the settings under "featureAvailable.<raw value>".
enum class AppFeature {
    switcher,
    dockPreview,
    dockClick,
    windowMaximizer,
    windowLayout,
    autoQuit,
    scrollInverter,
    scrollHorizontal,
    focusFollowsMouse,
    smoothScroll,
    mouseAcceleration,
    mouseNavigation,
    mouseButtonShortcuts,
    middleClick,
    mouseClickDebounce,
    keyboardDebounce,
    textSnippets,
    superKey,
    quitWindowProtection,
    clipboardHistory,
    pastePlain,
    finderCutPaste,
    finderRename,
    shelf,
    urlCleaner,
    diskImageInstaller,
    mixer,
    soundOutputSwitcher,
    audioPriority,
    micMute,
    musicBlock,
    keepAwake,
    brightness,
    extraBrightness,
    bluetoothSleep,
    quickLauncher,
    quickToggles,
    colorPicker,
    screenOCR,
    cleaningMode,
    mediaTools,
    cleaner,
    uninstaller,
    homebrew,
    appUpdates,
    screenshot,
    cameraPreview,
    radialMenu,
    scratchpad,
    commandBar,
    screenRecorder,
    wallpaper,
    killProcess,
    portManager,
    notch,
    notchCalendar,
    notchNotifications,
    notchGestures,
    notchTimer,
    notchAccessories,
    notchLyrics,
    notchQueue,
    notchLiveEqualizer,
    notchDownloads,
    notchAgents,
    monitorCPU,
    monitorGPU,
    monitorMemory,
    monitorNetwork,
    monitorDisk,
    monitorPower,
    connectedDevices,
    fanControl,
};

inline constexpr std::array<AppFeature, 73> allAppFeatures = {
    AppFeature::switcher,
    AppFeature::dockPreview,
    AppFeature::dockClick,
    AppFeature::windowMaximizer,
    AppFeature::windowLayout,
    AppFeature::autoQuit,
    AppFeature::scrollInverter,
    AppFeature::scrollHorizontal,
    AppFeature::focusFollowsMouse,
    AppFeature::smoothScroll,
    AppFeature::mouseAcceleration,
    AppFeature::mouseNavigation,
    AppFeature::mouseButtonShortcuts,
    AppFeature::middleClick,
    AppFeature::mouseClickDebounce,
    AppFeature::keyboardDebounce,
    AppFeature::textSnippets,
    AppFeature::superKey,
    AppFeature::quitWindowProtection,
    AppFeature::clipboardHistory,
    AppFeature::pastePlain,
    AppFeature::finderCutPaste,
    AppFeature::finderRename,
    AppFeature::shelf,
    AppFeature::urlCleaner,
    AppFeature::diskImageInstaller,
    AppFeature::mixer,
    AppFeature::soundOutputSwitcher,
    AppFeature::audioPriority,
    AppFeature::micMute,
    AppFeature::musicBlock,
    AppFeature::keepAwake,
    AppFeature::brightness,
    AppFeature::extraBrightness,
    AppFeature::bluetoothSleep,
    AppFeature::quickLauncher,
    AppFeature::quickToggles,
    AppFeature::colorPicker,
    AppFeature::screenOCR,
    AppFeature::cleaningMode,
    AppFeature::mediaTools,
    AppFeature::cleaner,
    AppFeature::uninstaller,
    AppFeature::homebrew,
    AppFeature::appUpdates,
    AppFeature::screenshot,
    AppFeature::cameraPreview,
    AppFeature::radialMenu,
    AppFeature::scratchpad,
    AppFeature::commandBar,
    AppFeature::screenRecorder,
    AppFeature::wallpaper,
    AppFeature::killProcess,
    AppFeature::portManager,
    AppFeature::notch,
    AppFeature::notchCalendar,
    AppFeature::notchNotifications,
    AppFeature::notchGestures,
    AppFeature::notchTimer,
    AppFeature::notchAccessories,
    AppFeature::notchLyrics,
    AppFeature::notchQueue,
    AppFeature::notchLiveEqualizer,
    AppFeature::notchDownloads,
    AppFeature::notchAgents,
    AppFeature::monitorCPU,
    AppFeature::monitorGPU,
    AppFeature::monitorMemory,
    AppFeature::monitorNetwork,
    AppFeature::monitorDisk,
    AppFeature::monitorPower,
    AppFeature::connectedDevices,
    AppFeature::fanControl,
};

QString rawValue(AppFeature feature);
// The feature with that raw value; nothing for an unknown text (the match is exact).
std::optional<AppFeature> appFeatureFromRaw(const QString& raw);

// Whether the feature is installed on a fresh setup.
bool defaultAvailability(AppFeature feature);

// The registered installed flag of every feature: "featureAvailable.<raw value>" to a bool.
QVariantMap availabilityDefaults();

// The settings key of the feature's installed flag: "featureAvailable.<raw value>".
QString availabilityKey(AppFeature feature);

// Whether the feature is installed: its availability setting, else its default.
bool isAvailable(AppFeature feature, const platform::UserDefaults& defaults);

FeatureGroup group(AppFeature feature);
// The features of `group`, in catalogue order.
QList<AppFeature> features(FeatureGroup group);
// The island's extensions: the island group without the island itself.
QList<AppFeature> dynamicIslandExtensions();
// What installing the feature from the onboarding wizard installs: the feature, and for the island
// its extensions after it.
QList<AppFeature> initialInstallGroup(AppFeature feature);

// The opaque symbol name views map to an icon; the super key's follows its chosen source.
QString symbolName(AppFeature feature, const platform::UserDefaults& defaults);
// The same with the stored "superKeySource" given.
QString symbolName(AppFeature feature, const std::optional<QString>& storedSuperKeySource);

// Marked experimental.
bool isBeta(AppFeature feature);
// Whether this machine can run the feature; only fan control needs something (a fan it can drive).
bool isHardwareSupported(AppFeature feature);
// Whether installing the feature starts services; for seven features it only writes the flag.
bool hasServices(AppFeature feature);

// The feature's own on/off settings, in order; empty when it is on whenever it is installed.
QStringList enabledKeys(AppFeature feature);
// Switches on the feature's own settings the first time it is installed: nothing when the user has
// ever saved one of the keys that decide it (`savedValues` holds only keys that were written).
void enableOnFirstInstall(AppFeature feature, platform::UserDefaults& defaults, const QVariantMap& savedValues);

// The permissions the feature may need, in order.
QList<AppPermission> permissions(AppFeature feature);
// The permissions the onboarding wizard asks for on the feature's behalf.
QList<AppPermission> onboardingPermissions(AppFeature feature);

// Whether the feature's use of a permission follows permission changes.
bool monitorsPermissionChanges(AppFeature feature, const platform::UserDefaults& defaults);
bool monitorsPermissionChanges(AppFeature feature, const std::optional<QString>& edgeSnapDisabledZones,
                               const std::function<bool(const QString&)>& boolFor);

// The installed features whose own settings are on and that rely on `permission` now, in
// catalogue order.
QList<AppFeature> activeFeatures(AppPermission permission, const platform::UserDefaults& defaults);
QList<AppFeature> activeFeatures(AppPermission permission, const FeatureSettingsReaders& readers);

// The six monitor alerts and the feature that owns each, in order.
const QList<std::pair<QString, AppFeature>>& monitorAlertPairs();
// Whether an alert is on for an installed monitor feature.
bool anyMonitorAlertEnabled(const std::function<bool(AppFeature)>& isAvailable,
                            const std::function<bool(const QString&)>& boolFor);

// What the feature keeps running while installed; four features choose by their settings.
FeatureEnergyProfile energyProfile(AppFeature feature, const platform::UserDefaults& defaults);
