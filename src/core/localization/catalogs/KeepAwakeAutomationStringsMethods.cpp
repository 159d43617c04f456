#include "core/localization/KeepAwakeAutomationStrings.h"

#include <QtCore/QSet>

QString KeepAwakeAutomationStrings::caption(bool requireAll) const {
    return requireAll ? automationCaptionAll : automationCaption;
}

QString KeepAwakeAutomationStrings::activeStatus(const QStringList& metConditions) const {
    const QSet<QString> met(metConditions.begin(), metConditions.end());
    if (met == QSet<QString>{QStringLiteral("externalDisplay")})
        return externalDisplayActive;
    if (met == QSet<QString>{QStringLiteral("power")})
        return powerActive;
    if (met == QSet<QString>{QStringLiteral("runningApps")})
        return runningAppsActive;
    return automationActive;
}
