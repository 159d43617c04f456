#include "core/features/AppFeature.h"

#include "platform/settings/UserDefaults.h"

#include <QtCore/QHash>
#include <QtCore/QStringView>

namespace {

struct FeatureEntry {
    AppFeature feature;
    const char16_t* raw;
    bool installedByDefault;
};

// Indexed by the enumeration's value.
constexpr FeatureEntry featureEntries[] = {
    {AppFeature::switcher, u"switcher", true},
    {AppFeature::dockPreview, u"dockPreview", true},
    {AppFeature::dockClick, u"dockClick", true},
    {AppFeature::windowMaximizer, u"windowMaximizer", true},
    {AppFeature::windowLayout, u"windowLayout", true},
    {AppFeature::autoQuit, u"autoQuit", true},
    {AppFeature::scrollInverter, u"scrollInverter", true},
    {AppFeature::scrollHorizontal, u"scrollHorizontal", false},
    {AppFeature::focusFollowsMouse, u"focusFollowsMouse", false},
    {AppFeature::smoothScroll, u"smoothScroll", true},
    {AppFeature::mouseAcceleration, u"mouseAcceleration", true},
    {AppFeature::mouseNavigation, u"mouseNavigation", true},
    {AppFeature::mouseButtonShortcuts, u"mouseButtonShortcuts", true},
    {AppFeature::middleClick, u"middleClick", true},
    {AppFeature::mouseClickDebounce, u"mouseClickDebounce", true},
    {AppFeature::keyboardDebounce, u"keyboardDebounce", true},
    {AppFeature::textSnippets, u"textSnippets", true},
    {AppFeature::superKey, u"superKey", true},
    {AppFeature::quitWindowProtection, u"quitWindowProtection", true},
    {AppFeature::clipboardHistory, u"clipboardHistory", true},
    {AppFeature::pastePlain, u"pastePlain", true},
    {AppFeature::finderCutPaste, u"finderCutPaste", true},
    {AppFeature::finderRename, u"finderRename", true},
    {AppFeature::shelf, u"shelf", true},
    {AppFeature::urlCleaner, u"urlCleaner", true},
    {AppFeature::diskImageInstaller, u"diskImageInstaller", false},
    {AppFeature::mixer, u"mixer", true},
    {AppFeature::soundOutputSwitcher, u"soundOutputSwitcher", true},
    {AppFeature::audioPriority, u"audioPriority", false},
    {AppFeature::micMute, u"micMute", true},
    {AppFeature::musicBlock, u"musicBlock", true},
    {AppFeature::keepAwake, u"keepAwake", true},
    {AppFeature::brightness, u"brightness", true},
    {AppFeature::extraBrightness, u"extraBrightness", true},
    {AppFeature::bluetoothSleep, u"bluetoothSleep", true},
    {AppFeature::quickLauncher, u"quickLauncher", true},
    {AppFeature::quickToggles, u"quickToggles", true},
    {AppFeature::colorPicker, u"colorPicker", true},
    {AppFeature::screenOCR, u"screenOCR", true},
    {AppFeature::cleaningMode, u"cleaningMode", true},
    {AppFeature::mediaTools, u"mediaTools", true},
    {AppFeature::cleaner, u"cleaner", true},
    {AppFeature::uninstaller, u"uninstaller", true},
    {AppFeature::homebrew, u"homebrew", true},
    {AppFeature::appUpdates, u"appUpdates", true},
    {AppFeature::screenshot, u"screenshot", true},
    {AppFeature::cameraPreview, u"cameraPreview", true},
    {AppFeature::radialMenu, u"radialMenu", true},
    {AppFeature::scratchpad, u"scratchpad", true},
    {AppFeature::commandBar, u"commandBar", true},
    {AppFeature::screenRecorder, u"screenRecorder", true},
    {AppFeature::wallpaper, u"wallpaper", false},
    {AppFeature::killProcess, u"killProcess", false},
    {AppFeature::portManager, u"portManager", false},
    {AppFeature::notch, u"notch", true},
    {AppFeature::notchCalendar, u"notchCalendar", true},
    {AppFeature::notchNotifications, u"notchNotifications", true},
    {AppFeature::notchGestures, u"notchGestures", true},
    {AppFeature::notchTimer, u"notchTimer", true},
    {AppFeature::notchAccessories, u"notchAccessories", true},
    {AppFeature::notchLyrics, u"notchLyrics", true},
    {AppFeature::notchQueue, u"notchQueue", true},
    {AppFeature::notchLiveEqualizer, u"notchLiveEqualizer", true},
    {AppFeature::notchDownloads, u"notchDownloads", true},
    {AppFeature::notchAgents, u"notchAgents", true},
    {AppFeature::monitorCPU, u"monitorCPU", true},
    {AppFeature::monitorGPU, u"monitorGPU", true},
    {AppFeature::monitorMemory, u"monitorMemory", true},
    {AppFeature::monitorNetwork, u"monitorNetwork", true},
    {AppFeature::monitorDisk, u"monitorDisk", true},
    {AppFeature::monitorPower, u"monitorPower", true},
    {AppFeature::connectedDevices, u"connectedDevices", true},
    {AppFeature::fanControl, u"fanControl", false},
};

constexpr bool entriesFollowTheEnumeration() {
    if (std::size(featureEntries) != allAppFeatures.size()) {
        return false;
    }
    for (std::size_t index = 0; index < allAppFeatures.size(); ++index) {
        if (static_cast<std::size_t>(allAppFeatures[index]) != index || featureEntries[index].feature != allAppFeatures[index]) {
            return false;
        }
    }
    return true;
}
static_assert(entriesFollowTheEnumeration(), "featureEntries and allAppFeatures must follow the enumeration's order");

const FeatureEntry& entry(AppFeature feature) {
    return featureEntries[static_cast<std::size_t>(feature)];
}

} // namespace

QString rawValue(AppFeature feature) {
    return QStringView(entry(feature).raw).toString();
}

std::optional<AppFeature> appFeatureFromRaw(const QString& raw) {
    static const QHash<QString, AppFeature> byRaw = [] {
        QHash<QString, AppFeature> map;
        for (AppFeature feature : allAppFeatures) {
            map.insert(rawValue(feature), feature);
        }
        return map;
    }();
    const auto found = byRaw.constFind(raw);
    if (found == byRaw.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

bool defaultAvailability(AppFeature feature) {
    return entry(feature).installedByDefault;
}

QVariantMap availabilityDefaults() {
    QVariantMap defaults;
    for (AppFeature feature : allAppFeatures) {
        // Same form as DefaultsKey::featureAvailable(), which lives in the settings library above
        // this one.
        defaults.insert(QStringLiteral("featureAvailable.") + rawValue(feature), defaultAvailability(feature));
    }
    return defaults;
}

bool isAvailable(AppFeature feature, const platform::UserDefaults& defaults) {
    const QVariant stored = defaults.object(QStringLiteral("featureAvailable.") + rawValue(feature));
    return stored.typeId() == QMetaType::Bool ? stored.toBool() : defaultAvailability(feature);
}
