import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Shortcuts

// The recorder control: a push button titled with the shortcut. Pressing it (a click, or Space
// while it has the focus) starts a recording; the title then asks for the keys. What happens is
// decided by its RecorderButton and told through the signals below. It is a control of its own
// rather than a shared push button: while recording it takes every key press and shows that
// state, which no shared button has; it keeps the shared focus ring.
Button {
    id: root

    property alias shortcut: recorder.shortcut
    property alias waitingTitle: recorder.waitingTitle
    property alias emptyTitle: recorder.emptyTitle
    property alias requiresModifier: recorder.requiresModifier
    property alias canClear: recorder.canClear
    readonly property alias recording: recorder.recording

    // An accepted shortcut in its stored form, with the event flags of its key press.
    signal captured(string shortcut, real flags)
    signal invalid
    signal notCaptured
    signal cleared

    // Wide enough for a shortcut written out in words ("Ctrl+Alt+Super+K").
    implicitWidth: Math.max(108, contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: 24
    leftPadding: 8
    rightPadding: 8
    font.pixelSize: 13
    font.weight: Font.Medium
    text: recorder.title
    hoverEnabled: true
    Accessible.name: text
    onClicked: recorder.beginRecording()
    Component.onDestruction: recorder.dismantle()

    RecorderButton {
        id: recorder

        item: root
        enabled: root.enabled
        onCaptured: (shortcut, flags) => root.captured(shortcut, flags)
        onInvalid: root.invalid()
        onNotCaptured: root.notCaptured()
        onCleared: root.cleared()
    }

    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: root.recording ? Look.accent : Look.primary
        opacity: root.enabled ? 1 : 0.4
    }

    background: Rectangle {
        radius: 6
        antialiasing: true
        color: root.recording ? Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.12)
                              : root.pressed ? Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.12)
                                             : Look.raisedFill
        border.width: root.recording ? 1.5 : 1
        border.color: root.recording || root.activeFocus ? Look.accent : Look.raisedBorder
        opacity: root.enabled ? 1 : 0.6

        FocusRing {
            shown: root.visualFocus && !root.recording
            controlRadius: parent.radius
        }
    }
}
