import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Panel

// The top of a metric page: a back button to the metric's section, the metric's symbol and title.
RowLayout {
    id: root

    required property MenuPanelModel model

    implicitWidth: 308
    spacing: 8

    IconButton {
        objectName: "metricBackButton"
        Layout.preferredWidth: 24
        Layout.preferredHeight: 24
        backdrop: "bordered"
        radius: 7
        symbol: "chevron.left"
        onClicked: root.model.leaveMetric()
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
