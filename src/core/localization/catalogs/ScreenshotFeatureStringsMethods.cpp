#include "core/localization/ScreenshotFeatureStrings.h"

#include "core/localization/catalogs/CatalogPick.h"

using R = ScreenshotFeatureStrings;
static_assert(R::Index::watermarkColorRed == 164 && R::Index::watermarkColorWhite == 171, "eight colours in case order");
static_assert(R::Index::watermarkPositionTopLeading == 172 && R::Index::watermarkPositionBottomTrailing == 180,
              "nine positions in case order");
static_assert(R::Index::arrowStyleFilled == 35 && R::Index::arrowStyleScribbly == 39, "five arrow styles in case order");

QString ScreenshotFeatureStrings::watermarkColorName(int colorPosition) const {
    return CatalogPick::inRun(*this, Index::watermarkColorRed, 8, colorPosition);
}

QString ScreenshotFeatureStrings::watermarkPositionName(int anchorPosition) const {
    return CatalogPick::inRun(*this, Index::watermarkPositionTopLeading, 9, anchorPosition);
}

QString ScreenshotFeatureStrings::arrowStyleTitle(int stylePosition) const {
    return CatalogPick::inRun(*this, Index::arrowStyleFilled, 5, stylePosition);
}
