import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Panel

// The top of the popover: the brand mark in the middle; in beta builds a beta badge at the left
// and the feedback button at the right.
Item {
    id: root

    required property MenuPanelModel model

    implicitWidth: 308
    implicitHeight: 36

    BrandMark {
        anchors.centerIn: parent
        markWidth: 48
        width: 48
        height: 28
        tint: Look.dark ? "white" : Qt.rgba(0.03, 0.03, 0.03, 1)
        Accessible.ignored: true
    }

    Badge {
        objectName: "betaBadge"
        visible: root.model.isBeta
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: root.model.betaBadge
        tint: PanelLook.orange
        horizontalPadding: 6
        verticalPadding: 2
    }

    IconButton {
        objectName: "feedbackButton"
        visible: root.model.isBeta
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        symbol: "bubble.left.and.text.bubble.right"
        symbolWeight: "regular"
        title: root.model.feedbackHelp
        onClicked: root.model.openFeedback()
    }
}
