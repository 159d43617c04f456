import QtQuick
import Quorvelle.Look

// The left side of a shortcut row: an optional symbol, the title, and a secondary line with the
// context (the feature's name) and a coloured dot with the status.
Row {
    id: root

    property string title
    property string symbolName
    property string contextLabel
    property string statusText
    property bool statusIsActive

    spacing: 7

    Item {
        visible: root.symbolName !== ""
        width: 18
        height: 18

        Image {
            anchors.centerIn: parent
            width: 15
            height: 15
            fillMode: Image.PreserveAspectFit
            sourceSize: Qt.size(30, 30)
            source: root.symbolName !== "" ? Look.symbol(root.symbolName, 15, "regular", Look.accent) : ""
        }
    }

    Column {
        width: root.width - (root.symbolName !== "" ? 25 : 0)
        spacing: 2

        Text {
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: Look.primary
        }

        Row {
            visible: root.contextLabel !== "" || root.statusText !== ""
            spacing: 5

            Text {
                visible: root.contextLabel !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: root.contextLabel
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Look.secondary
            }

            Text {
                visible: root.contextLabel !== "" && root.statusText !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: "•"
                font.pixelSize: 11
                color: Look.secondary
            }

            Rectangle {
                visible: root.statusText !== ""
                anchors.verticalCenter: parent.verticalCenter
                width: 5
                height: 5
                radius: 2.5
                color: root.statusIsActive ? Look.metricGreen : Look.secondary
            }

            Text {
                visible: root.statusText !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: root.statusText
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Look.secondary
            }
        }
    }
}
