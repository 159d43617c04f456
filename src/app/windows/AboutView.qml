import QtQuick
import Quorvelle.Look

// The about panel: the application's mark, name and version, its description and the copyright.
Item {
    id: root

    property string appName
    property string versionText
    property string credits
    property string copyrightText

    implicitWidth: 300
    implicitHeight: column.implicitHeight + 44

    Rectangle {
        anchors.fill: parent
        color: Look.windowBackground
    }

    Column {
        id: column

        x: 24
        y: 24
        width: root.width - 48
        spacing: 6

        BrandMark {
            objectName: "aboutMark"
            anchors.horizontalCenter: parent.horizontalCenter
            markWidth: 64
            tint: Look.primary
        }

        Item {
            width: 1
            height: 4
        }

        Text {
            objectName: "aboutName"
            width: parent.width
            text: root.appName
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 14
            font.bold: true
            color: Look.primary
        }

        Text {
            objectName: "aboutVersion"
            width: parent.width
            text: root.versionText
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 10
            color: Look.secondary
        }

        Item {
            width: 1
            height: 6
        }

        Text {
            objectName: "aboutCredits"
            width: parent.width
            text: root.credits
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 11
            color: Look.primary
        }

        Item {
            width: 1
            height: 6
        }

        Text {
            objectName: "aboutCopyright"
            width: parent.width
            text: root.copyrightText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 10
            color: Look.secondary
        }
    }
}
