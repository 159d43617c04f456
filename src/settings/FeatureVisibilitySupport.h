#pragma once

#include "core/features/AppFeature.h"
#include "settings/SettingsPage.h"

#include <QtCore/QList>
#include <functional>

// Which features each settings page belongs to, and which pages the installed features make
// visible.
namespace FeatureVisibilitySupport {

// The page's features, in order; empty for the pages that belong to no feature.
QList<AppFeature> features(SettingsPage page);
// The features of the monitor page.
QList<AppFeature> monitorFeatures();
// A page without features is always visible; any other while one of its features passes `isAvailable`.
bool isPageVisible(SettingsPage page, const std::function<bool(AppFeature)>& isAvailable);
// Whether one of the page's features is among `activeFeatures`.
bool isPermissionNeeded(SettingsPage page, const QList<AppFeature>& activeFeatures);

} // namespace FeatureVisibilitySupport
