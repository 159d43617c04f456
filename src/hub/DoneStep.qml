import QtQuick
import Quorvelle.Look
import Quorvelle.Permissions
import Quorvelle.Hub

// The wizard's last page: setup is finished, and where the menu bar icon is.
Column {
    id: root

    required property OnboardingWizardModel model
    readonly property var texts: model.texts

    Item {
        width: root.width
        height: 300

        SpaceTile {
            anchors.fill: parent
        }

        Column {
            anchors.centerIn: parent
            width: parent.width
            spacing: 14

            BrandMark {
                anchors.horizontalCenter: parent.horizontalCenter
                markWidth: 150
                tint: "white"
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.texts.obStepDoneTitle
                textFormat: Text.PlainText
                font.pixelSize: 26
                font.weight: Font.Bold
                color: "white"
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.texts.obStepDoneBody
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Qt.rgba(1, 1, 1, 0.85)
            }
        }
    }

    Column {
        width: root.width
        topPadding: 36
        spacing: 10

        PermissionSymbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "menubar.arrow.up.rectangle"
            pointSize: 26
            tint: Look.secondary
        }

        Text {
            x: 60
            width: parent.width - 120
            text: root.texts.obDoneHint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 12
            color: Look.secondary
        }
    }
}
