import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Panel

// The row of an on/off feature: icon, title with an optional badge, caption and a switch, with a
// line while the feature is at work and small buttons for a missing permission and a further page.
// The row itself is not a button. In edit mode the switch gives way to the eye.
Item {
    id: root

    property string title
    property string caption
    property string systemImage
    property bool isOn: false
    property string badge
    property bool isEditing: false
    property bool showsDragHandle: false
    property bool hasVisibility: false
    property bool isVisible: true
    property bool isActive: false
    property string activeText
    property bool needsAttention: false
    property string permissionButtonTitle
    property bool hasPermissionAction: false
    property string accessoryTitle
    property bool hasAccessoryAction: false
    property bool notchPresentation: false

    // The switch asks for this value.
    signal toggled(bool on)
    signal permissionRequested()
    signal accessoryTriggered()
    signal visibilityToggled(bool visible)

    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight

    PanelRowState {
        id: rowState

        isToggle: true
        isOn: root.isOn
        isEditing: root.isEditing
        hasVisibility: root.hasVisibility
        itemVisible: root.isVisible
        needsAttention: root.needsAttention
        hasPermissionAction: root.hasPermissionAction
        hasAccessoryTitle: root.accessoryTitle !== ""
        hasAccessoryAction: root.hasAccessoryAction
    }

    readonly property bool showsActiveLine: root.isActive && root.activeText !== ""

    Card {
        id: card

        anchors.fill: parent
        style: root.notchPresentation ? "island" : "panel"

        contentItem: PanelItemRow {
            rowState: rowState
            title: root.title
            caption: root.caption
            systemImage: root.systemImage
            badge: root.badge
            showsDragHandle: root.showsDragHandle
            textSpacing: 2
            showsExtra: root.showsActiveLine || rowState.showsPermissionButton || rowState.showsAccessoryButton

            Row {
                objectName: "activeLine"
                visible: root.showsActiveLine
                spacing: 3

                PanelSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "checkmark.circle.fill"
                    pointSize: 9.5
                    weight: "semibold"
                    color: PanelLook.green
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.activeText
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: Font.Medium
                    color: PanelLook.green
                    maximumLineCount: 1
                }
            }

            PushButton {
                objectName: "permissionButton"
                controlSize: "mini"
                visible: rowState.showsPermissionButton
                text: root.permissionButtonTitle
                symbol: "hand.raised.fill"
                onClicked: root.permissionRequested()
            }

            PushButton {
                objectName: "accessoryButton"
                controlSize: "mini"
                visible: rowState.showsAccessoryButton
                text: root.accessoryTitle
                symbol: "arrow.up.forward.square"
                onClicked: root.accessoryTriggered()
            }

            trailing: [
                PanelHiddenBadge {
                    visible: rowState.hidden
                    anchors.verticalCenter: parent.verticalCenter
                },
                PanelInlineHideButton {
                    visible: rowState.showsHideControls
                    anchors.verticalCenter: parent.verticalCenter
                    isVisible: root.isVisible
                    onVisibilityToggled: visible => root.visibilityToggled(visible)
                },
                ToggleSwitch {
                    objectName: "switch"
                    controlSize: "mini"
                    visible: !rowState.showsHideControls
                    anchors.verticalCenter: parent.verticalCenter
                    label: root.title
                    checked: root.isOn
                    onToggled: {
                        // The caller decides; the switch follows isOn again.
                        root.toggled(checked);
                        checked = Qt.binding(() => root.isOn);
                    }
                }
            ]
        }
    }
}
