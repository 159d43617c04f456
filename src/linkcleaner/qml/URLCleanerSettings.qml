pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Settings
import Quorvelle.LinkCleaner

// The link cleaner's settings page: automatic cleaning, the cleaning rules per site with their
// editor, and the manual cleaner.
Column {
    id: root

    readonly property URLCleanerPageModel page: URLCleanerPageModel {}
    readonly property URLCleanerRulesModel rules: URLCleanerRulesModel {}
    readonly property var texts: root.page.texts
    readonly property var ruleTexts: root.rules.texts

    objectName: "urlCleanerPage"
    spacing: 16

    SettingsCard {
        width: root.width

        ColumnLayout {
            width: parent.width
            spacing: 6

            SwitchRow {
                objectName: "enabledRow"
                Layout.fillWidth: true
                text: root.texts.enable
                caption: root.texts.enableCaption
                checked: root.page.autoClean
                onToggled: {
                    root.page.autoClean = checked
                    checked = Qt.binding(() => root.page.autoClean)
                }
            }

            Text {
                Layout.fillWidth: true
                text: root.texts.localNote
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 10
                color: Look.tertiary
            }

            ActiveNowLabel {
                visible: root.page.isActive
                text: root.texts.activeNow
            }

            Text {
                objectName: "lastRemoved"
                visible: text !== ""
                Layout.fillWidth: true
                text: root.page.lastRemovedText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 11
                color: Look.secondary
            }
        }
    }

    SettingsCard {
        width: root.width
        title: root.ruleTexts.title

        ColumnLayout {
            width: parent.width
            spacing: 8

            Repeater {
                model: root.rules.groups

                delegate: ColumnLayout {
                    id: group

                    required property var modelData

                    objectName: "group:" + modelData.site
                    Layout.fillWidth: true
                    spacing: 6

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 6

                        SectionHeader {
                            objectName: "groupHeader"
                            Layout.fillWidth: true
                            collapsible: true
                            expanded: group.modelData.expanded
                            title: group.modelData.title
                            detail: group.modelData.countText
                            onClicked: root.rules.toggleExpanded(group.modelData.site)
                        }

                        IconButton {
                            objectName: "switchOffGroup"
                            implicitWidth: 20
                            implicitHeight: 20
                            symbol: "minus.circle.fill"
                            symbolWeight: "regular"
                            enabled: group.modelData.canSwitchOff
                            opacity: enabled ? 1 : 0.35
                            title: root.ruleTexts.switchOffGroup
                            onClicked: root.rules.switchOffGroup(group.modelData.site)
                        }
                    }

                    GridLayout {
                        visible: group.modelData.expanded
                        Layout.fillWidth: true
                        Layout.leftMargin: 25
                        columns: 2
                        rowSpacing: 4

                        Repeater {
                            model: group.modelData.entries

                            delegate: RowLayout {
                                id: cell

                                required property var modelData

                                objectName: "entry:" + modelData.name
                                Layout.fillWidth: true
                                Layout.preferredWidth: 10
                                spacing: 4

                                CheckBox {
                                    objectName: "entrySwitch"
                                    Layout.fillWidth: true
                                    text: cell.modelData.name
                                    checked: cell.modelData.isEnabled
                                    onToggled: root.rules.setNameEnabled(group.modelData.site, cell.modelData.name, checked)

                                    contentItem: Text {
                                        leftPadding: parent.indicator.width + parent.spacing
                                        text: parent.text
                                        textFormat: Text.PlainText
                                        elide: Text.ElideMiddle
                                        verticalAlignment: Text.AlignVCenter
                                        font.pixelSize: 12
                                        color: Look.primary
                                    }
                                }

                                IconButton {
                                    objectName: "deleteName"
                                    visible: !cell.modelData.isBuiltIn
                                    implicitWidth: 18
                                    implicitHeight: 18
                                    symbol: "minus.circle.fill"
                                    symbolWeight: "regular"
                                    title: root.ruleTexts.deleteName
                                    onClicked: root.rules.deleteName(group.modelData.site, cell.modelData.name)
                                }
                            }
                        }
                    }

                    RowLayout {
                        visible: group.modelData.expanded
                        Layout.fillWidth: true
                        Layout.leftMargin: 25
                        spacing: 8

                        EntryField {
                            objectName: "parameterField"
                            Layout.fillWidth: true
                            placeholderText: root.ruleTexts.parameterPlaceholder
                            Accessible.name: root.ruleTexts.parameterPlaceholder
                            text: group.modelData.draft
                            onTextEdited: root.rules.setDraft(group.modelData.site, text)
                            onAccepted: root.rules.addParameter(group.modelData.site)
                        }

                        PushButton {
                            objectName: "addParameter"
                            text: root.ruleTexts.add
                            enabled: group.modelData.canAdd
                            onClicked: root.rules.addParameter(group.modelData.site)
                        }
                    }

                    Text {
                        visible: group.modelData.expanded
                        Layout.fillWidth: true
                        Layout.leftMargin: 25
                        text: root.ruleTexts.matchCaption
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 10
                        color: Look.tertiary
                    }
                }
            }

            SectionHeader {
                objectName: "addSiteHeader"
                Layout.fillWidth: true
                collapsible: true
                expanded: root.rules.showingAddSite
                title: root.ruleTexts.addSite
                onClicked: root.rules.showingAddSite = !root.rules.showingAddSite
            }

            RowLayout {
                visible: root.rules.showingAddSite
                Layout.fillWidth: true
                Layout.leftMargin: 25
                spacing: 8

                EntryField {
                    objectName: "siteField"
                    Layout.fillWidth: true
                    placeholderText: root.ruleTexts.sitePlaceholder
                    Accessible.name: root.ruleTexts.addSite
                    text: root.rules.siteDraft
                    onTextEdited: root.rules.siteDraft = text
                    onAccepted: root.rules.addSite()
                }

                EntryField {
                    objectName: "siteParameterField"
                    Layout.fillWidth: true
                    placeholderText: root.ruleTexts.parameterPlaceholder
                    Accessible.name: root.ruleTexts.parameterPlaceholder
                    text: root.rules.siteParameterDraft
                    onTextEdited: root.rules.siteParameterDraft = text
                    onAccepted: root.rules.addSite()
                }

                PushButton {
                    objectName: "addSite"
                    text: root.ruleTexts.add
                    enabled: root.rules.canAddSite
                    onClicked: root.rules.addSite()
                }
            }

            Repeater {
                model: [root.ruleTexts.caption, root.ruleTexts.coverageCaption]

                delegate: Text {
                    required property string modelData

                    Layout.fillWidth: true
                    text: modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 11
                    color: Look.secondary
                }
            }
        }
    }

    SettingsCard {
        width: root.width
        title: root.texts.manualTitle

        ManualCleaner {
            width: parent.width
            model: root.page
        }
    }
}
