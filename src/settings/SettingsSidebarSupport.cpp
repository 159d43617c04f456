#include "settings/SettingsSidebarSupport.h"

#include "settings/FeatureVisibilitySupport.h"

#include <QtCore/QSet>

namespace SettingsSidebarSupport {

QList<SettingsSidebarItem> items(SettingsPage page, const QString& title, const QString& icon,
                                 const QList<AppFeature>& preferredFeatures, bool includePage,
                                 const IsAvailable& isAvailable, const FeatureText& featureTitle,
                                 const FeatureText& featureIcon) {
    if (!FeatureVisibilitySupport::isPageVisible(page, isAvailable))
        return {};
    const SettingsSidebarItem pageRow{SettingsItemID::page(page), {page, std::nullopt}, title, icon};
    QList<SettingsSidebarItem> result;
    if (includePage)
        result.append(pageRow);

    QList<AppFeature> order = preferredFeatures;
    order.append(QList<AppFeature>(allAppFeatures.begin(), allAppFeatures.end()));
    QSet<AppFeature> seen;
    for (const AppFeature feature : order) {
        if (seen.contains(feature))
            continue;
        seen.insert(feature);
        const FeatureSettingsDestination destination = settingsDestination(feature);
        if (destination.page != page || !destination.sectionAnchor || !isAvailable(feature))
            continue;
        result.append({SettingsItemID::feature(feature), destination, featureTitle(feature), featureIcon(feature)});
    }
    if (result.isEmpty())
        result.append(pageRow);
    return result;
}

std::optional<SettingsSidebarItem::ID> selection(const FeatureSettingsDestination& destination,
                                                 const QList<SettingsSidebarItem>& items,
                                                 const std::optional<SettingsSidebarItem::ID>& preferredID) {
    if (preferredID) {
        for (const SettingsSidebarItem& item : items) {
            if (item.id == *preferredID && item.destination == destination)
                return item.id;
        }
    }
    if (destination.sectionAnchor) {
        for (const SettingsSidebarItem& item : items) {
            if (item.destination == destination)
                return item.id;
        }
    }
    const SettingsItemID pageID = SettingsItemID::page(destination.page);
    for (const SettingsSidebarItem& item : items) {
        if (item.id == pageID)
            return item.id;
    }
    for (const SettingsSidebarItem& item : items) {
        if (item.destination.page == destination.page)
            return item.id;
    }
    return std::nullopt;
}

} // namespace SettingsSidebarSupport
