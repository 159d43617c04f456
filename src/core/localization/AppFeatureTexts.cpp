#include "core/localization/AppFeatureTexts.h"

#include "core/features/FeatureKeys.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"

namespace AppFeatureTexts {

QString hubDescription(AppFeature feature, const Strings& strings, const FeatureHubStrings& hub, AppLanguage language,
                       const platform::UserDefaults& defaults) {
    const QString description = plainDescription(feature, strings, hub, language);
    if (feature == AppFeature::cleaner && defaults.boolValue(FeatureKeys::whatsAppDownloadsEnabled))
        return description + QStringLiteral(u" \u00B7 ") + whatsAppDownloadsDescription(language);
    return description;
}

QString hubTitle(AppFeature feature) {
    const AppLanguage language = L10n::shared().language();
    return hubTitle(feature, Strings::forLanguage(language), FeatureStrings::hub(language), language);
}

QString hubDescription(AppFeature feature) {
    const AppLanguage language = L10n::shared().language();
    return hubDescription(feature, Strings::forLanguage(language), FeatureStrings::hub(language), language,
                          platform::Platform::shared().userDefaults());
}

QString groupTitle(FeatureGroup group, AppLanguage language) {
    const FeatureHubStrings& hub = FeatureStrings::hub(language);
    switch (group) {
    case FeatureGroup::windowsDock:
        return hub.groupWindowsDock;
    case FeatureGroup::mouseKeyboard:
        return hub.groupMouseKeyboard;
    case FeatureGroup::clipboardFiles:
        return hub.groupClipboardFiles;
    case FeatureGroup::sound:
        return hub.groupSound;
    case FeatureGroup::energyDisplay:
        return hub.groupEnergyDisplay;
    case FeatureGroup::tools:
        return hub.groupTools;
    case FeatureGroup::dynamicIsland:
        // The island's own catalog names its group, as it names the island.
        return hubTitle(AppFeature::notch, Strings::forLanguage(language), hub, language);
    case FeatureGroup::monitor:
        return hub.groupMonitor;
    }
    return {};
}

QString energyLabel(FeatureEnergyProfile profile, const FeatureHubStrings& hub) {
    switch (profile) {
    case FeatureEnergyProfile::idle:
        return hub.energyIdle;
    case FeatureEnergyProfile::mouse:
        return hub.energyMouse;
    case FeatureEnergyProfile::pointer:
        return hub.energyPointer;
    case FeatureEnergyProfile::keyboard:
        return hub.energyKeyboard;
    case FeatureEnergyProfile::inputs:
        return hub.energyInputs;
    case FeatureEnergyProfile::periodic:
        return hub.energyPeriodic;
    }
    return {};
}

QString presetName(FeaturePreset preset, const FeatureHubStrings& hub) {
    switch (preset) {
    case FeaturePreset::essential:
        return hub.presetEssentialName;
    case FeaturePreset::windows:
        return hub.presetWindowsName;
    case FeaturePreset::battery:
        return hub.presetBatteryName;
    }
    return {};
}

QString presetDescription(FeaturePreset preset, const FeatureHubStrings& hub) {
    switch (preset) {
    case FeaturePreset::essential:
        return hub.presetEssentialDesc;
    case FeaturePreset::windows:
        return hub.presetWindowsDesc;
    case FeaturePreset::battery:
        return hub.presetBatteryDesc;
    }
    return {};
}

std::optional<QString> hardwareUnsupportedReason(AppFeature feature, AppLanguage language) {
    if (isHardwareSupported(feature))
        return std::nullopt;
    return FeatureStrings::fanControl(language).noFans;
}

std::optional<QString> installBlockedReason(AppFeature feature, const platform::UserDefaults& defaults,
                                            AppLanguage language) {
    if (isAvailable(feature, defaults))
        return std::nullopt;
    return hardwareUnsupportedReason(feature, language);
}

} // namespace AppFeatureTexts
