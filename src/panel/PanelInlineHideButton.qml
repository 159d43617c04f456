import QtQuick
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Panel

// The eye that hides an item from the panel or shows it again.
IconButton {
    id: root

    // The item is shown in the panel.
    property bool isVisible: true
    // Asks for the opposite visibility.
    signal visibilityToggled(bool visible)

    implicitWidth: 24
    implicitHeight: 22
    backdrop: "tinted"
    tint: root.isVisible ? Look.primary : Look.accent
    radius: 7
    symbol: root.isVisible ? "eye.slash.fill" : "eye.fill"
    symbolWeight: "bold"
    symbolColor: root.isVisible ? Look.secondary : Look.accent
    title: root.isVisible ? PanelTexts.hideItem : PanelTexts.showItem

    onClicked: root.visibilityToggled(!root.isVisible)
}
