import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls

// One listening port: its number and protocol, the all-interfaces badge, the owner's name, its PID
// and address, and the buttons that end the owner. `compact` is the panel's smaller type.
RowLayout {
    id: root

    required property var row
    required property var texts
    property bool compact: false

    signal terminateRequested(bool force)

    spacing: 8

    SymbolIcon {
        Layout.preferredWidth: 18
        name: "network"
        pointSize: 11
        weight: "semibold"
        color: Look.accent
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 1

        RowLayout {
            spacing: 6

            Text {
                text: root.row.port
                textFormat: Text.PlainText
                font.family: "monospace"
                font.pixelSize: root.compact ? 11.5 : 12
                font.weight: Font.DemiBold
                color: Look.primary
            }

            Badge {
                text: root.row.protocolName
                textSize: root.compact ? 8.5 : 9
                tint: Look.secondary
                washOpacity: 0.08
            }

            PortManagerAllInterfacesBadge {
                objectName: "allInterfacesBadge"
                visible: root.row.allInterfaces
                label: root.texts.allInterfaces
                help: root.texts.allInterfacesHelp
                fontSize: root.compact ? 8.5 : 9
                showsLabel: !root.compact
            }
        }

        Text {
            Layout.fillWidth: true
            text: root.row.processName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: root.compact ? 10.5 : 11
            color: Look.primary
        }

        Text {
            Layout.fillWidth: true
            text: root.row.pidLine
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            maximumLineCount: 1
            font.family: "monospace"
            font.pixelSize: root.compact ? 8.5 : 9
            color: Look.tertiary
        }
    }

    RowLayout {
        visible: root.row.showsActions
        spacing: 4

        PushButton {
            objectName: "killButton"
            controlSize: "mini"
            text: root.texts.kill
            enabled: root.row.actionsEnabled
            onClicked: root.terminateRequested(false)
        }

        IconButton {
            objectName: "forceKillButton"
            symbol: "bolt.fill"
            backdrop: "bordered"
            enabled: root.row.actionsEnabled
            Accessible.name: root.texts.forceKill
            onClicked: root.terminateRequested(true)
        }
    }
}
