import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look
import Quorvelle.Panel

// A small bordered button with a symbol before its title: a row's permission or accessory button.
AbstractButton {
    id: root

    property string symbol
    property real textSize: 9.5

    hoverEnabled: true
    implicitWidth: content.implicitWidth + 12
    implicitHeight: Math.max(18, content.implicitHeight + 4)

    background: Rectangle {
        radius: 5
        color: root.down ? Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.14)
                         : Look.controlFill
        border.width: 0.5
        border.color: Look.border
    }

    contentItem: Item {
        Row {
            id: content

            anchors.centerIn: parent
            spacing: 4

            PanelSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: root.symbol
                pointSize: root.textSize
                weight: "semibold"
                color: Look.primary
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                textFormat: Text.PlainText
                font.pixelSize: Math.round(root.textSize)
                font.weight: Font.DemiBold
                color: Look.primary
            }
        }
    }
}
