#pragma once

#include "core/features/AppFeature.h"

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <optional>

namespace platform {
class UserDefaults;
}

// The one-click bundles of features offered in onboarding and in the hub. `essential` is also the
// set installed before onboarding is finished.
enum class FeaturePreset {
    essential,
    windows,
    battery,
};

inline constexpr std::array<FeaturePreset, 3> allFeaturePresets = {FeaturePreset::essential, FeaturePreset::windows,
                                                                   FeaturePreset::battery};

QString rawValue(FeaturePreset preset);
std::optional<FeaturePreset> featurePresetFromRaw(const QString& raw);

namespace FeaturePresetSupport {

QString symbolName(FeaturePreset preset);
// The features the bundle installs; every other feature is removed when it is applied.
QSet<AppFeature> features(FeaturePreset preset);
// The settings the bundle switches on when applied.
QStringList enableKeys(FeaturePreset preset);

// Before the user has finished onboarding and while the wizard is still at its first page, every
// start installs exactly the essential bundle and writes false for every other feature. Nothing
// is started here.
void prepareFirstRunAvailability(platform::UserDefaults& defaults);

} // namespace FeaturePresetSupport
