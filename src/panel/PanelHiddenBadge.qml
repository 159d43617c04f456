import QtQuick
import Quorvelle.Look
import Quorvelle.Panel

// The small capsule that marks a hidden item.
Rectangle {
    implicitWidth: row.implicitWidth + 14
    implicitHeight: row.implicitHeight + 6
    radius: height / 2
    color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.08)

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 3

        PanelSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "eye.slash.fill"
            pointSize: 9.5
            weight: "bold"
            color: Look.secondary
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: PanelTexts.hiddenItem
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.Bold
            color: Look.secondary
        }
    }
}
