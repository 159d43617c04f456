import QtQuick
import QtQuick.Layouts
import Quorvelle.Look

// One search result: a page heading its group, or a matching entry under it (indented).
Item {
    id: root

    property string title
    property string symbol
    property bool isPage
    property bool selected

    signal clicked

    implicitHeight: label.implicitHeight + 8 + 4
    Accessible.role: Accessible.ListItem
    Accessible.name: title
    Accessible.selected: selected

    Rectangle {
        id: background

        anchors.fill: parent
        anchors.leftMargin: 8 + (root.isPage ? 0 : 18)
        anchors.rightMargin: 8
        anchors.topMargin: 2
        anchors.bottomMargin: 2
        radius: 6
        color: root.selected ? Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.18) : "transparent"

        RowLayout {
            id: label

            anchors.fill: parent
            anchors.leftMargin: 6
            anchors.rightMargin: 6
            anchors.topMargin: 4
            anchors.bottomMargin: 4
            spacing: 7

            Image {
                Layout.preferredWidth: 14
                Layout.preferredHeight: 14
                sourceSize: Qt.size(28, 28)
                source: Look.symbol(root.symbol, 14, "regular", root.selected ? Look.accent : Look.primary)
            }

            Text {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13
                font.weight: root.isPage ? Font.DemiBold : Font.Normal
                color: root.selected ? Look.accent : Look.primary
            }
        }
    }

    MouseArea {
        anchors.fill: background
        onClicked: root.clicked()
    }
}
