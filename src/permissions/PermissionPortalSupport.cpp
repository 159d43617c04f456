#include "permissions/PermissionPortalSupport.h"

#include "permissions/PermissionTexts.h"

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

Status status(AppPermission permission, const Facts& facts) {
    switch (permission) {
    case AppPermission::accessibility:
        return granted(facts.accessibility);
    case AppPermission::screenRecording:
        return granted(facts.screenRecording);
    case AppPermission::fullDiskAccess:
        return granted(facts.fullDiskAccess);
    case AppPermission::filesAndFolders:
        return facts.downloadsCleanupOn ? facts.downloadsFolderAccess : Status::unknown;
    case AppPermission::notifications:
        return fromState(facts.notifications);
    case AppPermission::automationFinder:
        return fromAutomation(facts.automationFinder);
    case AppPermission::automationTerminal:
        return fromAutomation(facts.automationTerminal);
    case AppPermission::audioCapture:
        return facts.mixerNeedsPermission ? Status::missing : Status::unknown;
    case AppPermission::microphone:
        return fromState(facts.microphone);
    case AppPermission::camera:
        return fromState(facts.camera);
    case AppPermission::calendar:
        // Write-only access is not enough to read the calendars.
        return granted(facts.calendar == platform::CalendarAuthorization::fullAccess);
    case AppPermission::automationPlayback:
    case AppPermission::appManagement:
        break;
    }
    return Status::unknown;
}

bool showsRequestButton(AppPermission permission, Status status, const Facts& facts) {
    if (status == Status::granted)
        return false;
    switch (permission) {
    case AppPermission::accessibility:
    case AppPermission::screenRecording:
    case AppPermission::fullDiskAccess:
        return true;
    case AppPermission::notifications:
        return facts.notifications == Permissions::NotificationPermissionState::undetermined;
    case AppPermission::microphone:
        return facts.microphone == Permissions::MicrophonePermissionState::undetermined;
    case AppPermission::camera:
        return facts.camera == Permissions::CameraPermissionState::undetermined;
    case AppPermission::calendar:
        return facts.calendar == platform::CalendarAuthorization::notDetermined ||
               facts.calendar == platform::CalendarAuthorization::writeOnly;
    case AppPermission::filesAndFolders:
    case AppPermission::automationFinder:
    case AppPermission::automationTerminal:
    case AppPermission::automationPlayback:
    case AppPermission::audioCapture:
    case AppPermission::appManagement:
        break;
    }
    return false;
}

Request request(AppPermission permission) {
    switch (permission) {
    case AppPermission::accessibility:
        return Request::accessibility;
    case AppPermission::screenRecording:
        return Request::screenRecording;
    case AppPermission::fullDiskAccess:
        return Request::fullDiskAccess;
    case AppPermission::notifications:
        return Request::notifications;
    case AppPermission::microphone:
        return Request::microphone;
    case AppPermission::camera:
        return Request::camera;
    case AppPermission::calendar:
        return Request::calendar;
    case AppPermission::filesAndFolders:
    case AppPermission::automationFinder:
    case AppPermission::automationTerminal:
    case AppPermission::automationPlayback:
    case AppPermission::audioCapture:
    case AppPermission::appManagement:
        break;
    }
    return Request::none;
}

platform::SettingsPane settingsPane(AppPermission permission) {
    using platform::SettingsPane;
    switch (permission) {
    case AppPermission::accessibility:
        return SettingsPane::accessibility;
    case AppPermission::screenRecording:
        return SettingsPane::screenCapture;
    case AppPermission::fullDiskAccess:
        return SettingsPane::allFiles;
    case AppPermission::filesAndFolders:
        return SettingsPane::filesAndFolders;
    case AppPermission::notifications:
        return SettingsPane::notifications;
    case AppPermission::automationFinder:
    case AppPermission::automationTerminal:
    case AppPermission::automationPlayback:
        return SettingsPane::automation;
    case AppPermission::audioCapture:
        return SettingsPane::audioCapture;
    case AppPermission::microphone:
        return SettingsPane::microphone;
    case AppPermission::camera:
        return SettingsPane::camera;
    case AppPermission::appManagement:
        return SettingsPane::appManagement;
    case AppPermission::calendar:
        break;
    }
    return SettingsPane::calendars;
}

QString name(AppPermission permission, const PermissionTexts& texts) {
    const FeatureHubStrings& hub = texts.hub;
    switch (permission) {
    case AppPermission::accessibility:
        return hub.permAccessibility;
    case AppPermission::screenRecording:
        return hub.permScreenRecording;
    case AppPermission::fullDiskAccess:
        return hub.permFullDisk;
    case AppPermission::filesAndFolders:
        return hub.permFilesAndFolders;
    case AppPermission::notifications:
        return hub.permNotifications;
    case AppPermission::automationFinder:
        return hub.permAutomationFinder;
    case AppPermission::automationTerminal:
        return hub.permAutomationTerminal;
    case AppPermission::automationPlayback:
        return texts.notchMusicExtras.automationPermission;
    case AppPermission::audioCapture:
        return hub.permAudioCapture;
    case AppPermission::microphone:
        return texts.recorder.microphonePermissionName;
    case AppPermission::camera:
        return texts.cameraPreview.permName;
    case AppPermission::appManagement:
        return texts.settingsCategories.appManagement;
    case AppPermission::calendar:
        break;
    }
    return texts.notchCalendar.title;
}

QString explainer(AppPermission permission, const PermissionTexts& texts) {
    const FeatureHubStrings& hub = texts.hub;
    switch (permission) {
    case AppPermission::accessibility:
        return hub.explainAccessibility;
    case AppPermission::screenRecording:
        return hub.explainScreenRecording;
    case AppPermission::fullDiskAccess:
        return hub.explainFullDisk;
    case AppPermission::filesAndFolders:
        return hub.explainFilesAndFolders;
    case AppPermission::notifications:
        return hub.explainNotifications;
    case AppPermission::automationFinder:
        return hub.explainAutomationFinder;
    case AppPermission::automationTerminal:
        return hub.explainAutomationTerminal;
    case AppPermission::automationPlayback:
        return texts.notchMusicExtras.automationExplanation;
    case AppPermission::audioCapture:
        return hub.explainAudioCapture;
    case AppPermission::microphone:
        return texts.recorder.microphonePermissionExplain;
    case AppPermission::camera:
        return texts.cameraPreview.permExplain;
    case AppPermission::appManagement:
        return hub.explainAppManagement;
    case AppPermission::calendar:
        break;
    }
    return texts.notchCalendar.permission;
}

QList<AppFeature> usedBy(AppPermission permission, QList<AppFeature> activeFeatures, bool hasInternalBattery) {
    if (permission == AppPermission::notifications && !hasInternalBattery)
        activeFeatures.removeAll(AppFeature::monitorPower);
    return activeFeatures;
}

} // namespace PermissionPortalSupport
