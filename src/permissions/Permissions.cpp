#include "permissions/Permissions.h"

#include "core/features/AppFeature.h"
#include "permissions/PermissionPollingSupport.h"
#include "platform/Platform.h"
#include "platform/core/Bundle.h"
#include "platform/core/MainQueue.h"
#include "platform/desktop/Notifications.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <algorithm>

Q_LOGGING_CATEGORY(lcPermissions, "quorvelle.permissions")

namespace {

using platform::DeviceAuthorization;

template <class State>
State fromDevice(DeviceAuthorization authorization) {
    switch (authorization) {
    case DeviceAuthorization::notDetermined:
        return State::undetermined;
    case DeviceAuthorization::restricted:
    case DeviceAuthorization::denied:
        return State::denied;
    case DeviceAuthorization::authorized:
        return State::granted;
    case DeviceAuthorization::unknown:
        break;
    }
    return State::unknown;
}

Permissions::NotificationPermissionState fromNotificationCenter(platform::Notifications::AuthorizationStatus status) {
    using Status = platform::Notifications::AuthorizationStatus;
    using State = Permissions::NotificationPermissionState;
    switch (status) {
    case Status::NotDetermined:
        return State::undetermined;
    case Status::Denied:
        return State::denied;
    case Status::Authorized:
    case Status::Provisional:
        return State::granted;
    case Status::Ephemeral:
        break;
    }
    return State::unknown;
}

} // namespace

QString Permissions::rawValue(AutomationTarget target) {
    return target == AutomationTarget::finder ? QStringLiteral("com.apple.finder") : QStringLiteral("com.apple.Terminal");
}

Permissions::Permissions(Services services, QObject* parent)
    : QObject(parent),
      m_probes(services.probes),
      m_notificationCenter(services.notifications),
      m_clock(services.clock),
      m_defaults(services.defaults),
      m_bundleIdentifier(std::move(services.bundleIdentifier)),
      m_calendarAccess(m_probes.calendarAuthorization()) {
    refresh();
    scheduleActivePermissionPolling();
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                applicationDidBecomeActive();
        });
    }
    // A feature may have been installed, removed or reconfigured.
    connect(&m_defaults, &platform::UserDefaults::valuesChanged, this, [this] { scheduleActivePermissionPolling(); });
}

Permissions::~Permissions() {
    if (m_pollTimer)
        m_clock.cancel(m_pollTimer);
}

Permissions& Permissions::shared() {
    static Permissions* instance = [] {
        platform::Platform& platform = platform::Platform::shared();
        return new Permissions({platform.permissionProbes(), platform.notifications(), platform.clock(),
                                platform.userDefaults(), platform::Bundle::main().bundleIdentifier()});
    }();
    return *instance;
}

Permissions::Needs Permissions::featureNeeds(const platform::UserDefaults& defaults) {
    const auto needed = [&defaults](AppPermission permission) {
        const QList<AppFeature> active = activeFeatures(permission, defaults);
        return std::any_of(active.begin(), active.end(),
                           [&defaults](AppFeature feature) { return monitorsPermissionChanges(feature, defaults); });
    };
    return {needed(AppPermission::accessibility), needed(AppPermission::screenRecording)};
}

void Permissions::setNeedsProvider(std::function<Needs()> provider) {
    m_needs = std::move(provider);
    scheduleActivePermissionPolling();
}

bool Permissions::keepsCalendarPrompt() const {
    if (!m_calendarRules.keepsPermissionSurface)
        return m_requestingCalendar;
    return m_calendarRules.keepsPermissionSurface(m_requestingCalendar, m_calendarPermissionResolution, m_clock.uptime());
}

void Permissions::applicationDidBecomeActive() {
    refresh();
    scheduleActivePermissionPolling();
}

void Permissions::refresh() {
    refreshActivePermissions();
    refreshNotificationPermission();
    refreshCameraPermission();
    m_calendarAccess = m_probes.calendarAuthorization();
    Q_EMIT calendarAccessChanged();
    refreshMicrophonePermission();
    QPointer<Permissions> self(this);
    m_probes.probeFullDiskAccess([self](bool granted) {
        if (self)
            self->setFullDiskAccess(granted);
    });
}

