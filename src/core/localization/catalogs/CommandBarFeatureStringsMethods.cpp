#include "core/localization/CommandBarFeatureStrings.h"

#include "core/localization/catalogs/CatalogPick.h"

using R = CommandBarFeatureStrings;
static_assert(R::Index::placeholderQuery == 110 && R::Index::placeholderDate == 113, "four placeholder labels in case order");

QString CommandBarFeatureStrings::placeholderLabel(int placeholderPosition) const {
    return CatalogPick::inRun(*this, Index::placeholderQuery, 4, placeholderPosition);
}
