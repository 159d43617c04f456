import QtQuick
import QtQuick.Shapes
import Quorvelle.Look

// The brand mark in white on the brand gradient, in a rounded square `size` wide.
Item {
    id: root

    property real size: 64
    readonly property real radius: size * 0.26

    implicitWidth: size
    implicitHeight: size

    Shape {
        anchors.fill: parent
        antialiasing: true

        ShapePath {
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: root.size
                y2: root.size

                GradientStop { position: 0; color: Look.spaceGradientStart }
                GradientStop { position: 0.5; color: Look.spaceGradientMiddle }
                GradientStop { position: 1; color: Look.spaceGradientEnd }
            }

            startX: root.radius
            startY: 0
            PathLine { x: root.size - root.radius; y: 0 }
            PathArc { x: root.size; y: root.radius; radiusX: root.radius; radiusY: root.radius }
            PathLine { x: root.size; y: root.size - root.radius }
            PathArc { x: root.size - root.radius; y: root.size; radiusX: root.radius; radiusY: root.radius }
            PathLine { x: root.radius; y: root.size }
            PathArc { x: 0; y: root.size - root.radius; radiusX: root.radius; radiusY: root.radius }
            PathLine { x: 0; y: root.radius }
            PathArc { x: root.radius; y: 0; radiusX: root.radius; radiusY: root.radius }
        }
    }

    BrandMark {
        anchors.centerIn: parent
        markWidth: root.size * 0.8
        tint: "white"
    }
}
