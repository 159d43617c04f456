import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Hud

// The banner of a running scrolling capture: the message, the height so far, Cancel and Finish.
Item {
    id: root

    required property ScrollingCaptureHUDModel model
    readonly property var symbolSize: Look.symbolSize(model.symbol, 13, "semibold")

    implicitWidth: row.implicitWidth + 28
    implicitHeight: row.implicitHeight + 18

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Look.regularMaterial
    }

    Row {
        id: row

        x: 14
        y: 9
        spacing: 10

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16

            BusyIndicator {
                anchors.fill: parent
                padding: 0
                palette.dark: Look.primary
                visible: root.model.isFinishing
                running: visible
            }

            Image {
                anchors.centerIn: parent
                visible: !root.model.isFinishing
                width: root.symbolSize.width
                height: root.symbolSize.height
                source: Look.symbol(root.model.symbol, 13, "semibold", Look.accent)
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1

            Text {
                width: Math.min(implicitWidth, 360)
                text: root.model.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: Look.primary
            }

            Text {
                text: root.model.heightText
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.weight: Font.Medium
                color: Look.secondary
            }
        }

        PushButton {
            controlSize: "small"
            anchors.verticalCenter: parent.verticalCenter
            text: root.model.cancelTitle
            onClicked: root.model.cancel()
        }

        PushButton {
            controlSize: "small"
            anchors.verticalCenter: parent.verticalCenter
            text: root.model.finishTitle
            prominent: true
            enabled: !root.model.isFinishing
            onClicked: root.model.finish()
        }
    }

    Shortcut {
        sequences: ["Escape"]
        onActivated: root.model.cancel()
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: !root.model.isFinishing
        onActivated: root.model.finish()
    }
}
