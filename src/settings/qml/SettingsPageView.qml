pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look
import Quorvelle.Settings
import Quorvelle.Controls

// The page the router holds: its heading and its sections, each marked with its anchor. A
// request for a section scrolls it to the middle and flashes a highlight around it.
Item {
    id: root

    required property SettingsViewModel model
    readonly property SettingsSectionFocus sectionFocus: model.sectionFocus

    clip: true

    Flickable {
        id: flick

        WheelScrolling {
            flickable: flick
        }

        objectName: "pageFlickable"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Item {
            id: content

            width: flick.width
            height: column.implicitHeight + 44

            Column {
                id: column

                objectName: "pageColumn"
                x: 24
                y: 14
                width: content.width - 48
                spacing: 16

                Column {
                    width: parent.width
                    spacing: 4

                    Text {
                        objectName: "pageTitle"
                        width: parent.width
                        text: root.model.pageTitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 22
                        font.weight: Font.Bold
                        color: Look.primary
                    }

                    Text {
                        visible: text !== ""
                        width: parent.width
                        text: root.model.pageDescription
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 13
                        color: Look.secondary
                    }
                }

                // A page a feature area draws itself.
                Loader {
                    id: pageContent

                    objectName: "pageContent"
                    active: root.model.pageView.toString() !== ""
                    visible: active
                    width: column.width
                    source: root.model.pageView
                }

                Repeater {
                    id: sections

                    model: root.model.pageView.toString() === "" ? root.model.pageSections : []

                    delegate: SettingsCard {
                        id: card

                        required property var modelData

                        objectName: "section:" + modelData.anchor
                        width: column.width
                        sectionAnchor: modelData.anchor

                        Column {
                            width: parent.width

                            // The section's own view, where its feature area registered one.
                            Loader {
                                active: card.modelData.view.toString() !== ""
                                visible: active
                                width: parent.width
                                source: card.modelData.view
                            }

                            Column {
                                visible: card.modelData.view.toString() === ""
                                width: parent.width
                                spacing: 10

                                Repeater {
                                    model: card.modelData.rows

                                    delegate: SettingsRow {
                                        required property var modelData

                                        width: parent ? parent.width : 0
                                        symbol: modelData.icon
                                        title: modelData.title
                                    }
                                }
                            }
                        }
                    }
                }
            }

            SectionHighlight {
                id: highlight

                objectName: "sectionHighlight"
            }
        }
    }

    NumberAnimation {
        id: scroll

        target: flick
        property: "contentY"
    }

    NumberAnimation {
        id: fade

        target: highlight
        property: "opacity"
    }

    // The views marked with `anchor` (a `sectionAnchor` property) in a page a feature area draws.
    function markedIn(item, anchor, found) {
        if (!item)
            return found
        if (item.sectionAnchor === anchor && item.visible)
            found.push(item)
        for (let i = 0; i < item.children.length; ++i)
            markedIn(item.children[i], anchor, found)
        return found
    }

    // The marked views of `anchor`, as one rectangle in the content's coordinates.
    function sectionFrame(anchor) {
        let marked = []
        for (let i = 0; i < sections.count; ++i) {
            const card = sections.itemAt(i)
            if (card && card.sectionAnchor === anchor)
                marked.push(card)
        }
        if (pageContent.item)
            marked = marked.concat(markedIn(pageContent.item, anchor, []))
        let frame = null
        for (const item of marked) {
            const r = item.mapToItem(content, 0, 0, item.width, item.height)
            frame = frame === null ? Qt.rect(r.x, r.y, r.width, r.height)
                                   : Qt.rect(Math.min(frame.x, r.x), Math.min(frame.y, r.y),
                                             Math.max(frame.x + frame.width, r.x + r.width) - Math.min(frame.x, r.x),
                                             Math.max(frame.y + frame.height, r.y + r.height) - Math.min(frame.y, r.y))
        }
        return frame
    }

    function placeHighlight() {
        const frame = root.sectionFocus.highlightAnchor === "" ? null : sectionFrame(root.sectionFocus.highlightAnchor)
        highlight.visible = frame !== null
        if (frame === null)
            return
        highlight.x = frame.x - highlight.padding
        highlight.y = frame.y - highlight.padding
        highlight.width = frame.width + 2 * highlight.padding
        highlight.height = frame.height + 2 * highlight.padding
    }

    Connections {
        target: root.sectionFocus

        function onScrollRequested(anchor, durationMs, easingType) {
            const frame = root.sectionFrame(anchor)
            if (frame === null)
                return
            const limit = Math.max(0, flick.contentHeight - flick.height)
            const to = Math.max(0, Math.min(limit, frame.y + frame.height / 2 - flick.height / 2))
            scroll.stop()
            if (durationMs === 0 || to === flick.contentY) {
                flick.contentY = to
                return
            }
            scroll.duration = durationMs
            scroll.easing.type = easingType
            scroll.from = flick.contentY
            scroll.to = to
            scroll.start()
        }

        function onHighlightChanged(durationMs, easingType) {
            root.placeHighlight()
            const target = root.sectionFocus.highlightVisible ? 1 : 0
            fade.stop()
            if (durationMs === 0) {
                highlight.opacity = target
                return
            }
            fade.duration = durationMs
            fade.easing.type = easingType
            fade.to = target
            fade.start()
        }
    }

    Connections {
        target: column

        function onImplicitHeightChanged() {
            root.placeHighlight()
        }

        function onWidthChanged() {
            root.placeHighlight()
        }
    }
}
