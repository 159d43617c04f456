import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Panel

// The header of one category of the quick controls: a chevron, the category's name and how many
// of its listed switches are on. Outside edit mode a click opens or closes the category.
AbstractButton {
    id: root

    property string categoryTitle
    property string countText
    property bool countIsActive: false
    property bool open: false
    property bool editing: false

    enabled: !root.editing
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    background: null
    Accessible.name: root.categoryTitle + " " + root.countText

    contentItem: RowLayout {
        id: label

        spacing: 6

        PanelSymbol {
            objectName: "chevron"
            // A symbol sizes itself; the layout keeps that size.
            Layout.preferredWidth: symbolSize.width
            Layout.preferredHeight: symbolSize.height
            name: "chevron.right"
            pointSize: 8.5
            weight: "bold"
            color: Look.secondary
            rotation: root.editing || root.open ? 90 : 0

            Behavior on rotation {
                NumberAnimation {
                    duration: 150
                    easing.type: Easing.OutQuad
                }
            }
        }

        Text {
            text: root.categoryTitle
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.Bold
            font.letterSpacing: 0.5
            color: Look.secondary
            elide: Text.ElideRight
            Layout.fillWidth: true
        }

        Text {
            objectName: "count"
            text: root.countText
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: root.countIsActive ? Look.accent : Look.secondary
        }
    }
}
