import QtQuick
import Quorvelle.Look
import Quorvelle.Controls

// A selectable tile with a preview of one appearance ("system", "light" or "dark") and its title.
ListRow {
    id: root

    property string option: "system"
    property string title

    padding: 8
    radius: 12
    selectedOpacity: 0.08
    hoverHighlight: false
    implicitWidth: 110
    implicitHeight: topPadding + (contentItem ? contentItem.implicitHeight : 0) + bottomPadding

    Accessible.role: Accessible.Button
    Accessible.name: title

    contentItem: Column {
        spacing: 8

        Item {
            width: parent.width
            height: 66

            DesktopThumbnail {
                anchors.fill: parent
                cornerRadius: 9
                dark: root.option === "dark"
            }

            DesktopThumbnail {
                anchors.fill: parent
                visible: root.option === "system"
                cornerRadius: 9
                dark: true
                lowerRightHalf: true
            }

            Rectangle {
                anchors.fill: parent
                radius: 9
                color: "transparent"
                border.width: root.selected ? 2 : 1
                border.color: root.selected ? Look.accent
                                            : Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.12)
            }
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 11
            font.weight: Font.Medium
            color: root.selected ? Look.accent : Look.primary
        }
    }
}
