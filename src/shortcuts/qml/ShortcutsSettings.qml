pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Settings
import Quorvelle.Shortcuts

// The Shortcuts page of the settings window: the page's caption, one card per group of features
// with their shortcut entries, and the command bar's per-app shortcuts.
Column {
    id: root

    readonly property ShortcutsSettingsModel page: ShortcutsSettingsModel {}

    objectName: "shortcutsPage"
    spacing: 16

    SettingsCard {
        width: root.width

        Text {
            width: parent.width
            text: root.page.caption
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: Look.secondary
        }
    }

    Repeater {
        model: root.page.sections

        delegate: SettingsCard {
            id: card

            required property var modelData

            objectName: "group:" + modelData.group
            width: root.width
            title: modelData.title

            Column {
                width: parent.width
                spacing: 14

                Repeater {
                    model: card.modelData.entries

                    delegate: ShortcutEntry {
                        required property ShortcutEntryModel modelData

                        width: parent ? parent.width : 0
                        entry: modelData
                    }
                }
            }
        }
    }

    SettingsCard {
        visible: root.page.showsAppShortcutsButton
        width: root.width

        Column {
            width: parent.width
            spacing: 6

            PushButton {
                symbol: "app.badge"
                text: root.page.appShortcutsTitle
                onClicked: root.page.showsAppShortcuts = true
            }

            Text {
                width: parent.width
                text: root.page.appShortcutsCaption
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 11
                color: Look.secondary
            }
        }
    }

    Popup {
        parent: root.Window.contentItem
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
        modal: true
        visible: root.page.showsAppShortcuts
        onClosed: root.page.showsAppShortcuts = false

        Loader {
            active: root.page.showsAppShortcuts && root.page.appShortcutsView.toString() !== ""
            source: root.page.appShortcutsView
        }
    }
}
