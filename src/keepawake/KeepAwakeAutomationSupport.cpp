#include "keepawake/KeepAwakeAutomationSupport.h"

#include <algorithm>
#include <cmath>

namespace KeepAwakeAutomationSupport {

bool hasExternalDisplay(const QList<bool>& builtInFlags) {
    return std::any_of(builtInFlags.begin(), builtInFlags.end(), [](bool builtIn) { return !builtIn; });
}

bool selectedAppsAreRunning(const QStringList& selectedBundleIDs, const QStringList& runningBundleIDs) {
    if (selectedBundleIDs.isEmpty())
        return false;
    return std::any_of(runningBundleIDs.begin(), runningBundleIDs.end(),
                       [&](const QString& id) { return selectedBundleIDs.contains(id, Qt::CaseSensitive); });
}

KeepAwakeAutomationConditions matchingConditions(bool externalDisplayEnabled, bool externalDisplayConnected,
                                                  bool powerEnabled, bool connectedToPower, bool runningAppsEnabled,
                                                  bool selectedAppsRunning) {
    KeepAwakeAutomationConditions matching;
    if (externalDisplayEnabled && externalDisplayConnected)
        matching.insert(KeepAwakeAutomationCondition::externalDisplay);
    if (powerEnabled && connectedToPower)
        matching.insert(KeepAwakeAutomationCondition::power);
    if (runningAppsEnabled && selectedAppsRunning)
        matching.insert(KeepAwakeAutomationCondition::runningApps);
    return matching;
}

KeepAwakeAutomationConditions enabledConditions(bool externalDisplayEnabled, bool powerEnabled, bool runningAppsEnabled,
                                                 bool hasSelectedApps) {
    KeepAwakeAutomationConditions enabled;
    if (externalDisplayEnabled)
        enabled.insert(KeepAwakeAutomationCondition::externalDisplay);
    if (powerEnabled)
        enabled.insert(KeepAwakeAutomationCondition::power);
    if (runningAppsEnabled && hasSelectedApps)
        enabled.insert(KeepAwakeAutomationCondition::runningApps);
    return enabled;
}

bool conditionsSatisfied(const KeepAwakeAutomationConditions& matching, const KeepAwakeAutomationConditions& enabled,
                         bool requireAll) {
    if (matching.isEmpty())
        return false;
    return !requireAll || matching == enabled;
}

Action action(bool featureAvailable, const KeepAwakeAutomationConditions& matching,
              const KeepAwakeAutomationConditions& enabled, bool requireAll, bool sessionActive,
              bool automaticSessionActive) {
    if (featureAvailable && conditionsSatisfied(matching, enabled, requireAll))
        return sessionActive ? Action::none : Action::activate;
    return automaticSessionActive ? Action::deactivate : Action::none;
}

namespace {
// The local moment on `date` at `time`: the first occurrence when the clock repeats it, the first
// moment after the gap when the clock skips it.
QDateTime localMoment(QDate date, QTime time) {
    QDateTime moment(date, time, Qt::LocalTime);
    if (moment.isValid() && moment.date() == date && moment.time() == time) {
        const QDateTime earlier = moment.addSecs(-3600);
        if (earlier.date() == date && earlier.time() == time)
            return earlier;
        return moment;
    }
    // Skipped: the first whole minute after it that exists.
    for (QTime later = time.addSecs(60); later > time; later = later.addSecs(60)) {
        const QDateTime existing(date, later, Qt::LocalTime);
        if (existing.isValid() && existing.date() == date && existing.time() == later)
            return existing;
    }
    return moment;
}
} // namespace

QDateTime resolvedUntilDate(const QDateTime& picked, const QDateTime& now) {
    const QTime wanted = picked.toLocalTime().time();
    const QTime time(wanted.hour(), wanted.minute());
    const QDateTime after = now.addSecs(-60);
    const QDate first = after.toLocalTime().date();
    std::optional<QDateTime> found;
    for (int days = 0; days <= 2 && !found; ++days) {
        const QDateTime candidate = localMoment(first.addDays(days), time);
        if (candidate > after)
            found = candidate;
    }
    if (!found)
        return picked;
    if (*found > now)
        return found->toUTC();
    return localMoment(found->toLocalTime().date().addDays(1), time).toUTC();
}

bool lidSleepIsAllowed(std::optional<bool> systemAllowsSleep, const std::optional<QList<QVariantMap>>& assertions) {
    if (systemAllowsSleep != true || !assertions)
        return false;
    static const QStringList countingTypes{QStringLiteral("UserIsActive"), QStringLiteral("DisplayWake"),
                                           QStringLiteral("PreventSystemSleep")};
    for (const QVariantMap& assertion : *assertions) {
        if (assertion.isEmpty())
            continue;
        const QVariant type = assertion.value(QStringLiteral("AssertType"));
        if (type.typeId() == QMetaType::QString && !countingTypes.contains(type.toString()))
            continue;
        const auto flag = [&](const char* key) {
            const QVariant value = assertion.value(QLatin1String(key));
            return value.typeId() == QMetaType::Bool && value.toBool();
        };
        if (!flag("AppliesOnLidClose") && !flag("ProcessingHotPlug"))
            continue;
        const QVariant level = assertion.value(QStringLiteral("AssertLevel"));
        const bool isInteger = level.typeId() == QMetaType::Int || level.typeId() == QMetaType::LongLong ||
                               level.typeId() == QMetaType::UInt || level.typeId() == QMetaType::ULongLong;
        if (!isInteger || level.toLongLong() != 0)
            return false;
    }
    return true;
}

std::optional<QList<QVariantMap>> assertionsFrom(const std::optional<QList<platform::PowerManagement::Inhibitor>>& inhibitors) {
    if (!inhibitors)
        return std::nullopt;
    QList<QVariantMap> assertions;
    for (const auto& inhibitor : *inhibitors) {
        const QStringList what = inhibitor.what.split(QLatin1Char(':'));
        const bool holdsSleep = what.contains(QStringLiteral("sleep")) || what.contains(QStringLiteral("handle-lid-switch"));
        if (inhibitor.mode == QLatin1String("block") && holdsSleep)
            assertions.append({{QStringLiteral("AssertType"), QStringLiteral("PreventSystemSleep")},
                               {QStringLiteral("AppliesOnLidClose"), true},
                               {QStringLiteral("AssertLevel"), 255}});
        else
            assertions.append({{QStringLiteral("AssertType"), inhibitor.what}});
    }
    return assertions;
}

std::optional<QPointF> jiggleTarget(QPointF location, const QList<QRectF>& displayBounds) {
    const auto holds = [](const QRectF& r, QPointF p) {
        return p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() && p.y() <= r.bottom();
    };
    const auto display = std::find_if(displayBounds.begin(), displayBounds.end(), [&](const QRectF& r) { return holds(r, location); });
    if (display == displayBounds.end())
        return std::nullopt;
    const QRectF inset = display->adjusted(2, 2, -2, -2);
    if (inset.width() < 0 || inset.height() < 0)
        return std::nullopt;
    const QPointF clamped(std::clamp(location.x(), inset.left(), inset.right()),
                          std::clamp(location.y(), inset.top(), inset.bottom()));
    for (const QPointF step : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)})
        if (holds(inset, clamped + step))
            return clamped + step;
    return std::nullopt;
}

bool isNearJiggleTarget(QPointF location, QPointF target) {
    return std::abs(location.x() - target.x()) <= 2 && std::abs(location.y() - target.y()) <= 2;
}

} // namespace KeepAwakeAutomationSupport
