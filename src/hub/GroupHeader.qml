import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Permissions

// A group's header on the feature hub: its symbol on an accent tile, its title, and how many of
// its features are installed, as a count and a small bar.
RowLayout {
    id: root

    property string symbol
    property string title
    property string countText
    property real shareValue: 0
    property real shareTotal: 1

    spacing: 10

    Rectangle {
        Layout.preferredWidth: 26
        Layout.preferredHeight: 26
        radius: 7
        antialiasing: true
        color: Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.12)

        PermissionSymbol {
            anchors.centerIn: parent
            name: root.symbol
            pointSize: 12
            weight: "semibold"
            tint: Look.accent
        }
    }

    Text {
        Layout.fillWidth: true
        text: root.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 13
        font.weight: Font.Bold
        color: Look.primary
    }

    Item {
        Layout.minimumWidth: 12
    }

    Text {
        objectName: "groupCount"
        text: root.countText
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.family: "monospace"
        color: Look.secondary
    }

    InstalledShareBar {
        Layout.preferredWidth: 64
        small: true
        value: root.shareValue
        total: root.shareTotal
    }
}
