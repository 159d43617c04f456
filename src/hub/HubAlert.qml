pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Hud

// A question over the window: a title, a message and its buttons, the first one the default
// (Return). Escape dismisses it like its last button. It takes the keyboard while it shows.
Popup {
    id: root

    property string title
    property string message
    property var buttons: []
    property bool answered: false

    signal chosen(int index)
    signal dismissed

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 360
    padding: 20
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    onAboutToShow: root.answered = false
    onClosed: {
        if (!root.answered)
            root.dismissed()
    }

    background: Rectangle {
        radius: 12
        color: Look.windowBackground
        border.width: 0.5
        border.color: Look.border
    }

    function choose(index) {
        root.answered = true
        root.close()
        root.chosen(index)
    }

    contentItem: Column {
        spacing: 12
        focus: true
        Keys.onReturnPressed: root.choose(0)
        Keys.onEnterPressed: root.choose(0)

        Text {
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            font.weight: Font.Bold
            color: Look.primary
        }

        Text {
            width: parent.width
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: Look.primary
        }

        Flow {
            width: parent.width
            layoutDirection: Qt.RightToLeft
            spacing: 8

            Repeater {
                model: root.buttons

                PushButton {
                    required property var modelData
                    required property int index

                    objectName: "alertButton" + index
                    controlSize: "small"
                    text: modelData
                    prominent: index === 0
                    onClicked: root.choose(index)
                }
            }
        }
    }
}
