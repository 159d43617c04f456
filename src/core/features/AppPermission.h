#pragma once

#include <QtCore/QString>
#include <array>
#include <optional>

// The privacy permissions a feature may need. The permission service maps each to what the
// desktop offers; the catalogue only names them.
enum class AppPermission {
    accessibility,
    screenRecording,
    fullDiskAccess,
    filesAndFolders,
    notifications,
    automationFinder,
    automationTerminal,
    automationPlayback,
    audioCapture,
    microphone,
    camera,
    appManagement,
    calendar,
};

inline constexpr std::array<AppPermission, 13> allAppPermissions = {
    AppPermission::accessibility,      AppPermission::screenRecording, AppPermission::fullDiskAccess,
    AppPermission::filesAndFolders,    AppPermission::notifications,   AppPermission::automationFinder,
    AppPermission::automationTerminal, AppPermission::automationPlayback, AppPermission::audioCapture,
    AppPermission::microphone,         AppPermission::camera,          AppPermission::appManagement,
    AppPermission::calendar,
};

QString rawValue(AppPermission permission);
std::optional<AppPermission> appPermissionFromRaw(const QString& raw);
// The opaque symbol name views map to an icon; the three automation kinds share one.
QString symbolName(AppPermission permission);
