import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look
import Quorvelle.Scratchpad

// The Markdown preview of a tab: read-only and selectable, drawn by MarkdownPreviewModel with
// formats only. Clicked web and mail links open in the desktop's handler; others do nothing.
Flickable {
    id: root

    property alias markdown: preview.markdown
    readonly property alias previewModel: preview
    readonly property alias textArea: area

    contentWidth: width
    contentHeight: area.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {
        policy: ScrollBar.AsNeeded
    }

    MarkdownPreviewModel {
        id: preview

        document: area.textDocument
        labelColor: Look.primary
        secondaryColor: Look.secondary
        accentColor: Look.accent
    }

    TextEdit {
        id: area

        objectName: "previewText"
        width: root.width
        readOnly: true
        selectByMouse: true
        // The document is filled with formats by the model; no text is ever read as markup.
        textFormat: TextEdit.RichText
        wrapMode: TextEdit.Wrap
        leftPadding: 7 + 5
        rightPadding: 7 + 5
        topPadding: 2
        bottomPadding: 2
        color: Look.primary
        selectionColor: Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.35)
        onLinkActivated: link => preview.openLink(link)

        HoverHandler {
            cursorShape: area.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
        }
    }
}
