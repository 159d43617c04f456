import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look

// A rounded push button of the settings: its title on a raised face with a thin rim.
Button {
    id: root

    property bool emphasized

    implicitHeight: 24
    leftPadding: 10
    rightPadding: 10
    topPadding: 3
    bottomPadding: 3
    font.pixelSize: 13
    hoverEnabled: true
    Accessible.name: text

    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: root.emphasized ? "white" : Look.primary
        opacity: root.enabled ? 1 : 0.4
    }

    background: Rectangle {
        radius: 6
        antialiasing: true
        color: root.emphasized ? Qt.darker(Look.accent, root.pressed ? 1.15 : 1)
                               : root.pressed ? Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.12)
                                              : Look.raisedFill
        border.width: root.emphasized ? 0 : 1
        border.color: root.activeFocus ? Look.accent : Look.raisedBorder
        opacity: root.enabled ? 1 : 0.6
    }
}
