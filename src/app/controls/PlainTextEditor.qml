import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look

// The application's plain-text editor: plain text in the body font, kept in step with `text` in
// both directions without echo. A change of `text` from outside replaces the editor's content and
// clears its undo history, except while an input method composes, when it waits for the end of
// the composition. The owner writes `edited` back into its text. With `publishesSelection` the
// selection is published as character offsets.
Item {
    id: root

    // Shared with views that line a placeholder up with the first line.
    readonly property real fontSize: 13
    readonly property real lineFragmentPadding: 5

    property string text
    property color textColor: Look.primary
    // Inset of the text from the editor's edges, besides the line padding.
    property real insetWidth: 0
    property real insetHeight: 0
    property bool publishesSelection: false
    readonly property int selectionLower: root.publishesSelection ? root.lower : 0
    readonly property int selectionUpper: root.publishesSelection ? root.upper : 0
    readonly property bool composing: edit.inputMethodComposing
    readonly property alias textArea: edit

    property bool applyingOutsideText: false
    property int lower: 0
    property int upper: 0

    signal edited(string text)

    // Caret at the end of the text, scrolled into view.
    function focusAtEnd() {
        edit.forceActiveFocus()
        edit.cursorPosition = edit.length
    }

    // Empties the editor as one edit the user can undo; the change reaches `edited`.
    function clearAll() {
        edit.selectAll()
        edit.remove(0, edit.length)
    }

    function applyOutsideText() {
        if (edit.text === root.text || edit.inputMethodComposing)
            return
        root.applyingOutsideText = true
        edit.text = root.text
        root.applyingOutsideText = false
    }

    function publishSelection() {
        if (!root.publishesSelection || root.applyingOutsideText)
            return
        root.lower = PlainTextOffsets.characterOffset(edit.text, edit.selectionStart)
        root.upper = PlainTextOffsets.characterOffset(edit.text, edit.selectionEnd)
    }

    onTextChanged: root.applyOutsideText()
    Component.onCompleted: root.applyOutsideText()

    Flickable {
        id: flick

        anchors.fill: parent
        contentWidth: width
        contentHeight: edit.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AsNeeded
        }

        function ensureVisible(r) {
            if (r.y < contentY)
                contentY = r.y
            else if (r.y + r.height > contentY + height)
                contentY = r.y + r.height - height
        }

        TextEdit {
            id: edit

            objectName: "plainTextArea"
            width: flick.width
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            selectByMouse: true
            persistentSelection: true
            font.pixelSize: root.fontSize
            color: root.textColor
            selectionColor: Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.35)
            selectedTextColor: root.textColor
            leftPadding: root.insetWidth + root.lineFragmentPadding
            rightPadding: root.insetWidth + root.lineFragmentPadding
            topPadding: root.insetHeight
            bottomPadding: root.insetHeight

            onTextChanged: {
                if (root.applyingOutsideText)
                    return
                if (text !== root.text)
                    root.edited(text)
                root.publishSelection()
            }
            onSelectionStartChanged: root.publishSelection()
            onSelectionEndChanged: root.publishSelection()
            onCursorRectangleChanged: flick.ensureVisible(cursorRectangle)
            onInputMethodComposingChanged: {
                if (!inputMethodComposing)
                    root.applyOutsideText()
            }
        }
    }
}
