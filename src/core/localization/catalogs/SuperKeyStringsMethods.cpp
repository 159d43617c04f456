#include "core/localization/SuperKeyStrings.h"

#include "core/localization/TextFormat.h"
#include "core/localization/catalogs/CatalogPick.h"

#include <QtCore/QLocale>

using R = SuperKeyStrings;
static_assert(R::Index::mappingForeignMapping == 18 && R::Index::keyboardTapRefused == 20,
              "the three failure texts close the record in case order");

QString SuperKeyStrings::sourceLabel(const std::optional<QString>& keySymbol) const {
    if (!keySymbol)
        return capsLockKey;
    return TextFormat::fill(rightKeyFormat, {*keySymbol}, QLocale::c());
}

QString SuperKeyStrings::mappingFailure(int failurePosition) const {
    return CatalogPick::inRun(*this, Index::mappingForeignMapping, 3, failurePosition);
}
