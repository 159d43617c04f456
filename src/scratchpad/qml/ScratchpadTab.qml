import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look
import Quorvelle.Controls

// One tab of the scratchpad: its name, and a close button while it is selected or under the
// pointer and more than one tab is left. A right click offers renaming and closing.
AbstractButton {
    id: tab

    property var pad: ({})
    property bool canClose: false
    property string closeTitle
    property string renameTitle
    readonly property bool isSelected: tab.pad.selected === true
    readonly property bool showsClose: (tab.isSelected || tab.hovered) && tab.canClose

    signal selected
    signal closeRequested
    signal renameRequested

    objectName: "tab:" + tab.pad.name
    hoverEnabled: true
    implicitHeight: 24
    width: implicitWidth
    height: implicitHeight
    // What the name and the close button take beside it, measured from the name's own width so
    // that the tab's width never depends on itself.
    readonly property real trailing: tab.showsClose ? 4 + 14 + 4 : 8
    implicitWidth: Math.min(130, Math.max(46, 8 + name.implicitWidth + tab.trailing))
    Accessible.name: tab.pad.name
    Accessible.selected: tab.isSelected
    onClicked: tab.selected()

    background: Rectangle {
        radius: 6
        color: tab.isSelected ? Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.16) : "transparent"
    }

    contentItem: Item {
        clip: true

        Row {
            id: row

            x: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Text {
                id: name

                width: Math.min(implicitWidth, tab.width - 8 - tab.trailing)
                anchors.verticalCenter: parent.verticalCenter
                text: tab.pad.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 11
                font.weight: tab.isSelected ? Font.DemiBold : Font.Normal
                color: tab.isSelected ? Look.primary : Look.secondary
            }

            IconButton {
                objectName: "closeTab"
                visible: tab.showsClose
                width: 14
                height: 14
                padding: 0
                anchors.verticalCenter: parent.verticalCenter
                symbol: "xmark"
                symbolSize: 8
                title: tab.closeTitle
                onClicked: tab.closeRequested()
            }
        }
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: contextMenu.popup()
    }

    Menu {
        id: contextMenu

        MenuItem {
            text: tab.renameTitle
            onTriggered: tab.renameRequested()
        }
        MenuItem {
            text: tab.closeTitle
            enabled: tab.canClose
            onTriggered: tab.closeRequested()
        }
    }
}
