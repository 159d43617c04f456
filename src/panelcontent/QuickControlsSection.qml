import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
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

                // The category's name and how many of its listed switches are on; outside edit
                // mode a click opens or closes it.
                SectionHeader {
                    objectName: "header-" + category.modelData
                    Layout.fillWidth: true
                    enabled: !section.isEditing
                    title: category.info.title || ""
                    detail: category.info.countText || ""
                    detailObjectName: "count"
                    detailColor: category.info.countIsActive ? Look.accent : Look.secondary
                    collapsible: true
                    expanded: section.isEditing || !!category.info.open
                    font.pixelSize: 10
                    font.weight: Font.Bold
                    font.letterSpacing: 0.5
                    Accessible.name: title + " " + detail
                    onClicked: controls.toggleCategory(category.modelData)
                }

                // A positioner, not a layout: a row's height follows its wrapped caption whenever
                // that changes.
                Column {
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
                            width: section.width
                            // Placed by hand: each part has its width before its height is read,
                            // so wrapped captions give the height they need.
                            implicitHeight: toggle.implicitHeight
                                            + (iconRowOption.visible ? 5 + iconRowOption.implicitHeight + 2 : 0)
                                            + (stepper.visible ? 5 + stepper.implicitHeight : 0)

                            PanelToggleRow {
                                id: toggle

                                width: entry.width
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
                                id: iconRowOption

                                visible: entry.item === "switcher" && controls.showsIconRowOption
                                x: 31
                                y: toggle.height + 5
                                width: entry.width - 31 - 4
                                title: controls.iconRowTitle
                                caption: controls.iconRowCaption
                                on: controls.iconRowOn
                                switchEnabled: controls.iconRowEnabled
                                onToggled: on => controls.setIconRowMode(on)
                            }

                            // The key-debounce window under its row: its name, the window in
                            // milliseconds, and the stepper that moves it within its range.
                            RowLayout {
                                id: stepper

                                visible: entry.item === "keyDebounce" && controls.showsDebounceStepper
                                x: 28
                                y: toggle.height + 5
                                width: entry.width - 28
                                spacing: 6

                                Text {
                                    Layout.fillWidth: true
                                    text: controls.debounceLabel
                                    textFormat: Text.PlainText
                                    font.pixelSize: 11
                                    font.weight: Font.Medium
                                    color: Look.secondary
                                }

                                Text {
                                    objectName: "debounceValue"
                                    text: controls.debounceText
                                    textFormat: Text.PlainText
                                    font.pixelSize: 11
                                    font.weight: Font.Medium
                                    color: Look.secondary
                                }

                                Stepper {
                                    objectName: "debounce"
                                    label: controls.debounceLabel
                                    value: controls.debounceWindow
                                    from: controls.debounceWindowMinimum
                                    to: controls.debounceWindowMaximum
                                    stepSize: controls.debounceWindowStep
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
