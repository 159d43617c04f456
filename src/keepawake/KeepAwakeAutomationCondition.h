#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>
#include <array>
#include <optional>

// A condition under which keep awake starts a session by itself. The raw value is the case name.
enum class KeepAwakeAutomationCondition { externalDisplay, power, runningApps };

inline constexpr std::array<KeepAwakeAutomationCondition, 3> allKeepAwakeAutomationConditions = {
    KeepAwakeAutomationCondition::externalDisplay, KeepAwakeAutomationCondition::power,
    KeepAwakeAutomationCondition::runningApps};

inline size_t qHash(KeepAwakeAutomationCondition condition, size_t seed = 0) noexcept {
    return ::qHash(static_cast<int>(condition), seed);
}

using KeepAwakeAutomationConditions = QSet<KeepAwakeAutomationCondition>;

QString rawValue(KeepAwakeAutomationCondition condition);
// The condition with exactly that raw value; nothing for any other text.
std::optional<KeepAwakeAutomationCondition> keepAwakeAutomationConditionFromRaw(const QString& raw);
