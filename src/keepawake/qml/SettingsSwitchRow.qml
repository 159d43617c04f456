import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Settings

// A settings row with a switch as its control; the switch is labelled with the row's title.
SettingsRow {
    id: root

    property bool isOn: false
    property bool switchEnabled: true

    signal toggled(bool on)

    Switch {
        objectName: "switch:" + root.symbol
        padding: 0
        enabled: root.switchEnabled
        checked: root.isOn
        Accessible.name: root.title
        onToggled: {
            root.toggled(checked)
            checked = Qt.binding(() => root.isOn)
        }
    }
}
