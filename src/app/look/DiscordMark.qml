import QtQuick
import Quorvelle.Look

// The community's logo in its own colours, `markWidth` wide; nothing, taking no space, without it.
Item {
    id: root

    property real markWidth: 16
    readonly property string source: Look.discordMark()

    implicitWidth: logo.status === Image.Ready ? markWidth : 0
    implicitHeight: logo.status === Image.Ready && logo.implicitWidth > 0
                    ? markWidth * logo.implicitHeight / logo.implicitWidth : 0

    Image {
        id: logo

        anchors.fill: parent
        visible: root.source !== ""
        fillMode: Image.PreserveAspectFit
        source: root.source
    }
}
