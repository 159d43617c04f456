import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Panel

// The tile of an action: icon, title with an optional badge, caption, and a chevron or a shortcut
// hint; clicking it runs the action. With a permission action it shows a button that asks for the
// permission (and the row itself does nothing); with an accessory action a small button below. In
// edit mode it is not clickable and shows the grip and the eye instead.
Item {
    id: root

    property string title
    property string caption
    property string systemImage
    property string badge
    property bool isEditing: false
    property bool showsDragHandle: false
    // Whether the item has a visibility setting, and its value.
    property bool hasVisibility: false
    property bool isVisible: true
    property bool needsAttention: false
    property string permissionButtonTitle
    property bool hasPermissionAction: false
    property string shortcutHint
    property string accessoryTitle
    property string accessorySystemImage: "clock"
    property bool hasAccessoryAction: false
    property bool notchPresentation: false

    signal triggered()
    signal permissionRequested()
    signal accessoryTriggered()
    signal visibilityToggled(bool visible)

    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight

    PanelRowState {
        id: rowState

        isEditing: root.isEditing
        hasVisibility: root.hasVisibility
        itemVisible: root.isVisible
        needsAttention: root.needsAttention
        hasPermissionAction: root.hasPermissionAction
        hasAccessoryTitle: root.accessoryTitle !== ""
        hasAccessoryAction: root.hasAccessoryAction
    }

    Card {
        id: card

        anchors.fill: parent
        style: root.notchPresentation ? "island" : "panel"

        contentItem: ColumnLayout {
            spacing: 7

            Item {
                id: rowHolder

                Layout.fillWidth: true
                implicitWidth: row.implicitWidth
                implicitHeight: row.implicitHeight

                PanelItemRow {
                    id: row

                    anchors.fill: parent
                    rowState: rowState
                    title: root.title
                    caption: root.caption
                    systemImage: root.systemImage
                    badge: root.badge
                    showsDragHandle: root.showsDragHandle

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
                        Rectangle {
                            objectName: "shortcutHint"
                            visible: !rowState.showsHideControls && root.shortcutHint !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            implicitWidth: hint.implicitWidth + 10
                            implicitHeight: hint.implicitHeight + 4
                            radius: 5
                            color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.06)

                            Text {
                                id: hint

                                anchors.centerIn: parent
                                text: root.shortcutHint
                                textFormat: Text.PlainText
                                font.pixelSize: 9
                                font.weight: Font.DemiBold
                                color: PanelLook.tertiary
                            }
                        },
                        PanelSymbol {
                            objectName: "chevron"
                            visible: rowState.rowIsButton
                            anchors.verticalCenter: parent.verticalCenter
                            name: "chevron.right"
                            pointSize: 9
                            weight: "semibold"
                            color: PanelLook.tertiary
                        }
                    ]
                }
            }

            ColumnLayout {
                Layout.leftMargin: 31
                spacing: 7
                visible: rowState.showsPermissionButton || rowState.showsAccessoryButton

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
                    symbol: root.accessorySystemImage === "" ? "clock" : root.accessorySystemImage
                    onClicked: root.accessoryTriggered()
                }
            }
        }
    }

    // The whole tile is the button; with small buttons below, only its row.
    ListRow {
        objectName: "mainButton"
        visible: rowState.rowIsButton
        x: rowState.tileForm === "button" ? 0 : card.leftPadding + rowHolder.x
        y: rowState.tileForm === "button" ? 0 : card.topPadding + rowHolder.y
        width: rowState.tileForm === "button" ? root.width : rowHolder.width
        height: rowState.tileForm === "button" ? root.height : rowHolder.height
        hoverHighlight: false
        radius: rowState.tileForm === "button" ? (root.notchPresentation ? 18 : 10) : 6
        Accessible.role: Accessible.Button
        Accessible.name: root.title
        onClicked: root.triggered()
    }
}
