import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Panel

// The strip at the top of the popover: a button to the preview of an offered update, or a progress
// row while it downloads or installs; nothing otherwise.
Item {
    id: root

    required property UpdateBannerModel model

    implicitWidth: 308
    implicitHeight: root.model.form === "available" ? offer.implicitHeight
                  : root.model.form === "progress" ? progress.implicitHeight : 0

    ListRow {
        id: offer

        objectName: "updateButton"
        tint: root.model.prerelease ? PanelLook.orange : Look.accent
        radius: 10

        visible: root.model.form === "available"
        width: root.width
        implicitHeight: offerRow.implicitHeight + 18
        Accessible.role: Accessible.Button
        Accessible.name: root.model.title
        onClicked: root.model.activate()

        background: Rectangle {
            radius: 10
            color: offer.tint
        }

        contentItem: Item {
            RowLayout {
                id: offerRow

                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                anchors.topMargin: 9
                anchors.bottomMargin: 9
                spacing: 9

                Rectangle {
                    Layout.preferredWidth: 18
                    Layout.preferredHeight: 18
                    radius: 9
                    color: "white"

                    PanelSymbol {
                        anchors.centerIn: parent
                        name: "arrow.down.circle.fill"
                        pointSize: 16
                        color: offer.tint
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1

                    Text {
                        text: root.model.title
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: "white"
                    }

                    Text {
                        text: root.model.versionLine
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        color: Qt.rgba(1, 1, 1, 0.85)
                    }
                }

                Rectangle {
                    implicitWidth: action.implicitWidth + 20
                    implicitHeight: action.implicitHeight + 8
                    radius: height / 2
                    color: "white"

                    Text {
                        id: action

                        anchors.centerIn: parent
                        text: root.model.actionTitle
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: offer.tint
                    }
                }
            }
        }
    }

    Rectangle {
        id: progress

        objectName: "updateProgress"
        visible: root.model.form === "progress"
        width: root.width
        implicitHeight: progressRow.implicitHeight + 18
        radius: 10
        color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.06)

        RowLayout {
            id: progressRow

            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            anchors.topMargin: 9
            anchors.bottomMargin: 9
            spacing: 8

            BusyIndicator {
                visible: !root.model.hasFraction
                running: visible
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
            }

            Text {
                text: root.model.progressLabel
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.Medium
                color: Look.primary
            }

            ProgressBar {
                visible: root.model.hasFraction
                Layout.fillWidth: true
                Layout.preferredHeight: 6
                from: 0
                to: 1
                value: root.model.fraction
            }

            Text {
                visible: root.model.hasFraction
                text: root.model.percentText
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.weight: Font.Medium
                color: Look.secondary
            }

            Item {
                visible: !root.model.hasFraction
                Layout.fillWidth: true
            }
        }
    }
}
