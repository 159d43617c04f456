import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look

// A button of the settings pages: bordered, or prominent (filled with `tint`),
// regular or large, with an optional symbol before its title. A destructive one has red words.
Button {
    id: control

    property bool prominent: false
    property bool large: false
    property bool destructive: false
    property string symbol
    // A mark drawn before the title instead of a symbol.
    property Component leadingMark
    property color tint: Look.accent
    readonly property color wordsColor: control.prominent ? "white" : (control.destructive ? Look.metricRed : Look.primary)

    padding: large ? 7 : 4
    leftPadding: large ? 14 : 10
    rightPadding: large ? 14 : 10
    font.pixelSize: large ? 13 : 12
    opacity: enabled ? 1 : 0.45
    Accessible.name: text

    contentItem: Row {
        spacing: control.leadingMark ? 8 : 6

        Loader {
            active: control.leadingMark !== null
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: control.leadingMark
        }

        Image {
            visible: control.symbol !== "" && status === Image.Ready
            anchors.verticalCenter: parent.verticalCenter
            width: control.font.pixelSize
            height: control.font.pixelSize
            fillMode: Image.PreserveAspectFit
            sourceSize: Qt.size(2 * width, 2 * height)
            source: control.symbol !== "" ? Look.symbol(control.symbol, control.font.pixelSize, "regular", control.wordsColor) : ""
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            textFormat: Text.PlainText
            font: control.font
            color: control.wordsColor
        }
    }

    background: Rectangle {
        implicitHeight: control.large ? 30 : 24
        radius: control.large ? 7 : 6
        color: control.prominent ? Qt.darker(control.tint, control.down ? 1.2 : 1.0)
                                 : (control.down ? Look.raisedBorder : Look.controlFill)
        border.width: control.prominent ? 0 : 0.5
        border.color: Look.border
    }
}
