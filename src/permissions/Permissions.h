#pragma once

#include "permissions/PermissionKind.h"
#include "platform/core/Clock.h"
#include "platform/permissions/PermissionProbes.h"

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QUuid>
#include <functional>
#include <optional>

namespace platform {
class Notifications;
class UserDefaults;
} // namespace platform

// The one record of the privacy permissions the features depend on: probes the desktop for each
// permission's state, publishes the states (a signal only on a real change), asks for a permission,
// opens the desktop's settings, makes the desktop forget its record so a permission is asked
// afresh, and tells whether another application may be driven.
//
// Accessibility and screen recording change outside the application's sight, so they are polled:
// every 2.5 s while a view that shows them is on screen or a needed one is missing, every 60 s once
// everything needed is granted, never when nothing needs them. The others are read again at
// start, when the application becomes active, when a permissions view appears and after a request.
//
// Main thread only, except automationStatus().
class Permissions : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool accessibility READ accessibility NOTIFY accessibilityChanged)
    Q_PROPERTY(bool screenRecording READ screenRecording NOTIFY screenRecordingChanged)
    Q_PROPERTY(bool fullDiskAccess READ fullDiskAccess NOTIFY fullDiskAccessChanged)
    Q_PROPERTY(NotificationPermissionState notifications READ notifications NOTIFY notificationsChanged)
    Q_PROPERTY(CameraPermissionState camera READ camera NOTIFY cameraChanged)
    Q_PROPERTY(int calendarAccess READ calendarAccessValue NOTIFY calendarAccessChanged)
    Q_PROPERTY(bool requestingCalendar READ requestingCalendar NOTIFY requestingCalendarChanged)
    Q_PROPERTY(bool calendarRequestFailed READ calendarRequestFailed NOTIFY calendarRequestFailedChanged)
    Q_PROPERTY(MicrophonePermissionState microphone READ microphone NOTIFY microphoneChanged)
public:
    // Three types with the same cases, one per permission.
    enum class NotificationPermissionState { granted, denied, undetermined, unknown };
    Q_ENUM(NotificationPermissionState)
    enum class CameraPermissionState { granted, denied, undetermined, unknown };
    Q_ENUM(CameraPermissionState)
    enum class MicrophonePermissionState { granted, denied, undetermined, unknown };
    Q_ENUM(MicrophonePermissionState)

    // Applications the features drive; automationTargets lists them in this order.
    enum class AutomationTarget { finder, terminal };
    static constexpr AutomationTarget automationTargets[] = {AutomationTarget::finder, AutomationTarget::terminal};
    // The target's identifier ("com.apple.finder", "com.apple.Terminal").
    static QString rawValue(AutomationTarget target);
    enum class AutomationStatus { granted, denied, undetermined, notDeterminable };
    Q_ENUM(AutomationStatus)

    // Whether an installed feature that follows permission changes relies on each of the two
    // polled permissions.
    struct Needs {
        bool accessibility = false;
        bool screenRecording = false;
    };

    // Rules of the island that a calendar request follows.
    struct CalendarRules {
        // Whether a calendar prompt still keeps the island's surface: while requesting, and for a
        // moment after the request resolved (system uptimes in seconds).
        std::function<bool(bool requesting, std::optional<double> resolvedAt, double now)> keepsPermissionSurface;
        // Whether a request ended without a clear answer.
        std::function<bool(platform::CalendarAuthorization status, bool hasError)> requestFailed;
    };

    struct Services {
        platform::PermissionProbes& probes;
        platform::Notifications& notifications;
        platform::Clock& clock;
        platform::UserDefaults& defaults;
        // Empty: the application has no identity to ask for notifications or to reset with.
        QString bundleIdentifier;
    };

    static constexpr double fullDiskAccessSettingsDelay = 0.9;

    // Runs a full refresh and plans the polling.
    explicit Permissions(Services services, QObject* parent = nullptr);
    ~Permissions() override;

    // The application's service, made on first use from the shared platform services.
    static Permissions& shared();

    bool accessibility() const { return m_accessibility; }
    bool screenRecording() const { return m_screenRecording; }
    bool fullDiskAccess() const { return m_fullDiskAccess; }
    NotificationPermissionState notifications() const { return m_notifications; }
    CameraPermissionState camera() const { return m_camera; }
    platform::CalendarAuthorization calendarAccess() const { return m_calendarAccess; }
    bool requestingCalendar() const { return m_requestingCalendar; }
    bool calendarRequestFailed() const { return m_calendarRequestFailed; }
    MicrophonePermissionState microphone() const { return m_microphone; }
    // System uptime at which the last calendar request resolved.
    std::optional<double> calendarPermissionResolution() const { return m_calendarPermissionResolution; }
    // True while a calendar request is in flight and for one second after it resolved.
    bool keepsCalendarPrompt() const;

    // Which of the polled permissions an installed, switched-on feature that follows permission
    // changes relies on, by the features' settings in `defaults`.
    static Needs featureNeeds(const platform::UserDefaults& defaults);
    // Who needs the polled permissions in place of the features (tests); an empty provider goes
    // back to the features.
    void setNeedsProvider(std::function<Needs()> provider);
    void setCalendarRules(CalendarRules rules) { m_calendarRules = std::move(rules); }
    // What shows the permission guide: the application's permissions module hands in the shared
    // guide; without one no guide is shown.
    void setGuide(std::function<void(PermissionKind)> showGuide) { m_showGuide = std::move(showGuide); }

    // Re-reads every permission.
    void refresh();
    // A view that shows live states registers while it is on screen; an unknown id withdrawn is ignored.
    void setActivePermissionSurface(const QUuid& id, bool visible);
    // The application came to the front: everything is read again.
    void applicationDidBecomeActive();

    // Each asks for one permission. Accessibility and screen recording show the guide when the
    // permission is still off right after the request.
    void requestAccessibility();
    void requestScreenRecording();
    void requestFullDiskAccess();
    void requestCalendar();
    void requestCamera();
    void requestMicrophone(std::function<void(bool granted)> completion = {});
    // Forgets the desktop's record of this application for accessibility or screen recording and
    // asks again; nothing for the microphone.
    void startOver(PermissionKind kind);

    void openAccessibilitySettings() { openSettings(platform::SettingsPane::accessibility); }
    void openScreenRecordingSettings() { openSettings(platform::SettingsPane::screenCapture); }
    void openFullDiskAccessSettings() { openSettings(platform::SettingsPane::allFiles); }
    void openFilesAndFoldersSettings() { openSettings(platform::SettingsPane::filesAndFolders); }
    void openCalendarSettings() { openSettings(platform::SettingsPane::calendars); }
    void openCameraSettings() { openSettings(platform::SettingsPane::camera); }
    void openMicrophoneSettings() { openSettings(platform::SettingsPane::microphone); }
    void openNotificationSettings() { openSettings(platform::SettingsPane::notifications); }
    void openAutomationSettings() { openSettings(platform::SettingsPane::automation); }
    void openAudioCaptureSettings() { openSettings(platform::SettingsPane::audioCapture); }
    void openAppManagementSettings() { openSettings(platform::SettingsPane::appManagement); }
    // Opens `pane`; app management falls back to the general privacy page.
    void openSettings(platform::SettingsPane pane);
    // Whether openSettings() has a page of the desktop to open for `pane`; a button that would
    // open it is hidden where none is.
    bool canOpenSettings(platform::SettingsPane pane) const;

    // Whether this application may drive `target`, without asking the user. Any thread.
    AutomationStatus automationStatus(AutomationTarget target) const;

    // The polling as planned: the timer's interval, none when no timer runs.
    std::optional<double> currentPollInterval() const { return m_currentPollInterval; }
    platform::TimerId pollingTimer() const { return m_pollTimer; }
    int visibleSurfaceCount() const { return int(m_permissionSurfaceDemands.size()); }

