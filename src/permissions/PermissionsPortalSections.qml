pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Permissions

// The rows of the permissions portal, divided by lines that leave the symbols' column free; the
// host supplies the card, the heading and the introduction.
Item {
    id: root

    required property PermissionsPortalModel model

    implicitWidth: 460
    implicitHeight: column.implicitHeight

    Binding {
        target: root.model
        property: "onScreen"
        value: root.visible && root.Window.window !== null && root.Window.window.visible
    }

    Component.onDestruction: {
        if (root.model)
            root.model.onScreen = false
    }

    Column {
        id: column

        width: root.width
        spacing: 10

        Repeater {
            model: root.model.rows

            Column {
                id: entry

                required property var modelData

                width: column.width
                spacing: 10

                PermissionPortalRow {
                    width: parent.width
                    row: entry.modelData
                    onRequestClicked: root.model.request(entry.modelData.permission)
                    onOpenSettingsClicked: root.model.openSettings(entry.modelData.permission)
                }

                Divider {
                    objectName: "portalDivider"
                    x: 42
                    width: parent.width - 42
                    visible: entry.modelData.showsDivider
                }
            }
        }
    }
}
