#include "platform/permissions/SimPermissionProbes.h"

namespace platform {

void SimPermissionProbes::setAuthorization(CaptureDevice which, DeviceAuthorization authorization) {
    device(which).authorization = authorization;
}

DeviceAuthorization SimPermissionProbes::authorization(CaptureDevice which) const {
    return device(which).authorization;
}

void SimPermissionProbes::setAccessAnswer(CaptureDevice which, bool grant) { device(which).grant = grant; }

int SimPermissionProbes::accessRequests(CaptureDevice which) const { return device(which).requests; }

void SimPermissionProbes::setCalendarAnswer(CalendarAuthorization after, std::optional<QString> error) {
    m_calendarAfter = after;
    m_calendarError = std::move(error);
}

void SimPermissionProbes::setAutomationConsent(const QString& targetIdentifier, AutomationConsent consent) {
    QMutexLocker lock(&m_automationMutex);
    m_automation.insert(targetIdentifier, consent);
}

void SimPermissionProbes::setDefaultAutomationConsent(AutomationConsent consent) {
    QMutexLocker lock(&m_automationMutex);
    m_defaultAutomation = consent;
}

void SimPermissionProbes::setSettingsPaneMissing(SettingsPane pane, bool missing) {
    m_missingPanes.removeAll(pane);
    if (missing)
        m_missingPanes.append(pane);
}

bool SimPermissionProbes::isAccessibilityTrusted() {
    ++m_activeProbes;
    return m_accessibility;
}

bool SimPermissionProbes::requestAccessibility() {
    ++m_accessibilityRequests;
    if (m_grantsAccessibility)
        m_accessibility = true;
    return m_accessibility;
}

bool SimPermissionProbes::isScreenCaptureAllowed() {
    ++m_activeProbes;
    return m_screenCapture;
}

bool SimPermissionProbes::requestScreenCapture() {
    ++m_screenCaptureRequests;
    if (m_grantsScreenCapture)
        m_screenCapture = true;
    return m_screenCapture;
}

void SimPermissionProbes::readAuthorization(CaptureDevice which, std::function<void(DeviceAuthorization)> handler) {
    answerLater(std::move(handler), device(which).authorization);
}

void SimPermissionProbes::requestAccess(CaptureDevice which, std::function<void(bool granted)> handler) {
    Device& d = device(which);
    ++d.requests;
    // Only a device never asked prompts; afterwards the request answers with the recorded choice.
    if (d.authorization == DeviceAuthorization::notDetermined)
        d.authorization = d.grant ? DeviceAuthorization::authorized : DeviceAuthorization::denied;
    answerLater(std::move(handler), d.authorization == DeviceAuthorization::authorized);
}

void SimPermissionProbes::requestCalendarAccess(std::function<void(std::optional<QString> error)> handler) {
    ++m_calendarRequests;
    if (m_calendar == CalendarAuthorization::notDetermined)
        m_calendar = m_calendarAfter;
    answerLater(std::move(handler), m_calendarError);
}

void SimPermissionProbes::probeFullDiskAccess(std::function<void(bool granted)> handler) {
    answerLater(std::move(handler), m_fullDiskAccess);
}

AutomationConsent SimPermissionProbes::automationConsent(const QString& targetIdentifier) const {
    QMutexLocker lock(&m_automationMutex);
    return m_automation.value(targetIdentifier, m_defaultAutomation);
}

void SimPermissionProbes::resetPermission(ResettablePermission permission, const QString&, std::function<void()> done) {
    m_resets.append(permission);
    if (!m_resetFails) {
        if (permission == ResettablePermission::accessibility)
            m_accessibility = false;
        else
            m_screenCapture = false;
    }
    answerLater(std::move(done));
}

bool SimPermissionProbes::openSettings(SettingsPane pane) {
    if (m_missingPanes.contains(pane))
        return false;
    m_openedPanes.append(pane);
    return true;
}

} // namespace platform
