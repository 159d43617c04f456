import QtQuick
import QtQuick.Layouts
import Quorvelle.Panel
import Quorvelle.PanelContent

// The utilities section: the tiles that start the application's tools or open their pages, in the
// user's order; an open tool page takes the place of the tiles until its close control is pressed.
PanelSection {
    id: section

    property bool notchPresentation: false

    sectionId: "utilities"
    title: utilities.title
    supportsEditing: true
    editButtonVisible: utilities.editButtonVisible
    hasReset: true
    onReset: {
        utilities.reset();
        itemOrder.reset();
    }

    UtilitiesModel {
        id: utilities

        editing: section.isEditing
    }

    PanelItemOrder {
        id: itemOrder

        settingsKey: utilities.orderKey
        defaultOrder: utilities.defaultOrder
    }

    Loader {
        id: page

        objectName: "toolPage"
        Layout.fillWidth: true
        active: utilities.pageView.toString() !== ""
        visible: active
        source: utilities.pageView
        onLoaded: {
            if (item.closeRequested)
                item.closeRequested.connect(utilities.closePage);
        }
    }

    // A positioner, not a layout: a tile's height follows its wrapped caption whenever that changes.
    Column {
        objectName: "tiles"
        Layout.fillWidth: true
        visible: !page.active
        spacing: 8

        Repeater {
            model: itemOrder

            delegate: PanelReorderableItem {
                id: entry

                readonly property var row: utilities.rows[item] || ({})

                objectName: "tile-" + item
                order: itemOrder
                isEnabled: section.isEditing && !!row.listed
                visible: !!row.listed
                width: section.width
                implicitHeight: tile.implicitHeight

                UtilityActionButton {
                    id: tile

                    width: entry.width
                    notchPresentation: section.notchPresentation
                    title: entry.row.title || ""
                    caption: entry.row.caption || ""
                    systemImage: entry.row.symbol || ""
                    shortcutHint: entry.row.shortcutHint || ""
                    isEditing: section.isEditing
                    showsDragHandle: true
                    hasVisibility: true
                    isVisible: !!entry.row.shown
                    needsAttention: !!entry.row.needsAttention
                    permissionButtonTitle: entry.row.permissionTitle || ""
                    hasPermissionAction: !!entry.row.hasPermissionAction
                    accessoryTitle: entry.row.accessoryTitle || ""
                    accessorySystemImage: entry.row.accessorySymbol || ""
                    hasAccessoryAction: !!entry.row.hasAccessoryAction
                    onTriggered: utilities.trigger(entry.item)
                    onPermissionRequested: utilities.requestPermission(entry.item)
                    onAccessoryTriggered: utilities.triggerAccessory(entry.item)
                    onVisibilityToggled: visible => utilities.setShown(entry.item, visible)
                }
            }
        }
    }
}
