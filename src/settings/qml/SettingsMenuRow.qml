import QtQuick
import QtQuick.Layouts
import Quorvelle.Controls
import Quorvelle.Settings

// A setting chosen from a menu: the menu beside the title while it fits, else below the title
// lined up with its text, else below it without the indent.
Item {
    id: root

    property string symbol
    property string title
    property var options: []
    property int currentIndex: -1

    signal activated(int index)

    readonly property int layout: SettingsBlocks.menuLayout(width, titleMetrics.width, measure.implicitWidth)

    implicitWidth: SettingsBlocks.textInset + titleMetrics.width + 12 + measure.implicitWidth
    implicitHeight: column.implicitHeight

    TextMetrics {
        id: titleMetrics

        font.pixelSize: 13
        text: root.title
    }

    PopUpButton {
        id: measure

        visible: false
        model: root.options
    }

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 8

        SettingsRow {
            Layout.fillWidth: true
            symbol: root.symbol
            title: root.title

            PopUpButton {
                visible: root.layout === SettingsBlocks.MenuBeside
                model: root.options
                currentIndex: root.currentIndex
                label: root.title
                onActivated: index => root.activated(index)
            }
        }

        PopUpButton {
            Layout.leftMargin: root.layout === SettingsBlocks.MenuBelowIndented ? SettingsBlocks.textInset : 0
            visible: root.layout !== SettingsBlocks.MenuBeside
            model: root.options
            currentIndex: root.currentIndex
            label: root.title
            onActivated: index => root.activated(index)
        }
    }
}
