#include "hub/FeatureHubSupport.h"

#include "core/features/FeaturePreset.h"
#include "core/localization/AppFeatureTexts.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/Strings.h"
#include "core/localization/TextFormat.h"
#include "permissions/PermissionPortalSupport.h"
#include "permissions/PermissionTexts.h"
#include "settings/FeatureSettingsDestination.h"

#include <QtCore/QVariantMap>

namespace FeatureHubSupport {

Row row(AppFeature feature, const Texts& texts, const platform::UserDefaults& defaults) {
    Row row;
    row.feature = feature;
    row.title = AppFeatureTexts::hubTitle(feature, texts.strings, texts.hub, texts.language);
    row.description = AppFeatureTexts::hubDescription(feature, texts.strings, texts.hub, texts.language, defaults);
    row.installed = isAvailable(feature, defaults);
    row.isLink = row.installed && hasNavigableSettingsDestination(feature);
    row.showsExperimentalBadge = feature == AppFeature::notch;
    row.showsBetaBadge = !row.showsExperimentalBadge && isBeta(feature);
    row.accessibilityTitle = row.title;
    if (row.showsExperimentalBadge)
        row.accessibilityTitle += QStringLiteral(", ") + texts.hub.experimentalBadge;
    else if (row.showsBetaBadge)
        row.accessibilityTitle += QStringLiteral(", ") + texts.strings.betaFeatureWarning;
    row.blockedReason = AppFeatureTexts::installBlockedReason(feature, defaults, texts.language);
    if (row.blockedReason)
        row.blockedLabel = row.accessibilityTitle + QStringLiteral(", ") + *row.blockedReason;

    const FeatureEnergyProfile profile = energyProfile(feature, defaults);
    row.energyText = AppFeatureTexts::energyLabel(profile, texts.hub);
    row.energySymbols = energySymbols(profile);
    QStringList summary;
    for (AppPermission permission : permissions(feature)) {
        const QString name = PermissionPortalSupport::name(permission, texts.permissions);
        row.permissions.append({symbolName(permission), name});
        summary.append(name);
    }
    summary.append(row.energyText);
    row.metadataSummary = summary.join(QLatin1Char('\n'));
    row.metadataTitle = row.permissions.isEmpty() ? row.energyText : texts.hub.tabPermissions;
    return row;
}

QStringList energySymbols(FeatureEnergyProfile profile) {
    switch (profile) {
    case FeatureEnergyProfile::idle:
        return {QStringLiteral("leaf")};
    case FeatureEnergyProfile::mouse:
        return {QStringLiteral("computermouse")};
    case FeatureEnergyProfile::pointer:
        return {QStringLiteral("hand.point.up.left")};
    case FeatureEnergyProfile::keyboard:
        return {QStringLiteral("keyboard")};
    case FeatureEnergyProfile::inputs:
        return {QStringLiteral("computermouse"), QStringLiteral("keyboard")};
    case FeatureEnergyProfile::periodic:
        return {QStringLiteral("clock.arrow.circlepath")};
    }
    return {};
}

QString groupSymbol(FeatureGroup group, const platform::UserDefaults& defaults) {
    switch (group) {
    case FeatureGroup::windowsDock:
        return QStringLiteral("macwindow.on.rectangle");
    case FeatureGroup::mouseKeyboard:
        return QStringLiteral("computermouse");
    case FeatureGroup::clipboardFiles:
        return QStringLiteral("doc.on.clipboard");
    case FeatureGroup::sound:
        return QStringLiteral("speaker.wave.2.fill");
    case FeatureGroup::energyDisplay:
        return QStringLiteral("bolt.fill");
    case FeatureGroup::tools:
        return QStringLiteral("wrench.and.screwdriver.fill");
    case FeatureGroup::dynamicIsland:
        return symbolName(AppFeature::notch, defaults);
    case FeatureGroup::monitor:
        return QStringLiteral("chart.line.uptrend.xyaxis");
    }
    return {};
}

QList<AppFeature> installedExtensions(AppFeature feature, const std::function<bool(AppFeature)>& isAvailable) {
    QList<AppFeature> installed;
    if (feature != AppFeature::notch)
        return installed;
    for (AppFeature extension : dynamicIslandExtensions()) {
        if (isAvailable(extension))
            installed.append(extension);
    }
    return installed;
}

QString extensionsAlertMessage(const FeatureHubStrings& hub, const QStringList& extensionTitles) {
    return TextFormat::fill(hub.notchUninstallMessageFormat, {extensionTitles.join(QStringLiteral(", "))}, QLocale::c());
}

QVariantList presetEntries(const FeatureHubStrings& hub) {
    QVariantList entries;
    for (FeaturePreset preset : allFeaturePresets) {
        entries.append(QVariantMap{{QStringLiteral("preset"), rawValue(preset)},
                                   {QStringLiteral("name"), AppFeatureTexts::presetName(preset, hub)},
                                   {QStringLiteral("description"), AppFeatureTexts::presetDescription(preset, hub)},
                                   {QStringLiteral("symbol"), FeaturePresetSupport::symbolName(preset)}});
    }
    return entries;
}

QString activeCountText(const FeatureHubStrings& hub, int installed, int total) {
    return TextFormat::fill(hub.activeCountFormat, {installed, total}, QLocale::c());
}

QString groupCountText(int installed, int total) { return QStringLiteral("%1/%2").arg(installed).arg(total); }

double shareValue(int installed, int total) { return double(std::max(0, std::min(installed, total))); }

double shareTotal(int total) { return double(std::max(total, 1)); }

} // namespace FeatureHubSupport
