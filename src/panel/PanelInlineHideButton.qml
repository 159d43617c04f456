import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look
import Quorvelle.Panel

// The eye that hides an item from the panel or shows it again.
AbstractButton {
    id: root

    // The item is shown in the panel.
    property bool isVisible: true
    // Asks for the opposite visibility.
    signal visibilityToggled(bool visible)

    implicitWidth: 24
    implicitHeight: 22
    hoverEnabled: true
    Accessible.name: root.isVisible ? PanelTexts.hideItem : PanelTexts.showItem
    ToolTip.visible: hovered
    ToolTip.delay: 600
    ToolTip.text: Accessible.name

    background: Rectangle {
        radius: 7
        color: root.isVisible ? Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.1)
                              : Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.1)
    }

    contentItem: Item {
        PanelSymbol {
            anchors.centerIn: parent
            name: root.isVisible ? "eye.slash.fill" : "eye.fill"
            pointSize: 11
            weight: "bold"
            color: root.isVisible ? Look.secondary : Look.accent
        }
    }

    onClicked: root.visibilityToggled(!root.isVisible)
}
