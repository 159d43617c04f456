import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look

// The card treatment of the menu panel's sections; inside the island, the island's card surface.
Control {
    id: root

    // Passed on to the island's card surface.
    property bool interactive: true
    // The card is drawn inside the island.
    property bool notchPresentation: false

    padding: notchPresentation ? 12 : 10

    background: Rectangle {
        radius: root.notchPresentation ? 18 : 10
        color: root.notchPresentation ? Qt.rgba(1, 1, 1, 0.08) : Look.cardFill
        border.width: root.notchPresentation ? (Look.increaseContrast ? 0.75 : 0) : 0.7
        border.color: root.notchPresentation ? Qt.rgba(1, 1, 1, 0.5) : Look.border
    }
}
