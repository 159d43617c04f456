import QtQuick
import QtQuick.Layouts
import Quorvelle.Settings
import Quorvelle.BluetoothSleep
import Quorvelle.KeepAwake

// Bluetooth off during sleep on the Energy page: the switch, and while it is on whether Bluetooth
// comes back at wake; a machine without a controller gets one row that says so.
ColumnLayout {
    id: root

    property BluetoothSleepSettingsModel model: BluetoothSleepSettingsModel {}
    readonly property var texts: root.model.texts

    spacing: 13

    SettingsRow {
        visible: !root.model.isSupported
        Layout.fillWidth: true
        symbol: "dot.radiowaves.left.and.right"
        title: root.texts.pageTitle
        caption: root.texts.unsupported
    }

    SettingsSwitchRow {
        objectName: "bluetoothSleepRow"
        visible: root.model.isSupported
        Layout.fillWidth: true
        symbol: "dot.radiowaves.left.and.right"
        title: root.texts.enable
        caption: root.texts.enableCaption
        isOn: root.model.enabled
        onToggled: on => root.model.enabled = on
    }

    SettingsSwitchRow {
        visible: root.model.isSupported && root.model.enabled
        Layout.fillWidth: true
        symbol: "arrow.counterclockwise"
        title: root.texts.restore
        caption: root.texts.restoreCaption
        isOn: root.model.settings.bluetoothSleepRestoreOnWake
        onToggled: on => root.model.settings.bluetoothSleepRestoreOnWake = on
    }
}
