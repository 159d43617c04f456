import QtQuick
import QtQuick.Layouts
import Quorvelle.Panel
import Quorvelle.PanelContent

// The quick controls: the switches of input, window and file features, grouped in three categories
// that open and close, in the user's order (one order for all three).
PanelSection {
    id: section

    property bool notchPresentation: false

    sectionId: "controls"
    title: controls.title
    supportsEditing: true
    hasReset: true
    onReset: {
        controls.reset();
        itemOrder.reset();
    }
    Component.onCompleted: controls.contentShown()

    QuickControlsModel {
        id: controls

        editing: section.isEditing
    }

    PanelItemOrder {
        id: itemOrder

        settingsKey: controls.orderKey
        defaultOrder: controls.defaultOrder
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 10

        Repeater {
            model: controls.categoryIds

            delegate: ColumnLayout {
                id: category

                required property string modelData
                readonly property var info: controls.categories[modelData] || ({})

                objectName: "category-" + modelData
                visible: !!info.hasRows
                Layout.fillWidth: true
                spacing: 7

                ControlCategoryHeader {
                    objectName: "header-" + category.modelData
                    Layout.fillWidth: true
                    categoryTitle: category.info.title || ""
                    countText: category.info.countText || ""
                    countIsActive: !!category.info.countIsActive
                    open: !!category.info.open
                    editing: section.isEditing
                    onClicked: controls.toggleCategory(category.modelData)
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    visible: !!category.info.open
                    spacing: 7

                    Repeater {
                        model: itemOrder

                        delegate: PanelReorderableItem {
                            id: entry

                            readonly property var row: controls.rows[item] || ({})
                            readonly property bool here: row.category === category.modelData && !!row.visible

                            objectName: "control-" + item
                            order: itemOrder
                            isEnabled: section.isEditing && here
                            visible: here
                            Layout.fillWidth: true
                            implicitHeight: column.implicitHeight

                            ColumnLayout {
                                id: column

                                width: entry.width
                                spacing: 5

                                PanelToggleRow {
                                    Layout.fillWidth: true
                                    notchPresentation: section.notchPresentation
                                    title: entry.row.title || ""
                                    caption: entry.row.caption || ""
                                    systemImage: entry.row.symbol || ""
                                    isOn: !!entry.row.isOn
                                    isEditing: section.isEditing
                                    showsDragHandle: true
                                    hasVisibility: true
                                    isVisible: !!entry.row.shown
                                    needsAttention: !!entry.row.needsAttention
                                    permissionButtonTitle: entry.row.permissionTitle || ""
                                    hasPermissionAction: !!entry.row.hasPermissionAction
                                    accessoryTitle: entry.row.accessoryTitle || ""
                                    hasAccessoryAction: !!entry.row.hasAccessoryAction
                                    onToggled: on => controls.setOn(entry.item, on)
                                    onPermissionRequested: controls.requestPermission(entry.item)
                                    onAccessoryTriggered: controls.triggerAccessory(entry.item)
                                    onVisibilityToggled: visible => controls.setShown(entry.item, visible)
                                }

                                SwitcherIconRowOption {
                                    visible: entry.item === "switcher" && controls.showsIconRowOption
                                    Layout.fillWidth: true
                                    Layout.leftMargin: 31
                                    Layout.rightMargin: 4
                                    Layout.bottomMargin: 2
                                    title: controls.iconRowTitle
                                    caption: controls.iconRowCaption
                                    on: controls.iconRowOn
                                    switchEnabled: controls.iconRowEnabled
                                    onToggled: on => controls.setIconRowMode(on)
                                }

                                DebounceWindowStepper {
                                    visible: entry.item === "keyDebounce" && controls.showsDebounceStepper
                                    Layout.fillWidth: true
                                    Layout.leftMargin: 28
                                    label: controls.debounceLabel
                                    valueText: controls.debounceText
                                    value: controls.debounceWindow
                                    onStepped: value => controls.setDebounceWindow(value)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
