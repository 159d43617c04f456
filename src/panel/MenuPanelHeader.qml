import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look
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

    Rectangle {
        objectName: "betaBadge"
        visible: root.model.isBeta
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: badge.implicitWidth + 12
        implicitHeight: badge.implicitHeight + 4
        radius: height / 2
        color: Qt.rgba(PanelLook.orange.r, PanelLook.orange.g, PanelLook.orange.b, 0.18)

        Text {
            id: badge

            anchors.centerIn: parent
            text: root.model.betaBadge
            textFormat: Text.PlainText
            font.pixelSize: 9
            font.weight: Font.Bold
            color: PanelLook.orange
        }
    }

    AbstractButton {
        objectName: "feedbackButton"
        visible: root.model.isBeta
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: feedbackSymbol.width + 8
        implicitHeight: feedbackSymbol.height + 8
        hoverEnabled: true
        background: null
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: root.model.feedbackHelp
        Accessible.name: root.model.feedbackHelp
        onClicked: root.model.openFeedback()

        contentItem: Item {
            PanelSymbol {
                id: feedbackSymbol

                anchors.centerIn: parent
                name: "bubble.left.and.text.bubble.right"
                pointSize: 11
                color: Look.secondary
            }
        }
    }
}
