import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Shortcuts
import Quorvelle.Scratchpad

// The scratchpad on the quick-tools page: open it now, how long an unused pad keeps its text,
// closing on an outside click, the pad's background, and its global shortcut.
ColumnLayout {
    id: root

    property ScratchpadSettingsModel model: ScratchpadSettingsModel {}
    readonly property var texts: root.model.texts

    spacing: 10

    PushButton {
        objectName: "openScratchpad"
        symbol: "note.text"
        text: root.texts.openButton
        onClicked: root.model.open()
    }

    Text {
        Layout.fillWidth: true
        text: root.texts.panelCaption
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 11
        color: Look.secondary
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        Text {
            Layout.fillWidth: true
            text: root.texts.retentionTitle
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Look.primary
        }

        PopUpButton {
            objectName: "retentionPicker"
            label: root.texts.retentionTitle
            model: root.model.retentionOptions
            currentIndex: root.model.retentionIndex
            onActivated: index => root.model.retentionIndex = index
        }
    }

    Text {
        Layout.fillWidth: true
        text: root.texts.retentionCaption
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 11
        color: Look.secondary
    }

    SwitchRow {
        objectName: "closeOnClickOutside"
        Layout.fillWidth: true
        text: root.texts.closeOnClickOutside
        checked: root.model.closeOnClickOutside
        onToggled: {
            root.model.closeOnClickOutside = checked
            checked = Qt.binding(() => root.model.closeOnClickOutside)
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 6

        Text {
            text: root.texts.backgroundOpacity
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Look.primary
        }

        ValueSlider {
            objectName: "opacitySlider"
            Layout.fillWidth: true
            label: root.texts.backgroundOpacity
            from: 0
            to: 1
            stepSize: 0.05
            value: root.model.backgroundOpacity
            onMoved: root.model.backgroundOpacity = value
        }

        RowLayout {
            Layout.fillWidth: true

            Text {
                text: root.texts.backgroundTranslucent
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Look.secondary
            }

            Item {
                Layout.fillWidth: true
            }

            Text {
                text: root.texts.backgroundOpaque
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Look.secondary
            }
        }
    }

    ToolShortcutRowsModel {
        id: shortcut

        role: "scratchpadShortcut"
        enabledKey: "scratchpadShortcutEnabled"
        registrationFailed: root.model.shortcutRegistrationFailed
        onSyncRequested: root.model.syncShortcut()
    }

    SwitchRow {
        objectName: "shortcutSwitch"
        Layout.fillWidth: true
        text: shortcut.shortcutTitle
        checked: shortcut.shortcutEnabled
        onToggled: shortcut.shortcutEnabled = checked
    }

    ShortcutPreferenceRow {
        Layout.fillWidth: true
        row: shortcut.row
    }

    Text {
        objectName: "shortcutWarning"
        visible: text !== ""
        Layout.fillWidth: true
        text: shortcut.warning
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 11
        color: Look.metricOrange
    }
}
