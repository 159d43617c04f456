#include "panel/PanelSectionID.h"

#include "core/localization/AppFeatureTexts.h"
#include "core/localization/Strings.h"
#include "core/settings/DefaultsKey.h"

#include <algorithm>

namespace {

struct SectionRecord {
    PanelSectionID section;
    const char16_t* raw;
    const char16_t* symbol;
};

constexpr SectionRecord records[] = {
    {PanelSectionID::keepAwake, u"keepAwake", u"moon.zzz.fill"},
    {PanelSectionID::brightness, u"brightness", u"display.2"},
    {PanelSectionID::mixer, u"mixer", u"slider.horizontal.3"},
    {PanelSectionID::system, u"system", u"cpu"},
    {PanelSectionID::network, u"network", u"network"},
    {PanelSectionID::disk, u"disk", u"internaldrive"},
    {PanelSectionID::power, u"power", u"bolt.fill"},
    {PanelSectionID::fanControl, u"fanControl", u"fanblades.fill"},
    {PanelSectionID::utilities, u"utilities", u"wrench.and.screwdriver.fill"},
    {PanelSectionID::controls, u"controls", u"switch.2"},
    {PanelSectionID::toggles, u"toggles", u"togglepower"},
    {PanelSectionID::wallpaper, u"wallpaper", u"photo.on.rectangle"},
};

const SectionRecord& record(PanelSectionID section) { return records[static_cast<std::size_t>(section)]; }

} // namespace

QString rawValue(PanelSectionID section) { return QString::fromUtf16(record(section).raw); }

std::optional<PanelSectionID> panelSectionFromRaw(const QString& raw) {
    for (const SectionRecord& r : records) {
        if (raw == QStringView(r.raw))
            return r.section;
    }
    return std::nullopt;
}

QString title(PanelSectionID section, const Strings& strings) {
    switch (section) {
    case PanelSectionID::keepAwake:
        return strings.keepAwakeTitle;
    case PanelSectionID::brightness:
        return AppFeatureTexts::hubTitle(AppFeature::brightness);
    case PanelSectionID::mixer:
        return strings.mixerSection;
    case PanelSectionID::system:
        return strings.systemSection;
    case PanelSectionID::network:
        return strings.networkSection;
    case PanelSectionID::disk:
        return strings.diskSection;
    case PanelSectionID::power:
        return strings.powerSection;
    case PanelSectionID::fanControl:
        return AppFeatureTexts::hubTitle(AppFeature::fanControl);
    case PanelSectionID::utilities:
        return strings.utilitiesSection;
    case PanelSectionID::controls:
        return strings.quickControlsSection;
    case PanelSectionID::toggles:
        return AppFeatureTexts::hubTitle(AppFeature::quickToggles);
    case PanelSectionID::wallpaper:
        return AppFeatureTexts::hubTitle(AppFeature::wallpaper);
    }
    return {};
}

QString symbolName(PanelSectionID section) { return QString::fromUtf16(record(section).symbol); }

QString visibilityKey(PanelSectionID section) {
    switch (section) {
    case PanelSectionID::keepAwake:
        return DefaultsKey::panelShowKeepAwake;
    case PanelSectionID::brightness:
        return DefaultsKey::panelShowBrightness;
    case PanelSectionID::mixer:
        return DefaultsKey::monitorShowMixer;
    case PanelSectionID::system:
        return DefaultsKey::monitorShowSystem;
    case PanelSectionID::network:
        return DefaultsKey::monitorShowNetwork;
    case PanelSectionID::disk:
        return DefaultsKey::monitorShowDisk;
    case PanelSectionID::power:
        return DefaultsKey::monitorShowPower;
    case PanelSectionID::fanControl:
        return DefaultsKey::panelShowFanControl;
    case PanelSectionID::utilities:
        return DefaultsKey::panelShowUtilities;
    case PanelSectionID::controls:
        return DefaultsKey::panelShowControls;
    case PanelSectionID::toggles:
        return DefaultsKey::panelShowToggles;
    case PanelSectionID::wallpaper:
        return DefaultsKey::panelShowWallpaper;
    }
    return {};
}

QList<AppFeature> featureGate(PanelSectionID section) {
    using F = AppFeature;
    switch (section) {
    case PanelSectionID::keepAwake:
        return {F::keepAwake};
    case PanelSectionID::brightness:
        return {F::brightness};
    case PanelSectionID::mixer:
        return {F::mixer, F::audioPriority};
    case PanelSectionID::system:
        return {F::monitorCPU, F::monitorGPU, F::monitorMemory};
    case PanelSectionID::network:
        return {F::monitorNetwork};
    case PanelSectionID::disk:
        return {F::monitorDisk};
    case PanelSectionID::power:
        return {F::monitorPower};
    case PanelSectionID::fanControl:
        return {F::fanControl};
    case PanelSectionID::utilities:
        return {F::quickLauncher, F::cleaner,      F::homebrew,    F::appUpdates,     F::mediaTools, F::clipboardHistory,
                F::windowLayout,  F::uninstaller,  F::urlCleaner,  F::cleaningMode,   F::screenOCR,  F::colorPicker,
                F::screenshot,    F::screenRecorder, F::cameraPreview, F::scratchpad, F::commandBar, F::portManager};
    case PanelSectionID::controls:
        // The controls list focus-follows-mouse among its switches, so that feature opens the
        // section as well.
        return {F::scrollInverter, F::mouseAcceleration, F::mouseNavigation, F::mouseButtonShortcuts,
                F::switcher,       F::finderCutPaste,    F::autoQuit,        F::shelf,
                F::windowMaximizer, F::dockPreview,      F::keyboardDebounce, F::dockClick,
                F::middleClick,    F::textSnippets,      F::superKey,        F::radialMenu,
                F::mouseClickDebounce, F::notch,         F::focusFollowsMouse};
    case PanelSectionID::toggles:
        return {F::quickToggles, F::micMute};
    case PanelSectionID::wallpaper:
        return {F::wallpaper};
    }
    return {};
}

bool isAvailable(PanelSectionID section, const platform::UserDefaults& defaults) {
    const QList<AppFeature> gate = featureGate(section);
    return std::any_of(gate.begin(), gate.end(), [&](AppFeature f) { return isAvailable(f, defaults); });
}
