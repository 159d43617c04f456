import QtQuick
import Quorvelle.Look

// A card of the Support page: an icon in a 38-point tile beside a column, on the control
// background with a thin separator rim, at most 510 wide.
Item {
    id: root

    default property alias content: body.data
    property alias icon: iconHolder.data

    implicitWidth: 510
    implicitHeight: Math.max(38, body.childrenRect.height) + 32

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Look.controlFill
        border.width: 1
        border.color: Look.border
    }

    Item {
        id: iconHolder

        x: 16
        y: 16
        width: 38
        height: 38
    }

    Item {
        id: body

        x: 16 + 38 + 14
        y: 16
        width: root.width - x - 16
        height: childrenRect.height
    }
}
