import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls

// "Active now" with its check mark, in green, while automatic cleaning runs.
RowLayout {
    id: root

    property string text

    spacing: 4

    SymbolIcon {
        Layout.preferredWidth: symbolSize.width
        Layout.preferredHeight: symbolSize.height
        name: "checkmark.circle.fill"
        pointSize: 10
        color: Look.metricGreen
    }

    Text {
        Layout.fillWidth: true
        text: root.text
        textFormat: Text.PlainText
        font.pixelSize: 10
        color: Look.metricGreen
    }
}
