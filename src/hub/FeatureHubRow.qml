pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Permissions
import Quorvelle.Hub

// One feature on the feature hub: its title, badges and description (a link to its own settings
// while installed), what it needs and keeps alive, and the switch that installs it.
Item {
    id: root

    required property FeatureHubRowModel row
    required property FeatureHubModel page

    objectName: "feature:" + row.feature
    implicitWidth: 420
    implicitHeight: layout.implicitHeight + 14

    Rectangle {
        objectName: "rowBackground"
        anchors.fill: parent
        radius: 10
        antialiasing: true
        color: root.row.highlighted ? Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.1)
             : hover.hovered && root.row.isLink ? Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.04)
             : "transparent"

        Behavior on color {
            ColorAnimation {
                duration: root.page.highlightDuration
                easing.type: Easing.InOutQuad
            }
        }
    }

    HoverHandler {
        id: hover
    }

    RowLayout {
        id: layout

        x: 8
        y: 7
        width: root.width - 16
        spacing: 12

        // The title, badges and description; a link to the feature's page while it has one.
        Item {
            id: main

            Layout.fillWidth: true
            implicitHeight: content.implicitHeight
            opacity: root.row.blocked ? 0.4 : 1
            // While a link, the button over it is what is read out.
            Accessible.role: Accessible.StaticText
            Accessible.ignored: root.row.isLink
            Accessible.name: root.row.accessibilityTitle + ", " + root.row.description

            RowLayout {
                id: content

                width: parent.width
                spacing: 12

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    RowLayout {
                        spacing: 6

                        Text {
                            objectName: "rowTitle"
                            text: root.row.title
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            color: root.row.installed ? Look.primary : Look.secondary
                        }

                        Badge {
                            visible: root.row.showsExperimentalBadge
                            text: root.page.texts.experimentalBadge
                            tint: Look.metricOrange
                            washOpacity: 0.14
                            horizontalPadding: 7
                            verticalPadding: 3
                            Accessible.ignored: true
                        }

                        Badge {
                            visible: root.row.showsBetaBadge
                            text: root.page.texts.betaBadge
                            tint: root.row.blocked ? Look.secondary : Look.accent
                            filled: true
                            textSize: 8
                            verticalPadding: 1
                            Accessible.ignored: true
                        }
                    }

                    Text {
                        Layout.fillWidth: true
                        text: root.row.description
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 11
                        color: Look.secondary
                        opacity: root.row.installed ? 1 : 0.7
                    }
                }

                Item {
                    Layout.minimumWidth: 8
                }

                PermissionSymbol {
                    visible: root.row.isLink
                    name: "chevron.forward"
                    pointSize: 10
                    weight: "semibold"
                    tint: Look.tertiary
                    Accessible.ignored: true
                }
            }

            ListRow {
                objectName: "rowLink"
                anchors.fill: parent
                enabled: root.row.isLink
                hoverHighlight: false
                cursorShape: root.row.isLink ? Qt.PointingHandCursor : Qt.ArrowCursor
                Accessible.role: Accessible.Link
                Accessible.name: root.row.accessibilityTitle + ", " + root.row.description
                onClicked: root.page.openFeatureSettings(root.row.feature)
            }
        }

        // What the feature needs and keeps alive; the list opens in a popover.
        LinkButton {
            id: metadata

            objectName: "rowMetadata"
            text: root.row.metadataTitle
            Accessible.name: root.row.metadataSummary
            ToolTip.visible: hovered && !popover.visible
            ToolTip.text: root.row.metadataSummary
            ToolTip.delay: 600
            onClicked: popover.visible ? popover.close() : popover.open()

            Popup {
                id: popover

                y: metadata.height + 4
                x: metadata.width - width
                padding: 14
                // With the keyboard, so that Escape closes it.
                focus: true
                closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

                background: Rectangle {
                    radius: 10
                    color: Look.windowBackground
                    border.width: 0.5
                    border.color: Look.border
                }

                contentItem: GridLayout {
                    columns: 2
                    columnSpacing: 8
                    rowSpacing: 8

                    Repeater {
                        model: root.row.permissions

                        delegate: PermissionSymbol {
                            required property var modelData
                            required property int index

                            Layout.row: index
                            Layout.column: 0
                            Layout.alignment: Qt.AlignHCenter
                            name: modelData.symbol
                            tint: Look.primary
                            Accessible.ignored: true
                        }
                    }

                    Repeater {
                        model: root.row.permissions

                        delegate: Text {
                            required property var modelData
                            required property int index

                            Layout.row: index
                            Layout.column: 1
                            text: modelData.name
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            color: Look.primary
                        }
                    }

                    Row {
                        Layout.row: root.row.permissions.length
                        Layout.column: 0
                        spacing: 2
                        Accessible.ignored: true

                        Repeater {
                            model: root.row.energySymbols

                            delegate: PermissionSymbol {
                                required property string modelData

                                name: modelData
                                tint: Look.primary
                            }
                        }
                    }

                    Text {
                        Layout.row: root.row.permissions.length
                        Layout.column: 1
                        text: root.row.energyText
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: Look.primary
                    }
                }
            }
        }

        // The switch; while the feature cannot be installed it is off and says why.
        Item {
            implicitWidth: toggle.implicitWidth
            implicitHeight: toggle.implicitHeight
            Accessible.role: root.row.blocked ? Accessible.StaticText : Accessible.NoRole
            Accessible.name: root.row.blockedLabel
            Accessible.ignored: !root.row.blocked

            ToggleSwitch {
                id: toggle

                objectName: "rowSwitch"
                enabled: !root.row.blocked
                checked: root.row.installed
                label: root.row.accessibilityTitle
                onToggled: {
                    const wanted = checked
                    // The switch shows what is installed, whatever the page decides.
                    checked = Qt.binding(() => root.row.installed)
                    root.page.setFeatureInstalled(root.row.feature, wanted)
                }
            }

            HoverHandler {
                id: blockedHover

                enabled: root.row.blocked
            }

            ToolTip.visible: blockedHover.hovered
            ToolTip.text: root.row.blockedReason
            ToolTip.delay: 600
        }
    }
}
