import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Settings
import Quorvelle.SettingsPages

// The Support page: voluntary support of the project, a star for its repository, and its
// community. Each button opens one of the maker's web pages; a page this build does not name is
// left out.
Item {
    id: root

    required property SupportSettingsModel model
    readonly property color discordColor: Qt.rgba(0.35, 0.4, 0.94, 1)

    implicitWidth: 480
    implicitHeight: column.implicitHeight + 52

    Column {
        id: column

        x: 28
        y: 26
        width: root.width - 56
        spacing: 18

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 78
            height: 78

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                gradient: Gradient {
                    orientation: Gradient.Vertical
                    GradientStop { position: 0; color: Look.spaceGradientStart }
                    GradientStop { position: 0.5; color: Look.spaceGradientMiddle }
                    GradientStop { position: 1; color: Look.spaceGradientEnd }
                }
            }

            Image {
                anchors.centerIn: parent
                width: 29
                height: 29
                sourceSize: Qt.size(58, 58)
                source: Look.symbol("heart.fill", 29, "semibold", "white")
            }
        }

        Column {
            width: parent.width
            spacing: 7

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.model.heading
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 20
                font.weight: Font.Bold
                color: Look.primary
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, 460)
                horizontalAlignment: Text.AlignHCenter
                text: root.model.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: Look.secondary
            }
        }

        PushButton {
            objectName: "donateButton"
            visible: root.model.showsDonate
            anchors.horizontalCenter: parent.horizontalCenter
            prominent: true
            controlSize: "large"
            symbol: "cup.and.saucer.fill"
            text: root.model.donateTitle
            onClicked: root.model.openDonate()
        }

        SupportCard {
            objectName: "starCard"
            visible: root.model.showsStarCard
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 510)

            icon: Rectangle {
                width: 38
                height: 38
                radius: 19
                color: Qt.rgba(Look.metricYellow.r, Look.metricYellow.g, Look.metricYellow.b, 0.14)

                Image {
                    anchors.centerIn: parent
                    width: 18
                    height: 18
                    sourceSize: Qt.size(36, 36)
                    source: Look.symbol("star.fill", 18, "semibold", Look.metricYellow)
                }
            }

            Column {
                width: parent.width
                spacing: 10

                Text {
                    width: parent.width
                    text: root.model.starMessage
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: Look.primary
                }

                PushButton {
                    objectName: "starButton"
                    controlSize: "large"
                    symbol: "star.fill"
                    text: root.model.starTitle
                    onClicked: root.model.openRepository()
                }
            }
        }

        SupportCard {
            objectName: "communityCard"
            visible: root.model.showsCommunityCard
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 510)

            icon: Rectangle {
                width: 38
                height: 38
                radius: 10
                color: root.discordColor

                DiscordMark {
                    anchors.centerIn: parent
                    markWidth: 24
                }
            }

            Column {
                width: parent.width
                spacing: 7

                Text {
                    width: parent.width
                    text: root.model.communityTitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: Look.primary
                }

                Text {
                    width: parent.width
                    text: root.model.communityMessage
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: Look.secondary
                }

                // Side by side while they fit, else one above the other, the community's first.
                GridLayout {
                    id: actions

                    objectName: "communityActions"
                    readonly property bool sideBySide: discord.implicitWidth + 9 + follow.implicitWidth <= parent.width

                    columns: sideBySide ? 2 : 1
                    columnSpacing: 9
                    rowSpacing: 8

                    PushButton {
                        id: discord

                        objectName: "discordButton"
                        visible: root.model.showsDiscord
                        prominent: true
                        controlSize: "large"
                        tint: root.discordColor
                        text: root.model.discordTitle
                        leadingMark: DiscordMark {
                            markWidth: 19
                        }
                        onClicked: root.model.openDiscord()
                    }

                    PushButton {
                        id: follow

                        objectName: "followButton"
                        visible: root.model.showsFollow
                        controlSize: "large"
                        text: root.model.followTitle
                        leadingMark: XLogoShape {
                            implicitWidth: 12
                            implicitHeight: 12
                            color: Look.primary
                        }
                        onClicked: root.model.openSocial()
                    }
                }
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.model.thanks
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.45)
        }
    }
}
