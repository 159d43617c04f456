#pragma once

#include "core/features/AppFeature.h"
#include "settings/SettingsSectionAnchor.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QUuid>
#include <optional>

// A place in the settings window: a page and, optionally, a section on it.
struct FeatureSettingsDestination {
    SettingsPage page = SettingsPage::general;
    std::optional<SettingsSectionAnchor> sectionAnchor;

    bool operator==(const FeatureSettingsDestination&) const = default;
    // The anchor is absent or lies on the page.
    bool hasValidSectionAnchor() const { return !sectionAnchor || ::page(*sectionAnchor) == page; }
};

size_t qHash(const FeatureSettingsDestination& destination, size_t seed = 0);

// One request of the settings router to show a place; two requests made at different times differ.
struct SettingsDestinationRequest {
    QUuid id;
    FeatureSettingsDestination destination;

    bool operator==(const SettingsDestinationRequest&) const = default;
};

// With a destination request of the same id: the feature whose row is to be brought forward.
struct SettingsFeatureTargetRequest {
    QUuid id;
    AppFeature feature;

    bool operator==(const SettingsFeatureTargetRequest&) const = default;
};

// Where the feature's settings live.
FeatureSettingsDestination settingsDestination(AppFeature feature);
// False only for the feature whose settings live on the feature hub itself.
bool hasNavigableSettingsDestination(AppFeature feature);
