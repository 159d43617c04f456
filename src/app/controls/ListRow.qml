import QtQuick
import QtQuick.Templates as T
import Quorvelle.Look

// A row of a list, or a tile, that is one button as a whole: the caller's `contentItem` on a
// rounded highlight that shows the selection (a wash of `tint`) and the pointer over it. A click or
// Space activates it; Return is left to the window's default action, as rows are chosen on the
// way to it. The focus ring goes around it, or just inside it in a clipped list (`ringInset`); a
// caller's own `background` keeps the ring.
T.AbstractButton {
    id: root

    property bool selected: false
    property color tint: Look.accent
    property real selectedOpacity: 0.18
    property bool hoverHighlight: true
    property real radius: 6
    property bool ringInset: false
    // The highlight's distance from the row's sides.
    property real highlightInset: 0
    // The pointer's shape over the row: a pointing hand for a link.
    property int cursorShape: Qt.ArrowCursor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.ListItem
    Accessible.selected: root.selected

    background: Rectangle {
        radius: root.radius
        color: root.selected ? Qt.rgba(root.tint.r, root.tint.g, root.tint.b, root.selectedOpacity)
             : root.down && root.hoverHighlight ? Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.09)
             : root.hovered && root.hoverHighlight ? Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.05)
             : "transparent"
    }
    leftInset: root.highlightInset
    rightInset: root.highlightInset

    HoverHandler {
        cursorShape: root.cursorShape
    }

    Item {
        z: 1
        x: root.leftInset
        width: root.width - root.leftInset - root.rightInset
        height: root.height

        FocusRing {
            shown: root.visualFocus
            controlRadius: root.radius
            inset: root.ringInset
        }
    }
}
