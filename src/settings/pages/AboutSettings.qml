import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Settings
import Quorvelle.SettingsPages

// The About page: the application's mark, name, version, what it is, the reviews of the
// introductions, its source and the copyright.
Item {
    id: root

    required property AboutSettingsModel model

    implicitWidth: 480
    implicitHeight: column.implicitHeight + 40

    Column {
        id: column

        y: 20
        width: root.width
        spacing: 14

        BrandBadge {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 76
        }

        Column {
            width: parent.width
            spacing: 3

            Text {
                objectName: "appName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.model.appName
                textFormat: Text.PlainText
                font.pixelSize: 20
                font.weight: Font.Bold
                color: Look.primary
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6

                Text {
                    objectName: "versionText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.model.versionText
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Look.secondary
                }

                Rectangle {
                    objectName: "betaBadge"
                    visible: root.model.showsBetaBadge
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: badge.implicitWidth + 10
                    implicitHeight: badge.implicitHeight + 3
                    radius: height / 2
                    color: Qt.rgba(Look.metricOrange.r, Look.metricOrange.g, Look.metricOrange.b, 0.18)

                    Text {
                        id: badge

                        anchors.centerIn: parent
                        text: root.model.betaBadgeText
                        textFormat: Text.PlainText
                        font.pixelSize: 9
                        font.weight: Font.Bold
                        color: Look.metricOrange
                    }
                }
            }

            TextEdit {
                objectName: "commitText"
                visible: root.model.commitText !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.model.commitText
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                font.family: "monospace"
                font.pixelSize: 10
                color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.45)
            }
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.model.descriptionText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: Look.secondary
        }

        Flow {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, implicitRowWidth)
            spacing: 12

            readonly property real implicitRowWidth: intro.implicitWidth + highlights.implicitWidth
                                                     + (repository.visible ? repository.implicitWidth + 24 : 12)

            PushButton {
                id: intro

                objectName: "reviewIntroduction"
                text: root.model.reviewIntroductionTitle
                onClicked: root.model.reviewIntroduction()
            }

            PushButton {
                id: highlights

                objectName: "reviewHighlights"
                text: root.model.reviewHighlightsTitle
                onClicked: root.model.reviewHighlights()
            }

            PushButton {
                id: repository

                objectName: "repositoryLink"
                visible: root.model.showsRepository
                symbol: "arrow.up.forward.square"
                text: root.model.repositoryTitle
                onClicked: root.model.openRepository()
            }
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.model.copyright
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 10
            color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.45)
        }
    }
}
