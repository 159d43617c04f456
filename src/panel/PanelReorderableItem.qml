import QtQuick
import Quorvelle.Panel

// One row of a reorderable list. Dragging it over other rows of the same list moves it there at
// once; the list (a PanelItemOrder) stores each move. A drag ended anywhere, dropped or not, leaves
// no row marked as dragged.
Item {
    id: root

    required property string item
    property PanelItemOrder order
    property bool isEnabled: true
    readonly property bool isDragged: root.order !== null && root.order.dragging === root.item
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder

        anchors.fill: parent
    }

    // The row of the same list under a point of the scene.
    function rowAt(scenePoint) {
        const rows = root.parent ? root.parent.children : [];
        for (let i = 0; i < rows.length; ++i) {
            const row = rows[i];
            if (row.order !== root.order || row.item === undefined || row.isEnabled === false)
                continue;
            const local = row.mapFromItem(null, scenePoint.x, scenePoint.y);
            if (local.x >= 0 && local.y >= 0 && local.x < row.width && local.y < row.height)
                return row;
        }
        return null;
    }

    DragHandler {
        id: drag

        // The row last under the pointer: a row counts as entered when the pointer comes onto it,
        // not again while it stays there (the rows move under it).
        property var lastRow: null

        target: null
        enabled: root.isEnabled
        // The panel's scrolling area does not take a row's drag over.
        grabPermissions: PointerHandler.CanTakeOverFromAnything
        onActiveChanged: {
            lastRow = null;
            if (active)
                root.order.startDrag(root.item);
            else
                root.order.endDrag();
        }
        onCentroidChanged: {
            if (!active)
                return;
            const row = root.rowAt(centroid.scenePosition);
            if (row === lastRow)
                return;
            lastRow = row;
            if (row && row !== root)
                root.order.dragEntered(row.item);
        }
    }
}
