import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.AppPicker
import Quorvelle.Controls

// The panel in which the user chooses one application: a title with its buttons, a search field
// and the list of apps. It never closes itself; its model tells the host.
Rectangle {
    id: root

    required property AppPickerModel model
    readonly property var metrics: model.metrics
    readonly property var texts: model.texts
    readonly property color secondary: Qt.rgba(palette.windowText.r, palette.windowText.g, palette.windowText.b, 0.55)

    function symbol(name, color) {
        return "image://quorvelle-apps/symbol/" + name + "?color=" + encodeURIComponent(color.toString())
    }

    implicitWidth: metrics.fixedWidth > 0 ? metrics.fixedWidth : column.implicitWidth + 2 * metrics.padding
    implicitHeight: metrics.fixedHeight > 0 ? metrics.fixedHeight : column.implicitHeight + 2 * metrics.padding
    color: palette.window

    // Each time the panel comes on screen.
    Component.onCompleted: model.loadAppsIfNeeded()
    onVisibleChanged: if (visible) model.loadAppsIfNeeded()

    SystemPalette {
        id: palette
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: root.metrics.padding
        spacing: root.metrics.spacing

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Text {
                text: root.texts.title
                textFormat: Text.PlainText
                font.pixelSize: root.metrics.titleFontSize
                font.weight: Font.DemiBold
                color: palette.windowText
            }

            Item {
                Layout.fillWidth: true
            }

            PushButton {
                visible: root.model.canBrowseApplications
                implicitHeight: root.metrics.buttonHeight
                text: root.texts.browse
                symbol: "folder"
                font.pixelSize: root.metrics.buttonFontSize
                onClicked: root.model.browse()
            }

            PushButton {
                implicitHeight: root.metrics.buttonHeight
                text: root.texts.cancel
                font.pixelSize: root.metrics.buttonFontSize
                onClicked: root.model.cancel()
            }
        }

        EntryField {
            id: search

            Layout.fillWidth: true
            implicitHeight: root.metrics.fieldHeight
            placeholderText: root.texts.search
            font.pixelSize: root.metrics.searchFontSize
            topPadding: 3
            bottomPadding: 3
            text: root.model.query
            onTextEdited: root.model.query = text
        }

        Item {
            id: listArea

            readonly property bool showsList: root.model.listState === "list"

            Layout.fillWidth: true
            Layout.fillHeight: showsList && root.metrics.listHeight < 0
            Layout.preferredHeight: showsList ? Math.max(root.metrics.listHeight, 0) : root.metrics.statusHeight

            Column {
                anchors.centerIn: parent
                visible: root.model.listState === "loading"
                spacing: 8

                BusyIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: root.metrics.spinnerSize
                    height: root.metrics.spinnerSize
                    running: parent.visible
                }

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.texts.loading
                    textFormat: Text.PlainText
                    font.pixelSize: root.metrics.statusFontSize
                    color: root.secondary
                }
            }

            Column {
                anchors.centerIn: parent
                visible: root.model.listState === "empty"
                spacing: 8

                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: root.metrics.emptySymbolSize
                    height: root.metrics.emptySymbolSize
                    sourceSize: Qt.size(width * Screen.devicePixelRatio, height * Screen.devicePixelRatio)
                    source: root.symbol("app.dashed", root.secondary)
                }

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.texts.empty
                    textFormat: Text.PlainText
                    font.pixelSize: root.metrics.statusFontSize
                    color: root.secondary
                }
            }

            ListView {
                id: list

                WheelScrolling {
                    flickable: list
                }

                anchors.fill: parent
                visible: listArea.showsList
                clip: true
                spacing: 2
                topMargin: 3
                bottomMargin: 3
                boundsBehavior: Flickable.StopAtBounds
                model: root.model
                ScrollBar.vertical: ScrollBar {}

                delegate: AppPickerRow {
                    width: list.width
                    metrics: root.metrics
                    textColor: palette.windowText
                    secondaryColor: root.secondary
                    onClicked: root.model.choose(index)
                }
            }
        }
    }
}
