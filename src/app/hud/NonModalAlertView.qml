pragma ComponentBehavior: Bound

import QtQuick
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Hud

// An alert's window content: the message, the informative text and the buttons, the first of them
// (the default, also on Return) at the right.
Item {
    id: root

    required property NonModalAlert model

    implicitWidth: 300
    implicitHeight: column.implicitHeight + 40

    Rectangle {
        anchors.fill: parent
        color: Look.windowBackground
    }

    Column {
        id: column

        x: 20
        y: 20
        width: root.width - 40
        spacing: 10

        BrandMark {
            markWidth: 40
            tint: Look.primary
        }

        Text {
            width: parent.width
            text: root.model.messageText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            font.bold: true
            color: Look.primary
        }

        Text {
            width: parent.width
            visible: text !== ""
            text: root.model.informativeText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: Look.primary
        }

        Item {
            width: parent.width
            height: 4
        }

        Row {
            anchors.right: parent.right
            spacing: 8

            Repeater {
                model: root.model.buttons

                PushButton {
                    id: button

                    required property var modelData

                    objectName: "alertButton" + modelData.index
                    controlSize: "small"
                    text: modelData.title
                    prominent: modelData.isDefault
                    onClicked: root.model.respond(button.modelData.index)
                }
            }
        }
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        onActivated: root.model.respond(0)
    }
}
