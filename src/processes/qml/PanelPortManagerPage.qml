import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Processes

// The port manager inside the menu panel: a header with the settings and close buttons, the count
// and the filter on a card, the failure card, and at most 260 points of ports. Ending an owner is
// confirmed on the page itself, so the popover stays open while the user decides.
ColumnLayout {
    id: root

    property PortManagerViewModel model: PortManagerViewModel { inPanel: true }
    readonly property var texts: root.model.texts

    signal closeRequested()

    spacing: 10
    Component.onCompleted: root.model.appeared()

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        SymbolIcon {
            Layout.preferredWidth: 14
            Layout.preferredHeight: 14
            name: "network"
            pointSize: 12
            weight: "semibold"
            color: Look.primary
        }
        Text {
            text: root.texts.title
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: Look.primary
        }
        Item { Layout.fillWidth: true }
        IconButton {
            objectName: "settingsButton"
            symbol: "gearshape"
            symbolSize: 12
            Accessible.name: root.texts.settings
            ToolTip.visible: hovered
            ToolTip.text: root.texts.settings
            onClicked: root.model.openSettings()
        }
        IconButton {
            objectName: "closeButton"
            symbol: "xmark.circle.fill"
            symbolSize: 14
            Accessible.name: root.texts.cancel
            ToolTip.visible: hovered
            ToolTip.text: root.texts.cancel
            onClicked: root.closeRequested()
        }
    }

    Card {
        Layout.fillWidth: true

        ColumnLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 7

            RowLayout {
                Layout.fillWidth: true
                Text {
                    text: root.texts.listeningCaption
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    color: Look.secondary
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "countText"
                    text: root.model.countText
                    textFormat: Text.PlainText
                    font.pixelSize: 9 + 0.5
                    font.weight: Font.DemiBold
                    color: Look.secondary
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                SearchField {
                    Layout.fillWidth: true
                    fieldObjectName: "filterField"
                    placeholderText: root.texts.filter
                    text: root.model.query
                    onTextEdited: root.model.query = text
                    onCleared: root.model.query = ""
                }
                IconButton {
                    objectName: "refreshButton"
                    symbol: "arrow.clockwise"
                    backdrop: "bordered"
                    Accessible.name: root.texts.refresh
                    ToolTip.visible: hovered
                    ToolTip.text: root.texts.refresh
                    onClicked: root.model.refresh()
                }
            }
        }
    }

    Card {
        objectName: "failureCard"
        visible: root.model.refreshFailed
        Layout.fillWidth: true
        Label {
            anchors.left: parent.left
            anchors.right: parent.right
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: "⚠ " + root.texts.loadFailed
            font.pixelSize: 10 + 0.5
            color: Look.secondary
        }
    }

    Card {
        objectName: "confirmation"
        visible: root.model.hasPending
        Layout.fillWidth: true
        ColumnLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 6
            Text {
                Layout.fillWidth: true
                text: root.model.pending.title || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 11 + 0.5
                font.weight: Font.DemiBold
                color: Look.primary
            }
            Text {
                Layout.fillWidth: true
                text: root.model.pending.message || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 10 + 0.5
                color: Look.secondary
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                PushButton {
                    objectName: "cancelButton"
                    controlSize: "small"
                    text: root.texts.cancel
                    onClicked: root.model.cancelPending()
                }
                PushButton {
                    objectName: "confirmButton"
                    controlSize: "small"
                    destructive: true
                    text: root.model.pending.action || ""
                    onClicked: root.model.confirmPending()
                }
            }
        }
    }

    Text {
        objectName: "unownedNote"
        visible: root.model.showsUnownedNote
        Layout.preferredWidth: root.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: root.texts.unownedNote
        font.pixelSize: 9 + 0.5
        color: Look.tertiary
    }

    ScrollView {
        objectName: "portList"
        visible: root.model.contentState === "list"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(260, column.implicitHeight)
        clip: true

        Column {
            id: column
            width: root.width
            spacing: 6

            Repeater {
                model: root.model.rows
                delegate: Rectangle {
                    required property var modelData
                    width: column.width - 4
                    implicitHeight: portRow.implicitHeight + 8
                    radius: 6
                    color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.03)
                    PortRow {
                        id: portRow
                        anchors.fill: parent
                        anchors.leftMargin: 6
                        anchors.rightMargin: 6
                        anchors.topMargin: 4
                        anchors.bottomMargin: 4
                        compact: true
                        row: modelData
                        texts: root.texts
                        onTerminateRequested: force => root.model.requestTerminate(modelData.id, force)
                    }
                }
            }
        }
    }

    Card {
        objectName: "emptyState"
        visible: root.model.contentState === "empty"
        Layout.fillWidth: true
        Layout.preferredHeight: 72
        ColumnLayout {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            SymbolIcon {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
                name: "network.slash"
                pointSize: 16
                color: Look.tertiary
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: root.texts.empty
                textFormat: Text.PlainText
                font.pixelSize: 10 + 0.5
                color: Look.secondary
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: root.texts.emptyHint
                textFormat: Text.PlainText
                font.pixelSize: 9 + 0.5
                color: Look.tertiary
            }
        }
    }

    Card {
        objectName: "loadingState"
        visible: root.model.contentState === "loading"
        Layout.fillWidth: true
        Layout.preferredHeight: 72
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: parent.visible
            implicitWidth: 16
            implicitHeight: 16
        }
    }

    // The page is as tall as its content; extra room stays below it.
    Item {
        Layout.fillHeight: true
    }
}
