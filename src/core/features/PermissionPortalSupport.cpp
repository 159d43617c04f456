#include "core/features/PermissionPortalSupport.h"

#include "core/features/PermissionTexts.h"

namespace PermissionPortalSupport {

namespace {

template <class State>
Status fromState(State state) {
    switch (state) {
    case State::granted:
        return Status::granted;
    case State::denied:
    case State::undetermined:
        return Status::missing;
    case State::unknown:
        break;
    }
    return Status::unknown;
}

Status fromAutomation(std::optional<Permissions::AutomationStatus> answer) {
    if (!answer)
        return Status::unknown;
    switch (*answer) {
    case Permissions::AutomationStatus::granted:
        return Status::granted;
    case Permissions::AutomationStatus::denied:
    case Permissions::AutomationStatus::undetermined:
        return Status::missing;
    case Permissions::AutomationStatus::notDeterminable:
        break;
    }
    return Status::unknown;
}

Status granted(bool on) { return on ? Status::granted : Status::missing; }

bool is(const QString& permission, const char* identifier) { return permission == QLatin1String(identifier); }

} // namespace

Facts withServiceStates(Facts facts, const Permissions& permissions) {
    facts.accessibility = permissions.accessibility();
    facts.screenRecording = permissions.screenRecording();
    facts.fullDiskAccess = permissions.fullDiskAccess();
    facts.notifications = permissions.notifications();
    facts.microphone = permissions.microphone();
    facts.camera = permissions.camera();
    facts.calendar = permissions.calendarAccess();
    return facts;
}

Status status(const QString& permission, const Facts& facts) {
    if (is(permission, "accessibility"))
        return granted(facts.accessibility);
    if (is(permission, "screenRecording"))
        return granted(facts.screenRecording);
    if (is(permission, "fullDiskAccess"))
        return granted(facts.fullDiskAccess);
    if (is(permission, "filesAndFolders"))
        return facts.downloadsCleanupOn ? facts.downloadsFolderAccess : Status::unknown;
    if (is(permission, "notifications"))
        return fromState(facts.notifications);
    if (is(permission, "automationFinder"))
        return fromAutomation(facts.automationFinder);
    if (is(permission, "automationTerminal"))
        return fromAutomation(facts.automationTerminal);
    if (is(permission, "audioCapture"))
        return facts.mixerNeedsPermission ? Status::missing : Status::unknown;
    if (is(permission, "microphone"))
        return fromState(facts.microphone);
    if (is(permission, "camera"))
        return fromState(facts.camera);
    // Write-only access is not enough to read the calendars.
    if (is(permission, "calendar"))
        return granted(facts.calendar == platform::CalendarAuthorization::fullAccess);
    // automationPlayback, appManagement and anything unknown.
    return Status::unknown;
}

bool showsRequestButton(const QString& permission, Status status, const Facts& facts) {
    if (status == Status::granted)
        return false;
    if (is(permission, "accessibility") || is(permission, "screenRecording") || is(permission, "fullDiskAccess"))
        return true;
    if (is(permission, "notifications"))
        return facts.notifications == Permissions::NotificationPermissionState::undetermined;
    if (is(permission, "microphone"))
        return facts.microphone == Permissions::MicrophonePermissionState::undetermined;
    if (is(permission, "camera"))
        return facts.camera == Permissions::CameraPermissionState::undetermined;
    if (is(permission, "calendar"))
        return facts.calendar == platform::CalendarAuthorization::notDetermined ||
               facts.calendar == platform::CalendarAuthorization::writeOnly;
    return false;
}

Request request(const QString& permission) {
    if (is(permission, "accessibility"))
        return Request::accessibility;
    if (is(permission, "screenRecording"))
        return Request::screenRecording;
    if (is(permission, "fullDiskAccess"))
        return Request::fullDiskAccess;
    if (is(permission, "notifications"))
        return Request::notifications;
    if (is(permission, "microphone"))
        return Request::microphone;
    if (is(permission, "camera"))
        return Request::camera;
    if (is(permission, "calendar"))
        return Request::calendar;
    return Request::none;
}

std::optional<platform::SettingsPane> settingsPane(const QString& permission) {
    using platform::SettingsPane;
    if (is(permission, "accessibility"))
        return SettingsPane::accessibility;
    if (is(permission, "screenRecording"))
        return SettingsPane::screenCapture;
    if (is(permission, "fullDiskAccess"))
        return SettingsPane::allFiles;
    if (is(permission, "filesAndFolders"))
        return SettingsPane::filesAndFolders;
    if (is(permission, "notifications"))
        return SettingsPane::notifications;
    if (is(permission, "automationFinder") || is(permission, "automationTerminal") ||
        is(permission, "automationPlayback"))
        return SettingsPane::automation;
    if (is(permission, "audioCapture"))
        return SettingsPane::audioCapture;
    if (is(permission, "microphone"))
        return SettingsPane::microphone;
    if (is(permission, "camera"))
        return SettingsPane::camera;
    if (is(permission, "appManagement"))
        return SettingsPane::appManagement;
    if (is(permission, "calendar"))
        return SettingsPane::calendars;
    return std::nullopt;
}

QString name(const QString& permission, const PermissionTexts& texts) {
    const PermissionTexts::Hub& hub = texts.hub;
    if (is(permission, "accessibility"))
        return hub.permAccessibility;
    if (is(permission, "screenRecording"))
        return hub.permScreenRecording;
    if (is(permission, "fullDiskAccess"))
        return hub.permFullDisk;
    if (is(permission, "filesAndFolders"))
        return hub.permFilesAndFolders;
    if (is(permission, "notifications"))
        return hub.permNotifications;
    if (is(permission, "automationFinder"))
        return hub.permAutomationFinder;
    if (is(permission, "automationTerminal"))
        return hub.permAutomationTerminal;
    if (is(permission, "automationPlayback"))
        return texts.notchMusicExtras.automationPermission;
    if (is(permission, "audioCapture"))
        return hub.permAudioCapture;
    if (is(permission, "microphone"))
        return texts.recorder.microphonePermissionName;
    if (is(permission, "camera"))
        return texts.cameraPreview.permName;
    if (is(permission, "appManagement"))
        return texts.settingsCategories.appManagement;
    if (is(permission, "calendar"))
        return texts.notchCalendar.title;
    return QString();
}

QString explainer(const QString& permission, const PermissionTexts& texts) {
    const PermissionTexts::Hub& hub = texts.hub;
    if (is(permission, "accessibility"))
        return hub.explainAccessibility;
    if (is(permission, "screenRecording"))
        return hub.explainScreenRecording;
    if (is(permission, "fullDiskAccess"))
        return hub.explainFullDisk;
    if (is(permission, "filesAndFolders"))
        return hub.explainFilesAndFolders;
    if (is(permission, "notifications"))
        return hub.explainNotifications;
    if (is(permission, "automationFinder"))
        return hub.explainAutomationFinder;
    if (is(permission, "automationTerminal"))
        return hub.explainAutomationTerminal;
    if (is(permission, "automationPlayback"))
        return texts.notchMusicExtras.automationExplanation;
    if (is(permission, "audioCapture"))
        return hub.explainAudioCapture;
    if (is(permission, "microphone"))
        return texts.recorder.microphonePermissionExplain;
    if (is(permission, "camera"))
        return texts.cameraPreview.permExplain;
    if (is(permission, "appManagement"))
        return hub.explainAppManagement;
    if (is(permission, "calendar"))
        return texts.notchCalendar.permission;
    return QString();
}

QList<AppFeature> usedBy(const QString& permission, QList<AppFeature> activeFeatures, bool hasInternalBattery) {
    if (is(permission, "notifications") && !hasInternalBattery)
        activeFeatures.removeAll(AppFeature::monitorPower);
    return activeFeatures;
}

} // namespace PermissionPortalSupport
