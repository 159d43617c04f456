import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Shortcuts

// The shortcut row of one radial-menu profile. The owner binds `shortcutValue` to the profile's
// stored shortcut and writes it back on edited(); stored() follows every change.
Column {
    id: root

    property alias shortcutValue: model.shortcutValue
    property bool recorderEnabled: true

    signal edited(string shortcutValue)
    signal stored

    spacing: 4

    ProfileShortcutRowModel {
        id: model

        onEdited: value => root.edited(value)
        onStored: root.stored()
    }

    RowLayout {
        width: root.width

        Text {
            Layout.fillWidth: true
            text: model.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            color: Look.primary
        }

        ShortcutRecorderButton {
            objectName: "profileRecorder"
            Layout.preferredWidth: Math.max(130, implicitWidth)
            enabled: root.recorderEnabled
            shortcut: model.recorderShortcut
            emptyTitle: model.emptyTitle
            waitingTitle: model.waitingTitle
            requiresModifier: true
            canClear: true
            onRecordingChanged: model.recordingChanged(recording)
            onInvalid: model.refused()
            onNotCaptured: model.notCaptured()
            onCleared: model.cleared()
            onCaptured: shortcut => model.captured(shortcut)
        }
    }

    Text {
        visible: text !== ""
        width: root.width
        text: model.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 11
        color: Look.metricOrange
    }
}
