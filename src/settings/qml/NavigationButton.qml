import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look

// A back or forward button of the settings window's bar: its symbol, its title as tooltip and
// accessible name.
AbstractButton {
    id: root

    property string symbol
    property string title

    implicitWidth: 30
    implicitHeight: 26
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    Accessible.name: title
    ToolTip.visible: hovered && title !== ""
    ToolTip.text: title
    ToolTip.delay: 600

    background: Rectangle {
        radius: 6
        color: root.pressed ? Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.14)
                            : root.hovered && root.enabled ? Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.07)
                                                           : "transparent"
    }

    contentItem: Item {
        Image {
            anchors.centerIn: parent
            source: Look.symbol(root.symbol, 14, "semibold", root.enabled ? Look.primary : Look.secondary)
            sourceSize: Qt.size(28, 28)
            width: 14
            height: 14
            opacity: root.enabled ? 1 : 0.45
        }
    }
}
