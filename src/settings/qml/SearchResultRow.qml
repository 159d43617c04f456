import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls

// One search result: a page heading its group, or a matching entry under it (indented). The
// search field keeps the keyboard; a click opens the result.
ListRow {
    id: root

    property string title
    property string symbol
    property bool isPage

    implicitHeight: label.implicitHeight + 8 + 4
    hoverHighlight: false
    focusPolicy: Qt.NoFocus
    leftInset: 8 + (root.isPage ? 0 : 18)
    rightInset: 8
    topInset: 2
    bottomInset: 2
    leftPadding: leftInset + 6
    rightPadding: rightInset + 6
    topPadding: 6
    bottomPadding: 6
    Accessible.name: title
    // A title cut short is shown whole under the pointer.
    ToolTip.visible: hovered && titleText.truncated
    ToolTip.delay: 600
    ToolTip.text: title

    contentItem: RowLayout {
        id: label

        spacing: 7

        SymbolIcon {
            Layout.preferredWidth: 14
            Layout.preferredHeight: 14
            name: root.symbol
            pointSize: 14
            color: root.selected ? Look.accent : Look.primary
        }

        Text {
            id: titleText

            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            font.weight: root.isPage ? Font.DemiBold : Font.Normal
            color: root.selected ? Look.accent : Look.primary
        }
    }
}
