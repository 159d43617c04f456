pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Settings
import Quorvelle.Permissions
import Quorvelle.KeepAwake

// Keep awake on the Energy page: the session (switch, default duration, automation and the pause
// while locked) and, under its own heading, the options (launch, right click, countdown, display
// sleep, pointer nudge, icon, battery limit, lid-closed mode and dimming).
ColumnLayout {
    id: root

    property KeepAwakeSettingsModel model: KeepAwakeSettingsModel {}
    readonly property var texts: root.model.texts

    spacing: 13

    Component.onCompleted: root.model.shown = root.visible
    onVisibleChanged: root.model.shown = root.visible

    SettingsSwitchRow {
        objectName: "sessionRow"
        Layout.fillWidth: true
        symbol: "moon.zzz.fill"
        title: root.texts.title
        caption: root.model.sessionStatus
        isOn: root.model.isActive
        onToggled: on => root.model.setActive(on)
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8

        Text {
            text: root.texts.defaultDuration
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Look.primary
        }

        GridLayout {
            id: chips

            Layout.fillWidth: true
            columns: Math.max(1, Math.floor((width + 6) / (84 + 6)))
            columnSpacing: 6
            rowSpacing: 6

            Repeater {
                model: root.model.durationChips

                delegate: ListRow {
                    id: chip

                    required property var modelData

                    objectName: "chip:" + modelData.minutes
                    radius: 8
                    Layout.fillWidth: true
                    Layout.minimumWidth: 84
                    implicitHeight: 28
                    Accessible.name: modelData.title
                    Accessible.selected: modelData.selected
                    onClicked: root.model.chooseDuration(modelData.minutes)

                    background: Rectangle {
                        radius: 8
                        color: chip.modelData.selected ? Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.12)
                                                       : Qt.rgba(Look.secondary.r, Look.secondary.g, Look.secondary.b, 0.06)
                        border.width: chip.modelData.selected ? 1 : 0
                        border.color: Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.7)
                    }
                    contentItem: Text {
                        text: chip.modelData.title
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 9
                        elide: Text.ElideRight
                        color: chip.modelData.selected ? Look.accent : Look.primary
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }

    Divider {}

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8

        Text {
            text: root.texts.automation
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Look.primary
        }

        Text {
            objectName: "automationCaption"
            Layout.fillWidth: true
            text: root.model.automationCaption
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: Look.secondary
        }

        KeepAwakeAutomationEditor {
            Layout.fillWidth: true
        }
    }

    SettingsSwitchRow {
        Layout.fillWidth: true
        symbol: "lock.fill"
        title: root.texts.pauseWhenLocked
        caption: root.texts.pauseWhenLockedCaption
        isOn: root.model.settings.keepAwakePauseWhenLocked
        onToggled: on => root.model.settings.keepAwakePauseWhenLocked = on
    }

    // The options card.
    Item {
        Layout.fillWidth: true
        implicitHeight: 8
    }

    Text {
        objectName: "optionsHeading"
        text: root.texts.options
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.weight: Font.Bold
        color: Look.primary
    }

    SettingsSwitchRow {
        Layout.fillWidth: true
        symbol: "play.circle"
        title: root.texts.autoStart
        caption: root.texts.autoStartCaption
        isOn: root.model.settings.keepAwakeAutoStart
        onToggled: on => root.model.settings.keepAwakeAutoStart = on
    }

    SettingsSwitchRow {
        Layout.fillWidth: true
        symbol: "cursorarrow.click.2"
        title: root.texts.rightClickToggle
        caption: root.texts.rightClickToggleCaption
        isOn: root.model.settings.keepAwakeRightClickToggle
        onToggled: on => root.model.settings.keepAwakeRightClickToggle = on
    }

    SettingsSwitchRow {
        Layout.fillWidth: true
        symbol: "timer"
        title: root.texts.showCountdown
        isOn: root.model.settings.showCountdownInMenuBar
        onToggled: on => root.model.settings.showCountdownInMenuBar = on
    }

    SettingsSwitchRow {
        Layout.fillWidth: true
        symbol: "display"
        title: root.texts.allowDisplaySleep
        caption: root.texts.allowDisplaySleepCaption
        isOn: root.model.settings.keepAwakeAllowDisplaySleep
        onToggled: on => root.model.settings.keepAwakeAllowDisplaySleep = on
    }

    SettingsSwitchRow {
        Layout.fillWidth: true
        symbol: "cursorarrow.motionlines"
        title: root.texts.jiggle
        caption: root.texts.jiggleCaption
        isOn: root.model.settings.keepAwakeMouseJiggleEnabled
        onToggled: on => root.model.settings.keepAwakeMouseJiggleEnabled = on
    }

    ColumnLayout {
        visible: root.model.settings.keepAwakeMouseJiggleEnabled
        Layout.fillWidth: true
        Layout.leftMargin: SettingsBlocks.textInset
        spacing: 8

        RowLayout {
            Layout.fillWidth: true

            Text {
                text: root.texts.interval
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Look.primary
            }

            Item {
                Layout.fillWidth: true
            }

            PopUpButton {
                controlSize: "small"
                label: root.texts.interval
                model: root.model.jiggleIntervalTitles
                currentIndex: root.model.jiggleIntervalIndex
                onActivated: index => root.model.jiggleIntervalIndex = index
            }
        }

        PermissionRow {
            id: permission

            visible: !permission.model.granted
            Layout.fillWidth: true
            model: PermissionRowModel {
                kind: PermissionRowModel.Accessibility
            }
        }
    }

    Divider {}

    KeepAwakeIconPicker {
        Layout.fillWidth: true
    }

    Divider {
        visible: root.model.showsBatteryRow
    }

    SettingsRow {
        visible: root.model.showsBatteryRow
        Layout.fillWidth: true
        symbol: "battery.25percent"
        title: root.texts.batteryDisableBelow
        caption: root.texts.batteryCaption

        PopUpButton {
            controlSize: "small"
            label: root.texts.batteryDisableBelow
            model: root.model.batteryTitles
            currentIndex: root.model.batteryIndex
            onActivated: index => root.model.batteryIndex = index
        }
    }

    Divider {}

    SettingsSwitchRow {
        objectName: "clamshellRow"
        Layout.fillWidth: true
        symbol: "laptopcomputer"
        title: root.texts.clamshell
        caption: root.model.clamshellCaption
        switchEnabled: root.model.clamshellEnabled
        isOn: root.model.clamshellPreferred
        onToggled: on => root.model.clamshellPreferred = on
    }

    Text {
        visible: root.model.clamshellFailed
        Layout.fillWidth: true
        Layout.leftMargin: SettingsBlocks.textInset
        text: root.texts.clamshellFailed
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 11
        color: "#E0362B"
    }

    SettingsSwitchRow {
        visible: root.model.clamshellPreferred
        Layout.fillWidth: true
        Layout.leftMargin: SettingsBlocks.textInset
        symbol: "sun.min"
        title: root.texts.dimScreen
        caption: root.texts.dimScreenCaption
        isOn: root.model.dimScreenOnLidClose
        onToggled: on => root.model.dimScreenOnLidClose = on
    }
}
