#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>
#include <functional>
#include <optional>
#include <vector>

namespace platform {
class UserDefaults;
}

// What feature areas add to the settings backup for the values only they understand: how a value
// that names something on this machine (an image path, a file) leaves it, and how a restored value
// keeps this machine's own part. Each area registers its rule once; the backup applies every rule.
struct PortableSettingsRule {
    // Makes the area's own keys of `settings` portable; other keys stay untouched.
    std::function<void(QVariantMap& settings)> makePortable;
    // Called before an import changes anything, with this machine's settings; answers what the
    // import then does to its writes, given the restored settings.
    std::function<std::function<void(const QVariantMap& restored, QVariantMap& writes)>(
        const platform::UserDefaults& local)>
        prepareRestore;
};

namespace PortableSettings {

// Registers `rule` under `area`; a second registration of an area replaces the first.
void add(const QString& area, PortableSettingsRule rule);
// The registered rules, in the order their areas first registered.
std::vector<PortableSettingsRule> rules();

// A text value, or nothing for any other type.
std::optional<QString> textOf(const QVariant& value);

} // namespace PortableSettings
