import QtQuick
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Permissions

// Why Full Disk Access helps and how to grant it, in a full or a compact form.
Item {
    id: root

    required property FullDiskAccessNoteModel model
    readonly property bool compact: model.compact
    readonly property real inset: compact ? 9 : 11
    readonly property real rowSpacing: compact ? 7 : 8

    implicitWidth: 320
    implicitHeight: column.implicitHeight + 2 * inset

    Rectangle {
        anchors.fill: parent
        radius: root.compact ? 8 : 9
        color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, root.compact ? 0.045 : 0.05)
    }

    Column {
        id: column

        x: root.inset
        y: root.inset
        width: root.width - 2 * root.inset
        spacing: 7

        Row {
            width: parent.width
            spacing: root.rowSpacing

            PermissionSymbol {
                id: info

                y: 1
                name: "info.circle"
                pointSize: root.compact ? 10 : 11
                tint: Look.secondary
            }

            Text {
                objectName: "noteFirstLine"
                width: parent.width - info.width - parent.spacing
                text: root.model.firstLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: root.compact ? 10 : 11
                color: Look.secondary
            }
        }

        Text {
            width: parent.width
            text: root.model.hint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: root.compact ? 9 : 10
            color: Look.secondary
        }

        Row {
            spacing: root.rowSpacing

            PushButton {
                objectName: "noteGrant"
                controlSize: "small"
                text: root.model.grantTitle
                font.pixelSize: root.compact ? 10.5 : 11
                onClicked: root.model.grantAccess()
            }

            PushButton {
                objectName: "noteRelaunch"
                controlSize: "small"
                text: root.model.relaunchTitle
                font.pixelSize: root.compact ? 10.5 : 11
                onClicked: root.model.relaunch()
            }
        }
    }
}
