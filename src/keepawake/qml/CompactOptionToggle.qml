import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Panel

// One option of the card: symbol, title, a mini switch, and a red note below when given.
ColumnLayout {
    id: root

    property string symbol
    property string title
    property bool isOn: false
    property string errorText

    signal toggled(bool on)

    spacing: 3

    RowLayout {
        Layout.fillWidth: true
        spacing: 7

        Item {
            Layout.preferredWidth: 15
            Layout.preferredHeight: symbolImage.height

            PanelSymbol {
                id: symbolImage

                anchors.horizontalCenter: parent.horizontalCenter
                name: root.symbol
                pointSize: 11
                weight: "semibold"
                color: Look.secondary
            }
        }

        Text {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            font.pixelSize: 11
            font.weight: Font.Medium
            color: Look.primary
        }

        PanelSwitch {
            objectName: "toggle:" + root.symbol
            label: root.title
            checked: root.isOn
            onToggled: root.toggled(checked)
        }
    }

    Text {
        visible: root.errorText !== ""
        Layout.fillWidth: true
        Layout.leftMargin: 22
        text: root.errorText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 10
        color: "#E0362B"
    }
}
