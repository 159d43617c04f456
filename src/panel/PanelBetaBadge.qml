import QtQuick
import Quorvelle.Panel

// The capsule beside a title that marks an item as beta.
Rectangle {
    id: root

    property string text

    implicitWidth: label.implicitWidth + 10
    implicitHeight: label.implicitHeight + 3
    radius: height / 2
    color: Qt.rgba(PanelLook.orange.r, PanelLook.orange.g, PanelLook.orange.b, 0.16)
    border.width: 0.5
    border.color: Qt.rgba(PanelLook.orange.r, PanelLook.orange.g, PanelLook.orange.b, 0.35)
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    Text {
        id: label

        anchors.centerIn: parent
        text: root.text.toUpperCase()
        textFormat: Text.PlainText
        font.pixelSize: 8
        font.weight: Font.Bold
        font.letterSpacing: 0.4
        color: PanelLook.orange
    }
}
