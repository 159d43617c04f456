import QtQuick
import Quorvelle.Look
import Quorvelle.Controls

// One listening port: its number and protocol, the all-interfaces badge, the owner's name, its PID
// and address, and the buttons that end the owner. `compact` is the panel's smaller type.
Item {
    id: root

    required property var row
    required property var texts
    property bool compact: false

    signal terminateRequested(bool force)

    implicitHeight: Math.max(details.implicitHeight, actions.implicitHeight)

    SymbolIcon {
        id: icon

        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 18
        name: "network"
        pointSize: 11
        weight: "semibold"
        color: Look.accent
    }

    Column {
        id: details

        anchors.left: icon.right
        anchors.leftMargin: 8
        anchors.right: actions.visible ? actions.left : parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1

        Row {
            spacing: 6

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.row.port
                textFormat: Text.PlainText
                font.family: "monospace"
                font.pixelSize: root.compact ? 11.5 : 12
                font.weight: Font.DemiBold
                color: Look.primary
            }

            Badge {
                anchors.verticalCenter: parent.verticalCenter
                text: root.row.protocolName
                textSize: root.compact ? 8.5 : 9
                tint: Look.secondary
                washOpacity: 0.08
            }

            PortManagerAllInterfacesBadge {
                objectName: "allInterfacesBadge"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.row.allInterfaces
                label: root.texts.allInterfaces
                help: root.texts.allInterfacesHelp
                fontSize: root.compact ? 8.5 : 9
                showsLabel: !root.compact
            }
        }

        Text {
            width: details.width
            text: root.row.processName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: root.compact ? 10.5 : 11
            color: Look.primary
        }

        Text {
            width: details.width
            text: root.row.pidLine
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            maximumLineCount: 1
            font.family: "monospace"
            font.pixelSize: root.compact ? 8.5 : 9
            color: Look.tertiary
        }
    }

    Row {
        id: actions

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: root.row.showsActions
        spacing: 4

        PushButton {
            objectName: "killButton"
            anchors.verticalCenter: parent.verticalCenter
            controlSize: "mini"
            text: root.texts.kill
            enabled: root.row.actionsEnabled
            onClicked: root.terminateRequested(false)
        }

        IconButton {
            objectName: "forceKillButton"
            anchors.verticalCenter: parent.verticalCenter
            symbol: "bolt.fill"
            backdrop: "bordered"
            enabled: root.row.actionsEnabled
            Accessible.name: root.texts.forceKill
            onClicked: root.terminateRequested(true)
        }
    }
}
