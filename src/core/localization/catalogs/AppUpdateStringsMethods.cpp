#include "core/localization/AppUpdateStrings.h"

#include "core/localization/TextFormat.h"
#include "core/localization/catalogs/CatalogPick.h"

#include <QtCore/QLocale>

using R = AppUpdateStrings;
static_assert(R::Index::frequencyWeekly - R::Index::frequencyOff == 2, "the schedule choices stand in case order");

QString AppUpdateStrings::frequencyTitle(int frequencyPosition) const {
    return CatalogPick::inRun(*this, Index::frequencyOff, 3, frequencyPosition);
}

QString AppUpdateStrings::sourceBadge(int sourcePosition) const {
    switch (sourcePosition) {
    case 0: return homebrewBadge;
    case 1: return appStoreBadge;
    case 2: return onlineBadge;
    default: return {};
    }
}

QString AppUpdateStrings::sourceButton(int sourcePosition) const {
    switch (sourcePosition) {
    case 0: return updateOne;
    case 1: return appStoreBadge;
    case 2: return openApp;
    default: return {};
    }
}

QString AppUpdateStrings::sourceButtonHelp(int sourcePosition) const {
    switch (sourcePosition) {
    case 0: return updateOne;
    case 1: return storeHint;
    case 2: return openAppHint;
    default: return {};
    }
}

QString AppUpdateStrings::notificationBody(qint64 updateCount) const {
    if (updateCount == 1)
        return notificationBodyOne;
    return TextFormat::fill(notificationBodyFormat, {QString::number(updateCount)}, QLocale::c());
}
