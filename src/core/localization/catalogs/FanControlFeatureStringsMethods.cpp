#include "core/localization/FanControlFeatureStrings.h"

#include "core/localization/catalogs/CatalogPick.h"

using R = FanControlFeatureStrings;
static_assert(R::Index::hottestGPU - R::Index::averageSoC == 4, "the five source names stand in case order");

QString FanControlFeatureStrings::temperatureSourceName(int sourcePosition) const {
    return CatalogPick::inRun(*this, Index::averageSoC, 5, sourcePosition);
}
