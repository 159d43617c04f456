import QtQuick
import QtQuick.Templates as T
import Quorvelle.Look

// An on/off switch. Its `label` is read out, not shown (a row beside it shows the words). Two
// sizes: "mini" for panel rows and "regular". Space, Return and Enter flip it.
T.Switch {
    id: control

    property string label
    // "mini" or "regular"
    property string controlSize: "regular"

    implicitWidth: implicitIndicatorWidth + leftPadding + rightPadding
    implicitHeight: implicitIndicatorHeight + topPadding + bottomPadding
    padding: 0
    spacing: 0
    Accessible.name: control.label

    function flip() {
        control.toggle()
        control.toggled()
    }

    Keys.onReturnPressed: control.flip()
    Keys.onEnterPressed: control.flip()

    indicator: Rectangle {
        implicitWidth: control.controlSize === "mini" ? 28 : 36
        implicitHeight: control.controlSize === "mini" ? 16 : 20
        x: control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: control.checked ? (control.down ? Qt.darker(Look.accent, 1.15) : Look.accent)
                               : Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, control.down ? 0.24 : 0.16)
        opacity: control.enabled ? 1 : 0.45

        Rectangle {
            readonly property real inset: control.controlSize === "mini" ? 1.5 : 2

            x: control.checked ? parent.width - width - inset : inset
            y: inset
            width: parent.height - 2 * inset
            height: width
            radius: width / 2
            color: "white"
            border.width: 0.5
            border.color: Qt.rgba(0, 0, 0, 0.12)
        }

        FocusRing {
            shown: control.visualFocus
            controlRadius: parent.radius
        }
    }

    contentItem: Item {}
}
