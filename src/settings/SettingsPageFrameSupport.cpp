#include "settings/SettingsPageFrameSupport.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/Strings.h"
#include "settings/SettingsDirectory.h"

namespace SettingsPageFrameSupport {

namespace {

QString description(SettingsPage page, AppLanguage language) {
    const SettingsPageStrings& texts = FeatureStrings::settingsPages(language);
    switch (page) {
    case SettingsPage::energy:
        return texts.energyDescription;
    case SettingsPage::monitor:
        return texts.monitorDescription;
    case SettingsPage::mouse:
        return texts.mouseDescription;
    case SettingsPage::switcher:
        return texts.switcherDescription;
    case SettingsPage::dock:
        return texts.dockDescription;
    default:
        return {};
    }
}

// The section as a row of the sidebar shows it, for a section no feature owns.
std::optional<Section> rowSection(SettingsSectionAnchor anchor, const FeatureSettingsDestination& place,
                                  const QList<SettingsSidebarItem>& sidebarItems) {
    for (const SettingsSidebarItem& item : sidebarItems) {
        if (item.destination == place)
            return Section{anchor, {Row{item.title, item.icon}}};
    }
    return std::nullopt;
}

} // namespace

bool isGeneralToolAnchor(SettingsSectionAnchor anchor) {
    using A = SettingsSectionAnchor;
    return anchor == A::panelConfiguration || anchor == A::mixer || anchor == A::soundOutputSwitcher ||
           anchor == A::audioPriority || anchor == A::musicBlocking;
}

std::optional<SettingsSectionAnchor> generalToolAnchor(const FeatureSettingsDestination& destination,
                                                       const QList<SettingsSidebarItem>& sidebarItems) {
    if (destination.page != SettingsPage::general || !destination.sectionAnchor ||
        !isGeneralToolAnchor(*destination.sectionAnchor))
        return std::nullopt;
    for (const SettingsSidebarItem& item : sidebarItems) {
        if (item.destination == destination)
            return destination.sectionAnchor;
    }
    return std::nullopt;
}

Frame frame(const FeatureSettingsDestination& destination, const QList<SettingsSidebarItem>& sidebarItems,
            const IsAvailable& isAvailable, const Strings& strings, AppLanguage language, SuperKeySource superKeySource) {
    Frame result;
    result.page = destination.page;
    result.description = description(destination.page, language);
    for (const auto& category : SettingsDirectory::sections(strings, language, superKeySource)) {
        for (const auto& item : category.items) {
            if (item.page == destination.page)
                result.title = item.title;
        }
    }

    QList<SettingsSectionAnchor> anchors;
    if (destination.page == SettingsPage::general) {
        // The full general page holds none of the tools, which have pages of their own, titled
        // as their sidebar rows.
        if (const auto tool = generalToolAnchor(destination, sidebarItems)) {
            anchors.append(*tool);
            for (const SettingsSidebarItem& item : sidebarItems) {
                if (item.destination == destination)
                    result.title = item.title;
            }
        }
    } else {
        for (const SettingsSectionAnchor anchor : allSettingsSectionAnchors) {
            if (page(anchor) == destination.page)
                anchors.append(anchor);
        }
    }
    for (const SettingsSectionAnchor anchor : anchors) {
        const FeatureSettingsDestination place{destination.page, anchor};
        QList<AppFeature> owners;
        for (const AppFeature feature : allAppFeatures) {
            if (settingsDestination(feature) == place)
                owners.append(feature);
        }
        if (owners.isEmpty()) {
            if (const auto section = rowSection(anchor, place, sidebarItems))
                result.sections.append(*section);
            continue;
        }
        Section section{anchor, {}};
        for (const AppFeature feature : owners) {
            if (isAvailable(feature))
                section.rows.append({SettingsDirectory::featureTitle(feature, strings, language),
                                     SettingsDirectory::featureIcon(feature, superKeySource)});
        }
        if (!section.rows.isEmpty())
            result.sections.append(section);
    }
    return result;
}

} // namespace SettingsPageFrameSupport
