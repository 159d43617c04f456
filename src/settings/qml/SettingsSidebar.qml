import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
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

            objectName: "sidebarList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !root.model.hasSearchQuery
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.model.sidebarRows
            ScrollBar.vertical: ScrollBar {}

            delegate: Loader {
                required property var modelData
                required property int index

                width: ListView.view.width
                sourceComponent: modelData.kind === "header" ? header : row

                Component {
                    id: header

                    SidebarSectionHeader {
                        title: modelData.title
                        collapsed: modelData.collapsed
                        onClicked: root.model.toggleSection(modelData.sectionId)
                    }
                }

                Component {
                    id: row

                    SidebarRow {
                        objectName: "sidebarRow:" + modelData.key
                        title: modelData.title
                        symbol: modelData.icon
                        selected: modelData.selected
                        onClicked: root.model.activateSidebarRow(modelData.key)
                    }
                }
            }
        }

        ListView {
            id: results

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
                required property var modelData
                required property int index

                width: ListView.view.width
                title: modelData.title
                symbol: modelData.icon
                isPage: modelData.kind === "page"
                selected: modelData.selected
                onClicked: root.model.activateSearchRow(index)
            }
        }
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
