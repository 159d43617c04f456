import QtQuick
import Quorvelle.Look

// The result of an action under its buttons: green with a check mark for a success, orange for a
// failure. Long words wrap within the line's width.
Item {
    id: root

    property bool success: false
    property string text
    readonly property real textInset: success ? 18 : 0

    implicitWidth: textInset + words.implicitWidth
    implicitHeight: Math.max(words.height, 12)

    Image {
        visible: root.success
        y: Math.max(0, (Math.min(words.height, 16) - height) / 2)
        width: 12
        height: 12
        sourceSize: Qt.size(24, 24)
        source: Look.symbol("checkmark.circle.fill", 12, "regular", Look.metricGreen)
    }

    Text {
        id: words

        x: root.textInset
        width: root.width - root.textInset
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 11
        color: root.success ? Look.metricGreen : Look.metricOrange
    }
}
