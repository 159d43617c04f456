import QtQuick
import Quorvelle.Look

// The header of the wizard's choice and permissions pages: a symbol on the brand gradient, a title
// and an explanation.
Column {
    id: root

    property string icon
    property string title
    property string subtitle

    topPadding: 30
    spacing: 10

    SpaceTile {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 56
        height: 56
        radius: 14
        symbol: root.icon
        symbolSize: 24
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: 19
        font.weight: Font.Bold
        color: Look.primary
    }

    Text {
        x: 48
        width: root.width - 96
        text: root.subtitle
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 12
        color: Look.secondary
    }
}
