import QtQuick
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Settings
import Quorvelle.SettingsPages

// The Advanced page: the settings backup, clearing the permissions, and removing the application.
Column {
    id: root

    required property AdvancedSettingsModel model

    spacing: 20

    component Description: Text {
        width: parent.width
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 11
        color: Look.secondary
    }

    SettingsCard {
        objectName: "backupCard"
        width: root.width
        title: root.model.backupTitle

        Column {
            width: parent.width
            spacing: 10

            Description {
                text: root.model.backupDescription
            }

            Row {
                spacing: 10

                PushButton {
                    objectName: "exportButton"
                    symbol: "square.and.arrow.up"
                    text: root.model.exportTitle
                    enabled: root.model.backupEnabled
                    onClicked: root.model.exportSettings()
                }

                PushButton {
                    objectName: "importButton"
                    symbol: "square.and.arrow.down"
                    text: root.model.importTitle
                    enabled: root.model.backupEnabled
                    onClicked: root.model.importSettings()
                }
            }

            OutcomeLine {
                objectName: "exportOutcome"
                width: parent.width
                visible: root.model.exportOutcome !== ""
                success: root.model.exportOutcome === "saved"
                text: root.model.exportOutcomeText
            }

            OutcomeLine {
                objectName: "importFailure"
                width: parent.width
                visible: root.model.importFailureText !== ""
                text: root.model.importFailureText
            }
        }
    }

    SettingsCard {
        objectName: "permissionsCard"
        width: root.width
        title: root.model.permissionsTitle

        Column {
            width: parent.width
            spacing: 10

            Description {
                text: root.model.permissionsDescription
            }

            PushButton {
                objectName: "clearButton"
                destructive: true
                symbol: "lock.slash"
                text: root.model.clearTitle
                enabled: root.model.canClear
                onClicked: root.model.clearPermissions()
            }

            OutcomeLine {
                objectName: "clearOutcome"
                width: parent.width
                visible: root.model.clearOutcome !== ""
                success: root.model.clearOutcome === "cleared"
                text: root.model.clearOutcomeText
            }
        }
    }

    SettingsCard {
        objectName: "uninstallCard"
        width: root.width
        title: root.model.uninstallTitle

        Column {
            width: parent.width
            spacing: 10

            Description {
                text: root.model.uninstallDescription
            }

            PushButton {
                objectName: "uninstallButton"
                destructive: true
                symbol: "trash"
                text: root.model.uninstallButtonTitle
                enabled: root.model.canUninstall
                onClicked: root.model.uninstall()
            }
        }
    }
}
