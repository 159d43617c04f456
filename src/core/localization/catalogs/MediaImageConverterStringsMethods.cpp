#include "core/localization/MediaImageConverterStrings.h"

#include "core/localization/TextFormat.h"
#include "core/localization/catalogs/CatalogPick.h"

#include <QtCore/QLocale>

using R = MediaImageConverterStrings;
static_assert(R::Index::resizeExact - R::Index::resizeNone == 4, "resize kinds in case order");
static_assert(R::Index::exactFill - R::Index::exactStretch == 2, "exact modes in case order");
static_assert(R::Index::backgroundBlack - R::Index::backgroundTransparent == 2, "backgrounds in case order");
static_assert(R::Index::watermarkBoth - R::Index::watermarkOff == 3, "watermark kinds in case order");
static_assert(R::Index::bottomRight - R::Index::topLeft == 4, "watermark positions in case order");

QString MediaImageConverterStrings::resizeKindTitle(int kindPosition) const {
    return CatalogPick::inRun(*this, Index::resizeNone, 5, kindPosition);
}
QString MediaImageConverterStrings::exactModeTitle(int modePosition) const {
    return CatalogPick::inRun(*this, Index::exactStretch, 3, modePosition);
}
QString MediaImageConverterStrings::backgroundTitle(int backgroundPosition) const {
    return CatalogPick::inRun(*this, Index::backgroundTransparent, 3, backgroundPosition);
}
QString MediaImageConverterStrings::watermarkKindTitle(int kindPosition) const {
    return CatalogPick::inRun(*this, Index::watermarkOff, 4, kindPosition);
}
QString MediaImageConverterStrings::watermarkPositionTitle(int position) const {
    return CatalogPick::inRun(*this, Index::topLeft, 5, position);
}

QString MediaImageConverterStrings::sizeChange(qint64 originalBytes, qint64 outputBytes,
                                               const QString& formattedDifference) const {
    if (originalBytes == outputBytes)
        return {};
    return TextFormat::fill(outputBytes < originalBytes ? savedBytesFormat : grewBytesFormat, {formattedDifference},
                            QLocale::c());
}

QString MediaImageConverterStrings::batchTitle(qint64 processedCount, qint64 failedCount) const {
    if (failedCount == 0)
        return TextFormat::fill(batchSavedFormat, {processedCount}, QLocale::c());
    return TextFormat::fill(batchPartialFormat, {processedCount, failedCount}, QLocale::c());
}
