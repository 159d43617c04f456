import QtQuick
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Settings
import Quorvelle.Shortcuts

// The shortcut block of one capture tool: the switch of its own shortcut, the shortcut row, the
// capture-menu switch and the warning of a refused hot key. The owner gives the tool's keys and
// its hot key's state, and re-registers on syncRequested().
Column {
    id: root

    property alias role: model.role
    property alias enabledKey: model.enabledKey
    property alias captureMenuKey: model.captureMenuKey
    property alias registrationFailed: model.registrationFailed

    signal syncRequested

    spacing: 10

    ToolShortcutRowsModel {
        id: model

        onSyncRequested: root.syncRequested()
    }

    SwitchRow {
        objectName: "toolShortcutSwitch"
        width: root.width
        text: model.shortcutTitle
        checked: model.shortcutEnabled
        onToggled: model.shortcutEnabled = checked
    }

    ShortcutPreferenceRow {
        width: root.width
        row: model.row
    }

    SwitchRow {
        objectName: "captureMenuSwitch"
        width: root.width
        enabled: model.shortcutEnabled
        opacity: enabled ? 1 : 0.5
        text: model.captureMenuTitle
        checked: model.showsCaptureMenu
        onToggled: model.showsCaptureMenu = checked
    }

    Text {
        visible: text !== ""
        width: root.width
        text: model.warning
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 11
        color: Look.metricOrange
    }
}
