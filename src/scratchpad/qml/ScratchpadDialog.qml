import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Scratchpad

// The rename dialog and the close confirmation of a tab, over the card. Escape or a click beside
// it dismisses it; every way out ends the dialog in the model.
Item {
    id: root

    required property ScratchpadViewModel model
    readonly property var texts: root.model.texts

    visible: root.model.dialog !== ""
    z: 10

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Qt.rgba(0, 0, 0, 0.25)

        MouseArea {
            anchors.fill: parent
            onClicked: root.model.dismissDialog()
        }
    }

    Rectangle {
        objectName: "dialogCard"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 300)
        height: column.implicitHeight + 28
        radius: 10
        color: Look.windowBackground
        border.color: Look.border
        border.width: 1

        MouseArea {
            anchors.fill: parent
        }

        ColumnLayout {
            id: column

            anchors.fill: parent
            anchors.margins: 14
            spacing: 10

            Text {
                Layout.fillWidth: true
                text: root.model.dialogTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Look.primary
            }

            Text {
                objectName: "dialogMessage"
                Layout.fillWidth: true
                visible: root.model.dialogMessage !== ""
                text: root.model.dialogMessage
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: Look.secondary
            }

            EntryField {
                id: nameField

                objectName: "renameField"
                Layout.fillWidth: true
                visible: root.model.dialog === "rename"
                text: root.model.renameDraft
                placeholderText: root.model.dialogPadName
                onTextEdited: root.model.renameDraft = text
                onAccepted: root.model.confirmDialog()
                Keys.onEscapePressed: root.model.dismissDialog()
            }

            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8

                PushButton {
                    objectName: "dialogCancel"
                    text: root.texts.cancel
                    onClicked: root.model.dismissDialog()
                }

                PushButton {
                    objectName: "dialogConfirm"
                    destructive: root.model.dialog === "close"
                    text: root.model.dialog === "rename" ? root.texts.saveName : root.texts.closePad
                    onClicked: root.model.confirmDialog()
                }
            }
        }
    }

    onVisibleChanged: {
        if (visible && root.model.dialog === "rename")
            nameField.forceActiveFocus()
    }
}
