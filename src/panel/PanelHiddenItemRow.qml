import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Panel

// The dimmed row that stands for a hidden item in edit mode; its eye shows the item again.
Rectangle {
    id: root

    property string title
    property string systemImage
    property bool isVisible: false
    signal visibilityToggled(bool visible)

    implicitWidth: row.implicitWidth + 12
    implicitHeight: row.implicitHeight + 6
    radius: 7
    color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.035)

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        anchors.topMargin: 3
        anchors.bottomMargin: 3
        spacing: 8

        Item {
            Layout.preferredWidth: 16
            Layout.preferredHeight: icon.height

            PanelSymbol {
                id: icon

                anchors.centerIn: parent
                name: root.systemImage
                pointSize: 11
                weight: "semibold"
                color: PanelLook.tertiary
            }
        }

        Text {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: Look.secondary
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        PanelHiddenBadge {}

        PanelInlineHideButton {
            isVisible: root.isVisible
            onVisibilityToggled: visible => root.visibilityToggled(visible)
        }
    }
}
