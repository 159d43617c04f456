pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Permissions
import Quorvelle.Hub

// The wizard's feature choice: a ready bundle, or features one by one, grouped as on the hub.
Column {
    id: root

    required property OnboardingWizardModel model
    readonly property var texts: model.texts

    spacing: 16

    StepHeader {
        width: root.width
        icon: "sparkles.rectangle.stack"
        title: root.texts.obPurposeTitle
        subtitle: root.texts.obPurposeBody
    }

    Column {
        x: 28
        width: root.width - 56
        spacing: 8

        Repeater {
            model: root.model.bundles

            ListRow {
                id: bundle

                required property var modelData
                readonly property bool selected: root.model.selectedPreset === modelData.preset

                objectName: "bundle:" + modelData.preset
                width: parent.width
                implicitHeight: bundleRow.implicitHeight + 20
                radius: 10
                Accessible.name: modelData.accessibleName
                Accessible.selected: selected
                onClicked: root.model.chooseBundle(modelData.preset)

                background: Rectangle {
                    radius: 10
                    antialiasing: true
                    color: bundle.selected ? Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.12)
                                           : Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.05)
                    border.width: 1
                    border.color: bundle.selected ? Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.45) : "transparent"

                    Behavior on color {
                        ColorAnimation {
                            duration: 150
                            easing.type: Easing.OutQuad
                        }
                    }
                }

                contentItem: Item {}

                RowLayout {
                    id: bundleRow

                    x: 14
                    y: 10
                    width: bundle.width - 28
                    spacing: 12

                    Item {
                        Layout.preferredWidth: 26
                        implicitHeight: bundleSymbol.height

                        PermissionSymbol {
                            id: bundleSymbol

                            anchors.centerIn: parent
                            name: bundle.modelData.symbol
                            pointSize: 16
                            weight: "semibold"
                            tint: Look.accent
                        }
                    }

                    Column {
                        Layout.fillWidth: true
                        spacing: 2

                        Text {
                            width: parent.width
                            text: bundle.modelData.name
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: Look.primary
                        }

                        Text {
                            width: parent.width
                            text: bundle.modelData.description
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 11
                            color: Look.secondary
                        }
                    }

                    PermissionSymbol {
                        visible: bundle.selected
                        name: "checkmark.circle.fill"
                        pointSize: 14
                        tint: Look.accent
                    }
                }
            }
        }
    }

    RowLayout {
        x: 28
        width: root.width - 56

        Text {
            text: root.texts.featuresHeading
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.Bold
            font.letterSpacing: 1
            color: Look.secondary
        }

        Item {
            Layout.fillWidth: true
        }

        Text {
            objectName: "choiceCount"
            text: root.model.countText
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Look.tertiary
        }
    }

    Column {
        x: 28
        width: root.width - 56
        spacing: 14

        Repeater {
            model: root.model.featureGroups

            Column {
                id: section

                required property var modelData

                width: parent.width
                spacing: 7

                Text {
                    text: section.modelData.title
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: Look.secondary
                }

                Repeater {
                    model: section.modelData.features

                    ListRow {
                        id: card

                        required property var modelData
                        readonly property bool selected: root.model.selectedFeatures.indexOf(modelData.feature) >= 0

                        objectName: "choice:" + modelData.feature
                        width: section.width
                        implicitHeight: cardRow.implicitHeight + 16
                        // A blocked card stays hoverable for its reason; the model refuses the press.
                        opacity: modelData.blocked ? 0.4 : 1
                        focusPolicy: modelData.blocked ? Qt.NoFocus : Qt.StrongFocus
                        radius: 10
                        Accessible.name: modelData.accessibleName
                        Accessible.selected: selected
                        ToolTip.visible: blockedHover.hovered && modelData.blocked
                        ToolTip.text: modelData.reason
                        ToolTip.delay: 600
                        onClicked: root.model.toggleFeature(modelData.feature)

                        HoverHandler {
                            id: blockedHover
                        }

                        background: Rectangle {
                            radius: 10
                            antialiasing: true
                            color: card.selected ? Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.09)
                                                 : Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.035)
                        }

                        contentItem: Item {}

                        RowLayout {
                            id: cardRow

                            x: 11
                            y: 8
                            width: card.width - 22
                            spacing: 10

                            Item {
                                Layout.preferredWidth: 32
                                Layout.preferredHeight: 32

                                SpaceTile {
                                    anchors.fill: parent
                                    visible: card.selected
                                    radius: 8
                                    symbol: card.modelData.symbol
                                }

                                Rectangle {
                                    anchors.fill: parent
                                    visible: !card.selected
                                    radius: 8
                                    antialiasing: true
                                    color: Qt.rgba(Look.secondary.r, Look.secondary.g, Look.secondary.b, 0.16)

                                    PermissionSymbol {
                                        anchors.centerIn: parent
                                        name: card.modelData.symbol
                                        pointSize: 13
                                        weight: "semibold"
                                        tint: Look.secondary
                                    }
                                }
                            }

                            Column {
                                Layout.fillWidth: true
                                spacing: 2

                                Text {
                                    width: parent.width
                                    text: card.modelData.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pixelSize: 12
                                    font.weight: Font.DemiBold
                                    color: Look.primary
                                }

                                Text {
                                    width: parent.width
                                    text: card.modelData.description
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    font.pixelSize: 11
                                    color: Look.secondary
                                }
                            }

                            Item {
                                Layout.minimumWidth: 8
                            }

                            Item {
                                Layout.preferredWidth: 16
                                Layout.preferredHeight: 16

                                PermissionSymbol {
                                    anchors.centerIn: parent
                                    visible: card.selected
                                    name: "checkmark.circle.fill"
                                    pointSize: 16
                                    weight: "semibold"
                                    tint: Look.accent
                                }

                                Rectangle {
                                    anchors.centerIn: parent
                                    visible: !card.selected
                                    width: 15
                                    height: 15
                                    radius: 7.5
                                    color: "transparent"
                                    border.width: 1.5
                                    border.color: Qt.rgba(Look.secondary.r, Look.secondary.g, Look.secondary.b, 0.45)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Text {
        x: 36
        width: root.width - 72
        bottomPadding: 12
        text: root.texts.obPurposeSkip
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 11
        color: Look.secondary
    }
}
