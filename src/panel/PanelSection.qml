import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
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

        // The title, and when collapsible the chevron at the end; the whole stretch collapses.
        SectionHeader {
            objectName: "collapseButton"
            Layout.fillWidth: true
            // It takes what the buttons leave; its title elides rather than widen the section.
            implicitWidth: 0
            implicitHeight: Math.max(implicitContentHeight, 18)
            title: root.title
            level: "caption"
            collapsible: root.collapsible
            expanded: !sectionState.collapsed
            chevronPosition: "end"
            chevronColor: PanelLook.tertiary
            onClicked: sectionState.toggleCollapsed()
        }

        IconButton {
            objectName: "resetButton"
            visible: root.supportsEditing && sectionState.isEditing && root.hasReset
            implicitWidth: 22
            implicitHeight: 22
            backdrop: "tinted"
            radius: 7
            symbol: "arrow.counterclockwise"
            symbolSize: 10.5
            title: sectionState.resetHelp
            onClicked: root.reset()
        }

        // Keeps its room while invisible, so headers line up. While editing it is the filled
        // "OK" that ends editing.
        IconButton {
            id: editButton

            objectName: "editButton"
            visible: root.supportsEditing
            enabled: root.editButtonVisible
            opacity: root.editButtonVisible ? 1 : 0
            implicitWidth: sectionState.isEditing ? implicitContentWidth + 16 : 22
            implicitHeight: sectionState.isEditing ? 24 : 18
            backdrop: sectionState.isEditing ? "filled" : "plain"
            tint: sectionState.isEditing ? Look.accent : Look.primary
            radius: sectionState.isEditing ? 8 : 6
            symbol: sectionState.isEditing ? "checkmark" : "slider.horizontal.3"
            symbolSize: sectionState.isEditing ? 10.5 : 11
            symbolWeight: sectionState.isEditing ? "bold" : "semibold"
            text: sectionState.isEditing ? "OK" : ""
            title: sectionState.editHelp
            ToolTip.visible: hovered && root.editButtonVisible
            Accessible.ignored: !root.editButtonVisible
            onClicked: sectionState.toggleEditing()
        }
    }

    ColumnLayout {
        id: body

        Layout.fillWidth: true
        visible: sectionState.expanded
        spacing: 8
    }
}
