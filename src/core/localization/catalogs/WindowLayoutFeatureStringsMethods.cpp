#include "core/localization/WindowLayoutFeatureStrings.h"

#include "core/localization/catalogs/CatalogPick.h"

using R = WindowLayoutFeatureStrings;
static_assert(R::Index::previousDisplay - R::Index::leftHalf == 39, "forty placement titles stand together");

QString WindowLayoutFeatureStrings::placementTitle(QStringView placementName) const {
    if (placementName == QLatin1String("marginMaximize"))
        return marginMaximize;
    return CatalogPick::byName(*this, Index::leftHalf, Index::previousDisplay, placementName);
}
