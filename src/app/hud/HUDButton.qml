import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look
import Quorvelle.Hud

// A small button of a HUD; the prominent one is filled with the accent colour.
Button {
    id: control

    property bool prominent: false

    padding: 4
    leftPadding: 10
    rightPadding: 10
    font.pixelSize: 11
    opacity: enabled ? 1 : 0.45

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: control.prominent ? "white" : Look.primary
    }

    background: Rectangle {
        implicitHeight: 22
        radius: 5
        color: control.prominent ? Qt.darker(Look.accent, control.down ? 1.2 : 1.0)
                                 : (control.down ? Look.raisedBorder : Look.controlFill)
        border.width: control.prominent ? 0 : 0.5
        border.color: Look.border
    }
}
