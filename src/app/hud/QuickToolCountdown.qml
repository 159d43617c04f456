import QtQuick
import QtQuick.Shapes
import Quorvelle.Look
import Quorvelle.Hud

// The countdown before a capture: the seconds left inside a ring that drains.
Item {
    id: root

    required property QuickToolCountdownModel model

    implicitWidth: 106
    implicitHeight: 106

    Item {
        id: dial

        x: 12
        y: 12
        width: 82
        height: 82

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Look.regularMaterial
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.12)
        }

        Shape {
            anchors.fill: parent
            visible: root.model.progress > 0
            antialiasing: true

            ShapePath {
                strokeColor: Look.accent
                strokeWidth: 3
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap

                // From 4 % of the way round, starting at the top, for 92 % of the circle.
                PathAngleArc {
                    centerX: dial.width / 2
                    centerY: dial.height / 2
                    radiusX: dial.width / 2 - 6
                    radiusY: dial.height / 2 - 6
                    startAngle: -90 + 0.04 * 360
                    sweepAngle: 0.92 * 360 * root.model.progress
                }
            }
        }

        Text {
            anchors.centerIn: parent
            text: root.model.valueText
            textFormat: Text.PlainText
            font.pixelSize: 32
            font.bold: true
            color: Look.primary
        }
    }
}
