import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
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

    Card {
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

                Rectangle {
                    visible: entry.modelData.showsDivider
                    width: parent.width
                    height: 1
                    color: Look.border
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

    Card {
        DisclosureHeaderRow {
            objectName: "otherPermissionsHeader"
            onExpandedChanged: root.model.showingOtherPermissions = expanded

            Binding on expanded {
                value: root.model.showingOtherPermissions
            }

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

    // A card of the page: inset 28 from the sides, its content 16 from its edges.
    component Card: Item {
        id: card

        default property alias content: cardColumn.data

        x: 28
        width: root.width - 56
        height: cardColumn.implicitHeight + 32

        Rectangle {
            anchors.fill: parent
            radius: 12
            antialiasing: true
            color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.05)
        }

        Column {
            id: cardColumn

            x: 16
            y: 16
            width: card.width - 32
            spacing: 12
        }
    }
}
