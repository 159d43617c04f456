import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Panel

// The panel layout editor of the settings window: the sections as rows that drag into a new order
// and switch on or off, beside a miniature of the popover with the hint under it. Side by side
// when the width allows, else one above the other.
Item {
    id: root

    property PanelLayoutEditorModel model: PanelLayoutEditorModel {}
    // The miniature of the popover: a view with the properties "tabs" (the model's
    // miniatureTabs) and "active" (its previewSection) and a signal "selected(string id)".
    property url miniatureView
    readonly property bool wide: width >= 232 + 20 + 300

    implicitWidth: 232 + 20 + 320
    implicitHeight: wide ? Math.max(miniature.implicitHeight, rows.implicitHeight)
                         : miniature.implicitHeight + 16 + rows.implicitHeight

    Component.onCompleted: root.model.reload()

    ColumnLayout {
        id: miniature

        x: 0
        y: 0
        width: 232
        spacing: 10

        Loader {
            id: miniatureLoader

            Layout.preferredWidth: 232
            Layout.preferredHeight: item ? item.implicitHeight : 0
            active: root.miniatureView.toString() !== ""
            source: root.miniatureView
            onLoaded: {
                item.tabs = Qt.binding(() => root.model.miniatureTabs);
                item.active = Qt.binding(() => root.model.previewSection);
                item.selected.connect(id => root.model.select(id));
            }
        }

        Text {
            objectName: "hint"
            Layout.fillWidth: true
            text: root.model.hint
            textFormat: Text.PlainText
            font.pixelSize: 10
            color: Look.secondary
            wrapMode: Text.Wrap
        }
    }

    Column {
        id: rows

        objectName: "rows"
        x: root.wide ? 232 + 20 : 0
        y: root.wide ? 0 : miniature.implicitHeight + 16
        width: root.wide ? root.width - 232 - 20 : root.width

        function rowAt(scenePoint) {
            for (let i = 0; i < children.length; ++i) {
                const row = children[i].row;
                if (!row)
                    continue;
                const local = row.mapFromItem(null, scenePoint.x, scenePoint.y);
                if (local.x >= 0 && local.y >= 0 && local.x < row.width && local.y < row.height)
                    return row;
            }
            return null;
        }

        Repeater {
            model: root.model

            delegate: Column {
                id: entry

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
                required property bool isLast
                readonly property alias row: row

                width: rows.width

                PanelSectionRow {
                    id: row

                    objectName: "sectionRow-" + entry.sectionId
                    width: parent.width
                    editor: root.model
                    sectionId: entry.sectionId
                    title: entry.title
                    description: entry.description
                    symbolName: entry.symbolName
                    isActive: entry.isActive
                    isHovered: entry.isHovered
                    isDragging: entry.isDragging
                    showsSwitch: entry.showsSwitch
                    shown: entry.shown
                    switchEnabled: entry.switchEnabled
                    rowAt: scenePoint => rows.rowAt(scenePoint)
                }

                Divider {
                    visible: !entry.isLast
                    x: 68
                    width: parent.width - 68
                }
            }
        }
    }
}
