pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Settings
import Quorvelle.SettingsPages

// The General page: the basics (launch at login, language), the appearance, the keep-awake
// shortcut and feedback; or, when the destination names a general tool, that tool's section alone.
Item {
    id: root

    required property GeneralSettingsModel model
    readonly property bool showsTool: model.toolAnchor !== ""

    implicitWidth: 480
    implicitHeight: showsTool ? tool.implicitHeight : page.implicitHeight

    Component.onCompleted: root.model.refreshLaunchAtLogin()

    Column {
        id: page

        objectName: "generalPage"
        visible: !root.showsTool
        width: root.width
        spacing: 20

        SettingsCard {
            objectName: "basicsCard"
            width: parent.width

            Column {
                width: parent.width
                spacing: 10

                SettingsRow {
                    width: parent.width
                    symbol: "laptopcomputer"
                    title: root.model.launchAtLoginTitle
                    caption: root.model.launchAtLoginCaption

                    ToggleSwitch {
                        objectName: "launchAtLoginSwitch"
                        checked: root.model.launchAtLogin
                        label: root.model.launchAtLoginTitle
                        onToggled: root.model.setLaunchAtLogin(checked)
                    }
                }

                Text {
                    objectName: "loginError"
                    visible: root.model.loginError !== ""
                    width: parent.width
                    text: root.model.loginError
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 11
                    color: Look.metricRed
                }

                Divider {
                    width: parent.width
                }

                SettingsMenuRow {
                    objectName: "languageRow"
                    width: parent.width
                    symbol: "globe"
                    title: root.model.languageTitle
                    options: root.model.languageNames
                    currentIndex: root.model.languageIndex
                    onActivated: index => root.model.chooseLanguage(index)
                }
            }
        }

        SettingsCard {
            objectName: "appearanceCard"
            width: parent.width
            title: root.model.appearanceTitle

            Column {
                width: parent.width
                spacing: 10

                Row {
                    spacing: 10

                    Repeater {
                        model: root.model.appearanceChoices

                        delegate: AppearanceChoice {
                            required property var modelData

                            option: modelData.option
                            title: modelData.title
                            selected: modelData.selected
                            onClicked: root.model.chooseAppearance(modelData.option)
                        }
                    }
                }

                Text {
                    width: parent.width
                    text: root.model.appearanceCaption
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 11
                    color: Look.secondary
                }
            }
        }

        SettingsCard {
            objectName: "shortcutCard"
            visible: root.model.showsShortcutCard
            width: parent.width
            title: root.model.shortcutCardTitle

            Column {
                width: parent.width
                spacing: 10

                SettingsRow {
                    width: parent.width
                    symbol: "keyboard"
                    title: root.model.hotkeyTitle
                    caption: root.model.hotkeyCaption

                    ToggleSwitch {
                        objectName: "hotkeySwitch"
                        checked: root.model.hotkeyEnabled
                        label: root.model.hotkeyTitle
                        onToggled: root.model.setHotkeyEnabled(checked)
                    }
                }

                Loader {
                    x: SettingsBlocks.textInset
                    width: parent.width - SettingsBlocks.textInset
                    active: root.model.shortcutRecorderView.toString() !== ""
                    visible: active
                    source: root.model.shortcutRecorderView
                    onLoaded: {
                        item.enabled = Qt.binding(() => root.model.hotkeyEnabled);
                        item.recorded.connect(() => root.model.shortcutRecorded());
                    }
                }

                Text {
                    objectName: "shortcutUnavailable"
                    visible: root.model.showsShortcutUnavailable
                    x: SettingsBlocks.textInset
                    width: parent.width - SettingsBlocks.textInset
                    text: root.model.shortcutUnavailableText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 11
                    color: Look.metricOrange
                }
            }
        }

        SettingsCard {
            objectName: "feedbackCard"
            width: parent.width

            SettingsRow {
                width: parent.width
                symbol: "bubble.left.and.text.bubble.right"
                title: root.model.feedbackTitle
                caption: root.model.feedbackCaption

                PushButton {
                    objectName: "feedbackButton"
                    text: root.model.feedbackButton
                    onClicked: root.model.openFeedback()
                }
            }
        }
    }

    SettingsCard {
        id: tool

        objectName: "toolCard"
        visible: root.showsTool
        width: root.width
        title: root.model.toolTitle
        sectionAnchor: root.model.toolAnchor

        Loader {
            width: parent.width
            active: root.showsTool && root.model.toolView.toString() !== ""
            source: root.model.toolView
        }
    }
}
