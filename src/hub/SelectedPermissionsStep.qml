import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Permissions
import Quorvelle.Settings
import Quorvelle.Hub

// The wizard's permissions page: the permissions the chosen features need, each with its live row,
// and every other permission in a section that starts closed.
Column {
    id: root

    required property SelectedPermissionsStepModel model
    readonly property var texts: model.texts

    spacing: 18

    StepHeader {
        width: root.width
        icon: "key.horizontal.fill"
        title: root.texts.tabPermissions
        subtitle: root.texts.permissionsIntro
    }

    StepCard {
        Text {
            text: root.texts.onboardingSelectedPermissionsTitle
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.Bold
            color: Look.primary
        }

        RowLayout {
            objectName: "noPermissionsNeeded"
            visible: root.model.entries.length === 0
            width: parent.width
            spacing: 6

            PermissionSymbol {
                name: "checkmark.circle.fill"
                tint: Look.secondary
            }

            Text {
                Layout.fillWidth: true
                text: root.texts.onboardingNoSelectedPermissions
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: Look.secondary
            }
        }

        Repeater {
            model: root.model.entries

            Column {
                id: entry

                required property var modelData

                objectName: "askedPermission:" + modelData.permission
                width: parent.width
                spacing: 8

                Divider {
                    visible: entry.modelData.showsDivider
                    width: parent.width
                }

                Item {
                    visible: entry.modelData.showsDivider
                    width: 1
                    height: 4
                }

                PermissionRow {
                    width: parent.width
                    model: entry.modelData.row
                }

                Text {
                    width: parent.width
                    text: entry.modelData.explainer
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 11
                    color: Look.secondary
                }

                Text {
                    objectName: "usedBy"
                    width: parent.width
                    text: entry.modelData.usedBy
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 11
                    color: Look.tertiary
                }
            }
        }
    }

    StepCard {
        SectionHeader {
            objectName: "otherPermissionsHeader"
            collapsible: true
            chevronPosition: "afterTitle"
            expanded: root.model.showingOtherPermissions
            Accessible.name: root.texts.onboardingOtherPermissionsTitle
            Accessible.description: expanded ? SettingsBlocks.disclosureExpanded : SettingsBlocks.disclosureCollapsed
            onClicked: root.model.showingOtherPermissions = !expanded

            Column {
                spacing: 3

                Text {
                    text: root.texts.onboardingOtherPermissionsTitle
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.Bold
                    color: Look.primary
                }

                Text {
                    width: root.width - 56 - 32 - 18
                    text: root.texts.onboardingOtherPermissionsCaption
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 11
                    color: Look.secondary
                }
            }
        }

        Loader {
            objectName: "otherPermissions"
            active: root.model.showingOtherPermissions
            visible: active
            width: parent.width

            sourceComponent: Column {
                topPadding: 12
                spacing: 14

                PermissionsPortalSections {
                    width: parent.width
                    model: root.model.otherPermissions
                }
            }
        }
    }

    Text {
        x: 36
        width: root.width - 72
        text: root.texts.permissionRestartNote
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 11
        color: Look.tertiary
    }

    // A card of the page: inset 28 from the sides, its content 16 from its edges, one part under
    // the other.
    component StepCard: Card {
        default property alias parts: cardColumn.data

        x: 28
        width: root.width - 56
        style: "grouped"

        contentItem: Column {
            id: cardColumn

            spacing: 12
        }
    }
}
