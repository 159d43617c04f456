pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Window
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Hud
import Quorvelle.Permissions
import Quorvelle.Settings
import Quorvelle.Hub

// The feature hub inside the settings page: the introduction and the tabs, the restart note, and
// either the features (summary, island, bundles, groups, footer) or the permissions. It scrolls
// the page it sits in when the model reveals a feature.
Item {
    id: root

    required property FeatureHubModel model
    readonly property var texts: model.texts

    implicitWidth: 640
    implicitHeight: column.implicitHeight

    Binding {
        target: root.model
        property: "onScreen"
        value: root.visible && root.Window.window !== null && root.Window.window.visible
    }

    Component.onDestruction: {
        if (root.model)
            root.model.onScreen = false
    }

    Column {
        id: column

        width: Math.min(root.width, 760)
        x: Math.round((root.width - width) / 2)
        spacing: 20

        Column {
            width: parent.width
            spacing: 12

            Text {
                objectName: "hubIntro"
                width: parent.width
                text: root.model.intro
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: Look.secondary
            }

            SegmentedControl {
                objectName: "hubTabs"
                options: [root.texts.tabFeatures, root.texts.tabPermissions]
                currentIndex: root.model.tab
                onActivated: index => root.model.tab = index
            }
        }

        // Features removed in this run stay loaded until a restart.
        Rectangle {
            objectName: "restartCard"
            visible: root.model.showsRestartCard
            width: parent.width
            height: restartRow.implicitHeight + 32
            radius: 16
            antialiasing: true
            color: Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.12)

            RowLayout {
                id: restartRow

                x: 16
                y: 16
                width: parent.width - 32
                spacing: 12

                PermissionSymbol {
                    name: "arrow.clockwise.circle.fill"
                    pointSize: 24
                    tint: Look.accent
                }

                Text {
                    Layout.fillWidth: true
                    text: root.texts.restartNote
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    color: Look.primary
                }

                Item {
                    Layout.minimumWidth: 12
                }

                PushButton {
                    objectName: "restartButton"
                    controlSize: "small"
                    prominent: true
                    text: root.texts.restartButton
                    onClicked: root.model.restart()
                }
            }
        }

        // The permissions, made only while their tab is chosen.
        Repeater {
            model: root.model.tab === 1 ? 1 : 0

            SettingsCard {
                objectName: "permissionsTab"
                width: column.width

                PermissionsPortalSections {
                    width: parent.width
                    model: root.model.portal
                }
            }
        }

        Column {
            id: featuresTab

            objectName: "featuresTab"
            visible: root.model.tab === 0
            width: parent.width
            spacing: 20

            // How many features are installed, with install all and uninstall all.
            SettingsCard {
                width: parent.width

                Column {
                    width: parent.width
                    spacing: 10

                    RowLayout {
                        width: parent.width
                        spacing: 12

                        Text {
                            objectName: "hubCount"
                            Layout.fillWidth: true
                            text: root.model.countText
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 13
                            font.weight: Font.Bold
                            color: Look.primary
                        }

                        PushButton {
                            objectName: "installAll"
                            controlSize: "small"
                            text: root.texts.installAllButton
                            enabled: root.model.installAllEnabled
                            onClicked: root.model.installAll()
                        }

                        PushButton {
                            objectName: "uninstallAll"
                            controlSize: "small"
                            text: root.texts.uninstallAllButton
                            enabled: root.model.uninstallAllEnabled
                            onClicked: root.model.uninstallAll()
                        }
                    }

                    InstalledShareBar {
                        width: parent.width
                        value: root.model.shareValue
                        total: root.model.shareTotal
                    }
                }
            }

            // The island, always at the top of its card, and its extensions below.
            SettingsCard {
                id: islandCard

                readonly property FeatureHubGroupModel group: root.model.islandGroup

                objectName: "group:" + group.group
                width: parent.width

                Column {
                    width: parent.width
                    spacing: 10

                    GroupHeader {
                        width: parent.width
                        symbol: islandCard.group.symbol
                        title: islandCard.group.title
                        countText: islandCard.group.countText
                        shareValue: islandCard.group.shareValue
                        shareTotal: islandCard.group.shareTotal
                    }

                    FeatureHubRow {
                        width: parent.width
                        row: root.model.islandRow
                        page: root.model
                    }

                    SectionHeader {
                        id: extensionsHeader

                        objectName: "islandExtensionsHeader"
                        collapsible: true
                        chevronPosition: "afterTitle"
                        expanded: islandCard.group.expanded
                        Accessible.description: expanded ? SettingsBlocks.disclosureExpanded : SettingsBlocks.disclosureCollapsed
                        onClicked: root.model.setGroupExpanded(islandCard.group.group, !expanded)

                        Text {
                            text: root.texts.islandModules
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            color: Look.primary
                        }
                    }

                    RowList {
                        width: parent.width
                        rows: islandCard.group.shownRows
                    }
                }
            }

            // The bundles, each applied after a confirmation.
            SettingsCard {
                width: parent.width

                Column {
                    width: parent.width
                    spacing: 12

                    SectionHeader {
                        objectName: "presetsHeader"
                        collapsible: true
                        chevronPosition: "afterTitle"
                        expanded: root.model.presetsExpanded
                        Accessible.description: expanded ? SettingsBlocks.disclosureExpanded : SettingsBlocks.disclosureCollapsed
                        onClicked: root.model.presetsExpanded = !expanded

                        Text {
                            text: root.texts.presetsTitle
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.Bold
                            color: Look.primary
                        }
                    }

                    RowLayout {
                        visible: root.model.presetsExpanded
                        width: parent.width
                        spacing: 10

                        Repeater {
                            model: root.model.presetsExpanded ? root.model.presets : []

                            PresetCard {
                                required property var modelData

                                objectName: "preset:" + modelData.preset
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                Layout.alignment: Qt.AlignTop
                                symbol: modelData.symbol
                                name: modelData.name
                                caption: modelData.description
                                applyTitle: root.texts.presetApplyButton
                                onApplyClicked: root.model.askToApplyPreset(modelData.preset)
                            }
                        }
                    }

                    Text {
                        visible: root.model.presetsExpanded
                        width: parent.width
                        text: root.texts.presetsCaption
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 11
                        color: Look.secondary
                    }
                }
            }

            Repeater {
                model: root.model.groups

                SettingsCard {
                    id: groupCard

                    required property FeatureHubGroupModel modelData

                    objectName: "group:" + modelData.group
                    width: featuresTab.width

                    Column {
                        width: parent.width
                        spacing: 10

                        SectionHeader {
                            collapsible: true
                            chevronPosition: "afterTitle"
                            expanded: groupCard.modelData.expanded
                            Accessible.description: expanded ? SettingsBlocks.disclosureExpanded : SettingsBlocks.disclosureCollapsed
                            onClicked: root.model.setGroupExpanded(groupCard.modelData.group, !expanded)

                            GroupHeader {
                                width: groupCard.width - 32 - 18
                                symbol: groupCard.modelData.symbol
                                title: groupCard.modelData.title
                                countText: groupCard.modelData.countText
                                shareValue: groupCard.modelData.shareValue
                                shareTotal: groupCard.modelData.shareTotal
                            }
                        }

                        RowList {
                            width: parent.width
                            rows: groupCard.modelData.shownRows
                        }

                        Text {
                            objectName: "monitorNote"
                            visible: groupCard.modelData.expanded && groupCard.modelData.note !== ""
                            width: parent.width
                            text: groupCard.modelData.note
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 11
                            color: Look.secondary
                        }
                    }
                }
            }

            Column {
                width: parent.width
                spacing: 4

                Repeater {
                    model: [root.texts.footerNote, root.texts.energyHelp]

                    Text {
                        required property string modelData

                        width: parent.width
                        text: modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 11
                        color: Look.secondary
                    }
                }
            }
        }
    }

    // The rows of an open card, each but the last followed by a separator.
    component RowList: Column {
        id: list

        property var rows: []

        Repeater {
            model: list.rows

            Column {
                id: entry

                required property FeatureHubRowModel modelData

                width: list.width

                FeatureHubRow {
                    width: parent.width
                    row: entry.modelData
                    page: root.model
                }

                Divider {
                    visible: entry.modelData.showsSeparator
                    x: 8
                    width: parent.width - 8
                }
            }
        }
    }

    HubAlert {
        id: presetAlert

        objectName: "presetAlert"
        title: root.model.presetAlert.title ?? ""
        message: root.model.presetAlert.message ?? ""
        buttons: [root.model.presetAlert.applyTitle ?? "", root.model.presetAlert.cancelTitle ?? ""]
        onChosen: index => index === 0 ? root.model.applyPendingPreset() : root.model.cancelPendingPreset()
        onDismissed: root.model.cancelPendingPreset()
    }

    HubAlert {
        id: islandAlert

        objectName: "islandAlert"
        title: root.model.islandAlert.title ?? ""
        message: root.model.islandAlert.message ?? ""
        buttons: [root.model.islandAlert.withExtensionsTitle ?? "", root.model.islandAlert.keepExtensionsTitle ?? "",
                  root.model.islandAlert.cancelTitle ?? ""]
        onChosen: index => index === 2 ? root.model.cancelIslandUninstall() : root.model.uninstallIsland(index === 0)
        onDismissed: root.model.cancelIslandUninstall()
    }

    Connections {
        target: root.model

        function onAlertsChanged() {
            root.follow(presetAlert, root.model.presetAlert.shown)
            root.follow(islandAlert, root.model.islandAlert.shown)
        }

        function onScrollToTopRequested(viewID) {
            const flick = root.enclosingFlickable()
            const item = root.itemNamed(root, viewID)
            if (flick === null || item === null)
                return
            scroll.stop()
            flick.contentY = root.clamped(flick, item.mapToItem(flick.contentItem, 0, 0).y)
        }

        function onCenterRequested(viewID, durationMs) {
            const flick = root.enclosingFlickable()
            const item = root.itemNamed(root, viewID)
            if (flick === null || item === null)
                return
            const to = root.clamped(flick, item.mapToItem(flick.contentItem, 0, 0).y + item.height / 2 - flick.height / 2)
            scroll.stop()
            if (durationMs === 0) {
                flick.contentY = to
                return
            }
            scroll.target = flick
            scroll.duration = durationMs
            scroll.to = to
            scroll.start()
        }
    }

    NumberAnimation {
        id: scroll

        property: "contentY"
        easing.type: Easing.InOutQuad
    }

    function follow(alert, shown) {
        if (shown && !alert.visible)
            alert.open()
        else if (!shown && alert.visible) {
            alert.answered = true
            alert.close()
        }
    }

    // The scroll area of the settings page this view sits in.
    function enclosingFlickable() {
        for (let item = root.parent; item !== null; item = item.parent) {
            if (item instanceof Flickable)
                return item
        }
        return null
    }

    function itemNamed(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = root.itemNamed(item.children[i], name)
            if (found !== null)
                return found
        }
        return null
    }

    function clamped(flick, y) {
        return Math.max(0, Math.min(y, flick.contentHeight - flick.height))
    }
}
