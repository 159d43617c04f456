import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Panel
import Quorvelle.KeepAwake

// The keep-awake section of the menu panel: the session and its time, starting one for a
// duration or until a clock time, lengthening it, and every keep-awake option.
PanelSection {
    id: root

    property bool notchPresentation: false
    property KeepAwakeCardModel model: KeepAwakeCardModel {}
    readonly property var texts: root.model.texts

    sectionId: "keepAwake"
    title: root.texts.title
    collapsible: false

    Component.onCompleted: root.model.shown = root.visible
    onVisibleChanged: root.model.shown = root.visible

    Card {
        Layout.fillWidth: true
        style: root.notchPresentation ? "island" : "panel"

        // The layout sizes itself to the card's width only, so the card's height follows it without
        // laying it out again.
        contentItem: Item {
            implicitWidth: cardColumn.implicitWidth
            implicitHeight: cardColumn.implicitHeight

        ColumnLayout {
            id: cardColumn

            width: parent.width
            spacing: 10

            // The status line and the main switch.
            RowLayout {
                Layout.fillWidth: true

                Text {
                    objectName: "statusLine"
                    Layout.fillWidth: true
                    text: root.model.statusText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 11
                    color: Look.secondary
                }

                ToggleSwitch {
                    objectName: "mainSwitch"
                    controlSize: "mini"
                    label: root.texts.title
                    checked: root.model.isActive
                    onToggled: {
                        root.model.setActive(checked)
                        checked = Qt.binding(() => root.model.isActive)
                    }
                }
            }

            // The last start ended at once: the system would not stay awake.
            Text {
                objectName: "refusalLine"
                visible: text !== ""
                Layout.fillWidth: true
                text: root.model.refusalText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 11
                color: Look.metricRed
            }

            // Lengthening a timed session.
            RowLayout {
                visible: root.model.showsExtendRow
                Layout.fillWidth: true
                spacing: 6

                Repeater {
                    model: root.texts.extend

                    delegate: PushButton {
                        required property var modelData

                        objectName: "extend:" + modelData.minutes
                        controlSize: "mini"
                        text: modelData.title
                        onClicked: root.model.extend(modelData.minutes)
                    }
                }

                Item {
                    Layout.fillWidth: true
                }
            }

            // Starting a session.
            ColumnLayout {
                visible: !root.model.isActive
                Layout.fillWidth: true
                spacing: 8

                SegmentedControl {
                    objectName: "modeChoice"
                    controlSize: "small"
                    Layout.fillWidth: true
                    options: [root.texts.duration, root.texts.until]
                    currentIndex: root.model.useEndTime ? 1 : 0
                    onActivated: index => root.model.useEndTime = index === 1
                }

                Loader {
                    active: root.model.useEndTime
                    visible: active
                    Layout.fillWidth: true

                    sourceComponent: KeepAwakeEndTimePicker {
                        selection: root.model.untilTime
                        onPicked: time => root.model.untilTime = time
                    }
                }

                RowLayout {
                    visible: !root.model.useEndTime
                    Layout.fillWidth: true

                    PanelSymbol {
                        Layout.preferredWidth: symbolSize.width
                        Layout.preferredHeight: symbolSize.height
                        name: "timer"
                        pointSize: 12
                        color: Look.secondary
                    }

                    PopUpButton {
                        objectName: "durationPicker"
                        controlSize: "small"
                        label: root.texts.duration
                        model: root.model.durationTitles
                        currentIndex: root.model.durationIndex
                        onActivated: index => root.model.durationIndex = index
                    }

                    Item {
                        Layout.fillWidth: true
                    }
                }

                PushButton {
                    id: startButton

                    objectName: "startButton"
                    Layout.fillWidth: true
                    prominent: true
                    text: root.texts.start
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    onClicked: root.model.start()
                }
            }

            // The options, folded away.
            SectionHeader {
                objectName: "optionsDisclosure"
                Layout.fillWidth: true
                title: root.texts.options
                collapsible: true
                expanded: root.model.optionsExpanded
                onClicked: root.model.optionsExpanded = !root.model.optionsExpanded
            }

            // Made when first opened: an idle panel builds none of it.
            Loader {
                active: root.model.optionsExpanded
                visible: active
                Layout.fillWidth: true
                Layout.leftMargin: 19

                sourceComponent: ColumnLayout {
                    spacing: 8

                    KeepAwakeIconPicker {
                        Layout.fillWidth: true
                        compact: true
                    }

                    SwitchRow {
                        switchObjectName: "toggle:display"
                        controlSize: "mini"
                        Layout.fillWidth: true
                        symbol: "display"
                        text: root.texts.allowDisplaySleep
                        checked: root.model.settings.keepAwakeAllowDisplaySleep
                        onToggled: root.model.settings.keepAwakeAllowDisplaySleep = checked
                    }

                    SwitchRow {
                        switchObjectName: "toggle:play.circle"
                        controlSize: "mini"
                        Layout.fillWidth: true
                        symbol: "play.circle"
                        text: root.texts.autoStart
                        checked: root.model.settings.keepAwakeAutoStart
                        onToggled: root.model.settings.keepAwakeAutoStart = checked
                    }

                    // Automation, folded away with a summary of what is on.
                    ListRow {
                        objectName: "automationDisclosure"
                        Layout.fillWidth: true
                        implicitHeight: automationRow.implicitHeight
                        hoverHighlight: false
                        radius: 4
                        Accessible.role: Accessible.Button
                        Accessible.name: root.texts.automation
                        onClicked: root.model.automationExpanded = !root.model.automationExpanded

                        contentItem: Item {
                            implicitWidth: automationRow.implicitWidth
                            implicitHeight: automationRow.implicitHeight

                        RowLayout {
                            id: automationRow

                            width: parent.width
                            spacing: 7

                            Item {
                                Layout.preferredWidth: 15
                                Layout.preferredHeight: bolt.height

                                PanelSymbol {
                                    id: bolt

                                    anchors.horizontalCenter: parent.horizontalCenter
                                    name: "bolt.fill"
                                    pointSize: 11
                                    weight: "semibold"
                                    color: Look.secondary
                                }
                            }

                            Text {
                                text: root.texts.automation
                                textFormat: Text.PlainText
                                font.pixelSize: 11
                                font.weight: Font.Medium
                                color: Look.primary
                            }

                            Item {
                                Layout.fillWidth: true
                                Layout.minimumWidth: 6
                            }

                            Row {
                                visible: root.model.automationBadges.length > 0
                                spacing: 4

                                Repeater {
                                    model: root.model.automationBadges

                                    delegate: Rectangle {
                                        required property string modelData

                                        width: 17
                                        height: 17
                                        radius: 8.5
                                        color: Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.12)

                                        PanelSymbol {
                                            anchors.centerIn: parent
                                            name: parent.modelData
                                            pointSize: 9
                                            weight: "semibold"
                                            color: Look.accent
                                        }
                                    }
                                }
                            }

                            Text {
                                visible: root.model.automationBadges.length === 0
                                text: root.texts.automationOff
                                textFormat: Text.PlainText
                                font.pixelSize: 10
                                font.weight: Font.Medium
                                color: PanelLook.tertiary
                            }

                            PanelSymbol {
                                Layout.preferredWidth: symbolSize.width
                                Layout.preferredHeight: symbolSize.height
                                name: root.model.automationExpanded ? "chevron.down" : "chevron.right"
                                pointSize: 8.5
                                weight: "bold"
                                color: PanelLook.tertiary
                            }
                        }
                        }
                    }

                    ColumnLayout {
                        visible: root.model.automationExpanded
                        Layout.fillWidth: true
                        Layout.leftMargin: 22
                    spacing: 8

                        KeepAwakeAutomationEditor {
                            Layout.fillWidth: true
                            compact: true
                        }

                        SwitchRow {
                            switchObjectName: "toggle:lock.fill"
                            controlSize: "mini"
                            Layout.fillWidth: true
                            symbol: "lock.fill"
                            text: root.texts.pauseWhenLocked
                            checked: root.model.settings.keepAwakePauseWhenLocked
                            onToggled: root.model.settings.keepAwakePauseWhenLocked = checked
                        }
                    }

                    SwitchRow {
                        switchObjectName: "toggle:cursorarrow.motionlines"
                        controlSize: "mini"
                        Layout.fillWidth: true
                        symbol: "cursorarrow.motionlines"
                        text: root.texts.jiggle
                        checked: root.model.settings.keepAwakeMouseJiggleEnabled
                        caption: root.model.jiggleErrorText
                        captionColor: "#E0362B"
                        onToggled: root.model.settings.keepAwakeMouseJiggleEnabled = checked
                    }

                    ColumnLayout {
                        visible: root.model.settings.keepAwakeMouseJiggleEnabled
                        Layout.fillWidth: true
                        spacing: 6

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8

                            Text {
                                text: root.texts.interval
                                textFormat: Text.PlainText
                                font.pixelSize: 11
                                color: Look.secondary
                            }

                            Item {
                                Layout.fillWidth: true
                            }

                            PopUpButton {
                                objectName: "jiggleIntervalPicker"
                                controlSize: "small"
                                label: root.texts.interval
                                model: root.model.jiggleIntervalTitles
                                currentIndex: root.model.jiggleIntervalIndex
                                onActivated: index => root.model.jiggleIntervalIndex = index
                            }
                        }

                        PushButton {
                            controlSize: "mini"
                            visible: root.model.showsPermissionButton
                            text: root.texts.permissionRequest
                            onClicked: root.model.requestAccessibility()
                        }
                    }
            }
            }

            Divider {}

            // Lid-closed mode.
            RowLayout {
                Layout.fillWidth: true

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1

                    Text {
                        Layout.fillWidth: true
                        text: root.texts.clamshell
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: Look.primary
                    }

                    Text {
                        objectName: "clamshellCaption"
                        Layout.fillWidth: true
                        text: root.model.clamshellCaption
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 10
                        color: root.model.clamshellCaptionIsError ? "#E0362B" : Look.secondary
                    }
                }

                Item {
                    Layout.minimumWidth: 8
                }

                ToggleSwitch {
                    objectName: "clamshellSwitch"
                    controlSize: "mini"
                    label: root.texts.clamshell
                    enabled: root.model.clamshellEnabled
                    checked: root.model.clamshellPreferred
                    onToggled: {
                        root.model.clamshellPreferred = checked
                        checked = Qt.binding(() => root.model.clamshellPreferred)
                    }
                }
            }
        }
        }
    }
}
