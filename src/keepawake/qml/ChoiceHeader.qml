import QtQuick
import QtQuick.Layouts
import Quorvelle.Look

// The heading of one row of the icon picker: what is chosen, and the chosen value's name.
RowLayout {
    id: root

    property string title
    property string value
    property bool compact: false

    spacing: 8

    Text {
        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: root.compact ? 11 : 12
        font.weight: Font.Medium
        color: Look.secondary
    }

    Item {
        Layout.fillWidth: true
        Layout.minimumWidth: 8
    }

    Text {
        text: root.value
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: root.compact ? 10 : 11
        color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.45)
    }
}
