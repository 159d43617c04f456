import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Processes

// The port manager's settings page: its title row with the refresh button, the filter, the failure
// line, and the listening ports with the buttons that end their owners.
ColumnLayout {
    id: root

    property PortManagerViewModel model: PortManagerViewModel {}
    readonly property var texts: root.model.texts

    spacing: 0
    Component.onCompleted: root.model.appeared()

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 14
        Layout.rightMargin: 14
        Layout.topMargin: 10
        Layout.bottomMargin: 8
        spacing: 9

        SymbolIcon {
            Layout.preferredWidth: 18
            Layout.preferredHeight: 18
            name: "network"
            pointSize: 15
            weight: "semibold"
            color: Look.accent
        }

        Text {
            text: root.texts.title
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Look.primary
        }

        Item {
            Layout.fillWidth: true
        }

        IconButton {
            objectName: "refreshButton"
            symbol: "arrow.clockwise"
            Accessible.name: root.texts.refresh
            ToolTip.visible: hovered
            ToolTip.text: root.texts.refresh
            onClicked: root.model.refresh()
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 14
        Layout.rightMargin: 14
        Layout.bottomMargin: 8
        spacing: 8

        SearchField {
            Layout.fillWidth: true
            fieldObjectName: "filterField"
            placeholderText: root.texts.filter
            text: root.model.query
            onTextEdited: root.model.query = text
            onCleared: root.model.query = ""
        }

        BusyIndicator {
            visible: root.model.isRefreshing
            running: visible
            implicitWidth: 16
            implicitHeight: 16
        }
    }

    Divider {
        Layout.fillWidth: true
    }

    Label {
        objectName: "failureLine"
        visible: root.model.refreshFailed
        Layout.preferredWidth: root.width - 28
        Layout.margins: 14
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "⚠ " + root.texts.loadFailed
        color: Look.secondary
    }

    Label {
        objectName: "unownedNote"
        visible: root.model.showsUnownedNote
        Layout.preferredWidth: root.width - 28
        Layout.leftMargin: 14
        Layout.rightMargin: 14
        Layout.topMargin: 8
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: root.texts.unownedNote
        font.pixelSize: 10 + 0.5
        color: Look.tertiary
    }

    ListView {
        objectName: "portList"
        visible: root.model.contentState === "list"
        // The settings page scrolls as a whole, so the list is as tall as its rows.
        implicitHeight: contentHeight
        interactive: false
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.margins: 8
        clip: true
        model: root.model.rows
        delegate: Item {
            id: delegateItem

            required property var modelData
            width: ListView.view.width
            implicitHeight: portRow.implicitHeight + 6

            PortRow {
                id: portRow

                anchors.fill: parent
                anchors.topMargin: 3
                anchors.bottomMargin: 3
                row: delegateItem.modelData
                texts: root.texts
                onTerminateRequested: force => root.model.requestTerminate(delegateItem.modelData.id, force)
            }
        }
    }

    Item {
        visible: root.model.contentState === "failed"
        Layout.fillWidth: true
        Layout.fillHeight: true
    }

    ColumnLayout {
        objectName: "emptyState"
        visible: root.model.contentState === "empty"
        Layout.fillWidth: true
        Layout.fillHeight: true
        spacing: 8

        Item { Layout.fillHeight: true }
        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 25
            Layout.preferredHeight: 25
            name: "network.slash"
            pointSize: 25
            color: Look.tertiary
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: root.texts.empty
            textFormat: Text.PlainText
            color: Look.secondary
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: root.texts.emptyHint
            textFormat: Text.PlainText
            font.pixelSize: 10 + 0.5
            color: Look.tertiary
        }
        Item { Layout.fillHeight: true }
    }

    BusyIndicator {
        objectName: "loadingState"
        visible: root.model.contentState === "loading"
        running: visible
        Layout.alignment: Qt.AlignCenter
        Layout.fillHeight: true
    }
}
