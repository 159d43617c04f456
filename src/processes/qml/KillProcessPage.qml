import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Processes

// The process killer's settings page: the two options, the count with the refresh button, the
// filter, the sortable process table and each row's kill button and menu.
ColumnLayout {
    id: root

    property KillProcessViewModel model: KillProcessViewModel {
        shown: root.visible
        windowActive: root.Window.active
    }
    readonly property var texts: root.model.texts

    spacing: 0

    component ColumnTitle: AbstractButton {
        id: title

        property string column
        property string label
        property int alignment: Qt.AlignRight
        property bool sorted: false
        property bool ascending: false

        implicitHeight: titleRow.implicitHeight
        Accessible.name: title.label
        contentItem: Item {}

        Row {
            id: titleRow

            anchors.right: title.alignment === Qt.AlignRight ? parent.right : undefined
            anchors.left: title.alignment === Qt.AlignLeft ? parent.left : undefined
            spacing: 3

            Text {
                text: title.label
                textFormat: Text.PlainText
                font.pixelSize: 10 + 0.5
                font.weight: Font.DemiBold
                color: Look.secondary
            }
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: title.sorted
                name: title.ascending ? "chevron.up" : "chevron.down"
                pointSize: 8
                weight: "bold"
                color: Look.secondary
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.margins: 16
        spacing: 12

        Card {
            Layout.fillWidth: true
            style: "grouped"

            ColumnLayout {
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 10

                SwitchRow {
                    Layout.fillWidth: true
                    switchObjectName: "groupSwitch"
                    text: root.texts.groupToggle
                    caption: root.texts.groupCaption
                    checked: root.model.groupRelated
                    onToggled: root.model.groupRelated = checked
                }
                SwitchRow {
                    Layout.fillWidth: true
                    switchObjectName: "commandBarSwitch"
                    text: root.texts.commandBarToggle
                    caption: root.texts.commandBarCaption
                    checked: root.model.settings.killProcessCommandBarEnabled
                    onToggled: root.model.settings.killProcessCommandBarEnabled = checked
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            Item { Layout.fillWidth: true }
            Text {
                objectName: "countText"
                text: root.model.countText
                textFormat: Text.PlainText
                font.pixelSize: 10 + 0.5
                color: Look.secondary
            }
            IconButton {
                objectName: "refreshButton"
                symbol: "arrow.clockwise"
                Accessible.name: root.texts.refreshTooltip
                ToolTip.visible: hovered
                ToolTip.text: root.texts.refreshTooltip
                onClicked: root.model.refresh()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            SearchField {
                Layout.fillWidth: true
                fieldObjectName: "filterField"
                placeholderText: root.texts.searchPlaceholder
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
    }

    Divider { Layout.fillWidth: true }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 6
        Layout.bottomMargin: 6
        spacing: 10

        Item { Layout.preferredWidth: 22 }
        ColumnTitle {
            Layout.fillWidth: true
            objectName: "sortName"
            column: "name"
            label: root.texts.columnProcess
            alignment: Qt.AlignLeft
            sorted: root.model.sortBy === column
            ascending: root.model.sortAscending
            onClicked: root.model.toggleSort(column)
        }
        ColumnTitle {
            Layout.preferredWidth: 52
            objectName: "sortCPU"
            column: "cpu"
            label: root.texts.columnCPU
            sorted: root.model.sortBy === column
            ascending: root.model.sortAscending
            onClicked: root.model.toggleSort(column)
        }
        ColumnTitle {
            Layout.preferredWidth: 72
            objectName: "sortMemory"
            column: "memory"
            label: root.texts.columnMemory
            sorted: root.model.sortBy === column
            ascending: root.model.sortAscending
            onClicked: root.model.toggleSort(column)
        }
        ColumnTitle {
            Layout.preferredWidth: 56
            objectName: "sortPID"
            column: "pid"
            label: root.texts.columnPID
            sorted: root.model.sortBy === column
            ascending: root.model.sortAscending
            onClicked: root.model.toggleSort(column)
        }
        Item { Layout.preferredWidth: 98 }
    }

    Divider { Layout.fillWidth: true }

    ListView {
        objectName: "processList"
        visible: root.model.contentState === "list"
        // The settings page scrolls as a whole, so the list is as tall as its rows.
        implicitHeight: contentHeight
        interactive: false
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        model: root.model.rows
        delegate: RowLayout {
            id: processRow

            required property var modelData
            width: ListView.view.width - 32
            x: 16
            height: 36
            spacing: 10

            Image {
                Layout.preferredWidth: 22
                Layout.preferredHeight: 22
                source: "image://quorvelle-process-icons/" + processRow.modelData.pid
                sourceSize: Qt.size(44, 44)
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                RowLayout {
                    spacing: 4
                    Layout.fillWidth: true
                    Text {
                        Layout.fillWidth: true
                        text: processRow.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        maximumLineCount: 1
                        font.pixelSize: 12 + 0.5
                        color: Look.primary
                    }
                    Text {
                        visible: text !== ""
                        text: processRow.modelData.groupLabel
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        color: Look.tertiary
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: processRow.modelData.path
                    textFormat: Text.PlainText
                    elide: Text.ElideLeft
                    maximumLineCount: 1
                    font.pixelSize: 10 + 0.5
                    color: Look.tertiary
                }
            }
            Text {
                Layout.preferredWidth: 52
                horizontalAlignment: Text.AlignRight
                text: processRow.modelData.cpu
                textFormat: Text.PlainText
                font.family: "monospace"
                font.pixelSize: 11
                color: Look.secondary
            }
            Text {
                Layout.preferredWidth: 72
                horizontalAlignment: Text.AlignRight
                text: processRow.modelData.memory
                textFormat: Text.PlainText
                font.family: "monospace"
                font.pixelSize: 11
                color: Look.secondary
            }
            Text {
                Layout.preferredWidth: 56
                horizontalAlignment: Text.AlignRight
                text: processRow.modelData.pidText
                textFormat: Text.PlainText
                font.family: "monospace"
                font.pixelSize: 11
                color: Look.secondary
            }
            PushButton {
                objectName: "killButton"
                Layout.minimumWidth: 44
                controlSize: "small"
                text: root.texts.killButton
                enabled: !processRow.modelData.isProtected
                onClicked: root.model.requestKill(processRow.modelData.pid, false)
            }
            IconButton {
                objectName: "rowMenuButton"
                Layout.minimumWidth: 44
                symbol: "ellipsis"
                onClicked: rowMenu.popup()

                Menu {
                    id: rowMenu

                    MenuItem {
                        text: root.texts.forceKillButton
                        enabled: !processRow.modelData.isProtected
                        onTriggered: root.model.requestKill(processRow.modelData.pid, true)
                    }
                    MenuItem {
                        text: processRow.modelData.killAllTitle
                        enabled: !processRow.modelData.isProtected
                        onTriggered: root.model.requestKillAll(processRow.modelData.pid)
                    }
                    MenuItem {
                        text: root.texts.killTreeButton
                        enabled: !processRow.modelData.isProtected
                        onTriggered: root.model.requestKillTree(processRow.modelData.pid)
                    }
                    MenuItem {
                        visible: processRow.modelData.canRestart
                        height: visible ? implicitHeight : 0
                        text: root.texts.restartButton
                        onTriggered: root.model.restart(processRow.modelData.pid)
                    }
                    MenuSeparator {}
                    MenuItem {
                        text: root.texts.copyPID
                        onTriggered: root.model.copyPID(processRow.modelData.pid)
                    }
                    MenuItem {
                        text: root.texts.copyPath
                        onTriggered: root.model.copyPath(processRow.modelData.pid)
                    }
                }
            }
        }
    }

    ColumnLayout {
        objectName: "emptyState"
        visible: root.model.contentState === "empty"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Item { Layout.fillHeight: true }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: root.texts.emptyStateTitle
            textFormat: Text.PlainText
            color: Look.secondary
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
