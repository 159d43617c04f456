import QtQuick
import QtQuick.Window
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Permissions

// One permission with its state; while it is missing, a request and the way to the settings.
Item {
    id: root

    required property PermissionRowModel model
    readonly property color stateColor: model.granted ? Look.metricGreen : Look.metricOrange
    readonly property string stateSymbol: model.granted ? "checkmark.circle.fill" : "exclamationmark.circle.fill"

    implicitWidth: 320
    implicitHeight: column.implicitHeight

    Binding {
        target: root.model
        property: "onScreen"
        value: root.visible && root.Window.window !== null && root.Window.window.visible
    }

    Component.onDestruction: {
        if (root.model)
            root.model.onScreen = false
    }

    Column {
        id: column

        width: root.width
        spacing: 8

        Item {
            width: parent.width
            height: Math.max(name.implicitHeight, icon.height)

            PermissionSymbol {
                id: icon

                anchors.verticalCenter: parent.verticalCenter
                name: root.stateSymbol
                tint: root.stateColor
            }

            Text {
                id: name

                anchors.left: icon.right
                anchors.leftMargin: 8
                anchors.right: stateText.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: root.model.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13
                color: Look.primary
            }

            Text {
                id: stateText

                objectName: "rowState"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.model.stateText
                textFormat: Text.PlainText
                font.pixelSize: 10
                color: root.stateColor
            }
        }

        Row {
            visible: !root.model.granted
            spacing: 8

            PushButton {
                objectName: "rowRequest"
                controlSize: "small"
                text: root.model.requestTitle
                onClicked: root.model.request()
            }

            PushButton {
                objectName: "rowOpenSettings"
                visible: root.model.canOpenSettings
                controlSize: "small"
                text: root.model.openSettingsTitle
                onClicked: root.model.openSettings()
            }
        }
    }
}
