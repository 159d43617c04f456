#include "platform/permissions/PermissionProbes.h"

namespace platform {

QString toString(CaptureDevice device) {
    return device == CaptureDevice::camera ? QStringLiteral("camera") : QStringLiteral("microphone");
}

QString toString(SettingsPane pane) {
    switch (pane) {
    case SettingsPane::accessibility:
        return QStringLiteral("accessibility");
    case SettingsPane::screenCapture:
        return QStringLiteral("screenCapture");
    case SettingsPane::allFiles:
        return QStringLiteral("allFiles");
    case SettingsPane::filesAndFolders:
        return QStringLiteral("filesAndFolders");
    case SettingsPane::calendars:
        return QStringLiteral("calendars");
    case SettingsPane::camera:
        return QStringLiteral("camera");
    case SettingsPane::microphone:
        return QStringLiteral("microphone");
    case SettingsPane::automation:
        return QStringLiteral("automation");
    case SettingsPane::audioCapture:
        return QStringLiteral("audioCapture");
    case SettingsPane::notifications:
        return QStringLiteral("notifications");
    case SettingsPane::appManagement:
        return QStringLiteral("appManagement");
    case SettingsPane::privacy:
        return QStringLiteral("privacy");
    }
    return QString();
}

} // namespace platform
