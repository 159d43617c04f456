import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Panel

// The strip of section buttons, one per visible section in the user's order; the active one is
// highlighted. A button chosen by click or by the keyboard shows its section; Left and Right move
// along the strip, from one end round to the other.
Rectangle {
    id: root

    required property MenuPanelModel model

    function focusNeighbour(index, step) {
        const count = strip.count;
        if (count < 2)
            return;
        const next = strip.itemAt((index + step + count) % count);
        if (next)
            next.forceActiveFocus(Qt.TabFocusReason);
    }

    implicitWidth: 308
    implicitHeight: 38
    radius: 12
    color: root.model.embedded ? "black" : Look.cardFill
    border.width: 0.7
    border.color: Look.border

    Row {
        id: buttons

        anchors.fill: parent
        anchors.margins: 4
        spacing: 2

        Repeater {
            id: strip

            model: root.model.sectionIds

            delegate: ListRow {
                id: button

                required property string modelData
                required property int index
                readonly property bool isActive: root.model.activeSection === modelData

                objectName: "stripButton-" + modelData
                width: (buttons.width - buttons.spacing * Math.max(root.model.sectionIds.length - 1, 0))
                       / Math.max(root.model.sectionIds.length, 1)
                height: 30
                radius: 8
                Accessible.role: Accessible.PageTab
                Accessible.name: root.model.sectionTitles[modelData] || ""
                Accessible.selected: isActive
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: root.model.sectionTitles[modelData] || ""
                onClicked: {
                    root.model.selectSection(modelData);
                    forceActiveFocus(Qt.MouseFocusReason);
                }
                onActiveFocusChanged: {
                    if (activeFocus)
                        root.model.selectSection(modelData);
                }
                Keys.onLeftPressed: root.focusNeighbour(index, -1)
                Keys.onRightPressed: root.focusNeighbour(index, 1)

                background: Rectangle {
                    radius: 8
                    color: button.isActive ? (root.model.embedded ? "black" : PanelLook.activeFill) : "transparent"
                }

                contentItem: Item {
                    PanelSymbol {
                        anchors.centerIn: parent
                        name: root.model.sectionSymbols[button.modelData] || ""
                        pointSize: 13.5
                        weight: "semibold"
                        color: button.isActive ? (root.model.embedded ? "white" : Look.accent)
                                               : Qt.rgba(Look.secondary.r, Look.secondary.g, Look.secondary.b,
                                                         Look.secondary.a * 0.86)
                    }
                }
            }
        }
    }
}
