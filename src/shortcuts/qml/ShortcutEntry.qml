pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Settings
import Quorvelle.Shortcuts

// One entry of the Shortcuts page: a single shortcut row, or a header that opens and closes over
// the entry's switch, its leading rows and its shortcut rows.
Column {
    id: root

    required property ShortcutEntryModel entry

    objectName: "entry:" + entry.title
    spacing: 10

    // The single row of a feature with one shortcut.
    Repeater {
        model: root.entry.collapsible ? [] : root.entry.rows

        delegate: ShortcutPreferenceRow {
            required property ShortcutPreferenceRowModel modelData

            width: root.width
            row: modelData
        }
    }

    SectionHeader {
        id: header

        // The settings window scrolls to and flashes a view marked with its section anchor.
        property string sectionAnchor: root.entry.sectionAnchor

        objectName: root.entry.sectionAnchor !== "" ? "section:" + root.entry.sectionAnchor : "header:" + root.entry.title
        visible: root.entry.collapsible
        width: root.width
        collapsible: true
        chevronPosition: "afterTitle"
        expanded: root.entry.expanded
        Accessible.name: root.entry.title
        Accessible.description: expanded ? SettingsBlocks.disclosureExpanded : SettingsBlocks.disclosureCollapsed
        onClicked: root.entry.expanded = !root.entry.expanded

        RowLayout {
            width: root.width - 18
            spacing: 8

            ShortcutRowLabel {
                Layout.fillWidth: true
                title: root.entry.title
                symbolName: root.entry.symbolName
                statusText: root.entry.statusText
                statusIsActive: root.entry.isActive
            }

            Rectangle {
                objectName: "count"
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: count.implicitWidth + 14
                implicitHeight: count.implicitHeight + 4
                radius: height / 2
                antialiasing: true
                color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.06)

                Text {
                    id: count

                    anchors.centerIn: parent
                    text: root.entry.countText
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Look.secondary
                }
            }
        }
    }

    Column {
        visible: root.entry.collapsible && root.entry.expanded
        x: SettingsBlocks.disclosureIndent
        width: root.width - SettingsBlocks.disclosureIndent
        spacing: 12

        Column {
            visible: root.entry.switchKind !== ""
            width: parent.width
            spacing: 4

            SwitchRow {
                objectName: "switch:" + root.entry.switchKind
                width: parent.width
                text: root.entry.switchTitle
                checked: root.entry.switchOn
                onToggled: root.entry.toggleSwitch(checked)
            }

            Text {
                visible: text !== ""
                width: parent.width
                text: root.entry.switchWarning
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 11
                color: Look.metricOrange
            }
        }

        Loader {
            active: root.entry.leadingRows.toString() !== ""
            visible: active
            width: parent.width
            source: root.entry.leadingRows
        }

        Repeater {
            model: root.entry.collapsible ? root.entry.rows : []

            delegate: ShortcutPreferenceRow {
                required property ShortcutPreferenceRowModel modelData

                width: parent ? parent.width : 0
                row: modelData
            }
        }
    }
}
