pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Hub

// The wizard's first page: the brand, the language choice and three highlights.
Column {
    id: root

    required property OnboardingWizardModel model
    readonly property var texts: model.texts

    Item {
        width: root.width
        height: 220

        SpaceTile {
            anchors.fill: parent
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 12 + Math.max(0, (parent.height - 12 - height) / 2)
            width: parent.width
            spacing: 10

            BrandMark {
                anchors.horizontalCenter: parent.horizontalCenter
                markWidth: 130
                tint: "white"
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.texts.appName
                textFormat: Text.PlainText
                font.pixelSize: 26
                font.weight: Font.Bold
                color: "white"
            }

            Text {
                x: 40
                width: parent.width - 80
                text: root.texts.obStepWelcomeBody
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 12
                color: Qt.rgba(1, 1, 1, 0.85)
            }
        }
    }

    Column {
        width: root.width
        padding: 24
        spacing: 16

        RowLayout {
            width: parent.width - 48
            spacing: 12

            Text {
                text: root.texts.obLanguageLabel
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Look.primary
            }

            Item {
                Layout.fillWidth: true
            }

            PopUpButton {
                objectName: "languagePicker"
                implicitWidth: Math.max(200, widest + leftPadding + rightPadding)
                label: root.texts.obLanguageLabel
                model: root.model.languageNames
                currentIndex: root.model.languageIndex
                onActivated: index => root.model.chooseLanguage(index)
            }
        }

        Repeater {
            model: [
                {icon: "bolt.fill", title: root.texts.obWelcomeBullet1Title, body: root.texts.obWelcomeBullet1Body},
                {icon: "gauge.with.dots.needle.50percent", title: root.texts.obWelcomeBullet2Title,
                 body: root.texts.obWelcomeBullet2Body},
                {icon: "rectangle.on.rectangle", title: root.texts.obWelcomeBullet3Title,
                 body: root.texts.obWelcomeBullet3Body}
            ]

            RowLayout {
                id: highlight

                required property var modelData

                width: root.width - 48
                spacing: 12

                SpaceTile {
                    Layout.preferredWidth: 30
                    Layout.preferredHeight: 30
                    Layout.alignment: Qt.AlignTop
                    radius: 8
                    symbol: highlight.modelData.icon
                    symbolSize: 13
                }

                Column {
                    Layout.fillWidth: true
                    spacing: 2

                    Text {
                        width: parent.width
                        text: highlight.modelData.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: Look.primary
                    }

                    Text {
                        width: parent.width
                        text: highlight.modelData.body
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 11
                        color: Look.secondary
                    }
                }
            }
        }
    }
}