Permissions::ActiveAnswer Permissions::refreshActivePermissions() {
    const ActiveAnswer answer{m_probes.isAccessibilityTrusted(), m_probes.isScreenCaptureAllowed()};
    QPointer<Permissions> self(this);
    platform::MainQueue::post([self, answer] {
        if (!self)
            return;
        self->setAccessibility(answer.accessibility);
        self->setScreenRecording(answer.screenRecording);
        self->scheduleActivePermissionPolling();
    });
    return answer;
}

void Permissions::refreshNotificationPermission() {
    if (m_bundleIdentifier.isEmpty()) {
        setNotifications(NotificationPermissionState::unknown);
        return;
    }
    QPointer<Permissions> self(this);
    m_notificationCenter.getNotificationSettings([self](platform::Notifications::Settings settings) {
        if (self)
            self->setNotifications(fromNotificationCenter(settings.authorizationStatus));
    });
}

void Permissions::refreshCameraPermission() {
    QPointer<Permissions> self(this);
    m_probes.readAuthorization(platform::CaptureDevice::camera, [self](DeviceAuthorization authorization) {
        if (self)
            self->setCamera(fromDevice<CameraPermissionState>(authorization));
    });
}

void Permissions::refreshMicrophonePermission() {
    QPointer<Permissions> self(this);
    m_probes.readAuthorization(platform::CaptureDevice::microphone, [self](DeviceAuthorization authorization) {
        if (self)
            self->setMicrophone(fromDevice<MicrophonePermissionState>(authorization));
    });
}

void Permissions::setActivePermissionSurface(const QUuid& id, bool visible) {
    if (visible) {
        m_permissionSurfaceDemands.insert(id);
        refreshActivePermissions();
    } else {
        m_permissionSurfaceDemands.remove(id);
    }
    scheduleActivePermissionPolling();
}

void Permissions::scheduleActivePermissionPolling() {
    const Needs needs = m_needs ? m_needs() : featureNeeds(m_defaults);
    const std::optional<double> interval =
        PermissionPollingSupport::interval(int(m_permissionSurfaceDemands.size()), needs.accessibility,
                                           needs.screenRecording, m_accessibility, m_screenRecording);
    // The running timer keeps its phase.
    if (interval == m_currentPollInterval)
        return;
    m_currentPollInterval = interval;
    if (m_pollTimer) {
        m_clock.cancel(m_pollTimer);
        m_pollTimer = 0;
    }
    if (!interval)
        return;
    QPointer<Permissions> self(this);
    m_pollTimer = m_clock.schedule(
        *interval,
        [self] {
            if (self)
                self->refreshActivePermissions();
        },
        {.repeating = true, .tolerance = *interval * PermissionPollingSupport::toleranceRatio});
}

void Permissions::showGuide(PermissionKind kind) {
    if (m_showGuide)
        m_showGuide(kind);
}

void Permissions::requestAccessibility() {
    m_probes.requestAccessibility();
    // What the probe says now, not what was published before the request: a grant the published
    // flag has not caught up with must not bring up the guide.
    if (!refreshActivePermissions().accessibility)
        showGuide(PermissionKind::accessibility);
}

void Permissions::requestScreenRecording() {
    m_probes.requestScreenCapture();
    if (!refreshActivePermissions().screenRecording)
        showGuide(PermissionKind::screenRecording);
}

void Permissions::requestFullDiskAccess() {
    // There is no prompt: reading protected data makes the desktop list the application.
    m_probes.touchProtectedData();
    QPointer<Permissions> self(this);
    m_clock.schedule(fullDiskAccessSettingsDelay, [self] {
        if (self)
            self->openFullDiskAccessSettings();
    });
}

void Permissions::requestCalendar() {
    if (m_requestingCalendar)
        return;
    setRequestingCalendar(true);
    setCalendarRequestFailed(false);
    QPointer<Permissions> self(this);
    m_probes.requestCalendarAccess([self](std::optional<QString> error) {
        if (!self)
            return;
        self->m_calendarPermissionResolution = self->m_clock.uptime();
        self->setRequestingCalendar(false);
        // The store's status decides, not the answer's granted flag.
        const platform::CalendarAuthorization status = self->m_probes.calendarAuthorization();
        if (error)
            qCInfo(lcPermissions).noquote() << "calendar request:" << *error;
        const bool failed = self->m_calendarRules.requestFailed
                                ? self->m_calendarRules.requestFailed(status, error.has_value())
                                : error.has_value();
        self->setCalendarRequestFailed(failed);
        self->m_calendarAccess = status;
        Q_EMIT self->calendarAccessChanged();
    });
}

