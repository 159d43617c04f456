import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Settings

// The header of a group that opens and closes: the caller's label followed by a chevron that
// turns down while the group is open. A click anywhere on the row toggles `expanded`; content
// shown under an open row is indented by SettingsBlocks.disclosureIndent.
Item {
    id: root

    property bool expanded
    default property alias label: labelHolder.data

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    Accessible.role: Accessible.Button
    Accessible.description: expanded ? SettingsBlocks.disclosureExpanded : SettingsBlocks.disclosureCollapsed

    RowLayout {
        id: row

        spacing: 8

        Item {
            id: labelHolder

            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }

        Image {
            id: chevron

            Layout.preferredWidth: 10
            Layout.preferredHeight: 10
            sourceSize: Qt.size(20, 20)
            source: Look.symbol("chevron.right", 10, "semibold", Look.secondary)
            rotation: root.expanded ? 90 : 0

            Behavior on rotation {
                NumberAnimation {
                    duration: 180
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.expanded = !root.expanded
    }
}
