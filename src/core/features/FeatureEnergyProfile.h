#pragma once

#include <QtCore/QString>
#include <optional>

// What an installed feature keeps running, told to the user on its hub row; nothing behaves
// differently by profile.
enum class FeatureEnergyProfile {
    idle,
    mouse,
    pointer,
    keyboard,
    inputs,
    periodic,
};

QString rawValue(FeatureEnergyProfile profile);
std::optional<FeatureEnergyProfile> featureEnergyProfileFromRaw(const QString& raw);
