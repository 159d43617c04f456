import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Panel

// The inner row that action tiles and on/off rows share: grip, icon, title with badge, caption,
// and what the using view puts at the trailing edge and under the caption.
RowLayout {
    id: root

    required property PanelRowState rowState
    property string title
    property string caption
    property string systemImage
    property string badge
    property bool showsDragHandle: false
    property real textSpacing: 1
    // Under the caption (the toggle row's active line and small buttons), shown while
    // showsExtra is set.
    default property alias extra: extras.data
    property bool showsExtra: false
    // At the trailing edge.
    property alias trailing: trailingSlot.data

    spacing: 9

    PanelDragHandle {
        visible: root.rowState.isEditing && root.showsDragHandle
    }

    Item {
        Layout.preferredWidth: 22
        Layout.preferredHeight: icon.height
        Layout.alignment: Qt.AlignVCenter

        PanelSymbol {
            id: icon

            anchors.centerIn: parent
            name: root.systemImage
            pointSize: 15
            weight: "semibold"
            color: root.rowState.iconColor
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        spacing: root.textSpacing

        // The title, wrapping over two lines at most, with the badge right after it.
        Item {
            Layout.fillWidth: true
            implicitWidth: titleText.implicitWidth + (badgeItem.visible ? badgeItem.implicitWidth + 5 : 0)
            implicitHeight: Math.max(titleText.implicitHeight, badgeItem.visible ? badgeItem.implicitHeight : 0)

            Text {
                id: titleText

                width: Math.min(implicitWidth, parent.width - (badgeItem.visible ? badgeItem.implicitWidth + 5 : 0))
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: root.rowState.titleColor
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }

            Badge {
                id: badgeItem

                anchors.left: titleText.right
                anchors.leftMargin: 5
                anchors.verticalCenter: parent.verticalCenter
                visible: root.badge !== ""
                text: root.badge
                tint: PanelLook.orange
                bordered: true
                washOpacity: 0.16
                uppercase: true
                textSize: 8
            }
        }

        Text {
            Layout.fillWidth: true
            visible: root.caption !== ""
            text: root.caption
            textFormat: Text.PlainText
            font.pixelSize: 10
            color: root.rowState.captionColor
            wrapMode: Text.Wrap
        }

        ColumnLayout {
            id: extras

            Layout.fillWidth: true
            spacing: root.textSpacing
            visible: root.showsExtra
        }
    }

    Row {
        id: trailingSlot

        Layout.alignment: Qt.AlignVCenter
        spacing: 6
    }
}
