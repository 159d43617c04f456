pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look

// A row of mutually exclusive choices drawn as one control.
Rectangle {
    id: root

    property var options: []
    property int currentIndex: -1

    signal activated(int index)

    implicitWidth: row.implicitWidth + 4
    implicitHeight: 24
    radius: 7
    color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, Look.dark ? 0.1 : 0.07)
    Accessible.role: Accessible.PageTabList

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 0

        Repeater {
            model: root.options

            delegate: AbstractButton {
                id: choice

                required property var modelData
                required property int index

                implicitWidth: implicitContentWidth + 20
                implicitHeight: 20
                focusPolicy: Qt.TabFocus
                checkable: true
                checked: index === root.currentIndex
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData
                onClicked: root.activated(index)

                background: Rectangle {
                    radius: 5
                    color: choice.checked ? (Look.dark ? Qt.rgba(1, 1, 1, 0.2) : "white") : "transparent"
                }

                contentItem: Text {
                    text: choice.modelData
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 12
                    color: Look.primary
                }
            }
        }
    }
}
