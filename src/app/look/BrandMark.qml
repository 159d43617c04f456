import QtQuick
import Quorvelle.Look

// The brand mark in one colour, `markWidth` wide; a filled circle half as wide without the mark.
Item {
    id: root

    property real markWidth: 24
    property color tint: Look.primary

    implicitWidth: Look.hasBrandMark ? markWidth : markWidth / 2
    implicitHeight: Look.hasBrandMark ? markWidth * Look.brandMarkAspectRatio : markWidth / 2

    Image {
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
        source: Look.hasBrandMark ? Look.brandMark(root.tint)
                                  : Look.symbol("circle.fill", root.markWidth / 2, "regular", root.tint)
    }
}
