import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look

// A one-line text field on the text background with a hairline border; the focus ring shows
// while it takes typing, whatever brought the focus there.
TextField {
    id: control

    // Drawn without its own border and fill, for a field inside a capsule that draws them.
    property bool bare: false

    padding: control.bare ? 0 : 4
    leftPadding: control.bare ? 0 : 7
    rightPadding: control.bare ? 0 : 7
    font.pixelSize: 12
    color: Look.primary
    placeholderTextColor: Look.secondary
    selectionColor: Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.35)
    selectedTextColor: Look.primary
    selectByMouse: true

    background: Rectangle {
        implicitWidth: control.bare ? 0 : 120
        implicitHeight: control.bare ? 0 : 22
        visible: !control.bare
        radius: 5
        // The look's, not the control's palette, so the field follows the app's light or dark.
        color: Look.textBackground
        border.width: 1
        border.color: Look.border

        FocusRing {
            shown: control.activeFocus
            controlRadius: parent.radius
        }
    }
}
