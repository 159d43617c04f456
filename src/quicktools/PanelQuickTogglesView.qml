import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Panel
import Quorvelle.QuickTools

// The quick toggles as a page of the quick launcher: a header with a close button above the list,
// without edit mode. The launcher closes the page on closeRequested() and hides itself on
// dismissRequested().
ColumnLayout {
    id: root

    signal closeRequested()
    signal dismissRequested()

    spacing: 10

    QuickTogglesTexts {
        id: texts
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        PanelSymbol {
            Layout.preferredWidth: symbolSize.width
            Layout.preferredHeight: symbolSize.height
            name: "togglepower"
            pointSize: 12
            weight: "semibold"
            color: Look.primary
        }

        Text {
            Layout.fillWidth: true
            text: texts.title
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
            title: texts.cancel
            onClicked: root.closeRequested()
        }
    }

    QuickTogglesList {
        Layout.fillWidth: true
        editing: false
        dismissesPopover: false
        onDismissRequested: root.dismissRequested()
    }
}
