pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Permissions

// The permission guide's card: what to do in three steps, a spinner while it waits, the grant, and
// after a long wait the offer to start over. Dragging its background moves the window.
Item {
    id: root

    required property PermissionGuideCardModel model
    readonly property color tertiary: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.3)

    implicitWidth: 320
    implicitHeight: column.implicitHeight + 28

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Look.regularMaterial
        border.width: 1
        border.color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.12)
    }

    NativeWindowDragHandle {
        anchors.fill: parent
    }

    Column {
        id: column

        x: 14
        y: 14
        width: root.width - 28
        spacing: 10

        Item {
            width: parent.width
            height: Math.max(header.implicitHeight, closeButton.implicitHeight)

            Row {
                id: header

                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - closeButton.width - 12
                spacing: 7

                PermissionSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "hand.raised.fill"
                    weight: "semibold"
                    tint: Look.accent
                }

                Text {
                    id: title

                    anchors.verticalCenter: parent.verticalCenter
                    text: root.model.title
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: Look.primary
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, header.width - title.width - 13 - 2 * header.spacing)
                    text: root.model.permissionName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 11
                    color: Look.secondary
                }
            }

            IconButton {
                id: closeButton

                objectName: "guideClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                padding: 0
                focusPolicy: Qt.NoFocus
                symbol: "xmark.circle.fill"
                symbolSize: 20
                symbolWeight: "regular"
                symbolColor: root.tertiary
                title: root.model.closeHelp
                onClicked: root.model.close()
            }
        }

        Column {
            width: parent.width
            spacing: 6

            Repeater {
                model: root.model.steps

                Row {
                    id: step

                    required property int index
                    required property string modelData

                    spacing: 8

                    Rectangle {
                        y: stepText.baselineOffset - 12
                        width: 16
                        height: 16
                        radius: 8
                        color: Look.accent

                        Text {
                            anchors.centerIn: parent
                            text: step.index + 1
                            font.pixelSize: 10
                            font.bold: true
                            color: "white"
                        }
                    }

                    Text {
                        id: stepText

                        width: column.width - 24
                        text: step.modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: Look.primary
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: status.implicitHeight + 2

            Row {
                id: status

                y: 2
                spacing: 7

                BusyIndicator {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !root.model.granted
                    running: visible
                    implicitWidth: 14
                    implicitHeight: 14
                    padding: 0
                }

                PermissionSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.model.granted
                    name: "checkmark.circle.fill"
                    pointSize: 12
                    tint: Look.metricGreen
                }

                Text {
                    objectName: "guideStatus"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.model.granted ? root.model.grantedText : root.model.waitingText
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: root.model.granted ? Font.DemiBold : Font.Normal
                    color: root.model.granted ? Look.metricGreen : Look.secondary
                }
            }

            PushButton {
                objectName: "guideRelaunch"
                controlSize: "small"
                anchors.right: parent.right
                anchors.verticalCenter: status.verticalCenter
                visible: root.model.showsRelaunch
                prominent: true
                text: root.model.relaunchTitle
                onClicked: root.model.relaunch()
            }
        }

        Column {
            objectName: "guideStaleSection"
            width: parent.width
            visible: root.model.showsStaleSection
            topPadding: 2
            spacing: 6
            opacity: visible ? 1 : 0

            Behavior on opacity {
                NumberAnimation {
                    duration: 200
                    easing.type: Easing.OutQuad
                }
            }

            Text {
                width: parent.width
                text: root.model.staleHint
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 11
                color: Look.secondary
            }

            PushButton {
                objectName: "guideStartOver"
                controlSize: "small"
                text: root.model.startOverTitle
                onClicked: root.model.startOver()
            }
        }
    }
}
