#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <functional>
#include <optional>

enum class AppFeature;
namespace platform {
class UserDefaults;
}

// The reads the catalogue's rules make: whether a feature is installed, and a setting's boolean,
// text or data value by key. A missing text or data value reads as nothing.
struct FeatureSettingsReaders {
    std::function<bool(AppFeature)> isAvailable;
    std::function<bool(const QString&)> boolFor;
    std::function<std::optional<QString>(const QString&)> stringFor;
    std::function<std::optional<QByteArray>(const QString&)> dataFor;

    // The four reads bound to one settings store (defined with the catalogue, whose availability
    // rule the first one applies).
    static FeatureSettingsReaders of(const platform::UserDefaults& defaults);
};
