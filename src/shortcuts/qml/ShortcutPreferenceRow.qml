import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Settings
import Quorvelle.Shortcuts

// The row of one shortcut role: its label, the recorder and the reset button, the super-key
// alternative, and under it a message or the take-over offer. Everything it shows and does is
// its ShortcutPreferenceRowModel's.
Column {
    id: root

    required property ShortcutPreferenceRowModel row

    spacing: 5

    RowLayout {
        width: root.width
        spacing: 8

        ShortcutRowLabel {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            title: root.row.title
            symbolName: root.row.symbolName
            contextLabel: root.row.contextLabel
            statusText: root.row.statusText
            statusIsActive: root.row.statusIsActive
        }

        Column {
            Layout.alignment: Qt.AlignTop
            spacing: 4

            Row {
                anchors.right: parent.right
                spacing: 8

                ShortcutRecorderButton {
                    objectName: "recorder:" + root.row.role
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: root.row.enabled
                    shortcut: root.row.recorderShortcut
                    waitingTitle: root.row.waitingTitle
                    requiresModifier: true
                    onRecordingChanged: root.row.recordingChanged(recording)
                    onInvalid: root.row.refused()
                    onNotCaptured: root.row.notCaptured()
                    onCaptured: shortcut => root.row.captured(shortcut)
                }

                // Lines the recorder up with rows that carry a clear button.
                Image {
                    visible: root.row.reservesClearButtonSpace
                    anchors.verticalCenter: parent.verticalCenter
                    opacity: 0
                    width: 14
                    height: 14
                    source: Look.symbol("xmark.circle.fill", 14, "regular", Look.secondary)
                    Accessible.ignored: true
                }

                PushButton {
                    objectName: "reset:" + root.row.role
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.row.resetTitle
                    enabled: root.row.resetEnabled
                    onClicked: root.row.reset()
                }
            }

            Text {
                visible: text !== ""
                anchors.right: parent.right
                text: root.row.superKeyAlternative
                textFormat: Text.PlainText
                font.pixelSize: 10
                color: Look.secondary
                Accessible.name: root.row.superKeyAlternativeLabel
            }
        }
    }

    Text {
        objectName: "message:" + root.row.role
        visible: text !== ""
        width: root.width
        text: root.row.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 11
        color: root.row.messageIsWarning ? Look.metricOrange : Look.secondary
    }

    SystemShortcutTakeOverOffer {
        objectName: "offer:" + root.row.role
        visible: root.row.pendingTakeOver !== ""
        width: root.width
        shortcut: root.row.pendingTakeOver
        onAccepted: root.row.acceptTakeOver()
        onDismissed: root.row.dismissTakeOver()
    }
}
