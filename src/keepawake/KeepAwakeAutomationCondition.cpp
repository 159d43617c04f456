#include "keepawake/KeepAwakeAutomationCondition.h"

namespace {
constexpr const char* rawValues[] = {"externalDisplay", "power", "runningApps"};
static_assert(std::size(rawValues) == allKeepAwakeAutomationConditions.size());
} // namespace

QString rawValue(KeepAwakeAutomationCondition condition) {
    return QString::fromLatin1(rawValues[static_cast<int>(condition)]);
}

std::optional<KeepAwakeAutomationCondition> keepAwakeAutomationConditionFromRaw(const QString& raw) {
    for (KeepAwakeAutomationCondition condition : allKeepAwakeAutomationConditions)
        if (raw == QLatin1String(rawValues[static_cast<int>(condition)]))
            return condition;
    return std::nullopt;
}
