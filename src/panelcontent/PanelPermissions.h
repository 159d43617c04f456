#pragma once

#include <QtCore/QObject>
#include <functional>

// The privacy permissions that the panel's rows read and ask for. shared() reads the application's
// permission service; tests put their own functions in.
struct PanelPermissions {
    std::function<bool()> accessibility;
    std::function<bool()> screenRecording;
    std::function<bool()> cameraDenied;
    // Asks for Accessibility, then opens its settings.
    std::function<void()> accessibilityAction;
    std::function<void()> requestScreenRecording;
    // Asks for screen recording, then opens its settings.
    std::function<void()> screenRecordingAction;
    std::function<void()> openCameraSettings;
    std::function<void()> openAutomationSettings;
    // Calls `changed` (while `context` lives) whenever one of the permissions changes.
    std::function<void(QObject* context, std::function<void()> changed)> observe;

    static PanelPermissions shared();
};
