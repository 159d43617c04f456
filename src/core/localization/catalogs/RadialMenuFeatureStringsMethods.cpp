#include "core/localization/RadialMenuFeatureStrings.h"

#include "core/localization/catalogs/CatalogPick.h"

using R = RadialMenuFeatureStrings;
static_assert(R::Index::colorAccent == 73 && R::Index::colorGraphite == 84, "twelve colours in case order");
static_assert(R::Index::presetGeneral == 67 && R::Index::presetBlank == 72, "six presets in case order");
static_assert(R::Index::activationModeHold - R::Index::activationModePressOrHold == 2, "activation modes in case order");

QString RadialMenuFeatureStrings::colorTitle(int colorPosition) const {
    return CatalogPick::inRun(*this, Index::colorAccent, 12, colorPosition);
}
QString RadialMenuFeatureStrings::presetTitle(int presetPosition) const {
    return CatalogPick::inRun(*this, Index::presetGeneral, 6, presetPosition);
}
QString RadialMenuFeatureStrings::activationModeTitle(int modePosition) const {
    return CatalogPick::inRun(*this, Index::activationModePressOrHold, 3, modePosition);
}
QString RadialMenuFeatureStrings::profileDisplayName(const QString& storedName) const {
    return storedName.isEmpty() ? presetGeneral : storedName;
}
