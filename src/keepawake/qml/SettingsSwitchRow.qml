import QtQuick
import Quorvelle.Controls
import Quorvelle.Settings

// A settings row with a switch as its control; the switch is labelled with the row's title.
SettingsRow {
    id: root

    property bool isOn: false
    property bool switchEnabled: true

    signal toggled(bool on)

    ToggleSwitch {
        objectName: "switch:" + root.symbol
        enabled: root.switchEnabled
        checked: root.isOn
        label: root.title
        onToggled: {
            root.toggled(checked)
            checked = Qt.binding(() => root.isOn)
        }
    }
}
