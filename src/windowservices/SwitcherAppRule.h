#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <array>
#include <optional>

// What the window lists do with one application, chosen by the user per application.
enum class SwitcherAppRule { showWithoutWindows, windowsOnly, hidden };

inline constexpr std::array allSwitcherAppRules{SwitcherAppRule::showWithoutWindows, SwitcherAppRule::windowsOnly,
                                                SwitcherAppRule::hidden};

QString rawValue(SwitcherAppRule rule);
std::optional<SwitcherAppRule> switcherAppRuleFromRaw(const QString& raw);

namespace SwitcherAppRules {

// The stored rules, application identifier to rule. Keys are read in ascending order and trimmed;
// empty keys and values that are not a rule's text are skipped; of two keys that trim alike the
// later one wins.
QHash<QString, SwitcherAppRule> rules(const std::optional<QVariantMap>& storedValue);

} // namespace SwitcherAppRules
