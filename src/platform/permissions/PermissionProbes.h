#pragma once

#include "platform/core/MainQueue.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <functional>
#include <optional>

namespace platform {

// The devices whose use a permission guards.
enum class CaptureDevice { camera, microphone };

// The desktop's answer about access to a capture device. Unknown: it answered something we cannot
// read.
enum class DeviceAuthorization { notDetermined, restricted, denied, authorized, unknown };

// Access to the user's calendars. The numbers are the ones logs show.
enum class CalendarAuthorization { notDetermined = 0, restricted = 1, denied = 2, fullAccess = 3, writeOnly = 4 };

// Whether this application may drive another one (by its identifier) without asking the user.
enum class AutomationConsent { granted, denied, needsConsent, notDeterminable };

// The permissions whose record the desktop can forget, so that they are asked afresh.
enum class ResettablePermission { accessibility, screenCapture };

// Places in the desktop's settings where the user grants or revokes a permission. `privacy` is the
// general privacy page, the fallback of the others.
enum class SettingsPane {
    accessibility,
    screenCapture,
    allFiles,
    filesAndFolders,
    calendars,
    camera,
    microphone,
    automation,
    audioCapture,
    notifications,
    appManagement,
    privacy,
};

// The privacy permissions the application's features depend on, as this desktop has them: probes
// that do not ask the user, requests that may, the record the desktop keeps, and its settings.
// Notification permission belongs to the notification centre (Notifications).
//
// What each permission means on Linux:
// - Accessibility (synthesizing input, reading other windows): trusted on an X11 display whose
//   server has the XTEST and RECORD extensions; there is nothing to ask for.
// - Screen capture: allowed on an X11 display, where any client may read the screen.
// - Camera: through the desktop portal's camera interface where a portal runs; without one the
//   desktop guards the camera with nothing beyond its device files, so access is authorized.
// - Microphone: the sound server has no per-application permission: always authorized.
// - Calendars, automation of other applications and full disk access have no counterpart on this
//   desktop. LinuxPermissionProbes answers them as the simulation does (SimPermissionProbes), set to
//   what holds here: full calendar access, automation granted, full disk access granted.
//
// Synchronous calls are cheap enough to poll. Answers given to handlers arrive on the thread this
// object lives on (the main thread for the instance the Platform makes), exactly once, now or later.
class PermissionProbes : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isAccessibilityTrusted() = 0;
    // Asks where the desktop has a prompt; whether the process is trusted now.
    virtual bool requestAccessibility() = 0;
    virtual bool isScreenCaptureAllowed() = 0;
    // Asks where the desktop has a prompt; whether capture is allowed now.
    virtual bool requestScreenCapture() = 0;

    virtual void readAuthorization(CaptureDevice device, std::function<void(DeviceAuthorization)> handler) = 0;
    // Asks the user where the desktop does; `handler` gets whether access was granted.
    virtual void requestAccess(CaptureDevice device, std::function<void(bool granted)> handler) = 0;

    virtual CalendarAuthorization calendarAuthorization() = 0;
    // Asks for full access to events; `handler` gets the error of a request that went wrong.
    virtual void requestCalendarAccess(std::function<void(std::optional<QString> error)> handler) = 0;

    // Whether the application can read every file of the user. Runs off the calling thread.
    virtual void probeFullDiskAccess(std::function<void(bool granted)> handler) = 0;
    // Tries to read protected data, ignoring the outcome, so that the desktop lists the application
    // where the user grants full disk access. Runs off the calling thread.
    virtual void touchProtectedData() = 0;

    // Any thread; never asks the user.
    virtual AutomationConsent automationConsent(const QString& targetIdentifier) const = 0;

    // Makes the desktop forget its record of the application `bundleIdentifier` for `permission`;
    // `done` runs when that has finished, whatever the outcome.
    virtual void resetPermission(ResettablePermission permission, const QString& bundleIdentifier,
                                 std::function<void()> done) = 0;

    // Opens the desktop's settings on `pane`; false when this desktop has no such place.
    virtual bool openSettings(SettingsPane pane) = 0;
    // Whether this desktop has a settings page for `pane` that openSettings() can open.
    virtual bool canOpenSettings(SettingsPane pane) const = 0;

protected:
    // Hands `args` to `handler` on a later turn of the main queue, as the desktop's answers come;
    // nothing once this object is gone.
    template <class Handler, class... Args>
    void answerLater(Handler handler, Args... args) {
        MainQueue::post([self = QPointer<PermissionProbes>(this), handler = std::move(handler), args...] {
            if (self && handler)
                handler(args...);
        });
    }
};

// Names for logs ("camera", "screenCapture").
QString toString(CaptureDevice device);
QString toString(SettingsPane pane);

} // namespace platform
