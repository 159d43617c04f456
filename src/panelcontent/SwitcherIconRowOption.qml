import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Panel

// The switcher's option under its row: large icons, one per app, with a mini switch and its caption.
Item {
    id: root

    property string title
    property string caption
    property bool on: false
    property bool switchEnabled: true

    signal toggled(bool on)

    implicitHeight: line.implicitHeight + 2 + captionText.implicitHeight

    RowLayout {
        id: line

        width: root.width
        spacing: 8

        Text {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.Medium
            color: Look.secondary
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        ToggleSwitch {
            objectName: "iconRowSwitch"
            controlSize: "mini"
            label: root.title
            enabled: root.switchEnabled
            checked: root.on
            scale: 0.85
            onToggled: {
                root.toggled(checked);
                checked = Qt.binding(() => root.on);
            }
        }
    }

    Text {
        id: captionText

        y: line.height + 2
        width: root.width
        text: root.caption
        textFormat: Text.PlainText
        font.pixelSize: 10
        color: PanelLook.tertiary
        wrapMode: Text.Wrap
    }
}
