import QtQuick
import Quorvelle.Look

// A capsule beside a title that marks what it belongs to (beta, new, hidden): its words, with an
// optional symbol before them, in `tint` on a faint wash of it, or white on `tint` when filled.
Rectangle {
    id: root

    property string text
    property string symbol
    property color tint: Look.accent
    property color wordsColor: root.filled ? "white" : root.tint
    property bool filled: false
    property bool bordered: false
    property bool uppercase: false
    property real textSize: 9
    property real washOpacity: 0.18
    property real horizontalPadding: 5
    property real verticalPadding: 1.5

    implicitWidth: row.implicitWidth + 2 * root.horizontalPadding
    implicitHeight: row.implicitHeight + 2 * root.verticalPadding
    radius: height / 2
    color: root.filled ? root.tint : Qt.rgba(root.tint.r, root.tint.g, root.tint.b, root.washOpacity)
    border.width: root.bordered ? 0.5 : 0
    border.color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.35)
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 3

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            pointSize: root.textSize - 0.5
            weight: "bold"
            color: root.wordsColor
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.uppercase ? root.text.toUpperCase() : root.text
            textFormat: Text.PlainText
            font.pixelSize: root.textSize
            font.weight: Font.Bold
            font.letterSpacing: root.uppercase ? 0.4 : 0
            color: root.wordsColor
        }
    }
}
