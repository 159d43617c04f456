import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.LinkCleaner

// One link cleaned by hand: the field, Paste, Clean and Copy, and the result. The panel page shows
// it compact with its own title; the settings page under its section header, where Return in the
// field cleans.
ColumnLayout {
    id: root

    required property URLCleanerPageModel model
    property bool compact: false
    readonly property var texts: root.model.texts

    spacing: 8

    Text {
        visible: root.compact
        text: root.texts.manualTitle
        textFormat: Text.PlainText
        font.pixelSize: 10
        font.weight: Font.DemiBold
        color: Look.tertiary
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: root.compact ? 6 : 8

        EntryField {
            id: field

            objectName: "inputField"
            Layout.fillWidth: true
            placeholderText: root.texts.inputPlaceholder
            Accessible.name: root.texts.inputPlaceholder
            font.pixelSize: root.compact ? 11 : 13
            text: root.model.input
            onTextEdited: root.model.input = text
            onAccepted: {
                if (!root.compact)
                    root.model.clean()
            }
        }

        IconButton {
            objectName: "clearButton"
            implicitWidth: root.compact ? 20 : 22
            implicitHeight: implicitWidth
            symbol: "xmark.circle.fill"
            symbolSize: 13
            symbolWeight: "regular"
            opacity: root.model.canClearInput ? 1 : 0.35
            enabled: root.model.canClearInput
            title: root.texts.clear
            onClicked: root.model.clear()
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: root.compact ? 7 : 8

        PushButton {
            objectName: "pasteButton"
            controlSize: root.compact ? "small" : "regular"
            text: root.texts.paste
            onClicked: root.model.paste()
        }

        PushButton {
            objectName: "cleanButton"
            controlSize: root.compact ? "small" : "regular"
            prominent: true
            enabled: root.model.canClean
            text: root.texts.clean
            onClicked: root.model.clean()
        }

        Item {
            visible: root.compact
            Layout.fillWidth: true
        }

        PushButton {
            objectName: "copyButton"
            controlSize: root.compact ? "small" : "regular"
            enabled: root.model.canCopy
            text: root.texts.copy
            onClicked: root.model.copy()
        }
    }

    // The cleaned link comes from outside: plain text, cut in the middle to three lines.
    TextEdit {
        id: output

        objectName: "outputText"
        visible: root.model.output !== ""
        Layout.fillWidth: true
        // The width comes from the page, never from the text it shows.
        Layout.preferredWidth: 1
        readOnly: true
        selectByMouse: true
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.WrapAnywhere
        font.family: "monospace"
        font.pixelSize: root.compact ? 10.5 : 11
        color: Look.primary
        selectionColor: Look.accent
        text: root.model.middleCut(root.model.output, Math.max(1, Math.floor(root.width / metrics.averageCharacterWidth)) * 3)

        FontMetrics {
            id: metrics

            font: output.font
        }
    }

    Text {
        objectName: "statusText"
        visible: text !== ""
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        text: root.model.statusText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: root.compact && root.model.output === "" ? 2 : 1000
        elide: Text.ElideRight
        font.pixelSize: root.compact ? 10 : 11
        color: root.model.output !== "" ? Look.secondary : Look.tertiary
    }
}
