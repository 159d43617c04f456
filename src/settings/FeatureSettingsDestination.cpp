#include "settings/FeatureSettingsDestination.h"

size_t qHash(const FeatureSettingsDestination& destination, size_t seed) {
    QtPrivate::QHashCombine combine;
    seed = combine(seed, static_cast<int>(destination.page));
    seed = combine(seed, destination.sectionAnchor.has_value());
    if (destination.sectionAnchor)
        seed = combine(seed, rawValue(*destination.sectionAnchor));
    return seed;
}

FeatureSettingsDestination settingsDestination(AppFeature feature) {
    using F = AppFeature;
    using P = SettingsPage;
    using A = SettingsSectionAnchor;
    switch (feature) {
    case F::switcher: return {P::switcher, A::switcher};
    case F::dockPreview: return {P::dock, A::dock};
    case F::dockClick: return {P::dock, A::dockClick};
    case F::windowMaximizer: return {P::windowLayout, A::windowMaximizer};
    case F::windowLayout: return {P::windowLayout, {}};
    case F::autoQuit: return {P::autoQuit, {}};
    case F::scrollInverter: return {P::mouse, A::scrollDirection};
    case F::scrollHorizontal: return {P::mouse, A::scrollDirection};
    case F::focusFollowsMouse: return {P::mouse, A::focusFollowsMouse};
    case F::smoothScroll: return {P::mouse, A::smoothScroll};
    case F::mouseAcceleration: return {P::mouse, A::mouseAcceleration};
    case F::mouseNavigation: return {P::mouse, A::mouseNavigation};
    case F::mouseButtonShortcuts: return {P::mouse, A::mouseButtonShortcuts};
    case F::middleClick: return {P::mouse, A::middleClick};
    case F::mouseClickDebounce: return {P::mouse, A::mouseClickDebounce};
    case F::keyboardDebounce: return {P::keyDebounce, {}};
    case F::textSnippets: return {P::textSnippets, {}};
    case F::superKey: return {P::superKey, {}};
    case F::quitWindowProtection: return {P::quitProtection, {}};
    case F::clipboardHistory: return {P::clipboard, A::clipboardHistory};
    case F::pastePlain: return {P::clipboard, A::pastePlain};
    case F::finderCutPaste: return {P::cutPaste, A::finderCutPaste};
    case F::finderRename: return {P::cutPaste, A::finderRename};
    case F::shelf: return {P::shelf, {}};
    case F::urlCleaner: return {P::urlCleaner, {}};
    case F::diskImageInstaller: return {P::features, {}};
    case F::mixer: return {P::general, A::mixer};
    case F::soundOutputSwitcher: return {P::general, A::soundOutputSwitcher};
    case F::audioPriority: return {P::general, A::audioPriority};
    case F::micMute: return {P::quickTools, A::micMute};
    case F::musicBlock: return {P::general, A::musicBlocking};
    case F::keepAwake: return {P::energy, A::keepAwake};
    case F::brightness: return {P::energy, A::brightness};
    case F::extraBrightness: return {P::energy, A::extraBrightness};
    case F::bluetoothSleep: return {P::energy, A::bluetoothSleep};
    case F::quickLauncher: return {P::quickTools, A::quickLauncher};
    case F::quickToggles: return {P::quickTools, A::quickToggles};
    case F::colorPicker: return {P::screenshot, A::colorPicker};
    case F::screenOCR: return {P::screenshot, A::screenOCR};
    case F::cleaningMode: return {P::quickTools, A::cleaningMode};
    case F::mediaTools: return {P::media, {}};
    case F::cleaner: return {P::cleaner, {}};
    case F::uninstaller: return {P::uninstaller, {}};
    case F::homebrew: return {P::homebrew, {}};
    case F::appUpdates: return {P::appUpdates, {}};
    case F::screenshot: return {P::screenshot, A::screenshot};
    case F::cameraPreview: return {P::quickTools, A::cameraPreview};
    case F::radialMenu: return {P::radialMenu, {}};
    case F::scratchpad: return {P::quickTools, A::scratchpad};
    case F::commandBar: return {P::commandBar, {}};
    case F::screenRecorder: return {P::screenshot, A::screenRecorder};
    case F::wallpaper: return {P::quickTools, A::wallpaper};
    case F::killProcess: return {P::killProcess, {}};
    case F::portManager: return {P::portManager, {}};
    case F::notch:
    case F::notchCalendar:
    case F::notchNotifications:
    case F::notchGestures:
    case F::notchTimer:
    case F::notchAccessories:
    case F::notchLyrics:
    case F::notchQueue:
    case F::notchLiveEqualizer:
    case F::notchDownloads:
    case F::notchAgents:
        return {P::notch, {}};
    case F::monitorCPU:
    case F::monitorGPU:
    case F::monitorMemory:
    case F::monitorNetwork:
    case F::monitorDisk:
    case F::monitorPower:
    case F::connectedDevices:
        return {P::monitor, {}};
    case F::fanControl: return {P::monitor, A::fanControl};
    }
    return {};
}

bool hasNavigableSettingsDestination(AppFeature feature) {
    return settingsDestination(feature).page != SettingsPage::features;
}
