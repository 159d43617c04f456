import QtQuick
import QtQuick.Layouts
import Quorvelle.Panel

// A short section: two on/off rows without edit mode.
PanelSection {
    id: section

    property bool notchPresentation: false
    property bool darkMode: false
    property bool micMuted: true

    sectionId: "toggles"
    title: "Quick toggles"

    PanelToggleRow {
        objectName: "darkModeRow"
        Layout.fillWidth: true
        title: "Dark mode"
        caption: "Switches the desktop between light and dark."
        systemImage: "moon.zzz.fill"
        isOn: section.darkMode
        onToggled: on => section.darkMode = on
    }

    PanelToggleRow {
        Layout.fillWidth: true
        title: "Microphone"
        caption: "Mutes every microphone."
        systemImage: "power"
        isOn: section.micMuted
        needsAttention: true
        hasPermissionAction: true
        permissionButtonTitle: "Grant access"
        onToggled: on => section.micMuted = on
    }
}
