#include "core/settingsbackup/PortableSettings.h"

#include "platform/settings/UserDefaults.h"

#include <QtCore/QMutex>

namespace PortableSettings {

namespace {

struct Registry {
    QMutex mutex;
    std::vector<std::pair<QString, PortableSettingsRule>> rules;
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

void add(const QString& area, PortableSettingsRule rule) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    for (auto& [name, existing] : r.rules) {
        if (name == area) {
            existing = std::move(rule);
            return;
        }
    }
    r.rules.emplace_back(area, std::move(rule));
}

std::vector<PortableSettingsRule> rules() {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    std::vector<PortableSettingsRule> list;
    for (const auto& [name, rule] : r.rules)
        list.push_back(rule);
    return list;
}

std::optional<QString> textOf(const QVariant& value) {
    return platform::Plist::typeOf(value) == platform::Plist::Type::String ? std::optional(value.toString())
                                                                          : std::nullopt;
}

} // namespace PortableSettings
