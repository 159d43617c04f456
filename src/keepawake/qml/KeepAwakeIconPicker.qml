pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.KeepAwake

// The menu-bar icon of a running session: one button per icon, each a preview in the chosen
// tint, and one swatch per tint. Sizes: compact / regular.
Item {
    id: root

    property bool compact: false

    implicitWidth: column.implicitWidth + 2 * column.inset
    implicitHeight: column.implicitHeight + 2 * column.inset

    KeepAwakeIconPickerModel {
        id: picker

        compact: root.compact
        templateColor: Look.primary
    }

    Rectangle {
        visible: root.compact
        anchors.fill: parent
        radius: 9
        color: Qt.rgba(Look.secondary.r, Look.secondary.g, Look.secondary.b, 0.055)
    }

    ColumnLayout {
        id: column

        readonly property real inset: root.compact ? 8 : 0

        x: inset
        y: inset
        width: root.width - 2 * inset
        spacing: root.compact ? 7 : 10

        ChoiceHeader {
            Layout.fillWidth: true
            title: picker.iconLabel
            value: picker.iconValue
            compact: root.compact
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: root.compact ? 5 : 7

            Repeater {
                model: picker.icons

                delegate: ListRow {
                    id: iconButton

                    required property var modelData

                    objectName: "icon:" + modelData.raw
                    radius: 7
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: root.compact ? 29 : 35
                    ToolTip.visible: hovered
                    ToolTip.text: modelData.title
                    Accessible.name: modelData.title
                    onClicked: picker.chooseIcon(modelData.raw)

                    background: Rectangle {
                        radius: 7
                        color: iconButton.modelData.selected ? Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.14)
                                                             : Qt.rgba(Look.secondary.r, Look.secondary.g, Look.secondary.b, 0.06)
                        border.width: iconButton.modelData.selected ? 1.2 : 1
                        border.color: iconButton.modelData.selected ? Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.75)
                                                                    : Qt.rgba(Look.secondary.r, Look.secondary.g, Look.secondary.b, 0.13)
                    }

                    contentItem: Item {
                        Image {
                            anchors.centerIn: parent
                            width: 21
                            height: root.compact ? 14 : 16
                            fillMode: Image.PreserveAspectFit
                            source: iconButton.modelData.preview !== "" ? iconButton.modelData.preview
                                                                        : Look.symbol("circle.fill", 12, "regular", Look.primary)
                            smooth: true
                        }
                    }
                }
            }
        }

        ChoiceHeader {
            Layout.fillWidth: true
            title: picker.tintLabel
            value: picker.tintValue
            compact: root.compact
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: root.compact ? 6 : 8

            Repeater {
                model: picker.tints

                delegate: ListRow {
                    id: tintButton

                    required property var modelData
                    readonly property real swatch: root.compact ? 12 : 14

                    objectName: "tint:" + modelData.raw
                    radius: 7
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: root.compact ? 24 : 28
                    ToolTip.visible: hovered
                    ToolTip.text: modelData.title
                    Accessible.name: modelData.title
                    onClicked: picker.chooseTint(modelData.raw)

                    background: Rectangle {
                        radius: 7
                        color: tintButton.modelData.selected ? Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.12) : "transparent"
                        border.width: tintButton.modelData.selected ? 1.1 : 0
                        border.color: Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.7)
                    }

                    contentItem: Item {
                        Rectangle {
                            anchors.centerIn: parent
                            width: tintButton.swatch
                            height: tintButton.swatch
                            radius: width / 2
                            color: tintButton.modelData.raw === "none" ? "transparent" : tintButton.modelData.color
                            border.width: tintButton.modelData.raw === "none" ? 1.2 : 0
                            border.color: Look.secondary

                            // No colour: the outline crossed out.
                            Rectangle {
                                visible: tintButton.modelData.raw === "none"
                                anchors.centerIn: parent
                                width: parent.width * 0.9
                                height: 1.2
                                rotation: -45
                                color: Look.secondary
                            }
                        }
                    }
                }
            }
        }
    }
}