Q_SIGNALS:
    void accessibilityChanged(bool granted);
    void screenRecordingChanged(bool granted);
    void fullDiskAccessChanged(bool granted);
    void notificationsChanged(Permissions::NotificationPermissionState state);
    void cameraChanged(Permissions::CameraPermissionState state);
    // Sent at every full refresh, changed or not.
    void calendarAccessChanged();
    void requestingCalendarChanged(bool requesting);
    void calendarRequestFailedChanged(bool failed);
    void microphoneChanged(Permissions::MicrophonePermissionState state);

private:
    struct ActiveAnswer {
        bool accessibility;
        bool screenRecording;
    };
    // Probes the two polled permissions now and publishes them on the next turn of the main queue;
    // returns what it probed.
    ActiveAnswer refreshActivePermissions();
    void refreshNotificationPermission();
    void refreshCameraPermission();
    void refreshMicrophonePermission();
    void scheduleActivePermissionPolling();
    void showGuide(PermissionKind kind);
    int calendarAccessValue() const { return int(m_calendarAccess); }

    void setAccessibility(bool value);
    void setScreenRecording(bool value);
    void setFullDiskAccess(bool value);
    void setNotifications(NotificationPermissionState value);
    void setCamera(CameraPermissionState value);
    void setMicrophone(MicrophonePermissionState value);
    void setRequestingCalendar(bool value);
    void setCalendarRequestFailed(bool value);

    platform::PermissionProbes& m_probes;
    platform::Notifications& m_notificationCenter;
    platform::Clock& m_clock;
    platform::UserDefaults& m_defaults;
    QString m_bundleIdentifier;

    bool m_accessibility = false;
    bool m_screenRecording = false;
    bool m_fullDiskAccess = false;
    NotificationPermissionState m_notifications = NotificationPermissionState::unknown;
    CameraPermissionState m_camera = CameraPermissionState::unknown;
    platform::CalendarAuthorization m_calendarAccess;
    bool m_requestingCalendar = false;
    bool m_calendarRequestFailed = false;
    MicrophonePermissionState m_microphone = MicrophonePermissionState::unknown;

    std::optional<double> m_calendarPermissionResolution;
    platform::TimerId m_pollTimer = 0;
    QSet<QUuid> m_permissionSurfaceDemands;
    std::optional<double> m_currentPollInterval;

    std::function<Needs()> m_needs;
    CalendarRules m_calendarRules;
    std::function<void(PermissionKind)> m_showGuide;
};
