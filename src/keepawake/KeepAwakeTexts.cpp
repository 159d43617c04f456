#include "keepawake/KeepAwakeTexts.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"

namespace KeepAwakeTexts {

QStringList rawValues(const KeepAwakeAutomationConditions& conditions) {
    QStringList raw;
    for (KeepAwakeAutomationCondition condition : allKeepAwakeAutomationConditions)
        if (conditions.contains(condition))
            raw << rawValue(condition);
    return raw;
}

QString activeStatus(const KeepAwakeAutomationConditions& conditions) {
    return FeatureStrings::keepAwakeAutomation(L10n::shared().language()).activeStatus(rawValues(conditions));
}

QString remainingText(const QDateTime& until, const QDateTime& now) {
    // Whole seconds, truncated toward zero.
    const qint64 t = now.msecsTo(until) / 1000;
    const qint64 r = std::max<qint64>(t, 0);
    if (t >= 3600)
        return QString::asprintf("%d h %02d min", int(r / 3600), int((r % 3600) / 60));
    if (r % 3600 >= 60)
        return QString::asprintf("%d min %02d s", int((r % 3600) / 60), int(r % 60));
    return QString::asprintf("%d s", int(r % 60));
}

QString durationTitle(int minutes, const Strings& s) {
    switch (minutes) {
    case 15: return s.minutes15;
    case 30: return s.minutes30;
    case 60: return s.hour1;
    case 120: return s.hours2;
    case 240: return s.hours4;
    case 480: return s.hours8;
    default: return s.indefinite;
    }
}

QString menuDurationTitle(int minutes, const Strings& s) { return minutes == 0 ? s.indefinitely : durationTitle(minutes, s); }

QString jiggleIntervalLabel(int minutes) { return QString::number(minutes) + QStringLiteral(" min"); }

} // namespace KeepAwakeTexts

namespace KeepAwakeTexts {

QString sessionStatus(bool active, bool automatic, const KeepAwakeAutomationConditions& conditions,
                      const std::optional<QDateTime>& endDate, const QDateTime& now) {
    const Strings& s = L10n::shared().s();
    if (!active)
        return s.keepAwakeNormalRules;
    if (automatic)
        return activeStatus(conditions);
    if (!endDate)
        return s.keepAwakeUntilDisabled;
    return s.keepAwakeEndsIn + QLatin1Char(' ') + remainingText(*endDate, now);
}

} // namespace KeepAwakeTexts
