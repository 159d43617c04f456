import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look
import Quorvelle.Panel

// The grip of a reorderable row; the whole row is what drags.
Item {
    implicitWidth: 16
    implicitHeight: 22

    PanelSymbol {
        anchors.centerIn: parent
        name: "line.3.horizontal"
        pointSize: 11
        weight: "semibold"
        color: PanelLook.tertiary
    }

    HoverHandler {
        id: hover
    }

    ToolTip.visible: hover.hovered
    ToolTip.delay: 600
    ToolTip.text: PanelTexts.dragHint
}
