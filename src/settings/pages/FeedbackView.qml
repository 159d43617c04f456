pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Settings
import Quorvelle.SettingsPages

// The feedback window: the kind, the message with its counter, the optional technical details
// shown exactly as they are sent, and the send button; after a successful send, a thank-you.
Rectangle {
    id: root

    required property FeedbackFormModel model
    readonly property color tertiary: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.45)

    implicitWidth: 600
    implicitHeight: 650
    color: Look.windowBackground

    component Line: Row {
        id: line

        property string symbol
        property string text
        property bool caption: false

        width: parent.width
        spacing: 8

        Image {
            y: 1
            width: line.caption ? 11 : 13
            height: width
            sourceSize: Qt.size(2 * width, 2 * height)
            source: Look.symbol(line.symbol, width, "regular", line.caption ? Look.secondary : Look.primary)
        }

        Text {
            width: line.width - 8 - (line.caption ? 11 : 13)
            text: line.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: line.caption ? 11 : 13
            color: line.caption ? Look.secondary : Look.primary
        }
    }

    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        enabled: !root.model.wasSent
        onActivated: root.model.send()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 18
            Layout.bottomMargin: 18
            spacing: 12

            Image {
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                sourceSize: Qt.size(40, 40)
                source: Look.symbol("bubble.left.and.text.bubble.right", 20, "regular", Look.accent)
            }

            Text {
                Layout.fillWidth: true
                text: root.model.windowTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: Look.primary
            }

            PushButton {
                objectName: "headerDone"
                text: root.model.doneTitle
                onClicked: root.model.close()
            }
        }

        Divider {}

        // The form.
        Flickable {
            id: form

            WheelScrolling {
                flickable: form
            }

            objectName: "form"
            visible: !root.model.wasSent
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: formColumn.implicitHeight + 48
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AsNeeded
            }

            Column {
                id: formColumn

                x: 24
                y: 24
                width: form.width - 48
                spacing: 18

                SegmentedControl {
                    objectName: "kindPicker"
                    options: root.model.kindTitles
                    currentIndex: root.model.kindIndex
                    onActivated: index => root.model.kindIndex = index
                }

                Column {
                    width: parent.width
                    spacing: 8

                    Text {
                        width: parent.width
                        text: root.model.messageLabel
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: Look.primary
                    }

                    Rectangle {
                        width: parent.width
                        height: Math.max(145, editor.implicitHeight + 12)
                        radius: 9
                        color: Look.controlFill
                        border.width: 1
                        border.color: Look.border

                        FocusRing {
                            shown: editor.activeFocus
                            controlRadius: parent.radius
                        }

                        TextArea {
                            id: editor

                            objectName: "messageEditor"
                            x: 6
                            y: 6
                            width: parent.width - 12
                            height: parent.height - 12
                            padding: 5
                            wrapMode: TextEdit.Wrap
                            textFormat: TextEdit.PlainText
                            font.pixelSize: 13
                            color: Look.primary
                            placeholderText: root.model.placeholder
                            placeholderTextColor: root.tertiary
                            background: null
                            text: root.model.message
                            onTextChanged: {
                                if (text !== root.model.message)
                                    root.model.message = text;
                            }
                        }
                    }

                    Text {
                        objectName: "counter"
                        width: parent.width
                        horizontalAlignment: Text.AlignRight
                        text: root.model.counterText
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: root.model.counterOverLimit ? Look.metricRed : Look.secondary
                    }
                }

                Column {
                    width: parent.width
                    spacing: 5

                    SwitchRow {
                        objectName: "diagnosticsSwitch"
                        width: parent.width
                        text: root.model.includeDiagnosticsTitle
                        checked: root.model.includeDiagnostics
                        onToggled: root.model.includeDiagnostics = checked
                    }

                    Text {
                        width: parent.width
                        text: root.model.includeDiagnosticsCaption
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 11
                        color: Look.secondary
                    }
                }

                Rectangle {
                    objectName: "summary"
                    width: parent.width
                    height: summary.implicitHeight + 32
                    radius: 12
                    color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.45 * (Look.dark ? 0.12 : 0.08))

                    Column {
                        id: summary

                        x: 16
                        y: 16
                        width: parent.width - 32
                        spacing: 12

                        Line {
                            symbol: "eye"
                            text: root.model.whatSentTitle
                        }

                        Line {
                            symbol: "text.alignleft"
                            text: root.model.whatSentBasic
                        }

                        Line {
                            visible: root.model.includeDiagnostics
                            symbol: "info.circle"
                            text: root.model.whatSentDiagnostics
                        }

                        GridLayout {
                            objectName: "details"
                            visible: root.model.includeDiagnostics
                            x: 26
                            width: parent.width - 26
                            columns: 2
                            columnSpacing: 14
                            rowSpacing: 5

                            Repeater {
                                model: root.model.detailRows

                                delegate: Text {
                                    required property var modelData

                                    text: modelData.label
                                    textFormat: Text.PlainText
                                    font.family: "monospace"
                                    font.pixelSize: 11
                                    color: root.tertiary
                                    Layout.row: index
                                    Layout.column: 0

                                    required property int index
                                }
                            }

                            Repeater {
                                model: root.model.detailRows

                                delegate: TextEdit {
                                    required property var modelData
                                    required property int index

                                    Layout.row: index
                                    Layout.column: 1
                                    Layout.fillWidth: true
                                    text: modelData.value
                                    textFormat: TextEdit.PlainText
                                    readOnly: true
                                    selectByMouse: true
                                    wrapMode: TextEdit.Wrap
                                    font.family: "monospace"
                                    font.pixelSize: 11
                                    color: Look.secondary
                                }
                            }
                        }

                        Divider {
                            width: parent.width
                        }

                        Line {
                            caption: true
                            symbol: "hand.raised"
                            text: root.model.privacyNote
                        }

                        Line {
                            caption: true
                            symbol: "clock"
                            text: root.model.retentionNote
                        }
                    }
                }
            }
        }

        Divider {
            visible: !root.model.wasSent
        }

        RowLayout {
            objectName: "footer"
            visible: !root.model.wasSent
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 16
            Layout.bottomMargin: 16
            spacing: 12

            Image {
                visible: root.model.errorMessage !== ""
                Layout.preferredWidth: 12
                Layout.preferredHeight: 12
                sourceSize: Qt.size(24, 24)
                source: Look.symbol("exclamationmark.triangle.fill", 12, "regular", Look.metricRed)
            }

            Text {
                objectName: "errorText"
                visible: root.model.errorMessage !== ""
                Layout.fillWidth: true
                text: root.model.errorMessage
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 11
                color: Look.metricRed
            }

            Text {
                objectName: "unavailableNote"
                visible: root.model.unavailableNote !== "" && root.model.errorMessage === ""
                Layout.fillWidth: true
                text: root.model.unavailableNote
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 11
                color: Look.secondary
            }

            Item {
                visible: root.model.errorMessage === "" && root.model.unavailableNote === ""
                Layout.fillWidth: true
            }

            BusyIndicator {
                visible: root.model.isSending
                running: root.model.isSending
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
            }

            Text {
                visible: root.model.isSending
                text: root.model.sendingTitle
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Look.secondary
            }

            PushButton {
                objectName: "sendButton"
                prominent: true
                controlSize: "large"
                text: root.model.sendTitle
                enabled: root.model.canSend
                onClicked: root.model.send()
            }
        }

        // The thank-you after a successful send.
        Item {
            objectName: "sentView"
            visible: root.model.wasSent
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                anchors.centerIn: parent
                width: Math.min(parent.width - 80, 400)
                spacing: 14

                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 54
                    height: 54
                    sourceSize: Qt.size(108, 108)
                    source: Look.symbol("checkmark.circle.fill", 54, "regular", Look.metricGreen)
                }

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.model.sentTitle
                    textFormat: Text.PlainText
                    font.pixelSize: 20
                    font.weight: Font.DemiBold
                    color: Look.primary
                }

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.model.sentCaption
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: Look.secondary
                }

                Item {
                    width: 1
                    height: 8
                }

                PushButton {
                    objectName: "sentDone"
                    anchors.horizontalCenter: parent.horizontalCenter
                    prominent: true
                    controlSize: "large"
                    text: root.model.doneTitle
                    onClicked: root.model.close()
                }
            }
        }
    }
}
