import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.LinkCleaner

// The link cleaner's page in the menu panel: automatic cleaning on or off, and one link cleaned by
// hand. The host shows it in place of the tiles and hides it again on closeRequested().
Column {
    id: root

    property URLCleanerPageModel model: URLCleanerPageModel {}
    readonly property var texts: root.model.texts

    signal closeRequested()

    spacing: 10

    RowLayout {
        width: root.width
        spacing: 8

        SymbolIcon {
            Layout.preferredWidth: symbolSize.width
            Layout.preferredHeight: symbolSize.height
            name: "link"
            pointSize: 12
            weight: "semibold"
        }

        Text {
            Layout.fillWidth: true
            text: root.texts.name
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: Look.primary
            elide: Text.ElideRight
        }

        IconButton {
            objectName: "closeButton"
            implicitWidth: 22
            implicitHeight: 22
            symbol: "xmark.circle.fill"
            symbolSize: 14
            symbolWeight: "regular"
            title: root.texts.close
            onClicked: root.closeRequested()
        }
    }

    Card {
        width: root.width

        ColumnLayout {
            width: parent.width
            spacing: 6

            SwitchRow {
                objectName: "autoCleanRow"
                Layout.fillWidth: true
                controlSize: "mini"
                text: root.texts.enable
                caption: root.texts.enableCaption
                checked: root.model.autoClean
                onToggled: {
                    root.model.autoClean = checked
                    checked = Qt.binding(() => root.model.autoClean)
                }
            }

            ActiveNowLabel {
                visible: root.model.isActive
                text: root.texts.activeNow
            }
        }
    }

    Card {
        width: root.width

        ManualCleaner {
            width: parent.width
            model: root.model
            compact: true
        }
    }
}
