#pragma once

#include "core/features/AppFeature.h"
#include "core/features/AppPermission.h"
#include "permissions/Permissions.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

struct PermissionTexts;

// The decisions of the permissions portal, one row per permission: its status, whether it offers a
// request, what the request and the settings button do, its name and explanation, and which
// features it lists as users.
namespace PermissionPortalSupport {

enum class Status { granted, missing, unknown };

// What the rows' statuses are made of.
struct Facts {
    bool accessibility = false;
    bool screenRecording = false;
    bool fullDiskAccess = false;
    Permissions::NotificationPermissionState notifications = Permissions::NotificationPermissionState::unknown;
    Permissions::MicrophonePermissionState microphone = Permissions::MicrophonePermissionState::unknown;
    Permissions::CameraPermissionState camera = Permissions::CameraPermissionState::unknown;
    platform::CalendarAuthorization calendar = platform::CalendarAuthorization::notDetermined;
    // The last automation answers; none before the first probe.
    std::optional<Permissions::AutomationStatus> automationFinder;
    std::optional<Permissions::AutomationStatus> automationTerminal;
    // The cleaner is installed and its WhatsApp downloads cleanup switched on.
    bool downloadsCleanupOn = false;
    // The cleanup's access to the Downloads folder as a status.
    Status downloadsFolderAccess = Status::unknown;
    // The mixer is installed and misses the permission to capture applications' audio.
    bool mixerNeedsPermission = false;
};

// The service's states; the other facts stay as they are.
Facts withServiceStates(Facts facts, const Permissions& permissions);

Status status(AppPermission permission, const Facts& facts);
// The request button shows only where the desktop can still prompt.
bool showsRequestButton(AppPermission permission, Status status, const Facts& facts);

enum class Request { none, accessibility, screenRecording, fullDiskAccess, notifications, microphone, camera, calendar };
Request request(AppPermission permission);
// Where "Open System Settings" goes.
platform::SettingsPane settingsPane(AppPermission permission);

QString name(AppPermission permission, const PermissionTexts& texts);
QString explainer(AppPermission permission, const PermissionTexts& texts);

// The installed and switched-on features that use the permission, without the power monitor among
// the users of notifications on a machine without an internal battery.
QList<AppFeature> usedBy(AppPermission permission, QList<AppFeature> activeFeatures, bool hasInternalBattery);

} // namespace PermissionPortalSupport
