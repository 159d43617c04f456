#include "core/localization/ScratchpadFeatureStrings.h"

#include "core/localization/catalogs/CatalogPick.h"

using R = ScratchpadFeatureStrings;
static_assert(R::Index::retentionMonth - R::Index::retentionNever == 3, "retention options in case order");

QString ScratchpadFeatureStrings::retentionOption(int retentionPosition) const {
    return CatalogPick::inRun(*this, Index::retentionNever, 4, retentionPosition);
}
