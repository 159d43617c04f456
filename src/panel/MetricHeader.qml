import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Panel

// The top of a metric page: a back button to the metric's section, the metric's symbol and title.
RowLayout {
    id: root

    required property MenuPanelModel model

    implicitWidth: 308
    spacing: 8

    AbstractButton {
        objectName: "metricBackButton"
        Layout.preferredWidth: 24
        Layout.preferredHeight: 24
        onClicked: root.model.leaveMetric()

        background: Rectangle {
            radius: 7
            color: Look.cardFill
            border.width: 0.7
            border.color: Look.border
        }

        contentItem: Item {
            PanelSymbol {
                anchors.centerIn: parent
                name: "chevron.left"
                pointSize: 11
                weight: "semibold"
                color: Look.secondary
            }
        }
    }

    Row {
        Layout.fillWidth: true
        spacing: 6

        PanelSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: root.model.metricSymbol
            pointSize: 12.5
            weight: "semibold"
            color: Look.primary
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.model.metricTitle
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: Look.primary
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
}
