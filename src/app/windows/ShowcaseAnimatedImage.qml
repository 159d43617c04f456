import QtQuick

// An animated picture whose size the surrounding layout alone decides, however large the picture.
Item {
    id: root

    property alias source: picture.source

    AnimatedImage {
        id: picture

        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        horizontalAlignment: Image.AlignHCenter
        verticalAlignment: Image.AlignVCenter
        playing: true
    }
}
