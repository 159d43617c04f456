import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Panel

// One section in the panel layout editor: grip, symbol, title and description, which drag the row,
// and the switch that shows or hides the section in the panel.
Rectangle {
    id: root

    required property PanelLayoutEditorModel editor
    required property string sectionId
    required property string title
    required property string description
    required property string symbolName
    required property bool isActive
    required property bool isHovered
    required property bool isDragging
    required property bool showsSwitch
    required property bool shown
    required property bool switchEnabled
    // The row under a point of the scene, among this row's siblings (set by the editor).
    property var rowAt: function(scenePoint) { return null; }

    implicitWidth: layout.implicitWidth + 16
    implicitHeight: layout.implicitHeight + 12
    radius: 10
    color: root.isActive ? Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.1)
         : root.isHovered ? Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.04)
         : "transparent"
    opacity: root.isDragging ? 0.45 : 1

    HoverHandler {
        onHoveredChanged: root.editor.hover(root.sectionId, hovered)
    }

    // A tap selects the row; it stays a plain surface rather than a button so that a press on it
    // remains free to start the drag.
    TapHandler {
        onTapped: root.editor.select(root.sectionId)
    }

    RowLayout {
        id: layout

        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        spacing: 10

        RowLayout {
            id: dragArea

            objectName: "dragArea"
            Layout.fillWidth: true
            spacing: 10

            Item {
                Layout.preferredWidth: 14
                Layout.preferredHeight: grip.height

                PanelSymbol {
                    id: grip

                    anchors.centerIn: parent
                    name: "line.3.horizontal"
                    pointSize: 11
                    weight: "semibold"
                    color: PanelLook.tertiary
                }
            }

            Rectangle {
                readonly property color tint: root.shown ? Look.accent : Look.secondary

                Layout.preferredWidth: 26
                Layout.preferredHeight: 26
                radius: 7
                color: Qt.rgba(tint.r, tint.g, tint.b, 0.12)

                PanelSymbol {
                    anchors.centerIn: parent
                    name: root.symbolName
                    pointSize: 12
                    weight: "semibold"
                    color: parent.tint
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1

                Text {
                    Layout.fillWidth: true
                    text: root.title
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: root.shown ? Look.primary : Look.secondary
                    elide: Text.ElideRight
                }

                Text {
                    Layout.fillWidth: true
                    text: root.description
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    color: Look.secondary
                    wrapMode: Text.Wrap
                }
            }

            DragHandler {
                // The row last under the pointer: a row counts as entered when the pointer comes
                // onto it, not again while it stays there (the rows move under it).
                property var lastRow: null

                target: null
                // The panel's scrolling area does not take a row's drag over.
                grabPermissions: PointerHandler.CanTakeOverFromAnything
                onActiveChanged: {
                    lastRow = null;
                    if (active) {
                        root.editor.startDrag(root.sectionId);
                        return;
                    }
                    // Dropped on a row of the list, or let go anywhere else.
                    if (root.rowAt(centroid.scenePosition))
                        root.editor.drop();
                    else
                        root.editor.cancelDrag();
                }
                onCentroidChanged: {
                    if (!active)
                        return;
                    const row = root.rowAt(centroid.scenePosition);
                    if (row === lastRow)
                        return;
                    lastRow = row;
                    if (row && row !== root)
                        root.editor.dragEntered(row.sectionId);
                }
            }
        }

        ToggleSwitch {
            objectName: "switch"
            controlSize: "mini"
            visible: root.showsSwitch
            enabled: root.switchEnabled
            label: root.title
            checked: root.shown
            onToggled: {
                root.editor.setShown(root.sectionId, checked);
                checked = Qt.binding(() => root.shown);
            }
        }
    }
}
