#include "settings/FeatureVisibilitySupport.h"

#include <algorithm>

namespace FeatureVisibilitySupport {

QList<AppFeature> features(SettingsPage page) {
    using F = AppFeature;
    switch (page) {
    case SettingsPage::energy: return {F::keepAwake, F::brightness, F::extraBrightness, F::bluetoothSleep};
    case SettingsPage::monitor: return monitorFeatures();
    case SettingsPage::mouse:
        return {F::scrollInverter,    F::scrollHorizontal,     F::focusFollowsMouse, F::smoothScroll,
                F::mouseAcceleration, F::mouseNavigation,      F::mouseButtonShortcuts, F::middleClick,
                F::mouseClickDebounce};
    case SettingsPage::switcher: return {F::switcher};
    case SettingsPage::dock: return {F::dockPreview, F::dockClick};
    case SettingsPage::keyDebounce: return {F::keyboardDebounce};
    case SettingsPage::superKey: return {F::superKey};
    case SettingsPage::cutPaste: return {F::finderCutPaste, F::finderRename};
    case SettingsPage::autoQuit: return {F::autoQuit};
    case SettingsPage::quitProtection: return {F::quitWindowProtection};
    case SettingsPage::cleaner: return {F::cleaner};
    case SettingsPage::uninstaller: return {F::uninstaller};
    case SettingsPage::urlCleaner: return {F::urlCleaner};
    case SettingsPage::homebrew: return {F::homebrew};
    case SettingsPage::appUpdates: return {F::appUpdates};
    case SettingsPage::media: return {F::mediaTools};
    case SettingsPage::clipboard: return {F::clipboardHistory, F::pastePlain, F::finderCutPaste};
    case SettingsPage::windowLayout: return {F::windowLayout, F::windowMaximizer};
    case SettingsPage::shelf: return {F::shelf};
    case SettingsPage::quickTools:
        return {F::quickLauncher, F::quickToggles, F::micMute,     F::cameraPreview,
                F::wallpaper,     F::scratchpad,   F::cleaningMode};
    case SettingsPage::textSnippets: return {F::textSnippets};
    case SettingsPage::screenshot: return {F::screenshot, F::screenRecorder, F::screenOCR, F::colorPicker};
    case SettingsPage::radialMenu: return {F::radialMenu};
    case SettingsPage::commandBar: return {F::commandBar};
    case SettingsPage::killProcess: return {F::killProcess};
    case SettingsPage::portManager: return {F::portManager};
    case SettingsPage::notch: {
        QList<AppFeature> island{F::notch};
        return island + dynamicIslandExtensions();
    }
    case SettingsPage::general:
    case SettingsPage::features:
    case SettingsPage::shortcuts:
    case SettingsPage::advanced:
    case SettingsPage::about:
    case SettingsPage::releaseNotes:
    case SettingsPage::support:
        return {};
    }
    return {};
}

QList<AppFeature> monitorFeatures() {
    using F = AppFeature;
    return {F::monitorCPU,  F::monitorGPU,   F::monitorMemory,    F::monitorNetwork,
            F::monitorDisk, F::monitorPower, F::connectedDevices, F::fanControl};
}

bool isPageVisible(SettingsPage page, const std::function<bool(AppFeature)>& isAvailable) {
    const QList<AppFeature> list = features(page);
    return list.isEmpty() || std::any_of(list.begin(), list.end(), isAvailable);
}

bool isPermissionNeeded(SettingsPage page, const QList<AppFeature>& activeFeatures) {
    const QList<AppFeature> list = features(page);
    return std::any_of(list.begin(), list.end(),
                       [&activeFeatures](AppFeature feature) { return activeFeatures.contains(feature); });
}

} // namespace FeatureVisibilitySupport
