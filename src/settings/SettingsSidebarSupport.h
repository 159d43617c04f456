#pragma once

#include "settings/SettingsSidebarItem.h"

#include <functional>
#include <optional>

// The rows a page gives the sidebar, and which row stands for the router's place.
namespace SettingsSidebarSupport {

using IsAvailable = std::function<bool(AppFeature)>;
using FeatureText = std::function<QString(AppFeature)>;

// Nothing while the page is hidden; otherwise the page row (when `includePage`) followed by one
// row per installed feature that owns a section of the page, `preferredFeatures` first and then
// in catalogue order; the page row alone when that leaves nothing. A feature row shows
// `featureIcon` of its feature.
QList<SettingsSidebarItem> items(SettingsPage page, const QString& title, const QString& icon,
                                 const QList<AppFeature>& preferredFeatures, bool includePage,
                                 const IsAvailable& isAvailable, const FeatureText& featureTitle,
                                 const FeatureText& featureIcon);

// The row to select for `destination`: the preferred row when it has exactly that destination,
// else the first row with that destination (when it names a section), the page's own row, the
// first row on the page; nothing when no row is on the page.
std::optional<SettingsSidebarItem::ID> selection(const FeatureSettingsDestination& destination,
                                                 const QList<SettingsSidebarItem>& items,
                                                 const std::optional<SettingsSidebarItem::ID>& preferredID);

} // namespace SettingsSidebarSupport
