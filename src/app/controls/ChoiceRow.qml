import QtQuick
import QtQuick.Layouts
import Quorvelle.Look

// A setting chosen from a pop-up menu, as a row: its words, and the menu at the trailing edge.
// "small" rows (inside panels) have smaller, dimmer words.
Item {
    id: root

    property string text
    property alias options: menu.model
    property alias currentIndex: menu.currentIndex
    property alias popUpObjectName: menu.objectName
    // "small" or "regular"
    property string controlSize: "regular"

    signal activated(int index)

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
            font.pixelSize: root.controlSize === "small" ? 11 : 13
            color: root.controlSize === "small" ? Look.secondary : Look.primary
        }

        PopUpButton {
            id: menu

            controlSize: root.controlSize === "small" ? "small" : "regular"
            label: root.text
            onActivated: index => root.activated(index)
        }
    }
}
