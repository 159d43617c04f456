import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls

// One setting line: an icon tile, the title with an optional badge and caption, and a control
// at the trailing edge. Without a symbol the tile shows the application's own mark on black.
Item {
    id: root

    property string symbol
    property string title
    property string badge
    property string caption
    default property alias accessory: accessoryHolder.data

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    TextMetrics {
        id: titleMetrics

        font.pixelSize: 13
        text: root.title
    }

    RowLayout {
        id: row

        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 12

        Rectangle {
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            Layout.alignment: Qt.AlignVCenter
            radius: 7
            antialiasing: true
            color: root.symbol !== "" ? Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.12) : Qt.rgba(0, 0, 0, 0.82)

            Image {
                anchors.centerIn: parent
                width: root.symbol !== "" ? 14 : 17
                height: root.symbol !== "" ? 14 : 13
                fillMode: Image.PreserveAspectFit
                sourceSize: Qt.size(34, 34)
                source: root.symbol !== "" ? Look.symbol(root.symbol, 14, "semibold", Look.accent)
                                           : Look.symbol("circle.fill", 13, "regular", "white")
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2

            RowLayout {
                Layout.fillWidth: true
                spacing: 6

                Text {
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(titleMetrics.advanceWidth) + 1
                    text: root.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: Look.primary
                }

                Badge {
                    visible: root.badge !== ""
                    text: root.badge
                    filled: true
                    textSize: 8
                    verticalPadding: 1
                    Accessible.ignored: true
                }

                Item {
                    Layout.fillWidth: true
                }
            }

            Text {
                Layout.fillWidth: true
                visible: root.caption !== ""
                text: root.caption
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 11
                color: Look.secondary
            }
        }

        Item {
            Layout.minimumWidth: 12
            Layout.preferredWidth: 12
        }

        Item {
            id: accessoryHolder

            Layout.alignment: Qt.AlignVCenter
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
}
