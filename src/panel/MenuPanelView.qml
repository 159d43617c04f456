import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look
import Quorvelle.Panel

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

        x: inset
        // Any room the frame holds beyond the stack is shared above and below it.
        y: root.model.embedded ? 0 : Math.max(inset, (root.height - implicitHeight) / 2)
        width: root.width - 2 * inset
        spacing: 12

        // The banner's place is there even while it is empty, so the spacing after it counts.
        Item {
            visible: !root.model.embedded
            width: parent.width
            height: banner.visible ? banner.implicitHeight : 0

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
            visible: !root.model.embedded
            width: parent.width
            model: root.model
        }

        SectionStrip {
            visible: !root.model.metricMode
            width: parent.width
            model: root.model
        }

        MetricHeader {
            visible: root.model.metricMode
            width: parent.width
            height: root.model.embedded ? 38 : implicitHeight
            model: root.model
        }

        Flickable {
            id: scroller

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
            width: parent.width
            model: root.model
        }
    }
}
