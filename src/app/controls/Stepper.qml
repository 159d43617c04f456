pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Quorvelle.Look

// A small stepper: a minus and a plus that move `value` by `stepSize` within `from` and `to`,
// repeating while held. It asks through `stepped` and shows what it is given. One stop for Tab:
// Up and Right step up, Down and Left step down. Its buttons are named after it, with "Down" and
// "Up" added.
T.Control {
    id: root

    property int value
    property int from: 0
    property int to: 100
    property int stepSize: 1
    // What the stepper changes, read out with its buttons.
    property string label

    signal stepped(int value)

    function step(direction) {
        const next = root.value + direction * root.stepSize
        if (next >= root.from && next <= root.to)
            root.stepped(next)
    }

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.SpinBox
    Accessible.name: root.label

    Keys.onUpPressed: root.step(1)
    Keys.onRightPressed: root.step(1)
    Keys.onDownPressed: root.step(-1)
    Keys.onLeftPressed: root.step(-1)

    background: Item {
        FocusRing {
            shown: root.visualFocus
            controlRadius: 4
        }
    }

    contentItem: Row {
        id: row

        spacing: 0

        Repeater {
            model: [{ "name": "Down", "glyph": "−", "direction": -1 }, { "name": "Up", "glyph": "+", "direction": 1 }]

            delegate: T.AbstractButton {
                id: half

                required property var modelData

                objectName: root.objectName + half.modelData.name
                enabled: root.enabled && root.value + half.modelData.direction * root.stepSize >= root.from
                         && root.value + half.modelData.direction * root.stepSize <= root.to
                implicitWidth: 18
                implicitHeight: 16
                focusPolicy: Qt.NoFocus
                autoRepeat: true
                Accessible.name: root.label + " " + half.modelData.glyph
                onClicked: root.step(half.modelData.direction)

                background: Rectangle {
                    radius: 4
                    color: half.down ? Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.14) : Look.controlFill
                    border.width: 0.5
                    border.color: Look.border
                }

                contentItem: Text {
                    text: half.modelData.glyph
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: half.enabled ? Look.primary : Look.secondary
                }
            }
        }
    }
}
