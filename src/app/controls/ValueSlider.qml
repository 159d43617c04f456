import QtQuick
import QtQuick.Templates as T
import Quorvelle.Look

// A horizontal slider: the part up to the handle in the accent colour. The arrow keys move it by
// `stepSize` (a hundredth of the range without one), Home and End to its ends.
T.Slider {
    id: control

    property string label

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitHandleWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitHandleHeight + topPadding + bottomPadding)
    padding: 2
    Accessible.name: control.label

    Keys.onPressed: event => {
        const step = control.stepSize > 0 ? control.stepSize : (control.to - control.from) / 100
        let next = control.value
        if (event.key === Qt.Key_Home)
            next = control.from
        else if (event.key === Qt.Key_End)
            next = control.to
        else if (event.key === Qt.Key_Right || event.key === Qt.Key_Up)
            next = control.value + step
        else if (event.key === Qt.Key_Left || event.key === Qt.Key_Down)
            next = control.value - step
        else
            return
        event.accepted = true
        next = Math.min(control.to, Math.max(control.from, next))
        if (next !== control.value) {
            control.value = next
            control.moved()
        }
    }

    background: Rectangle {
        implicitWidth: 140
        implicitHeight: 4
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        width: control.availableWidth
        height: implicitHeight
        radius: height / 2
        color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.16)
        opacity: control.enabled ? 1 : 0.45

        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: parent.radius
            color: Look.accent
        }
    }

    handle: Rectangle {
        implicitWidth: 16
        implicitHeight: 16
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: width / 2
        color: control.pressed ? Qt.darker("white", 1.06) : "white"
        border.width: 0.5
        border.color: Qt.rgba(0, 0, 0, 0.2)

        FocusRing {
            shown: control.visualFocus
            controlRadius: parent.radius
        }
    }
}
