#include "core/localization/WallpaperFeatureStrings.h"

#include "core/localization/catalogs/CatalogPick.h"

using R = WallpaperFeatureStrings;
static_assert(R::Index::filterApple - R::Index::filterAll == 2, "filters in case order");
static_assert(R::Index::emptyApple - R::Index::emptyAll == 2, "empty texts in filter order");

QString WallpaperFeatureStrings::filterTitle(int filterPosition) const {
    return CatalogPick::inRun(*this, Index::filterAll, 3, filterPosition);
}
QString WallpaperFeatureStrings::emptyText(int filterPosition) const {
    return CatalogPick::inRun(*this, Index::emptyAll, 3, filterPosition);
}
