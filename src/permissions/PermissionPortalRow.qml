import QtQuick
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Permissions

// One permission of the portal: its symbol in the status colour, name and status, what it is for,
// who uses it, and the request and settings buttons.
Item {
    id: root

    // One row of PermissionsPortalModel.rows.
    required property var row
    readonly property color statusColor: row.status === "granted" ? Look.metricGreen
                                                                  : (row.status === "missing" ? Look.metricOrange
                                                                                              : Look.secondary)
    readonly property color tertiary: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.35)

    signal requestClicked
    signal openSettingsClicked

    implicitWidth: 420
    implicitHeight: Math.max(tile.height, column.implicitHeight)

    Rectangle {
        id: tile

        width: 30
        height: 30
        radius: 8
        color: Qt.rgba(root.statusColor.r, root.statusColor.g, root.statusColor.b, 0.14)

        PermissionSymbol {
            anchors.centerIn: parent
            name: root.row.symbol
            weight: "semibold"
            tint: root.statusColor
        }
    }

    Column {
        id: column

        x: tile.width + 12
        width: root.width - x
        spacing: 4

        Row {
            spacing: 8

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.row.name
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.Medium
                color: Look.primary
            }

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 6
                    height: 6
                    radius: 3
                    color: root.statusColor
                }

                Text {
                    objectName: "portalStatus"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.row.statusText
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    color: Look.secondary
                }
            }
        }

        Text {
            width: parent.width
            text: root.row.explainer
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 10
            color: Look.secondary
        }

        Text {
            width: parent.width
            text: root.row.usedByText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 10
            color: root.tertiary
        }

        Rectangle {
            width: parent.width
            height: banner.implicitHeight + 16
            visible: root.row.showsUnusedBanner
            radius: 7
            color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.05)

            Text {
                id: banner

                x: 8
                y: 8
                width: parent.width - 16
                text: root.row.unusedBanner
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 10
                color: Look.secondary
            }
        }

        Row {
            topPadding: 2
            spacing: 8

            PushButton {
                objectName: "portalRequest"
                controlSize: "small"
                visible: root.row.showsRequest
                text: root.row.requestTitle
                onClicked: root.requestClicked()
            }

            PushButton {
                objectName: "portalOpenSettings"
                visible: root.row.showsOpenSettings === true
                controlSize: "small"
                text: root.row.openSettingsTitle
                onClicked: root.openSettingsClicked()
            }
        }
    }
}
