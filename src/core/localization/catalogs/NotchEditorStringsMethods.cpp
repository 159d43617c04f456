#include "core/localization/NotchEditorStrings.h"

#include "core/localization/TextFormat.h"
#include "core/localization/catalogs/CatalogPick.h"

#include <QtCore/QLocale>

using R = NotchEditorStrings;
static_assert(R::Index::agentsSummary - R::Index::controlsSummary == 14, "the 15 page summaries stand in case order");
static_assert(R::Index::agentsSummary == R::fieldCount - 1, "the page summaries close the record");

QString NotchEditorStrings::enableFeature(const QString& name) const {
    return TextFormat::fill(enableFeatureFormat, {name}, QLocale::c());
}

QString NotchEditorStrings::enableSetting(const QString& name) const {
    return TextFormat::fill(enableSettingFormat, {name}, QLocale::c());
}

QString NotchEditorStrings::showPage(const QString& name) const {
    return TextFormat::fill(showPageFormat, {name}, QLocale::c());
}

QString NotchEditorStrings::summary(int modulePosition) const {
    return CatalogPick::inRun(*this, Index::controlsSummary, 15, modulePosition);
}
