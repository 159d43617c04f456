import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Panel

// One section of the panel: its title, a collapse control when collapsible, edit and reset buttons
// when it supports editing, and its content below. The content reads `isEditing` to switch its
// rows into their edit appearance.
ColumnLayout {
    id: root

    // The section's raw value ("utilities").
    property string sectionId
    property string title
    property bool collapsible: true
    property bool supportsEditing: false
    property bool editButtonVisible: true
    // Whether the section has a reset; reset() is emitted when its button is pressed.
    property bool hasReset: false
    readonly property bool isEditing: sectionState.isEditing
    default property alias content: body.data

    signal reset()

    spacing: 8

    PanelSectionState {
        id: sectionState

        section: root.sectionId
        collapsible: root.collapsible
        supportsEditing: root.supportsEditing
        editButtonVisible: root.editButtonVisible
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 6

        // The title, and when collapsible the chevron after it; the whole stretch collapses.
        Item {
            objectName: "collapseButton"
            Layout.fillWidth: true
            implicitHeight: Math.max(headerTitle.implicitHeight, 18)
            Accessible.role: root.collapsible ? Accessible.Button : Accessible.StaticText
            Accessible.name: root.title

            SectionTitle {
                id: headerTitle

                anchors.left: parent.left
                anchors.right: chevron.visible ? chevron.left : parent.right
                anchors.rightMargin: chevron.visible ? 6 : 0
                anchors.verticalCenter: parent.verticalCenter
                title: root.title
            }

            PanelSymbol {
                id: chevron

                visible: root.collapsible
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron.right"
                pointSize: 9
                weight: "semibold"
                color: PanelLook.tertiary
                rotation: sectionState.collapsed ? 0 : 90
            }

            TapHandler {
                enabled: root.collapsible
                onTapped: sectionState.toggleCollapsed()
            }
        }

        AbstractButton {
            objectName: "resetButton"
            visible: root.supportsEditing && sectionState.isEditing && root.hasReset
            implicitWidth: 22
            implicitHeight: 22
            hoverEnabled: true
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: sectionState.resetHelp
            Accessible.name: sectionState.resetHelp
            onClicked: root.reset()

            background: Rectangle {
                radius: 7
                color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.07)
            }

            contentItem: Item {
                PanelSymbol {
                    anchors.centerIn: parent
                    name: "arrow.counterclockwise"
                    pointSize: 10.5
                    weight: "semibold"
                    color: Look.secondary
                }
            }
        }

        // Keeps its room while invisible, so headers line up.
        AbstractButton {
            id: editButton

            objectName: "editButton"
            visible: root.supportsEditing
            enabled: root.editButtonVisible
            opacity: root.editButtonVisible ? 1 : 0
            implicitWidth: sectionState.isEditing ? editLabel.implicitWidth + 16 : 22
            implicitHeight: sectionState.isEditing ? 24 : 18
            hoverEnabled: true
            ToolTip.visible: hovered && root.editButtonVisible
            ToolTip.delay: 600
            ToolTip.text: sectionState.editHelp
            Accessible.name: sectionState.editHelp
            Accessible.ignored: !root.editButtonVisible
            onClicked: sectionState.toggleEditing()

            background: Rectangle {
                radius: sectionState.isEditing ? 8 : 6
                color: sectionState.isEditing ? Look.accent : "transparent"
            }

            contentItem: Item {
                PanelSymbol {
                    anchors.centerIn: parent
                    visible: !sectionState.isEditing
                    name: "slider.horizontal.3"
                    pointSize: 11
                    weight: "semibold"
                    color: Look.secondary
                }

                Row {
                    id: editLabel

                    anchors.centerIn: parent
                    visible: sectionState.isEditing
                    spacing: 4

                    PanelSymbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "checkmark"
                        pointSize: 10.5
                        weight: "bold"
                        color: "white"
                    }

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "OK"
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        font.weight: Font.Bold
                        color: "white"
                    }
                }
            }
        }
    }

    ColumnLayout {
        id: body

        Layout.fillWidth: true
        visible: sectionState.expanded
        spacing: 8
    }
}
