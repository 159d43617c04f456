import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look

// The small on/off switch of panel rows; its label is only read out, not shown.
Switch {
    id: root

    property string label

    padding: 0
    spacing: 0
    text: ""
    implicitWidth: indicator.implicitWidth
    implicitHeight: indicator.implicitHeight
    Accessible.name: root.label

    indicator: Rectangle {
        implicitWidth: 28
        implicitHeight: 16
        radius: height / 2
        opacity: root.enabled ? 1 : 0.45
        color: root.checked ? Look.accent : Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.16)

        Rectangle {
            x: root.checked ? parent.width - width - 1.5 : 1.5
            y: 1.5
            width: parent.height - 3
            height: width
            radius: width / 2
            color: "white"
            border.width: 0.5
            border.color: Qt.rgba(0, 0, 0, 0.12)
        }
    }

    contentItem: Item {}
}
