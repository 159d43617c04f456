import QtQuick
import Quorvelle.Look

// The ring that shows where the keyboard is: drawn around its parent (a control's background or
// indicator) in the accent colour, just outside its shape so it never covers the control. Inside
// a clipped list the ring is drawn just inside instead.
Rectangle {
    id: ring

    // Whether the ring shows; controls pass their `visualFocus` (focus from Tab, Backtab or a
    // shortcut, not from a click), fields their `activeFocus`.
    property bool shown: false
    // The corner radius of the shape the ring goes around.
    property real controlRadius: 6
    property bool inset: false

    readonly property real outset: ring.inset ? -1 : 3

    visible: ring.shown
    anchors.fill: parent
    anchors.margins: -ring.outset
    radius: Math.max(0, ring.controlRadius + ring.outset)
    color: "transparent"
    border.width: 2.5
    border.color: Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, Look.dark ? 0.75 : 0.6)
    antialiasing: true
}
