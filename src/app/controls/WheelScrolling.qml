import QtQuick

// How every scrolling view of ours answers the wheel, the way the desktop's own lists do: each
// notch moves the content by the desktop's number of wheel lines (three unless set otherwise), a
// line being a row of the list, and the content stops when the wheel stops. Pixel deltas (a
// touchpad's) are left to the view, which may glide a little after them.
//
// Declare it beside or inside the Flickable or ListView it serves and name that view; it lies
// over the view's area and takes no clicks and no hovering.
MouseArea {
    id: wheel

    // The view it moves.
    property Flickable flickable

    // The height of one line: a row of the list, or a line of text in a page.
    property real lineStep: 20

    // Declared inside a Flickable it would start in the moving content: it lies over the view.
    parent: wheel.flickable
    anchors.fill: parent
    acceptedButtons: Qt.NoButton
    z: 1

    // Moves `value` by `notches` (1/120 of an angle delta each) and keeps it inside the content.
    function stepped(value, notches, contentExtent, viewExtent, originValue) {
        const lines = Math.max(1, Qt.styleHints.wheelScrollLines);
        const target = value - notches * lines * wheel.lineStep;
        const lowest = originValue;
        const highest = originValue + Math.max(0, contentExtent - viewExtent);
        return Math.max(lowest, Math.min(highest, target));
    }

    onWheel: event => {
        const view = wheel.flickable;
        if (!view || (event.pixelDelta.x !== 0 || event.pixelDelta.y !== 0)) {
            event.accepted = false;
            return;
        }
        // Shift turns the wheel sideways, as in the desktop's lists.
        const sideways = (event.modifiers & Qt.ShiftModifier) && event.angleDelta.x === 0;
        const dy = sideways ? 0 : event.angleDelta.y / 120;
        const dx = sideways ? event.angleDelta.y / 120 : event.angleDelta.x / 120;
        const canScrollY = view.contentHeight > view.height && dy !== 0;
        const canScrollX = view.contentWidth > view.width && dx !== 0;
        if (!canScrollY && !canScrollX) {
            // Nothing to move here: an enclosing view may scroll.
            event.accepted = false;
            return;
        }
        view.cancelFlick();
        if (canScrollY)
            view.contentY = wheel.stepped(view.contentY, dy, view.contentHeight, view.height, view.originY);
        if (canScrollX)
            view.contentX = wheel.stepped(view.contentX, dx, view.contentWidth, view.width, view.originX);
        event.accepted = true;
    }
}
