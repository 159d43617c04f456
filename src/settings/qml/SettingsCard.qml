import QtQuick
import Quorvelle.Look

// A group of related settings under an optional heading, on a tinted rounded panel as wide as
// the page. `sectionAnchor` marks the card as a section that requests can bring into view.
Item {
    id: root

    property string title
    property string sectionAnchor
    default property alias content: body.data

    implicitWidth: column.implicitWidth + 32
    implicitHeight: column.implicitHeight + 32

    Rectangle {
        anchors.fill: parent
        radius: 16
        antialiasing: true
        color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, Look.dark ? 0.07 : 0.05)
    }

    Column {
        id: column

        x: 16
        y: 16
        width: root.width - 32
        spacing: 13

        Text {
            visible: root.title !== ""
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            font.weight: Font.Bold
            color: Look.primary
        }

        Item {
            id: body

            width: parent.width
            implicitWidth: childrenRect.width
            height: childrenRect.height
        }
    }
}
