#include "windowservices/SwitcherAppRule.h"

QString rawValue(SwitcherAppRule rule) {
    switch (rule) {
    case SwitcherAppRule::showWithoutWindows:
        return QStringLiteral("showWithoutWindows");
    case SwitcherAppRule::windowsOnly:
        return QStringLiteral("windowsOnly");
    case SwitcherAppRule::hidden:
        return QStringLiteral("hidden");
    }
    return {};
}

std::optional<SwitcherAppRule> switcherAppRuleFromRaw(const QString& raw) {
    for (SwitcherAppRule rule : allSwitcherAppRules) {
        if (rawValue(rule) == raw)
            return rule;
    }
    return std::nullopt;
}

QHash<QString, SwitcherAppRule> SwitcherAppRules::rules(const std::optional<QVariantMap>& storedValue) {
    QHash<QString, SwitcherAppRule> result;
    if (!storedValue)
        return result;
    // QVariantMap iterates its keys in ascending order.
    for (auto it = storedValue->constBegin(); it != storedValue->constEnd(); ++it) {
        const QString key = it.key().trimmed();
        if (key.isEmpty() || it.value().typeId() != QMetaType::QString)
            continue;
        if (const std::optional<SwitcherAppRule> rule = switcherAppRuleFromRaw(it.value().toString()))
            result.insert(key, *rule);
    }
    return result;
}
