pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look

// Two or more mutually exclusive choices in one small control, each taking an equal share.
Rectangle {
    id: root

    property var options: []
    property int currentIndex: 0
    property real textSize: 11

    signal activated(int index)

    implicitHeight: 22
    radius: 6
    color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, Look.dark ? 0.1 : 0.07)
    Accessible.role: Accessible.PageTabList

    Row {
        anchors.fill: parent
        anchors.margins: 2

        Repeater {
            model: root.options

            delegate: AbstractButton {
                id: choice

                required property string modelData
                required property int index

                width: (root.width - 4) / Math.max(1, root.options.length)
                height: parent.height
                checked: choice.index === root.currentIndex
                Accessible.role: Accessible.PageTab
                Accessible.name: choice.modelData
                onClicked: root.activated(choice.index)

                background: Rectangle {
                    radius: 5
                    color: choice.checked ? Look.raisedFill : "transparent"
                    border.width: choice.checked ? 0.5 : 0
                    border.color: Look.raisedBorder
                }
                contentItem: Text {
                    text: choice.modelData
                    textFormat: Text.PlainText
                    font.pixelSize: Math.round(root.textSize)
                    font.weight: Font.Medium
                    color: Look.primary
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
        }
    }
}
