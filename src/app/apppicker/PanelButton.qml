import QtQuick
import QtQuick.Controls.Basic

// A push button at a given control height, with an optional symbol before its title.
Button {
    id: control

    property int controlHeight: 24
    property string symbol: ""

    topPadding: 2
    bottomPadding: 2
    leftPadding: 9
    rightPadding: 9
    spacing: 4
    icon.source: symbol === "" ? "" : "image://quorvelle-apps/symbol/" + symbol + "?color=" + encodeURIComponent(palette.buttonText.toString())
    icon.width: Math.round(font.pixelSize * 0.85)
    icon.height: Math.round(font.pixelSize * 0.85)
    icon.color: "transparent"

    SystemPalette {
        id: palette
    }

    background: Rectangle {
        implicitHeight: control.controlHeight
        radius: 5
        color: control.down ? Qt.darker(palette.button, 1.1) : palette.button
        border.width: 1
        border.color: Qt.rgba(palette.windowText.r, palette.windowText.g, palette.windowText.b, 0.18)
    }
}
