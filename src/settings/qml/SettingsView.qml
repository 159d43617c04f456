import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Settings

// The settings window: the sidebar with its search beside the page the router holds, under a bar
// with the back and forward buttons.
Rectangle {
    id: root

    required property SettingsViewModel model

    implicitWidth: 772
    implicitHeight: 528
    color: Look.windowBackground

    SplitView {
        anchors.fill: parent
        orientation: Qt.Horizontal

        handle: Rectangle {
            implicitWidth: 1
            color: Look.border
        }

        SettingsSidebar {
            SplitView.preferredWidth: 210
            SplitView.minimumWidth: 198
            SplitView.maximumWidth: 240
            model: root.model
        }

        ColumnLayout {
            SplitView.fillWidth: true
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                spacing: 2

                IconButton {
                    objectName: "backButton"
                    implicitWidth: 30
                    implicitHeight: 26
                    focusPolicy: Qt.NoFocus
                    symbolSize: 14
                    symbolColor: enabled ? Look.primary : Look.secondary
                    symbol: "chevron.backward"
                    title: root.model.backTitle
                    enabled: root.model.canGoBack
                    onClicked: root.model.goBack()
                }

                IconButton {
                    objectName: "forwardButton"
                    implicitWidth: 30
                    implicitHeight: 26
                    focusPolicy: Qt.NoFocus
                    symbolSize: 14
                    symbolColor: enabled ? Look.primary : Look.secondary
                    symbol: "chevron.forward"
                    title: root.model.forwardTitle
                    enabled: root.model.canGoForward
                    onClicked: root.model.goForward()
                }

                Item {
                    Layout.fillWidth: true
                }
            }

            SettingsPageView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                model: root.model
            }
        }
    }
}
