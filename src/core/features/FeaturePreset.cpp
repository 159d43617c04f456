#include "core/features/FeaturePreset.h"

#include "core/features/FeatureKeys.h"
#include "core/features/RawNames_p.h"
#include "platform/settings/UserDefaults.h"

namespace {

constexpr std::array<const char16_t*, 3> presetNames = {u"essential", u"windows", u"battery"};
constexpr std::array<const char16_t*, 3> presetSymbols = {u"star.fill", u"macwindow.on.rectangle", u"battery.75percent"};

} // namespace

QString rawValue(FeaturePreset preset) { return RawNames::name(presetNames, preset); }
std::optional<FeaturePreset> featurePresetFromRaw(const QString& raw) {
    return RawNames::find<FeaturePreset>(presetNames, raw);
}

namespace FeaturePresetSupport {

QString symbolName(FeaturePreset preset) { return RawNames::name(presetSymbols, preset); }

QSet<AppFeature> features(FeaturePreset preset) {
    switch (preset) {
    case FeaturePreset::essential:
        return {AppFeature::mixer,         AppFeature::keepAwake,      AppFeature::monitorCPU,  AppFeature::monitorGPU,
                AppFeature::monitorMemory, AppFeature::monitorNetwork, AppFeature::monitorDisk, AppFeature::monitorPower};
    case FeaturePreset::windows:
        return {AppFeature::switcher, AppFeature::windowLayout, AppFeature::dockPreview, AppFeature::dockClick,
                AppFeature::windowMaximizer};
    case FeaturePreset::battery:
        return {AppFeature::monitorCPU, AppFeature::monitorMemory, AppFeature::monitorPower};
    }
    return {};
}

QStringList enableKeys(FeaturePreset preset) {
    if (preset == FeaturePreset::windows) {
        return {FeatureKeys::switcherEnabled, FeatureKeys::dockPreviewEnabled, FeatureKeys::dockClickMinimize,
                FeatureKeys::windowMaximizeEnabled};
    }
    return {};
}

void prepareFirstRunAvailability(platform::UserDefaults& defaults) {
    if (defaults.boolValue(FeatureKeys::hasOnboarded) || defaults.integerValue(FeatureKeys::onboardingStep) != 0)
        return;
    const QSet<AppFeature> essential = features(FeaturePreset::essential);
    QVariantMap flags;
    for (AppFeature feature : allAppFeatures)
        flags.insert(availabilityKey(feature), essential.contains(feature));
    defaults.applyChanges(flags);
}

} // namespace FeaturePresetSupport
