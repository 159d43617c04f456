#pragma once

#include "core/localization/AppLanguage.h"
#include "core/localization/AppearanceStrings.h"

// The per-feature text catalogs, each built for one interface language.
namespace FeatureStrings {

inline const AppearanceStrings& appearance(AppLanguage language) { return AppearanceStrings::forLanguage(language); }

} // namespace FeatureStrings
