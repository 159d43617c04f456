pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Settings

// The sidebar: the search field over either the sections of pages or, while a query is typed,
// the results grouped by page.
Rectangle {
    id: root

    required property SettingsViewModel model

    color: Look.dark ? Qt.rgba(1, 1, 1, 0.035) : Qt.rgba(0, 0, 0, 0.035)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SidebarSearchField {
            Layout.fillWidth: true
            model: root.model
        }

        ListView {
            id: sections

            WheelScrolling {
                flickable: sections
            }

            objectName: "sidebarList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !root.model.hasSearchQuery
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.model.sidebarRows
            ScrollBar.vertical: ScrollBar {}

            // A section header or a row.
            delegate: Item {
                id: entry

                required property var modelData
                required property int index
                readonly property bool isHeader: modelData.kind === "header"
                readonly property Item focusTarget: isHeader ? header : row

                width: ListView.view.width
                implicitHeight: isHeader ? header.implicitHeight : row.implicitHeight
                // Up and Down move through the headers and rows; a row reached opens its page.
                Keys.onUpPressed: root.focusEntry(entry.index, -1)
                Keys.onDownPressed: root.focusEntry(entry.index, 1)

                // The title of a sidebar section with the chevron that collapses and expands it.
                SectionHeader {
                    id: header

                    anchors.fill: parent
                    implicitHeight: 28
                    leftPadding: 12
                    rightPadding: 10
                    topPadding: 6
                    visible: entry.isHeader
                    title: entry.isHeader ? entry.modelData.title : ""
                    collapsible: true
                    expanded: !(entry.isHeader && entry.modelData.collapsed)
                    font.pixelSize: 11
                    focusPolicy: Qt.TabFocus
                    onClicked: root.model.toggleSection(entry.modelData.sectionId)
                }

                SidebarRow {
                    id: row

                    anchors.fill: parent
                    visible: !entry.isHeader
                    objectName: entry.isHeader ? "" : "sidebarRow:" + entry.modelData.key
                    title: entry.isHeader ? "" : entry.modelData.title
                    symbol: entry.isHeader ? "" : entry.modelData.icon
                    selected: !entry.isHeader && entry.modelData.selected
                    onClicked: root.model.activateSidebarRow(entry.modelData.key)
                }
            }
        }

        ListView {
            id: results

            WheelScrolling {
                flickable: results
            }

            objectName: "searchResults"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.model.hasSearchQuery
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.model.searchRows
            ScrollBar.vertical: ScrollBar {}

            NumberAnimation {
                id: resultScroll

                target: results
                property: "contentY"
                duration: 200
                easing.type: Easing.InOutQuad
            }

            delegate: SearchResultRow {
                id: result

                required property var modelData
                required property int index

                width: ListView.view.width
                title: modelData.title
                symbol: modelData.icon
                isPage: modelData.kind === "page"
                selected: modelData.selected
                onClicked: root.model.activateSearchRow(result.index)
            }
        }
    }

    function focusEntry(index, step) {
        const next = index + step;
        if (next < 0 || next >= sections.count)
            return;
        sections.positionViewAtIndex(next, ListView.Contain);
        const entry = sections.itemAtIndex(next);
        if (!entry)
            return;
        entry.focusTarget.forceActiveFocus(Qt.TabFocusReason);
        if (!entry.isHeader)
            root.model.activateSidebarRow(entry.modelData.key);
    }

    Connections {
        target: root.model

        function onRevealSidebarRow(index) {
            sections.positionViewAtIndex(index, ListView.Center)
        }

        function onRevealSearchRow(index, animated) {
            // The least scroll that shows the row.
            resultScroll.stop()
            const from = results.contentY
            results.positionViewAtIndex(index, ListView.Contain)
            const to = results.contentY
            if (!animated || from === to)
                return
            results.contentY = from
            resultScroll.from = from
            resultScroll.to = to
            resultScroll.start()
        }
    }
}
