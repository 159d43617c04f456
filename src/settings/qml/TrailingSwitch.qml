import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look

// An on/off setting drawn as its label with a switch at the trailing edge, at least 12 apart.
Item {
    id: root

    property string text
    property alias checked: toggle.checked

    signal toggled

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row

        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 12

        Text {
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: Look.primary
        }

        Switch {
            id: toggle

            padding: 0
            Accessible.name: root.text
            onToggled: root.toggled()
        }
    }
}
