import QtQuick
import QtQuick.Layouts
import Quorvelle.Controls
import Quorvelle.Settings

// A setting chosen among a few options: a segmented control beside the title while it fits,
// else below the title (lined up with its text), else a menu there.
Item {
    id: root

    property string symbol
    property string title
    property var options: []
    property int currentIndex: -1

    signal activated(int index)

    readonly property int layout: SettingsBlocks.choiceLayout(width, titleMetrics.width, measure.implicitWidth)

    implicitWidth: SettingsBlocks.textInset + titleMetrics.width + 12 + measure.implicitWidth
    implicitHeight: column.implicitHeight

    TextMetrics {
        id: titleMetrics

        font.pixelSize: 13
        text: root.title
    }

    // Measures the segmented control's ideal width.
    SegmentedControl {
        id: measure

        visible: false
        options: root.options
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

            SegmentedControl {
                visible: root.layout === SettingsBlocks.SegmentedBeside
                options: root.options
                currentIndex: root.currentIndex
                onActivated: index => root.activated(index)
            }
        }

        SegmentedControl {
            Layout.leftMargin: SettingsBlocks.textInset
            visible: root.layout === SettingsBlocks.SegmentedBelow
            options: root.options
            currentIndex: root.currentIndex
            onActivated: index => root.activated(index)
        }

        PopUpButton {
            Layout.leftMargin: SettingsBlocks.textInset
            visible: root.layout === SettingsBlocks.MenuBelow
            model: root.options
            currentIndex: root.currentIndex
            label: root.title
            onActivated: index => root.activated(index)
        }
    }
}
