#include "core/localization/RecorderFeatureStrings.h"

#include "core/localization/catalogs/CatalogPick.h"

using R = RecorderFeatureStrings;
static_assert(R::Index::qualityHigh - R::Index::qualitySmall == 2, "qualities in case order");
static_assert(R::Index::gifSizeLarge - R::Index::gifSizeSmall == 2, "GIF sizes in case order");
static_assert(R::Index::lookStudio - R::Index::lookRaw == 2, "looks in case order");
static_assert(R::Index::pointerSmoothingCinematic - R::Index::pointerSmoothingOff == 3, "smoothing in case order");
static_assert(R::Index::shapeVertical - R::Index::shapeOriginal == 3, "shapes in case order");
static_assert(R::Index::microphoneTrackLabel - R::Index::systemAudioTrackLabel == 1, "audio sources in case order");

QString RecorderFeatureStrings::qualityTitle(int qualityPosition) const {
    return CatalogPick::inRun(*this, Index::qualitySmall, 3, qualityPosition);
}
QString RecorderFeatureStrings::gifSizeTitle(int sizePosition) const {
    return CatalogPick::inRun(*this, Index::gifSizeSmall, 3, sizePosition);
}
QString RecorderFeatureStrings::lookTitle(int lookPosition) const {
    return CatalogPick::inRun(*this, Index::lookRaw, 3, lookPosition);
}
QString RecorderFeatureStrings::smoothingTitle(int smoothingPosition) const {
    return CatalogPick::inRun(*this, Index::pointerSmoothingOff, 4, smoothingPosition);
}
QString RecorderFeatureStrings::aspectTitle(int aspectPosition) const {
    return CatalogPick::inRun(*this, Index::shapeOriginal, 4, aspectPosition);
}
QString RecorderFeatureStrings::inspectorTabTitle(int tabPosition) const {
    switch (tabPosition) {
    case 0: return lookLabel;
    case 1: return pointerSectionLabel;
    case 2: return zoomSectionLabel;
    default: return {};
    }
}
QString RecorderFeatureStrings::audioSourceTitle(int sourcePosition) const {
    return CatalogPick::inRun(*this, Index::systemAudioTrackLabel, 2, sourcePosition);
}
QString RecorderFeatureStrings::laneTitle(int lanePosition) const {
    switch (lanePosition) {
    case 0: return zoomSectionLabel;
    case 1: return textContentLabel;
    case 2: return imageLaneLabel;
    case 3: return blurLaneLabel;
    default: return {};
    }
}
