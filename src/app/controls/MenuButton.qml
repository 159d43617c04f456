import QtQuick
import QtQuick.Templates as T
import Quorvelle.Look

// A bordered button that opens a menu or a pop-over below it: its title and a downward chevron.
// With `menu` set a press opens it (and closes it again); without, the caller opens its own.
PushButton {
    id: control

    property T.Popup menu

    rightPadding: control.size.horizontal - 3
    Accessible.role: Accessible.ButtonMenu

    onClicked: {
        if (!control.menu)
            return
        if (control.menu.visible)
            control.menu.close()
        else
            control.menu.open()
    }

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row

            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: control.symbol
                pointSize: control.font.pixelSize
                color: control.wordsColor
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                textFormat: Text.PlainText
                font: control.font
                color: control.wordsColor
            }

            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron.down"
                pointSize: Math.round(control.font.pixelSize * 0.8)
                weight: "semibold"
                color: Look.secondary
            }
        }
    }
}
