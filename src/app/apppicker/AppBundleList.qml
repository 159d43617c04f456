import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvelle.AppPicker
import Quorvelle.Controls

// A settings list of apps: a group that opens and closes, one row per app with its icon, name and
// remove button, the add button that shows the app picker in a sheet, and the caption.
ColumnLayout {
    id: root

    required property AppBundleListModel model
    // The trailing control of each row; it gets the row's identity in its `identity` property.
    property Component accessory: null
    readonly property color secondary: Qt.rgba(palette.windowText.r, palette.windowText.g, palette.windowText.b, 0.55)

    spacing: 6

    SystemPalette {
        id: palette
    }

    SectionHeader {
        id: header

        Layout.fillWidth: true
        title: root.model.title
        detail: root.model.countText
        detailColor: root.secondary
        color: palette.windowText
        collapsible: true
        expanded: root.model.isExpanded
        font.pixelSize: 13
        font.weight: Font.Normal
        onClicked: root.model.isExpanded = !root.model.isExpanded
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 18
        visible: root.model.isExpanded
        spacing: 6

        Repeater {
            model: root.model

            delegate: RowLayout {
                id: row

                required property string identity
                required property string name
                required property string location
                required property string help
                required property string iconSource

                Layout.fillWidth: true
                spacing: 9

                Image {
                    Layout.preferredWidth: 18
                    Layout.preferredHeight: 18
                    sourceSize: Qt.size(18 * Screen.devicePixelRatio, 18 * Screen.devicePixelRatio)
                    source: row.iconSource
                    fillMode: Image.PreserveAspectFit
                }

                Column {
                    id: names

                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    spacing: 1

                    Text {
                        width: parent.width
                        text: row.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 13
                        color: palette.windowText
                    }

                    Text {
                        width: parent.width
                        visible: row.location !== ""
                        text: row.location
                        textFormat: Text.PlainText
                        elide: Text.ElideLeft
                        maximumLineCount: 1
                        font.pixelSize: 10
                        color: root.secondary
                    }

                    HoverHandler {
                        id: namesHover
                    }

                    ToolTip.visible: row.help !== "" && namesHover.hovered
                    ToolTip.text: row.help
                    ToolTip.delay: 600
                }

                Item {
                    Layout.minimumWidth: 8
                    Layout.preferredWidth: 8
                }

                Loader {
                    active: root.accessory !== null
                    sourceComponent: root.accessory
                    onLoaded: item.identity = row.identity
                }

                IconButton {
                    Layout.preferredWidth: 16
                    Layout.preferredHeight: 16
                    padding: 0
                    symbol: "minus.circle.fill"
                    symbolSize: 16
                    symbolWeight: "regular"
                    symbolColor: root.secondary
                    title: root.model.removeLabel
                    onClicked: root.model.remove(row.identity)
                }
            }
        }

        // At the small control size.
        PushButton {
            implicitHeight: 20
            controlSize: "small"
            text: root.model.addTitle
            symbol: "plus"
            onClicked: root.model.openPicker()
        }

        Text {
            Layout.fillWidth: true
            text: root.model.caption
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: root.secondary
        }
    }

    // The sheet with the picker; a new picker each time it opens.
    Popup {
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 0
        visible: root.model.showingAppPicker
        onClosed: root.model.dismissPicker()

        contentItem: Loader {
            active: root.model.picker !== null

            sourceComponent: AppPickerView {
                model: root.model.picker
            }
        }
    }
}