void Permissions::requestCamera() {
    QPointer<Permissions> self(this);
    m_probes.requestAccess(platform::CaptureDevice::camera, [self](bool) {
        if (self)
            self->refresh();
    });
}

void Permissions::requestMicrophone(std::function<void(bool granted)> completion) {
    QPointer<Permissions> self(this);
    m_probes.requestAccess(platform::CaptureDevice::microphone, [self, completion = std::move(completion)](bool granted) {
        if (self)
            self->setMicrophone(granted ? MicrophonePermissionState::granted : MicrophonePermissionState::denied);
        if (completion)
            completion(granted);
    });
}

void Permissions::startOver(PermissionKind kind) {
    if (kind == PermissionKind::microphone || m_bundleIdentifier.isEmpty())
        return;
    const auto permission = kind == PermissionKind::accessibility ? platform::ResettablePermission::accessibility
                                                                  : platform::ResettablePermission::screenCapture;
    QPointer<Permissions> self(this);
    // Whatever the reset did, the request follows.
    m_probes.resetPermission(permission, m_bundleIdentifier, [self, kind] {
        if (!self)
            return;
        self->refreshActivePermissions();
        if (kind == PermissionKind::accessibility) {
            self->requestAccessibility();
        } else {
            self->requestScreenRecording();
        }
    });
}

bool Permissions::canOpenSettings(platform::SettingsPane pane) const {
    return m_probes.canOpenSettings(pane) ||
           (pane == platform::SettingsPane::appManagement && m_probes.canOpenSettings(platform::SettingsPane::privacy));
}

void Permissions::openSettings(platform::SettingsPane pane) {
    if (m_probes.openSettings(pane))
        return;
    if (pane == platform::SettingsPane::appManagement)
        m_probes.openSettings(platform::SettingsPane::privacy);
}

Permissions::AutomationStatus Permissions::automationStatus(AutomationTarget target) const {
    switch (m_probes.automationConsent(rawValue(target))) {
    case platform::AutomationConsent::granted:
        return AutomationStatus::granted;
    case platform::AutomationConsent::denied:
        return AutomationStatus::denied;
    case platform::AutomationConsent::needsConsent:
        return AutomationStatus::undetermined;
    case platform::AutomationConsent::notDeterminable:
        break;
    }
    return AutomationStatus::notDeterminable;
}

void Permissions::setAccessibility(bool value) {
    if (std::exchange(m_accessibility, value) != value)
        Q_EMIT accessibilityChanged(value);
}

void Permissions::setScreenRecording(bool value) {
    if (std::exchange(m_screenRecording, value) != value)
        Q_EMIT screenRecordingChanged(value);
}

void Permissions::setFullDiskAccess(bool value) {
    if (std::exchange(m_fullDiskAccess, value) != value)
        Q_EMIT fullDiskAccessChanged(value);
}

void Permissions::setNotifications(NotificationPermissionState value) {
    if (std::exchange(m_notifications, value) != value)
        Q_EMIT notificationsChanged(value);
}

void Permissions::setCamera(CameraPermissionState value) {
    if (std::exchange(m_camera, value) != value)
        Q_EMIT cameraChanged(value);
}

void Permissions::setMicrophone(MicrophonePermissionState value) {
    if (std::exchange(m_microphone, value) != value)
        Q_EMIT microphoneChanged(value);
}

void Permissions::setRequestingCalendar(bool value) {
    if (std::exchange(m_requestingCalendar, value) != value)
        Q_EMIT requestingCalendarChanged(value);
}

void Permissions::setCalendarRequestFailed(bool value) {
    if (std::exchange(m_calendarRequestFailed, value) != value)
        Q_EMIT calendarRequestFailedChanged(value);
}
