import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Panel

// The key-debounce window under its row: its name, the window in milliseconds, and a small stepper
// that moves it by a step within its range.
RowLayout {
    id: root

    property string label
    property string valueText
    property int value
    property int from
    property int to
    property int step: 1

    signal stepped(int value)

    spacing: 6

    Text {
        text: root.label
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: Font.Medium
        color: Look.secondary
    }

    Item {
        Layout.fillWidth: true
    }

    Text {
        objectName: "debounceValue"
        text: root.valueText
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: Font.Medium
        color: Look.secondary
    }

    Row {
        spacing: 0

        Repeater {
            model: [{ "name": "debounceDown", "glyph": "−", "step": -root.step }, { "name": "debounceUp", "glyph": "+", "step": root.step }]

            delegate: AbstractButton {
                required property var modelData

                objectName: modelData.name
                enabled: root.value + modelData.step >= root.from && root.value + modelData.step <= root.to
                implicitWidth: 18
                implicitHeight: 16
                autoRepeat: true
                Accessible.name: root.label + " " + modelData.glyph
                onClicked: root.stepped(root.value + modelData.step)

                background: Rectangle {
                    radius: 4
                    color: parent.down ? Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.14) : Look.controlFill
                    border.width: 0.5
                    border.color: Look.border
                }

                contentItem: Text {
                    text: parent.modelData.glyph
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: parent.enabled ? Look.primary : Look.secondary
                }
            }
        }
    }
}
