import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Hud
import Quorvelle.Permissions

// One bundle of the feature hub: its symbol, name and caption, and the button that asks the page
// to apply it. The card itself changes nothing.
Item {
    id: root

    property string symbol
    property string name
    property string caption
    property string applyTitle

    signal applyClicked

    implicitWidth: 160
    implicitHeight: Math.max(138, column.implicitHeight + 24)
    Accessible.role: Accessible.Grouping
    Accessible.name: name + ", " + caption

    Rectangle {
        anchors.fill: parent
        radius: 12
        antialiasing: true
        color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.05)
    }

    ColumnLayout {
        id: column

        x: 12
        y: 12
        width: root.width - 24
        height: root.height - 24
        spacing: 8

        Rectangle {
            Layout.preferredWidth: 34
            Layout.preferredHeight: 34
            radius: 9
            antialiasing: true
            color: Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.12)

            PermissionSymbol {
                anchors.centerIn: parent
                name: root.symbol
                pointSize: 16
                weight: "semibold"
                tint: Look.accent
            }
        }

        Text {
            Layout.fillWidth: true
            text: root.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Look.primary
        }

        Text {
            Layout.fillWidth: true
            text: root.caption
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: Look.secondary
        }

        Item {
            Layout.fillHeight: true
        }

        PushButton {
            objectName: "presetApply"
            controlSize: "small"
            text: root.applyTitle
            onClicked: root.applyClicked()
        }
    }
}
