import QtQuick
import QtQuick.Templates as T
import Quorvelle.Look

// Words that act as a button, underlined while the pointer is over them: a link to more (a list
// that opens in a pop-over, a page). Space, Return and Enter press it.
T.AbstractButton {
    id: control

    property color color: Look.secondary

    implicitWidth: words.implicitWidth + leftPadding + rightPadding
    implicitHeight: words.implicitHeight + topPadding + bottomPadding
    padding: 0
    hoverEnabled: true
    font.pixelSize: 11
    Accessible.role: Accessible.Link
    Accessible.name: control.text

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    contentItem: Text {
        id: words

        text: control.text
        textFormat: Text.PlainText
        font.pixelSize: control.font.pixelSize
        font.weight: control.font.weight
        font.underline: control.hovered
        color: control.color
        opacity: control.enabled ? 1 : 0.45
    }

    background: Item {
        FocusRing {
            shown: control.visualFocus
            controlRadius: 3
        }
    }
}
