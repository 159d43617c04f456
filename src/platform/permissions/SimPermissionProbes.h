#pragma once

#include "platform/permissions/PermissionProbes.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMutex>


namespace platform {

// Permissions in memory. Starts like a freshly installed application: nothing trusted or allowed,
// devices and calendars not asked yet, automation waiting for consent, no full disk access. A test
// or a demo sets the states and what the user answers when asked; answers to handlers arrive on a
// later turn of the main queue, as the desktop's do. Every settings pane opens unless told
// otherwise; a reset forgets the record (the permission is off again) unless it is set to fail.
class SimPermissionProbes final : public PermissionProbes {
    Q_OBJECT
public:
    using PermissionProbes::PermissionProbes;

    void setAccessibilityTrusted(bool trusted) { m_accessibility = trusted; }
    void setScreenCaptureAllowed(bool allowed) { m_screenCapture = allowed; }
    // Whether the user turns the permission on when the request prompts (off by default: the
    // prompt stays unanswered and the user has to go to the settings).
    void setGrantsAccessibilityOnRequest(bool grants) { m_grantsAccessibility = grants; }
    void setGrantsScreenCaptureOnRequest(bool grants) { m_grantsScreenCapture = grants; }

    void setAuthorization(CaptureDevice device, DeviceAuthorization authorization);
    DeviceAuthorization authorization(CaptureDevice device) const;
    // What the user answers when a request for a device not asked yet prompts (grants by default).
    void setAccessAnswer(CaptureDevice device, bool grant);

    void setCalendarAuthorization(CalendarAuthorization status) { m_calendar = status; }
    // What a request of calendars not asked yet ends in, and the error the store reports with it.
    void setCalendarAnswer(CalendarAuthorization after, std::optional<QString> error = std::nullopt);

    void setFullDiskAccess(bool granted) { m_fullDiskAccess = granted; }

    // The consent for one target, and for every target not set one by one.
    void setAutomationConsent(const QString& targetIdentifier, AutomationConsent consent);
    void setDefaultAutomationConsent(AutomationConsent consent);

    // A pane this desktop does not have: openSettings() answers false for it.
    void setSettingsPaneMissing(SettingsPane pane, bool missing = true);
    // A reset that goes wrong (the tool fails or times out): the record stays.
    void setResetFails(bool fails) { m_resetFails = fails; }

    // What was done, in order.
    QList<SettingsPane> openedPanes() const { return m_openedPanes; }
    QList<ResettablePermission> resets() const { return m_resets; }
    int accessibilityRequests() const { return m_accessibilityRequests; }
    int screenCaptureRequests() const { return m_screenCaptureRequests; }
    int accessRequests(CaptureDevice device) const;
    int calendarRequests() const { return m_calendarRequests; }
    int protectedDataTouches() const { return m_protectedDataTouches; }
    // How often the synchronous probes were asked (the polling's cost).
    int activeProbes() const { return m_activeProbes; }

    bool isAccessibilityTrusted() override;
    bool requestAccessibility() override;
    bool isScreenCaptureAllowed() override;
    bool requestScreenCapture() override;
    void readAuthorization(CaptureDevice device, std::function<void(DeviceAuthorization)> handler) override;
    void requestAccess(CaptureDevice device, std::function<void(bool granted)> handler) override;
    CalendarAuthorization calendarAuthorization() override { return m_calendar; }
    void requestCalendarAccess(std::function<void(std::optional<QString> error)> handler) override;
    void probeFullDiskAccess(std::function<void(bool granted)> handler) override;
    void touchProtectedData() override { ++m_protectedDataTouches; }
    AutomationConsent automationConsent(const QString& targetIdentifier) const override;
    void resetPermission(ResettablePermission permission, const QString& bundleIdentifier,
                         std::function<void()> done) override;
    bool openSettings(SettingsPane pane) override;
    bool canOpenSettings(SettingsPane pane) const override { return !m_missingPanes.contains(pane); }

private:
    struct Device {
        DeviceAuthorization authorization = DeviceAuthorization::notDetermined;
        bool grant = true;
        int requests = 0;
    };
    Device& device(CaptureDevice which) { return which == CaptureDevice::camera ? m_camera : m_microphone; }
    const Device& device(CaptureDevice which) const {
        return which == CaptureDevice::camera ? m_camera : m_microphone;
    }

    bool m_accessibility = false;
    bool m_screenCapture = false;
    bool m_grantsAccessibility = false;
    bool m_grantsScreenCapture = false;
    Device m_camera;
    Device m_microphone;
    CalendarAuthorization m_calendar = CalendarAuthorization::notDetermined;
    CalendarAuthorization m_calendarAfter = CalendarAuthorization::fullAccess;
    std::optional<QString> m_calendarError;
    bool m_fullDiskAccess = false;
    mutable QMutex m_automationMutex; // automationConsent() may be asked from any thread
    QHash<QString, AutomationConsent> m_automation;
    AutomationConsent m_defaultAutomation = AutomationConsent::needsConsent;
    QList<SettingsPane> m_missingPanes;
    bool m_resetFails = false;
    QList<SettingsPane> m_openedPanes;
    QList<ResettablePermission> m_resets;
    int m_accessibilityRequests = 0;
    int m_screenCaptureRequests = 0;
    int m_calendarRequests = 0;
    int m_protectedDataTouches = 0;
    int m_activeProbes = 0;
};

} // namespace platform
