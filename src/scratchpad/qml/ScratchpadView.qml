pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Scratchpad

// The floating scratchpad: a rounded card with the title (the panel's drag handle), pin and
// close; the tabs; the editor or the Markdown preview of the selected tab; the footer of actions;
// and the resize border around it all. Every decision is the model's.
Item {
    id: root

    property ScratchpadViewModel model: ScratchpadViewModel {}
    readonly property var texts: root.model.texts
    readonly property alias editor: editor

    implicitWidth: 380
    implicitHeight: 300

    HUDBackdrop {
        anchors.fill: parent
        cornerRadius: 14
    }

    Rectangle {
        objectName: "windowColorLayer"
        anchors.fill: parent
        radius: 14
        color: Look.windowBackground
        opacity: root.model.backgroundOpacity
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 1
        spacing: 0

        // Header ---------------------------------------------------------------------------------
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 34
            Layout.fillHeight: false
            spacing: 8

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                Text {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    verticalAlignment: Text.AlignVCenter
                    text: root.texts.pageTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: Look.secondary
                }

                NativeWindowDragHandle {
                    objectName: "dragHandle"
                    anchors.fill: parent
                }
            }

            IconButton {
                objectName: "pinButton"
                Layout.preferredWidth: 22
                Layout.preferredHeight: 22
                symbol: root.model.pinSymbol
                symbolSize: 12
                symbolColor: root.model.isPinned ? Look.accent : Look.secondary
                title: root.model.pinLabel
                onClicked: root.model.togglePin()
            }

            IconButton {
                objectName: "closeButton"
                Layout.preferredWidth: 22
                Layout.preferredHeight: 22
                Layout.rightMargin: 12
                symbol: "xmark.circle.fill"
                symbolSize: 14
                symbolWeight: "regular"
                title: root.texts.close
                onClicked: root.model.hide()
            }
        }

        // Tabs -----------------------------------------------------------------------------------
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 32
            Layout.fillHeight: false
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            spacing: 6

            ListView {
                id: tabs

                objectName: "tabStrip"
                Layout.fillWidth: true
                Layout.fillHeight: true
                orientation: ListView.Horizontal
                spacing: 4
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.model.pads
                currentIndex: root.model.selectedIndex
                highlightFollowsCurrentItem: false
                // The selected tab moves to the middle of the strip.
                preferredHighlightBegin: width / 2 - 40
                preferredHighlightEnd: width / 2 + 40
                highlightRangeMode: ListView.ApplyRange
                highlightMoveDuration: 150

                delegate: ScratchpadTab {
                    required property var modelData

                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    pad: modelData
                    canClose: root.model.canClosePad
                    closeTitle: root.texts.closePad
                    renameTitle: root.texts.renamePad
                    onSelected: root.model.selectPad(modelData.id)
                    onCloseRequested: root.model.requestClose(modelData.id)
                    onRenameRequested: root.model.openRename(modelData.id)
                }
            }

            IconButton {
                objectName: "newPadButton"
                Layout.preferredWidth: 22
                Layout.preferredHeight: 22
                symbol: "plus"
                symbolSize: 12
                enabled: root.model.canCreatePad
                title: root.model.newPadHelp
                Accessible.name: root.texts.newPad
                onClicked: root.model.createPad()
            }

            IconButton {
                id: actionsButton

                objectName: "padActionsButton"
                Layout.preferredWidth: 22
                Layout.preferredHeight: 22
                symbol: "ellipsis"
                symbolSize: 12
                title: root.texts.padActions
                onClicked: actionsMenu.popup(actionsButton, 0, actionsButton.height)

                Menu {
                    id: actionsMenu

                    MenuItem {
                        text: root.texts.renamePad
                        enabled: root.model.selectedIndex >= 0
                        onTriggered: root.model.openRenameSelected()
                    }
                    MenuItem {
                        text: root.texts.closePad
                        enabled: root.model.selectedIndex >= 0 && root.model.canClosePad
                        onTriggered: root.model.requestCloseSelected()
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Look.border
            opacity: 0.45
        }

        // Editor or preview ----------------------------------------------------------------------
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            PlainTextEditor {
                id: editor

                objectName: "editor"
                anchors.fill: parent
                text: root.model.text
                textColor: Look.primary
                insetWidth: 7
                insetHeight: 2
                opacity: root.model.isPreviewing ? 0 : 1
                enabled: !root.model.isPreviewing
                Accessible.ignored: root.model.isPreviewing
                onEdited: text => root.model.text = text
            }

            Text {
                objectName: "placeholder"
                visible: root.model.showsPlaceholder
                x: editor.lineFragmentPadding + 7
                y: 2
                text: root.texts.placeholder
                textFormat: Text.PlainText
                font.pixelSize: editor.fontSize
                color: Look.tertiary
            }

            ScratchpadPreview {
                objectName: "preview"
                anchors.fill: parent
                visible: root.model.isPreviewing
                markdown: root.model.isPreviewing ? root.model.text : ""
            }
        }

        // Footer ---------------------------------------------------------------------------------
        RowLayout {
            objectName: "footer"
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            Layout.fillHeight: false
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            spacing: 12
            enabled: root.model.footerEnabled
            opacity: enabled ? 1 : 0.5

            IconButton {
                objectName: "previewButton"
                Layout.preferredWidth: 26
                Layout.preferredHeight: 26
                symbol: root.model.previewSymbol
                symbolSize: 13
                symbolWeight: "regular"
                symbolColor: root.model.isPreviewing ? Look.accent : Look.secondary
                title: root.model.previewLabel
                onClicked: root.model.togglePreview()
            }

            IconButton {
                objectName: "copyButton"
                Layout.preferredWidth: 26
                Layout.preferredHeight: 26
                symbol: root.model.copied ? "checkmark" : "doc.on.doc"
                symbolSize: 13
                symbolWeight: "regular"
                symbolColor: root.model.copied ? Look.metricGreen : Look.secondary
                title: root.model.copied ? root.texts.copied : root.texts.copyAll
                onClicked: root.model.copy()
            }

            IconButton {
                objectName: "exportButton"
                Layout.preferredWidth: 26
                Layout.preferredHeight: 26
                symbol: "square.and.arrow.down"
                symbolSize: 13
                symbolWeight: "regular"
                title: root.texts.exportAction
                onClicked: root.model.exportText()
            }

            Item {
                Layout.fillWidth: true
            }

            IconButton {
                objectName: "clearButton"
                Layout.preferredWidth: 26
                Layout.preferredHeight: 26
                symbol: "trash"
                symbolSize: 13
                symbolWeight: "regular"
                title: root.texts.clearAction
                onClicked: root.model.clear()
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.12)
    }

    ScratchpadDialog {
        anchors.fill: parent
        model: root.model
    }

    ScratchpadResizeBorder {
        objectName: "resizeBorder"
        anchors.fill: parent
    }
}
