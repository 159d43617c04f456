#include "panelcontent/PanelPermissions.h"

#include "permissions/Permissions.h"

PanelPermissions PanelPermissions::shared() {
    PanelPermissions p;
    p.accessibility = [] { return Permissions::shared().accessibility(); };
    p.screenRecording = [] { return Permissions::shared().screenRecording(); };
    p.cameraDenied = [] { return Permissions::shared().camera() == Permissions::CameraPermissionState::denied; };
    p.accessibilityAction = [] {
        Permissions::shared().requestAccessibility();
        Permissions::shared().openAccessibilitySettings();
    };
    p.requestScreenRecording = [] { Permissions::shared().requestScreenRecording(); };
    p.screenRecordingAction = [] {
        Permissions::shared().requestScreenRecording();
        Permissions::shared().openScreenRecordingSettings();
    };
    p.openCameraSettings = [] { Permissions::shared().openCameraSettings(); };
    p.openAutomationSettings = [] { Permissions::shared().openAutomationSettings(); };
    p.observe = [](QObject* context, std::function<void()> changed) {
        Permissions& permissions = Permissions::shared();
        QObject::connect(&permissions, &Permissions::accessibilityChanged, context, changed);
        QObject::connect(&permissions, &Permissions::screenRecordingChanged, context, changed);
        QObject::connect(&permissions, &Permissions::cameraChanged, context, changed);
    };
    return p;
}
