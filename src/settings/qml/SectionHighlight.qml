pragma ComponentBehavior: Bound

import QtQuick
import Quorvelle.Look

// The flash around a requested section: a tinted rounded frame with a soft glow. Its corner
// radius and how far it reaches beyond the section follow how the section is marked (cards: on
// the card's outline; form sections: 10 beyond, radius 10).
Item {
    id: root

    property real cornerRadius: 16
    property real padding: 0

    opacity: 0
    visible: false
    enabled: false
    Accessible.ignored: true

    // The glow: the accent at half strength, spread 14 beyond the frame.
    Repeater {
        model: 4

        Rectangle {
            required property int index

            readonly property real spread: 14 * (index + 1) / 4

            x: -spread
            y: -spread
            width: root.width + 2 * spread
            height: root.height + 2 * spread
            radius: root.cornerRadius + spread
            color: "transparent"
            border.width: 14 / 4
            border.color: Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.5 * (1 - (index + 1) / 5) / 2)
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.1)
        border.width: 2
        border.color: Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.9)
    }
}
