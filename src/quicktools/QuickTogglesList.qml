import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Panel
import Quorvelle.QuickTools

// The quick toggles as a list of rows in the user's order: one-click actions, and the keyboard
// light's switch. Shared by the panel's section and the quick launcher's page. A positioner, not a
// layout: a row's height follows its wrapped caption whenever that changes.
Column {
    id: root

    property bool editing: false
    property bool notchPresentation: false
    // The panel's list closes the popover before an action takes the screen away; the launcher's
    // page hides the launcher on dismissRequested() instead.
    property bool dismissesPopover: true
    readonly property alias itemOrder: itemOrder

    signal dismissRequested()

    function reset() {
        toggles.reset();
        itemOrder.reset();
    }

    spacing: 8
    Component.onCompleted: toggles.contentShown()

    QuickTogglesModel {
        id: toggles

        editing: root.editing
        viewIsDark: Look.dark || root.notchPresentation
        dismissesPopover: root.dismissesPopover
        onDismissRequested: root.dismissRequested()
    }

    PanelItemOrder {
        id: itemOrder

        settingsKey: toggles.orderKey
        defaultOrder: toggles.defaultOrder
    }

    Repeater {
        model: itemOrder

        delegate: PanelReorderableItem {
            id: entry

            readonly property var row: toggles.rows[item] || ({})

            objectName: "toggle-" + item
            order: itemOrder
            isEnabled: root.editing && !!row.listed
            visible: !!row.listed
            enabled: row.enabled !== false
            width: root.width
            implicitHeight: row.isToggle ? toggleRow.implicitHeight : tile.implicitHeight

            UtilityActionButton {
                id: tile

                visible: !entry.row.isToggle
                width: entry.width
                notchPresentation: root.notchPresentation
                title: entry.row.title || ""
                caption: entry.row.caption || ""
                systemImage: entry.row.symbol || ""
                shortcutHint: entry.row.shortcutHint || ""
                isEditing: root.editing
                showsDragHandle: true
                hasVisibility: true
                isVisible: !!entry.row.shown
                needsAttention: !!entry.row.needsAttention
                permissionButtonTitle: entry.row.permissionTitle || ""
                hasPermissionAction: !!entry.row.hasPermissionAction
                onTriggered: toggles.trigger(entry.item)
                onPermissionRequested: toggles.requestPermission(entry.item)
                onVisibilityToggled: visible => toggles.setShown(entry.item, visible)
            }

            PanelToggleRow {
                id: toggleRow

                visible: !!entry.row.isToggle
                width: entry.width
                notchPresentation: root.notchPresentation
                title: entry.row.title || ""
                caption: entry.row.caption || ""
                systemImage: entry.row.symbol || ""
                isOn: !!entry.row.isOn
                isEditing: root.editing
                showsDragHandle: true
                hasVisibility: true
                isVisible: !!entry.row.shown
                onToggled: on => toggles.setOn(entry.item, on)
                onVisibilityToggled: visible => toggles.setShown(entry.item, visible)
            }
        }
    }
}
