pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Panel
import Quorvelle.AppPicker
import Quorvelle.KeepAwake

// When keep awake starts by itself: three condition tiles, the any/all choice while two or more
// are on, and the watched apps while the apps condition is on. Sizes: compact / regular.
ColumnLayout {
    id: root

    property bool compact: false
    readonly property KeepAwakeAutomationEditorModel model: editor

    spacing: root.compact ? 8 : 10

    KeepAwakeAutomationEditorModel {
        id: editor

        compact: root.compact
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: root.compact ? 6 : 8

        Repeater {
            model: editor.tiles

            delegate: ListRow {
                id: tile

                required property var modelData
                required property int index

                objectName: "tile:" + modelData.symbol
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                implicitHeight: Math.max(root.compact ? 65 : 78, tileColumn.implicitHeight + 2 * padding)
                padding: root.compact ? 7 : 9
                checkable: true
                checked: modelData.selected
                radius: root.compact ? 9 : 11
                Accessible.role: Accessible.CheckBox
                Accessible.name: modelData.title
                onClicked: editor.toggleTile(index)

                background: Rectangle {
                    radius: root.compact ? 9 : 11
                    color: tile.modelData.selected ? Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.11)
                                                   : Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.045)
                    border.width: 1
                    border.color: tile.modelData.selected ? Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.32)
                                                          : Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.08)
                }

                contentItem: Item {
                    implicitWidth: tileColumn.implicitWidth
                    implicitHeight: tileColumn.implicitHeight

                ColumnLayout {
                    id: tileColumn

                    width: parent.width
                    spacing: root.compact ? 5 : 7

                    RowLayout {
                        Layout.fillWidth: true

                        PanelSymbol {
                            Layout.preferredWidth: symbolSize.width
                            Layout.preferredHeight: symbolSize.height
                            name: tile.modelData.symbol
                            pointSize: root.compact ? 14 : 17
                            weight: "semibold"
                            color: tile.modelData.selected ? Look.accent : Look.secondary
                        }

                        Item {
                            Layout.fillWidth: true
                            Layout.minimumWidth: 4
                        }

                        PanelSymbol {
                            Layout.preferredWidth: symbolSize.width
                            Layout.preferredHeight: symbolSize.height
                            visible: tile.modelData.selected
                            name: "checkmark.circle.fill"
                            pointSize: root.compact ? 11 : 13
                            weight: "semibold"
                            color: Look.accent
                        }
                    }

                    Text {
                        Layout.fillWidth: true
                        text: tile.modelData.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        font.pixelSize: root.compact ? 10 : 12
                        font.weight: Font.Medium
                        color: Look.primary
                    }
                }
                }
            }
        }
    }

    SegmentedControl {
        objectName: "matchChoice"
        controlSize: "small"
        visible: editor.showsMatchChoice
        Layout.fillWidth: true
        implicitHeight: root.compact ? 22 : 26
        font.pixelSize: root.compact ? 10 : 12
        options: editor.matchTitles
        currentIndex: editor.requireAll ? 1 : 0
        onActivated: index => editor.requireAll = index === 1
    }

    // Made in place, not through a Loader: a Loader cannot make a component bound to this file's
    // context, and the list stayed empty.
    AppBundleList {
        visible: editor.showsAppList
        Layout.fillWidth: true
        model: editor.appList
    }
}
