import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Panel

// A row that opens and closes what follows it: a chevron and a title.
AbstractButton {
    id: root

    property string title
    property bool expanded: false

    signal toggled

    implicitHeight: row.implicitHeight
    Accessible.name: root.title
    onClicked: root.toggled()

    contentItem: RowLayout {
        id: row

        spacing: 7

        Item {
            Layout.preferredWidth: 12
            Layout.preferredHeight: chevron.height

            PanelSymbol {
                id: chevron

                anchors.horizontalCenter: parent.horizontalCenter
                name: root.expanded ? "chevron.down" : "chevron.right"
                pointSize: 9
                weight: "bold"
                color: Look.secondary
            }
        }

        Text {
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: Look.secondary
        }

        Item {
            Layout.fillWidth: true
        }
    }
}
