pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls

// One grid of the end-time editor: its title and six columns of two-digit values.
ColumnLayout {
    id: root

    property string title
    // {value, text, accessibleName}
    property var cells: []
    property int selected: -1

    signal chosen(int value)

    spacing: 4

    Text {
        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: 10
        color: Look.secondary
    }

    GridLayout {
        Layout.fillWidth: true
        columns: 6
        columnSpacing: 3
        rowSpacing: 3

        Repeater {
            model: root.cells

            delegate: ListRow {
                id: cell

                required property var modelData
                readonly property bool isSelected: modelData.value === root.selected

                objectName: "cell:" + root.title + ":" + modelData.value
                Layout.fillWidth: true
                Layout.minimumWidth: 10
                implicitHeight: 22
                radius: 4
                selected: cell.isSelected
                Accessible.name: modelData.accessibleName
                onClicked: root.chosen(modelData.value)

                background: Rectangle {
                    radius: 4
                    color: cell.isSelected ? Look.accent : Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.05)
                }
                contentItem: Text {
                    text: cell.modelData.text
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: cell.isSelected ? Font.DemiBold : Font.Normal
                    color: cell.isSelected ? "white" : Look.primary
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
}
