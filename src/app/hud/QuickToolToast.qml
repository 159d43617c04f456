import QtQuick
import Quorvelle.Look
import Quorvelle.Hud

// A toast: a symbol, or a colour swatch in its place, beside one message.
Item {
    id: root

    required property QuickToolToastModel model
    readonly property string symbolSource: model.showsSwatch ? "" : Look.symbol(model.icon, 13, "semibold", Look.accent)
    readonly property var symbolSize: Look.symbolSize(model.icon, 13, "semibold")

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
        spacing: 8

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.model.showsSwatch
            width: 18
            height: 18
            radius: 5
            color: root.model.swatch
            border.width: 0.5
            border.color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.2)
        }

        Image {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.symbolSource !== ""
            width: root.symbolSize.width
            height: root.symbolSize.height
            source: root.symbolSource
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.model.maximumMessageWidth)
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
    }
}
