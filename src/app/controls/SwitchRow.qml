import QtQuick
import QtQuick.Layouts
import Quorvelle.Look

// An on/off setting as a row: an optional symbol, its words, and a switch at the trailing edge at
// least 12 apart; a caption (or an error, in `captionColor`) goes under the words.
Item {
    id: root

    property string text
    property string caption
    property color captionColor: Look.secondary
    property string symbol
    property alias checked: toggle.checked
    property alias switchEnabled: toggle.enabled
    property alias switchObjectName: toggle.objectName
    // The switch's size, "mini" or "regular"; the words follow it.
    property string controlSize: "regular"
    readonly property bool mini: root.controlSize === "mini"

    signal toggled

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 3

        RowLayout {
            Layout.fillWidth: true
            spacing: root.mini ? 7 : 12

            Item {
                visible: root.symbol !== ""
                Layout.preferredWidth: 15
                Layout.preferredHeight: glyph.height

                SymbolIcon {
                    id: glyph

                    anchors.horizontalCenter: parent.horizontalCenter
                    name: root.symbol
                    pointSize: root.mini ? 11 : 13
                    weight: "semibold"
                    color: Look.secondary
                }
            }

            Text {
                id: words

                Layout.fillWidth: true
                text: root.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: root.mini ? 2 : undefined
                font.pixelSize: root.mini ? 11 : 13
                font.weight: root.mini ? Font.Medium : Font.Normal
                color: Look.primary
            }

            ToggleSwitch {
                id: toggle

                controlSize: root.controlSize
                label: root.text
                onToggled: root.toggled()
            }
        }

        Text {
            visible: root.caption !== ""
            Layout.fillWidth: true
            Layout.leftMargin: root.symbol !== "" ? 22 : 0
            // Clear of the switch, which may stand lower than the first line.
            Layout.rightMargin: toggle.width + (root.mini ? 7 : 12)
            text: root.caption
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: root.mini ? 10 : 11
            color: root.captionColor
        }
    }
}
