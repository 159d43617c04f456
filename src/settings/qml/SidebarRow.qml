import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look

// One page or section in the sidebar: its symbol and title; the row of the router's place is
// highlighted.
Item {
    id: root

    property string title
    property string symbol
    property bool selected

    signal clicked

    implicitHeight: 28
    Accessible.role: Accessible.ListItem
    Accessible.name: title
    Accessible.selected: selected

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        radius: 6
        color: root.selected ? Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.22)
                             : mouse.containsMouse ? Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.05)
                                                   : "transparent"
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 14
        spacing: 9

        Item {
            Layout.preferredWidth: 18
            Layout.preferredHeight: 18

            Image {
                anchors.centerIn: parent
                width: 15
                height: 15
                sourceSize: Qt.size(30, 30)
                source: Look.symbol(root.symbol, 15, "regular", root.selected ? Look.primary : Look.accent)
            }
        }

        Text {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            color: Look.primary
        }
    }

    MouseArea {
        id: mouse

        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
        ToolTip.visible: containsMouse && root.title !== ""
        ToolTip.text: root.title
        ToolTip.delay: 900
    }
}
