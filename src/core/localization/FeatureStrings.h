#pragma once

#include "core/localization/AppLanguage.h"
#include "core/localization/AppearanceStrings.h"
#include "core/localization/PermissionGuideStrings.h"
#include "core/localization/SettingsStoreStrings.h"

// The per-feature text catalogs, each built for one interface language.
namespace FeatureStrings {

inline const AppearanceStrings& appearance(AppLanguage language) { return AppearanceStrings::forLanguage(language); }
inline const PermissionGuideStrings& permissionGuide(AppLanguage language) {
    return PermissionGuideStrings::forLanguage(language);
}
inline const SettingsStoreStrings& settingsStore(AppLanguage language) {
    return SettingsStoreStrings::forLanguage(language);
}

} // namespace FeatureStrings
