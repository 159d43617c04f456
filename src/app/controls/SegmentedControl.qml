pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Quorvelle.Look

// A row of mutually exclusive choices drawn as one control, one stop for Tab: Left and Right (and
// Home and End) choose the neighbouring choice, as a click does. Each choice is as wide as its
// words, or, when the control is given a larger width, all take an equal share. Sizes: "small"
// and "regular".
T.Control {
    id: root

    property var options: []
    property int currentIndex: -1
    // "small" or "regular"
    property string controlSize: "regular"
    readonly property bool small: root.controlSize === "small"

    signal activated(int index)

    function choose(index) {
        if (index < 0 || index >= root.options.length || index === root.currentIndex)
            return
        root.activated(index)
    }

    // What the choices need side by side, whatever width they are given.
    readonly property real naturalWidth: {
        let width = 0
        for (let i = 0; i < choices.count; ++i) {
            const choice = choices.itemAt(i)
            if (choice)
                width += choice.implicitWidth
        }
        return width + 4
    }

    implicitWidth: root.naturalWidth
    implicitHeight: root.small ? 22 : 24
    focusPolicy: Qt.StrongFocus
    font.pixelSize: root.small ? 11 : 12
    font.weight: root.small ? Font.Medium : Font.Normal
    Accessible.role: Accessible.PageTabList

    Keys.onLeftPressed: root.choose(root.currentIndex - 1)
    Keys.onRightPressed: root.choose(root.currentIndex + 1)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Home) {
            root.choose(0)
            event.accepted = true
        } else if (event.key === Qt.Key_End) {
            root.choose(root.options.length - 1)
            event.accepted = true
        }
    }

    background: Rectangle {
        radius: root.small ? 6 : 7
        color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, Look.dark ? 0.1 : 0.07)

        FocusRing {
            shown: root.visualFocus
            controlRadius: parent.radius
        }
    }

    contentItem: Item {
        Row {
            id: row

            // Equal shares once the control is wider than its words need.
            readonly property bool shares: root.width > root.naturalWidth + 0.5

            x: 2
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height - 4

            Repeater {
                id: choices

                model: root.options

                delegate: T.AbstractButton {
                    id: choice

                    required property var modelData
                    required property int index

                    implicitWidth: label.implicitWidth + 20
                    width: row.shares ? (root.width - 4) / Math.max(1, root.options.length) : implicitWidth
                    height: row.height
                    focusPolicy: Qt.NoFocus
                    checked: choice.index === root.currentIndex
                    Accessible.role: Accessible.PageTab
                    Accessible.name: String(choice.modelData)
                    Accessible.selected: choice.checked
                    onClicked: root.activated(choice.index)

                    background: Rectangle {
                        radius: 5
                        color: choice.checked ? Look.raisedFill : "transparent"
                        border.width: choice.checked ? 0.5 : 0
                        border.color: Look.raisedBorder
                    }

                    contentItem: Text {
                        id: label

                        text: String(choice.modelData)
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        font: root.font
                        color: Look.primary
                    }
                }
            }
        }
    }
}
