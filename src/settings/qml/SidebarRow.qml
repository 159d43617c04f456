import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls

// One page or section in the sidebar: its symbol and title; the row of the router's place is
// highlighted.
ListRow {
    id: root

    property string title
    property string symbol

    implicitHeight: 28
    leftPadding: 16
    rightPadding: 14
    highlightInset: 8
    selectedOpacity: 0.22
    ringInset: true
    focusPolicy: Qt.TabFocus
    Accessible.name: title
    ToolTip.visible: hovered && root.title !== ""
    ToolTip.text: root.title
    ToolTip.delay: 900

    contentItem: RowLayout {
        spacing: 9

        Item {
            Layout.preferredWidth: 18
            Layout.preferredHeight: 18

            SymbolIcon {
                anchors.centerIn: parent
                width: 15
                height: 15
                name: root.symbol
                pointSize: 15
                color: root.selected ? Look.primary : Look.accent
            }
        }

        Text {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            color: Look.primary
        }
    }
}
