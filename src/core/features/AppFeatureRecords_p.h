#pragma once

#include "core/features/AppFeature.h"
#include "core/features/AppPermission.h"
#include "core/features/FeatureEnergyProfile.h"
#include "core/features/FeatureGroup.h"

#include <array>
#include <cstdint>
#include <optional>

// One row of the catalogue's two tables, generated from data/features/catalogue.json.
namespace AppFeatureRecords {

enum class Watching : std::uint8_t { no, yes, byRule };

struct Record {
    AppFeature feature;
    const char16_t* raw;
    FeatureGroup group;
    const char16_t* symbol; // null: chosen from the settings
    bool installedByDefault;
    bool isBeta;
    std::optional<FeatureEnergyProfile> energy; // nothing: chosen from the settings
    std::array<AppPermission, 4> permissions;
    std::uint8_t permissionCount;
    std::array<const char16_t*, 3> enablingKeys;
    std::uint8_t enablingKeyCount;
    Watching watchesPermissionChanges;
    bool hasServices; // false: installing it only writes its flag
};

const Record& record(AppFeature feature);

} // namespace AppFeatureRecords
