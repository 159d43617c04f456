import QtQuick
import Quorvelle.Look

// How much of a set is installed: a thin bar in the accent colour. The model gives the value
// already kept within the total and a total of at least one.
Item {
    id: root

    property real value: 0
    property real total: 1
    property bool small: false

    implicitWidth: 120
    implicitHeight: small ? 4 : 6
    Accessible.role: Accessible.ProgressBar

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, Look.dark ? 0.14 : 0.1)
    }

    Rectangle {
        objectName: "shareFill"
        width: parent.width * root.value / root.total
        height: parent.height
        radius: height / 2
        color: Look.accent
    }
}
