import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look
import Quorvelle.Panel
import Quorvelle.Controls

// The menu panel. In the popover: the update banner, the header, the strip of sections (or a
// metric page's header), the scrolling content and the footer, on the panel's glass, in the size the
// model computes. Inside the island: only the strip, the content and the footer, filling the page.
Item {
    id: root

    required property MenuPanelModel model

    width: root.model.panelWidth
    height: root.model.panelHeight
    implicitWidth: width
    implicitHeight: height

    PanelGlassSurface {
        anchors.fill: parent
        visible: !root.model.embedded
    }

    Column {
        id: stack

        readonly property real inset: root.model.embedded ? 0 : 12
        // The stack's height from its parts (a Column learns its own height only when it lays
        // itself out, a moment after they change).
        readonly property real partsHeight: bannerSlot.height + header.height + strip.height + metricHeader.height
                                            + scroller.height + footer.height
                                            + spacing * ((bannerSlot.visible ? 1 : 0) + (header.visible ? 1 : 0) + 2)

        x: inset
        // Any room the frame holds beyond the stack is shared above and below it.
        y: root.model.embedded ? 0 : Math.max(inset, (root.height - partsHeight) / 2)
        width: root.width - 2 * inset
        spacing: 12

        // The banner's place is there even while it is empty, so the spacing after it counts.
        Item {
            id: bannerSlot

            visible: !root.model.embedded
            width: parent.width
            height: visible && banner.visible ? banner.implicitHeight : 0

            UpdateBanner {
                id: banner

                width: parent.width
                visible: root.model.updateBanner.shown
                model: root.model.updateBanner
                // Measurements reach the model on the next turn, never in the middle of a layout.
                function report() { root.model.reportBannerHeight(visible ? implicitHeight : 0); }
                onImplicitHeightChanged: Qt.callLater(report)
                onVisibleChanged: Qt.callLater(report)
            }
        }

        MenuPanelHeader {
            id: header

            visible: !root.model.embedded
            height: visible ? implicitHeight : 0
            width: parent.width
            model: root.model
        }

        SectionStrip {
            id: strip

            visible: !root.model.metricMode
            height: visible ? implicitHeight : 0
            width: parent.width
            model: root.model
        }

        MetricHeader {
            id: metricHeader

            visible: root.model.metricMode
            width: parent.width
            height: !visible ? 0 : root.model.embedded ? 38 : implicitHeight
            model: root.model
        }

        Flickable {
            id: scroller

            WheelScrolling {
                flickable: scroller
            }

            objectName: "contentScroller"
            width: parent.width
            height: root.model.scrollHeight
            contentWidth: width
            contentHeight: content.item ? content.item.implicitHeight : 0
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AsNeeded
            }

            Loader {
                id: content

                objectName: "sectionContent"
                width: scroller.width
                source: root.model.contentView
                onLoaded: {
                    if ("collapsible" in item)
                        item.collapsible = false;
                    if ("notchPresentation" in item)
                        item.notchPresentation = Qt.binding(() => root.model.embedded);
                    if ("kind" in item)
                        item.kind = Qt.binding(() => root.model.metricKind);
                    item.width = Qt.binding(() => content.width);
                }
            }

            // The content's own height is the measurement the popover follows.
            readonly property real measured: content.item ? content.item.implicitHeight : 0
            function report() { root.model.reportContentHeight(measured); }
            onMeasuredChanged: Qt.callLater(report)
        }

        PanelFooter {
            id: footer

            width: parent.width
            model: root.model
        }
    }
}
