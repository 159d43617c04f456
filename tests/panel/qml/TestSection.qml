import QtQuick
import QtQuick.Layouts
import Quorvelle.Panel

// A section as a feature builds one from the panel's blocks: a container with edit mode and a
// reset, a reorderable list of tiles and on/off rows, one of them hidden.
PanelSection {
    id: section

    property bool notchPresentation: false
    property var hidden: ({ "picker": true })
    property var switchedOn: ({ "cleaning": true })
    property int actions: 0

    sectionId: "utilities"
    title: "Utilities"
    supportsEditing: true
    hasReset: true
    onReset: itemOrder.reset()

    readonly property var rows: ({
        "screenshot": { "title": "Screenshot", "caption": "Capture an area, window or the whole screen",
                        "symbol": "photo.on.rectangle", "hint": "Shift+Super+5" },
        "ocr": { "title": "Copy text from screen", "symbol": "bubble.left.and.text.bubble.right",
                 "caption": "Select an area of the screen and the recognized text is copied, ready to paste.",
                 "permission": true },
        "picker": { "title": "Color picker", "symbol": "eye.fill",
                    "caption": "Grab the color of any pixel on screen and copy it in your favorite format." },
        "cleaning": { "title": "Cleaning Mode", "symbol": "hand.raised.fill", "toggle": true, "badge": "Beta",
                      "caption": "Locks the keyboard so you can clean safely.", "active": "Active now" }
    })

    PanelItemOrder {
        id: itemOrder

        objectName: "testOrder"
        settingsKey: "panelTestOrder"
        defaultOrder: ["screenshot", "ocr", "picker", "cleaning"]
    }

    ColumnLayout {
        objectName: "testRows"
        Layout.fillWidth: true
        spacing: 6

        Repeater {
            model: itemOrder

            delegate: PanelReorderableItem {
                id: entry

                readonly property var row: section.rows[item]
                readonly property bool shown: !section.hidden[item]

                objectName: "row-" + item
                order: itemOrder
                isEnabled: section.isEditing
                Layout.fillWidth: true
                implicitHeight: tile.visible ? tile.implicitHeight : toggle.implicitHeight
                visible: shown || section.isEditing

                UtilityActionButton {
                    id: tile

                    visible: !entry.row.toggle
                    width: entry.width
                    title: entry.row.title
                    caption: entry.row.caption
                    systemImage: entry.row.symbol
                    shortcutHint: entry.row.hint || ""
                    isEditing: section.isEditing
                    showsDragHandle: true
                    hasVisibility: true
                    isVisible: entry.shown
                    needsAttention: !!entry.row.permission
                    hasPermissionAction: !!entry.row.permission
                    permissionButtonTitle: "Grant access"
                    onTriggered: section.actions += 1
                    onVisibilityToggled: visible => {
                        const next = Object.assign({}, section.hidden);
                        next[entry.item] = !visible;
                        section.hidden = next;
                    }
                }

                PanelToggleRow {
                    id: toggle

                    visible: !!entry.row.toggle
                    width: entry.width
                    title: entry.row.title
                    caption: entry.row.caption
                    systemImage: entry.row.symbol
                    badge: entry.row.badge || ""
                    isOn: !!section.switchedOn[entry.item]
                    isActive: isOn
                    activeText: entry.row.active || ""
                    isEditing: section.isEditing
                    showsDragHandle: true
                    hasVisibility: true
                    isVisible: entry.shown
                    onToggled: on => {
                        const next = Object.assign({}, section.switchedOn);
                        next[entry.item] = on;
                        section.switchedOn = next;
                    }
                }
            }
        }
    }
}
