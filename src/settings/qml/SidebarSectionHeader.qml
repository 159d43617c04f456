import QtQuick
import QtQuick.Layouts
import Quorvelle.Look

// The title of a sidebar section with the chevron that collapses and expands it.
Item {
    id: root

    property string title
    property bool collapsed

    signal clicked

    implicitHeight: 28
    Accessible.role: Accessible.Button
    Accessible.name: title

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 10
        anchors.topMargin: 6
        spacing: 6

        Item {
            Layout.preferredWidth: 12
            Layout.preferredHeight: 12

            Image {
                anchors.centerIn: parent
                width: 9
                height: 9
                sourceSize: Qt.size(18, 18)
                source: Look.symbol(root.collapsed ? "chevron.right" : "chevron.down", 9, "semibold", Look.secondary)
            }
        }

        Text {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: Look.secondary
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
