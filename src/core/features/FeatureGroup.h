#pragma once

#include <QtCore/QString>
#include <array>
#include <optional>

// The sections of the feature hub and of the onboarding wizard. The features of one group follow
// one another in catalogue order.
enum class FeatureGroup {
    windowsDock,
    mouseKeyboard,
    clipboardFiles,
    sound,
    energyDisplay,
    tools,
    dynamicIsland,
    monitor,
};

inline constexpr std::array<FeatureGroup, 8> allFeatureGroups = {
    FeatureGroup::windowsDock, FeatureGroup::mouseKeyboard, FeatureGroup::clipboardFiles, FeatureGroup::sound,
    FeatureGroup::energyDisplay, FeatureGroup::tools, FeatureGroup::dynamicIsland, FeatureGroup::monitor,
};

QString rawValue(FeatureGroup group);
std::optional<FeatureGroup> featureGroupFromRaw(const QString& raw);
