import QtQuick
import Quorvelle.Look

// One key of a shortcut drawn as a small cap.
Rectangle {
    id: root

    property string label

    implicitWidth: Math.max(20, caption.implicitWidth + 10)
    implicitHeight: Math.max(22, caption.implicitHeight)
    radius: 6
    antialiasing: true
    color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.07)
    border.width: 1
    border.color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.14)

    Text {
        id: caption

        anchors.centerIn: parent
        text: root.label
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: Look.primary
    }
}
