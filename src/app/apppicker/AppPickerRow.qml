import QtQuick
import QtQuick.Window
import QtQuick.Layouts
import Quorvelle.Controls

// One app of the picker: its icon, its name and a second line that tells it apart. The whole row,
// its empty space included, answers a click.
ListRow {
    id: row

    required property int index
    required property string name
    required property string detail
    required property bool detailElidesHead
    required property string iconSource
    property var metrics
    property color textColor
    property color secondaryColor

    implicitHeight: content.implicitHeight + 2 * metrics.rowVerticalPadding
    ringInset: true

    contentItem: Item {
        implicitHeight: content.implicitHeight

        RowLayout {
            id: content

            anchors.fill: parent
            anchors.leftMargin: row.metrics.rowHorizontalPadding
            anchors.rightMargin: row.metrics.rowHorizontalPadding
            spacing: row.metrics.rowSpacing

            Image {
                Layout.preferredWidth: row.metrics.rowIconSize
                Layout.preferredHeight: row.metrics.rowIconSize
                sourceSize: Qt.size(row.metrics.rowIconSize * Screen.devicePixelRatio, row.metrics.rowIconSize * Screen.devicePixelRatio)
                source: row.iconSource
                fillMode: Image.PreserveAspectFit
                smooth: true
            }

            Column {
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                spacing: 1

                Text {
                    width: parent.width
                    text: row.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: row.metrics.rowNameFontSize
                    font.weight: Font.Medium
                    color: row.textColor
                }

                Text {
                    width: parent.width
                    text: row.detail
                    textFormat: Text.PlainText
                    elide: row.detailElidesHead ? Text.ElideLeft : Text.ElideMiddle
                    maximumLineCount: 1
                    font.pixelSize: row.metrics.rowDetailFontSize
                    color: row.secondaryColor
                }
            }
        }
    }
}
