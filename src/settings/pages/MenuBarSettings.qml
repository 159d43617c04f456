import QtQuick
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Panel
import Quorvelle.Settings
import Quorvelle.SettingsPages

// The menu-bar tool of the General page: how the panel opens, the editor of its sections, and the
// way back for an icon the menu bar hides.
Column {
    id: root

    property MenuBarSettingsModel model: MenuBarSettingsModel {}

    spacing: 13

    Text {
        width: root.width
        text: root.model.intro
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: Look.secondary
    }

    PanelLayoutEditor {
        id: editor

        objectName: "panelLayoutEditor"
        width: root.width
    }

    Divider {
        width: root.width
    }

    SettingsRow {
        width: root.width
        title: root.model.iconMissingTitle
        caption: root.model.iconMissingCaption

        PushButton {
            objectName: "showIconButton"
            text: root.model.showIconTitle
            onClicked: root.model.showIcon()
        }
    }
}
