#pragma once

#include <QtCore/QString>
#include <optional>

// Rules of the update checker for installed apps.
namespace AppUpdatesSupport {

// How often installed apps are checked for updates.
enum class CheckFrequency {
    off,
    daily,
    weekly,
};

QString rawValue(CheckFrequency frequency);
// The stored "appUpdatesCheckFrequency": "daily" or "weekly"; anything else, a missing value too, is off.
CheckFrequency sanitized(const std::optional<QString>& stored);

} // namespace AppUpdatesSupport
