import QtQuick
import Quorvelle.Look

// The backdrop of the menu panel. Inside the island it is black, or clear while the island's own
// surface is glass; elsewhere the regular material under the base fill.
Item {
    id: root

    property bool notchPresentation: false
    property bool notchGlassSurface: false

    Rectangle {
        anchors.fill: parent
        visible: root.notchPresentation
        color: root.notchGlassSurface ? "transparent" : "black"
    }

    Rectangle {
        anchors.fill: parent
        visible: !root.notchPresentation
        color: Look.regularMaterial

        Rectangle {
            anchors.fill: parent
            color: Look.baseFill
        }
    }
}
