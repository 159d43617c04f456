#pragma once

#include "platform/permissions/PermissionProbes.h"
#include "platform/permissions/SimPermissionProbes.h"

#include <QtCore/QStringList>
#include <QtDBus/QDBusConnection>

namespace platform {

// The permissions of this Linux desktop (see PermissionProbes for what each one means here).
//
// X11: a connection of its own to the display, so the answer does not depend on how Qt draws; once
// the server has answered, its extensions are known for the life of the process. Camera: the
// desktop portal's camera interface and the portal's permission store, asked without blocking; the
// answer to this run's own request counts where the store keeps none (the portal does not record
// what it grants an application outside a sandbox). Settings: the desktop's own settings program
// where this desktop has the page, started detached.
class LinuxPermissionProbes final : public PermissionProbes {
    Q_OBJECT
public:
    struct Setup {
        // The X display; empty: $DISPLAY.
        QString display;
        // The session bus, where the desktop portal runs.
        QDBusConnection bus = QDBusConnection::sessionBus();
        // The application's identifier in the portal's permission store; empty outside a sandbox.
        QString portalApplicationID;
        // The desktops this session belongs to; empty: $XDG_CURRENT_DESKTOP.
        QStringList desktops;
    };

    static inline const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
    static inline const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
    static inline const QString cameraInterface = QStringLiteral("org.freedesktop.portal.Camera");
    static inline const QString storeService = QStringLiteral("org.freedesktop.impl.portal.PermissionStore");
    static inline const QString storePath = QStringLiteral("/org/freedesktop/impl/portal/PermissionStore");

    explicit LinuxPermissionProbes(QObject* parent = nullptr);
    explicit LinuxPermissionProbes(Setup setup, QObject* parent = nullptr);
    ~LinuxPermissionProbes() override;

    bool isAccessibilityTrusted() override;
    bool requestAccessibility() override { return isAccessibilityTrusted(); }
    bool isScreenCaptureAllowed() override;
    bool requestScreenCapture() override { return isScreenCaptureAllowed(); }
    void readAuthorization(CaptureDevice device, std::function<void(DeviceAuthorization)> handler) override;
    void requestAccess(CaptureDevice device, std::function<void(bool granted)> handler) override;
    CalendarAuthorization calendarAuthorization() override { return m_withoutCounterpart.calendarAuthorization(); }
    void requestCalendarAccess(std::function<void(std::optional<QString> error)> handler) override;
    void probeFullDiskAccess(std::function<void(bool granted)> handler) override;
    void touchProtectedData() override {}
    AutomationConsent automationConsent(const QString& targetIdentifier) const override;
    void resetPermission(ResettablePermission permission, const QString& bundleIdentifier,
                         std::function<void()> done) override;
    bool openSettings(SettingsPane pane) override;
    bool canOpenSettings(SettingsPane pane) const override;

    // The settings program and its arguments for `pane` on `desktops`; nothing where none is known.
    static std::optional<QStringList> settingsCommand(const QStringList& desktops, SettingsPane pane);

private:
    struct X11Answer {
        bool connected = false;
        bool xtest = false;
        bool record = false;
    };
    X11Answer x11();
    void readStoredCameraPermission(std::function<void(DeviceAuthorization)> handler);
    void askPortalForCamera(std::function<void(bool granted)> handler);

    Setup m_setup;
    std::optional<X11Answer> m_x11;
    // The answer to this run's camera request, where the portal's store has none.
    std::optional<DeviceAuthorization> m_cameraAnswer;
    quint64 m_requestCounter = 0;
    // Calendars, automation and full disk access: no counterpart here.
    SimPermissionProbes m_withoutCounterpart;
};

} // namespace platform
