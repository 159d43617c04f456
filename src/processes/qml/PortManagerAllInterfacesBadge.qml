import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look
import Quorvelle.Controls

// The badge of a port open on every network interface: a globe in the orange accent and, where
// there is room, the words; the explanation as its tooltip and accessible hint.
Rectangle {
    id: root

    property string label
    property string help
    property real fontSize: 9
    property bool showsLabel: true
    readonly property color tint: Look.metricOrange

    implicitWidth: row.implicitWidth + 8
    implicitHeight: row.implicitHeight + 3
    radius: height / 2
    color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.14)

    Accessible.role: Accessible.StaticText
    Accessible.name: root.label
    Accessible.description: root.help

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 2.5

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "globe"
            pointSize: root.fontSize
            weight: "bold"
            color: root.tint
        }

        Text {
            visible: root.showsLabel
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            font.pixelSize: root.fontSize
            font.bold: true
            color: root.tint
        }
    }

    HoverHandler {
        id: hover
    }

    ToolTip.visible: hover.hovered
    ToolTip.text: root.help
    ToolTip.delay: 500
}
